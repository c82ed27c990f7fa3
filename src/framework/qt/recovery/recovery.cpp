#include "recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUuid>

namespace {

QString ToQString(const CString& s) { return QString::fromLocal8Bit(static_cast<LPCTSTR>(s)); }
CString FromQString(const QString& s) { return CString(s.toLocal8Bit().toStdString()); }

class CQtRecoveryClock : public CRecoveryClock {
public:
    CQtRecoveryClock()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_fn)
                m_fn();
        });
    }
    void Start(int nMilliseconds, std::function<void()> fn) override
    {
        m_fn = std::move(fn);
        m_timer.start(nMilliseconds);
    }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }
    QDateTime Now() const override { return QDateTime::currentDateTimeUtc(); }

private:
    QTimer m_timer;
    std::function<void()> m_fn;
};

const char* const kLockName = "lock";
const char* const kSuffix = ".trk";

// A lock is taken from its holder only when the holder is no longer running: never for its
// age alone, as an editor may run for days.
std::unique_ptr<QLockFile> TryLock(const QString& folder)
{
    auto pLock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + QLatin1String(kLockName));
    pLock->setStaleLockTime(0);
    if (!pLock->tryLock(0))
        return nullptr;
    return pLock;
}

// "<serial>-<title>.trk", the title percent-encoded so that any title makes a file name, and
// kept short enough for any file system.
QString FileName(int nSerial, const CString& title)
{
    QByteArray encoded = QUrl::toPercentEncoding(ToQString(title));
    if (encoded.size() > 120) {
        encoded.truncate(120);
        // Never half an escape.
        const qsizetype nPercent = encoded.lastIndexOf('%');
        if (nPercent >= 0 && nPercent > encoded.size() - 3)
            encoded.truncate(nPercent);
    }
    return QString::number(nSerial) + QLatin1Char('-') + QString::fromLatin1(encoded) + QLatin1String(kSuffix);
}

QString TitleOf(const QString& fileName)
{
    QString name = fileName;
    name.chop(static_cast<qsizetype>(qstrlen(kSuffix)));
    return QUrl::fromPercentEncoding(name.mid(name.indexOf(QLatin1Char('-')) + 1).toLatin1());
}

// Empties a folder and removes it, its lock last: the lock file goes with the unlock, and
// until then no other editor takes the folder.
void RemoveLockedFolder(const QString& folder, QLockFile* pLock)
{
    QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.fileName() == QLatin1String(kLockName))
            continue;
        if (info.isDir())
            QDir(info.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(info.absoluteFilePath());
    }
    if (pLock)
        pLock->unlock();
    QDir().rmdir(folder);
}

} // namespace

std::unique_ptr<CRecoveryClock> AfxMakeRecoveryClock() { return std::make_unique<CQtRecoveryClock>(); }

CRecoveryManager::CRecoveryManager(QString root, std::unique_ptr<CRecoveryClock> pClock)
    : m_strRoot(std::move(root)), m_pClock(pClock ? std::move(pClock) : AfxMakeRecoveryClock())
{
    const QString session = m_strRoot + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid()) +
                            QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(8);
    if (!QDir().mkpath(session))
        return;
    m_pLock = TryLock(session);
    if (m_pLock)
        m_strSession = session;
}

CRecoveryManager::~CRecoveryManager()
{
    m_pClock->Stop();
    if (!m_strSession.isEmpty())
        RemoveLockedFolder(m_strSession, m_pLock.get());
}

QString CRecoveryManager::Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

QString CRecoveryManager::GetFileOf(const CDocument* pDoc) const
{
    auto it = m_copies.find(pDoc);
    return it == m_copies.end() ? QString() : it->second.path;
}

void CRecoveryManager::MarkDirty(CDocument* pDoc)
{
    if (m_strSession.isEmpty())
        return;
    CCopy& copy = m_copies[pDoc];
    if (copy.nSerial == 0)
        copy.nSerial = m_nNextSerial++;
    copy.bDirty = true;
    // The first change since the last write starts the wait; later ones join it.
    if (!m_pClock->IsActive())
        m_pClock->Start(m_nDelay, [this] { WritePending(); });
}

void CRecoveryManager::Forget(const CDocument* pDoc, bool bKeepEntry)
{
    auto it = m_copies.find(pDoc);
    if (it == m_copies.end())
        return;
    if (!it->second.path.isEmpty())
        QFile::remove(it->second.path);
    it->second.path.clear();
    it->second.bDirty = false;
    if (!bKeepEntry)
        m_copies.erase(it);
}

void CRecoveryManager::Write(CDocument* pDoc, CCopy& copy)
{
    copy.bDirty = false;
    const QString path = m_strSession + QLatin1Char('/') + FileName(copy.nSerial, pDoc->GetTitle());
    CFileException error;
    // A copy that cannot be written now is tried again after the next change.
    if (!pDoc->WriteRecoveryFile(FromQString(path), &error))
        return;
    if (!copy.path.isEmpty() && copy.path != path)
        QFile::remove(copy.path);
    copy.path = path;
}

void CRecoveryManager::WritePending()
{
    m_pClock->Stop();
    for (auto& [pDoc, copy] : m_copies) {
        CDocument* pWritable = const_cast<CDocument*>(pDoc);
        if (copy.bDirty && pWritable->IsModified())
            Write(pWritable, copy);
    }
}

void CRecoveryManager::OnModifiedChanged(CDocument* pDoc)
{
    if (pDoc->IsModified())
        MarkDirty(pDoc);
    else
        Forget(pDoc, true);
}

void CRecoveryManager::OnContentChanged(CDocument* pDoc)
{
    if (pDoc->IsModified())
        MarkDirty(pDoc);
    else
        Forget(pDoc, true);
}

void CRecoveryManager::OnDocumentDestroyed(CDocument* pDoc) { Forget(pDoc, false); }

CRecoveryManager::COrphans CRecoveryManager::TakeOrphans() const
{
    COrphans orphans;
    const QDir root(m_strRoot);
    for (const QFileInfo& info : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = info.absoluteFilePath();
        if (folder == QFileInfo(m_strSession).absoluteFilePath())
            continue;
        // A folder whose editor still runs stays its own.
        std::unique_ptr<QLockFile> pLock = TryLock(folder);
        if (pLock == nullptr)
            continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Name))
            orphans.m_files.push_back({dir.filePath(name), TitleOf(name)});
        orphans.m_folders << folder;
        orphans.m_locks.push_back(std::move(pLock));
    }
    return orphans;
}

CRecoveryManager::COrphans::~COrphans()
{
    for (auto& pLock : m_locks)
        pLock->unlock();
}

void CRecoveryManager::COrphans::Discard()
{
    for (std::size_t i = 0; i < m_locks.size(); i++)
        RemoveLockedFolder(m_folders[static_cast<qsizetype>(i)], m_locks[i].get());
    m_folders.clear();
    m_files.clear();
    m_locks.clear();
}
