#pragma once
// Crash recovery: while a document is modified, a copy of it goes to a file of its own in
// the user's data folder (AppLocalDataLocation/recovery), one write delay after the first
// change not yet copied, and never more often. The copy goes away when the document is saved,
// undone back to its saved state, closed without saving, or the program ends normally, so the
// files that remain are exactly the unsaved work of an editor that did not end normally.
//
// Every running editor keeps its copies in a folder of its own and holds a QLockFile there
// for its whole run: another editor takes a folder only once its lock is stale, that is its
// owner is no longer running (or the lock names nobody at all).
//
// A copy is never deleted while it is the only one: a document recovered from a crashed
// editor's copy keeps that copy until its own is written, it is saved or it is closed unsaved.
// Copies that nobody recovers (the user declined, or they would not open) are kept aside for
// kKeepDays.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "document.h"

class QLockFile;
class QSocketNotifier;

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
    // Takes and locks a folder of its own under root (Folder() in the program); when it
    // cannot, it tries again at the first copy.
    explicit CRecoveryManager(QString root = Folder(), std::unique_ptr<CRecoveryClock> pClock = nullptr);
    // Removes its folder with every copy in it: the program ends normally (unless KeepCopies).
    ~CRecoveryManager() override;
    CRecoveryManager(const CRecoveryManager&) = delete;
    CRecoveryManager& operator=(const CRecoveryManager&) = delete;

    // Where every editor keeps its folder.
    static QString Folder();
    const QString& GetRoot() const { return m_strRoot; }
    // This editor's folder; empty while it could not be made.
    const QString& GetSessionFolder() const { return m_strSession; }
    // Where copies that nobody recovered are kept, and for how long.
    QString GetKeptFolder() const { return m_strRoot + QStringLiteral("/kept"); }
    static constexpr int kKeepDays = 7;

    // The delay between a change and the write of its copy: 30 seconds.
    static constexpr int kDefaultWriteDelay = 30000;
    void SetWriteDelay(int nMilliseconds) { m_nDelay = nMilliseconds; }
    // Writes the copies of changes not written yet, without waiting for the delay.
    void WritePending();
    // The copy of a document, empty when it has none.
    QString GetFileOf(const CDocument* pDoc) const;

    // Hears why copies cannot be written: once, when the first fails, and again only after
    // one could be written. Copies are tried again a delay later either way, while the
    // report is still up too. Without a reporter the message goes to a box that nothing
    // waits for (AfxMessageNotify); at the program's end (WriteForEnd) to standard error.
    // Copies are private: 0600 in folders of 0700.
    void SetFailureReporter(std::function<void(const CString&)> fn) { m_report = std::move(fn); }

    // On SIGTERM (a desktop logout) the copies are written as far as they can be, kept, and
    // then the program ends through then (by default the signal's own end, with its exit
    // status), whatever box is up.
    void CatchTermination(std::function<void()> then = nullptr);
    // The program ends without asking (SIGTERM, a session end that allows no questions):
    // the copies are written as far as they can be, without a box, and kept.
    void WriteForEnd();
    // The program ends with its documents unsaved: their copies stay for the next start,
    // even as the documents go (a save still removes its copy).
    void KeepCopies() { m_bKeep = true; }

    // The copies left by editors that are no longer running: their folders are taken (locked)
    // until Settle. A kept end (KeepCopies) keeps the folders too.
    class COrphans {
    public:
        COrphans() = default;
        ~COrphans();
        COrphans(COrphans&&) = default;
        COrphans& operator=(COrphans&&) = default;

        struct CFile {
            QString path;
            QString title; // the title of the document it was the copy of
            // The file it was a copy of, empty for an untitled document; with that file's
            // time and size when the document last had it as it is on disk (-1: none).
            QString original;
            qint64 nModified = -1;
            qint64 nSize = -1;
            bool bAdopted = false;
        };
        std::vector<CFile> m_files;

    private:
        friend class CRecoveryManager;
        std::vector<std::unique_ptr<QLockFile>> m_locks;
        QStringList m_folders;
    };
    // Also drops the kept copies that are older than kKeepDays.
    COrphans TakeOrphans();
    // pDoc was opened from orphans.m_files[nFile]: that file is its copy until its own copy
    // is written, it is saved, or it is closed unsaved. It is a recovered document, with the
    // original's path and time.
    void Adopt(CDocument* pDoc, COrphans& orphans, std::size_t nFile);
    // The offer is over: copies no document adopted (declined, or that would not open) move
    // to the kept folder, and the crashed editors' folders go once no copy is left in them.
    void Settle(COrphans& orphans);

    // A document recovered from a copy and not saved since.
    bool IsRecovered(const CDocument* pDoc) const;
    // The title it had before the crash, empty when it is not recovered.
    QString GetRecoveredTitle(const CDocument* pDoc) const;
    // Whether the document's file changed on disk since the document last read or wrote it
    // (as far as the copies know: from its first unsaved change, or from the recovered copy).
    bool HasChangedOnDisk(const CDocument* pDoc) const;

    void OnModifiedChanged(CDocument* pDoc) override;
    void OnContentChanged(CDocument* pDoc) override;
    void OnDocumentDestroyed(CDocument* pDoc) override;

private:
    struct CCopy {
        int nSerial = 0;
        QString path; // the file written last (or adopted), empty before the first write
        bool bDirty = false;
        // The document's file as it was before the unsaved changes.
        bool bStamped = false;
        qint64 nModified = -1;
        qint64 nSize = -1;
        bool bRecovered = false;
        QString recoveredTitle;
    };
    struct CTakenFolder {
        QString folder;
        std::unique_ptr<QLockFile> pLock;
    };
    void MarkDirty(CDocument* pDoc);
    void Forget(const CDocument* pDoc, bool bKeepEntry);
    bool Write(CDocument* pDoc, CCopy& copy, CFileException* pError);
    void ReportFailure(const CFileException& error);
    bool MakeSessionFolder(CFileException* pError);
    void RemoveCopy(const QString& path);
    // Removes the taken folders that hold no copy any more.
    void Tidy();
    void OnTerminate();
    void ReleaseTermination();

    QString m_strRoot;
    QString m_strSessionName;
    QString m_strSession;
    std::unique_ptr<QLockFile> m_pLock;
    std::map<const CDocument*, CCopy> m_copies;
    std::vector<CTakenFolder> m_taken;
    int m_nNextSerial = 1;
    int m_nDelay = kDefaultWriteDelay;
    std::unique_ptr<CRecoveryClock> m_pClock;
    std::function<void(const CString&)> m_report;
    bool m_bReported = false;
    bool m_bEnding = false;
    bool m_bKeep = false;
    std::unique_ptr<QSocketNotifier> m_pTermNotifier;
    std::function<void()> m_then;
};
