#pragma once
// Crash recovery: while a document is modified, a copy of it goes to a file of its own in
// the user's data folder (AppLocalDataLocation/recovery), at most once per write delay after
// a change. The copy goes away when the document is saved, closed without saving, or the
// program ends normally, so the files that remain are exactly the unsaved work of an editor
// that did not end normally.
//
// Every running editor keeps its copies in a folder of its own and holds a QLockFile there
// for its whole run: another editor takes a folder only once its lock is stale, that is its
// owner is no longer running.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "document.h"

class QLockFile;

// The time the recovery goes by: a single-shot wait for the write delay and the wall clock.
// The program's runs on Qt's timers; tests bring one whose time they move by hand.
class CRecoveryClock {
public:
    virtual ~CRecoveryClock() = default;
    // Calls fn once, nMilliseconds from now, instead of any call still waiting.
    virtual void Start(int nMilliseconds, std::function<void()> fn) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    virtual QDateTime Now() const = 0;
};
// The clock on QTimer and the system time.
std::unique_ptr<CRecoveryClock> AfxMakeRecoveryClock();

class CRecoveryManager : public CDocumentObserver {
public:
    // Takes and locks a folder of its own under root (Folder() in the program).
    explicit CRecoveryManager(QString root = Folder(), std::unique_ptr<CRecoveryClock> pClock = nullptr);
    // Removes its folder with every copy in it: the program ends normally.
    ~CRecoveryManager() override;
    CRecoveryManager(const CRecoveryManager&) = delete;
    CRecoveryManager& operator=(const CRecoveryManager&) = delete;

    // Where every editor keeps its folder.
    static QString Folder();
    // This editor's folder; empty when it could not be made.
    const QString& GetSessionFolder() const { return m_strSession; }

    // The delay between a change and the write of its copy: 30 seconds.
    static constexpr int kDefaultWriteDelay = 30000;
    void SetWriteDelay(int nMilliseconds) { m_nDelay = nMilliseconds; }
    // Writes the copies of changes not written yet, without waiting for the delay.
    void WritePending();
    // The copy of a document, empty when it has none.
    QString GetFileOf(const CDocument* pDoc) const;

    // The copies left by editors that are no longer running: their folders are taken (locked)
    // until Discard.
    class COrphans {
    public:
        COrphans() = default;
        ~COrphans();
        COrphans(COrphans&&) = default;
        COrphans& operator=(COrphans&&) = default;

        struct CFile {
            QString path;
            QString title; // the title of the document it was the copy of
        };
        std::vector<CFile> m_files;

        // Deletes the copies and their folders.
        void Discard();

    private:
        friend class CRecoveryManager;
        std::vector<std::unique_ptr<QLockFile>> m_locks;
        QStringList m_folders;
    };
    COrphans TakeOrphans() const;

    void OnModifiedChanged(CDocument* pDoc) override;
    void OnContentChanged(CDocument* pDoc) override;
    void OnDocumentDestroyed(CDocument* pDoc) override;

private:
    struct CCopy {
        int nSerial = 0;
        QString path; // the file written last, empty before the first write
        bool bDirty = false;
    };
    void MarkDirty(CDocument* pDoc);
    void Forget(const CDocument* pDoc, bool bKeepEntry);
    void Write(CDocument* pDoc, CCopy& copy);

    QString m_strRoot;
    QString m_strSession;
    std::unique_ptr<QLockFile> m_pLock;
    std::map<const CDocument*, CCopy> m_copies;
    int m_nNextSerial = 1;
    int m_nDelay = kDefaultWriteDelay;
    std::unique_ptr<CRecoveryClock> m_pClock;
};
