#include "recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "msgbox.h"

namespace {

const char* const kLockName = "lock";
const char* const kSuffix = ".trk";
const char* const kInfoSuffix = ".info";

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

// A lock file that names no process (empty, or not what QLockFile writes) and that nobody
// holds is what a crash or a full disk while taking the lock leaves: QLockFile would never
// call it stale, so it goes here. A running editor holds its lock file locked.
void RemoveLockThatNamesNobody(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    bool bPid = false;
    const qint64 pid = file.readLine(64).trimmed().toLongLong(&bPid);
    file.close();
    if (bPid && pid > 0)
        return; // QLockFile knows whether that process runs
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(native.constData());
    ::close(fd);
}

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

// Beside each copy, what the file name cannot hold: the full title, the document's file and
// how that file was. Lines of "key=value", the values percent-encoded.
QString InfoOf(const QString& copy) { return copy + QLatin1String(kInfoSuffix); }

bool WriteInfo(const QString& path, const QString& title, const QString& original, qint64 nModified, qint64 nSize)
{
    QByteArray text;
    text += "title=" + QUrl::toPercentEncoding(title) + '\n';
    text += "original=" + QUrl::toPercentEncoding(original) + '\n';
    text += "modified=" + QByteArray::number(nModified) + '\n';
    text += "size=" + QByteArray::number(nSize) + '\n';
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

void ReadInfo(const QString& path, CRecoveryManager::COrphans::CFile& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype nEq = line.indexOf('=');
        if (nEq < 0)
            continue;
        const QByteArray key = line.left(nEq);
        const QByteArray value = line.mid(nEq + 1);
        if (key == "title" && !value.isEmpty())
            into.title = QUrl::fromPercentEncoding(value);
        else if (key == "original")
            into.original = QUrl::fromPercentEncoding(value);
        else if (key == "modified")
            into.nModified = value.toLongLong();
        else if (key == "size")
            into.nSize = value.toLongLong();
    }
}

// The file's time and size, or -1 for a file that is not there.
std::pair<qint64, qint64> StampOf(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return {-1, -1};
    return {info.lastModified().toMSecsSinceEpoch(), info.size()};
}

bool HasCopies(const QString& folder)
{
    return !QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files).isEmpty();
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

// SIGTERM reaches the event loop through a pipe: a signal handler may do nothing else.
int g_termPipe[2] = {-1, -1};
struct sigaction g_previousTerm;

void OnSigTerm(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_termPipe[1], &c, 1);
}

} // namespace

std::unique_ptr<CRecoveryClock> AfxMakeRecoveryClock() { return std::make_unique<CQtRecoveryClock>(); }

CRecoveryManager::CRecoveryManager(QString root, std::unique_ptr<CRecoveryClock> pClock)
    : m_strRoot(std::move(root)), m_pClock(pClock ? std::move(pClock) : AfxMakeRecoveryClock())
{
    m_strSessionName = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                       QUuid::createUuid().toString(QUuid::Id128).left(8);
    MakeSessionFolder(nullptr);
}

CRecoveryManager::~CRecoveryManager()
{
    m_pClock->Stop();
    if (m_pTermNotifier) {
        ::sigaction(SIGTERM, &g_previousTerm, nullptr);
        m_pTermNotifier.reset();
        ::close(g_termPipe[0]);
        ::close(g_termPipe[1]);
        g_termPipe[0] = g_termPipe[1] = -1;
    }
    // Copies that are kept stay where the next start finds them: the folders are only let go.
    for (CTakenFolder& taken : m_taken) {
        if (m_bKeep || HasCopies(taken.folder))
            taken.pLock->unlock();
        else
            RemoveLockedFolder(taken.folder, taken.pLock.get());
    }
    if (m_strSession.isEmpty())
        return;
    if (m_bKeep && HasCopies(m_strSession))
        m_pLock->unlock();
    else
        RemoveLockedFolder(m_strSession, m_pLock.get());
}

QString CRecoveryManager::Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

bool CRecoveryManager::MakeSessionFolder(CFileException* pError)
{
    if (!m_strSession.isEmpty())
        return true;
    const QString session = m_strRoot + QLatin1Char('/') + m_strSessionName;
    std::error_code ec;
    std::filesystem::create_directories(QFile::encodeName(session).toStdString(), ec);
    // A track may be the user's alone: so are its copies (0600, in folders of 0700).
    if (!ec)
        for (const QString& folder : {m_strRoot, session})
            std::filesystem::permissions(QFile::encodeName(folder).toStdString(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
    if (ec) {
        if (pError)
            *pError = CFileException::FromErrno(ec.value(), FromQString(session));
        return false;
    }
    m_pLock = TryLock(session);
    if (m_pLock == nullptr) {
        if (pError)
            *pError = CFileException(CFileException::accessDenied, EACCES, FromQString(session));
        return false;
    }
    m_strSession = session;
    return true;
}

QString CRecoveryManager::GetFileOf(const CDocument* pDoc) const
{
    auto it = m_copies.find(pDoc);
    return it == m_copies.end() ? QString() : it->second.path;
}

bool CRecoveryManager::IsRecovered(const CDocument* pDoc) const
{
    auto it = m_copies.find(pDoc);
    return it != m_copies.end() && it->second.bRecovered;
}

QString CRecoveryManager::GetRecoveredTitle(const CDocument* pDoc) const
{
    auto it = m_copies.find(pDoc);
    return it == m_copies.end() ? QString() : it->second.recoveredTitle;
}

bool CRecoveryManager::HasChangedOnDisk(const CDocument* pDoc) const
{
    auto it = m_copies.find(pDoc);
    const QString path = ToQString(pDoc->GetPathName());
    if (it == m_copies.end() || !it->second.bStamped || path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return StampOf(path) != std::make_pair(it->second.nModified, it->second.nSize);
}

void CRecoveryManager::MarkDirty(CDocument* pDoc)
{
    CCopy& copy = m_copies[pDoc];
    if (copy.nSerial == 0)
        copy.nSerial = m_nNextSerial++;
    if (!copy.bStamped) {
        std::tie(copy.nModified, copy.nSize) = StampOf(ToQString(pDoc->GetPathName()));
        copy.bStamped = true;
    }
    copy.bDirty = true;
    // The first change since the last write starts the wait; later ones join it.
    if (!m_pClock->IsActive())
        m_pClock->Start(m_nDelay, [this] { WritePending(); });
}

void CRecoveryManager::RemoveCopy(const QString& path)
{
    QFile::remove(path);
    QFile::remove(InfoOf(path));
}

void CRecoveryManager::Forget(const CDocument* pDoc, bool bKeepEntry)
{
    auto it = m_copies.find(pDoc);
    if (it == m_copies.end())
        return;
    // At a kept end the copies of documents that go are the work the next start offers.
    if (!it->second.path.isEmpty() && !(m_bKeep && !bKeepEntry))
        RemoveCopy(it->second.path);
    it->second.path.clear();
    it->second.bDirty = false;
    it->second.bStamped = false;
    it->second.bRecovered = false;
    it->second.recoveredTitle.clear();
    if (!bKeepEntry)
        m_copies.erase(it);
    Tidy();
}

bool CRecoveryManager::Write(CDocument* pDoc, CCopy& copy, CFileException* pError)
{
    CFileException error;
    bool bWritten = MakeSessionFolder(&error);
    QString path;
    if (bWritten) {
        // A recovered document is named as it was before, not after its recovered title.
        const QString title = copy.recoveredTitle.isEmpty() ? ToQString(pDoc->GetTitle()) : copy.recoveredTitle;
        path = m_strSession + QLatin1Char('/') + FileName(copy.nSerial, FromQString(title));
        // The description first: a copy without one still opens, as an untitled track.
        bWritten = WriteInfo(InfoOf(path), title, ToQString(pDoc->GetPathName()), copy.nModified, copy.nSize) &&
                   pDoc->WriteRecoveryFile(FromQString(path), &error);
        if (!bWritten && error.m_cause == CFileException::none)
            error = CFileException(CFileException::accessDenied, EACCES, FromQString(path));
        if (!bWritten && path != copy.path)
            QFile::remove(InfoOf(path));
        else if (bWritten)
            for (const QString& written : {path, InfoOf(path)})
                QFile::setPermissions(written, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!bWritten) {
        if (pError)
            *pError = error;
        return false;
    }
    m_bReported = false;
    copy.bDirty = false;
    // Only now that the new copy is in place may the one before it go, be it this editor's
    // or the crashed one's it was recovered from.
    if (!copy.path.isEmpty() && copy.path != path)
        RemoveCopy(copy.path);
    copy.path = path;
    return true;
}

void CRecoveryManager::WritePending()
{
    m_pClock->Stop();
    bool bFailed = false;
    CFileException error;
    for (auto& [pDoc, copy] : m_copies) {
        CDocument* pWritable = const_cast<CDocument*>(pDoc);
        if (copy.bDirty && pWritable->IsModified() && !Write(pWritable, copy, bFailed ? nullptr : &error))
            bFailed = true;
    }
    Tidy();
    if (!bFailed)
        return;
    // The retry waits for nobody: not for the warning below to be read, whatever shows it.
    m_pClock->Start(m_nDelay, [this] { WritePending(); });
    ReportFailure(error);
}

void CRecoveryManager::ReportFailure(const CFileException& error)
{
    if (m_bReported)
        return;
    m_bReported = true;
    CString message;
    message.Format("Copies for crash recovery cannot be written to %s: %s\nThey are tried again every %d "
                   "seconds; until then, save your work to keep it safe.",
                   static_cast<LPCTSTR>(FromQString(m_strSession.isEmpty() ? m_strRoot : m_strSession)),
                   static_cast<LPCTSTR>(error.GetErrorMessage()), m_nDelay / 1000);
    // At the end nobody reads a box, and one would keep the program from ending.
    if (m_bEnding)
        std::fprintf(stderr, "%s\n", static_cast<LPCTSTR>(message));
    else if (m_report)
        m_report(message);
    else
        AfxMessageNotify(message, MB_OK | MB_ICONEXCLAMATION);
}

void CRecoveryManager::WriteForEnd()
{
    m_bEnding = true;
    WritePending();
    m_pClock->Stop();
    m_bEnding = false;
    KeepCopies();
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

void CRecoveryManager::Tidy()
{
    for (auto it = m_taken.begin(); it != m_taken.end();) {
        if (HasCopies(it->folder) || m_bKeep) {
            ++it;
            continue;
        }
        RemoveLockedFolder(it->folder, it->pLock.get());
        it = m_taken.erase(it);
    }
}

CRecoveryManager::COrphans CRecoveryManager::TakeOrphans()
{
    // Kept copies past their time go first.
    const QDir kept(GetKeptFolder());
    const QDateTime limit = m_pClock->Now().addDays(-kKeepDays);
    for (const QFileInfo& info : kept.entryInfoList(QDir::Files))
        if (info.lastModified().toUTC() < limit)
            QFile::remove(info.absoluteFilePath());

    COrphans orphans;
    const QDir root(m_strRoot);
    for (const QFileInfo& info : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = info.absoluteFilePath();
        if (folder == QFileInfo(m_strSession).absoluteFilePath() || folder == QFileInfo(GetKeptFolder()).absoluteFilePath())
            continue;
        bool bTaken = false;
        for (const CTakenFolder& taken : m_taken)
            bTaken = bTaken || folder == QFileInfo(taken.folder).absoluteFilePath();
        if (bTaken)
            continue;
        RemoveLockThatNamesNobody(folder + QLatin1Char('/') + QLatin1String(kLockName));
        // A folder whose editor still runs stays its own.
        std::unique_ptr<QLockFile> pLock = TryLock(folder);
        if (pLock == nullptr)
            continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Name)) {
            COrphans::CFile file;
            file.path = dir.filePath(name);
            file.title = TitleOf(name);
            ReadInfo(InfoOf(file.path), file);
            orphans.m_files.push_back(std::move(file));
        }
        orphans.m_folders << folder;
        orphans.m_locks.push_back(std::move(pLock));
    }
    return orphans;
}

void CRecoveryManager::Adopt(CDocument* pDoc, COrphans& orphans, std::size_t nFile)
{
    COrphans::CFile& file = orphans.m_files.at(nFile);
    file.bAdopted = true;
    CCopy& copy = m_copies[pDoc];
    if (copy.nSerial == 0)
        copy.nSerial = m_nNextSerial++;
    copy.path = file.path;
    copy.bStamped = true;
    copy.nModified = file.nModified;
    copy.nSize = file.nSize;
    copy.bRecovered = true;
    copy.recoveredTitle = file.title;
    copy.bDirty = true;
}

void CRecoveryManager::Settle(COrphans& orphans)
{
    const QString kept = GetKeptFolder();
    bool bKeptFolder = false;
    for (const COrphans::CFile& file : orphans.m_files) {
        if (file.bAdopted)
            continue;
        // Moved, never deleted: when the move fails the copy stays where it is, and the
        // next start offers it again.
        if (!bKeptFolder)
            bKeptFolder = QDir().mkpath(kept) && QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner |
                                                                                   QFile::ExeOwner);
        const QFileInfo from(file.path);
        const QString to = kept + QLatin1Char('/') + from.dir().dirName() + QLatin1Char('-') + from.fileName();
        if (!bKeptFolder || !QFile::rename(file.path, to))
            continue;
        QFile::rename(InfoOf(file.path), InfoOf(to));
        // Kept for kKeepDays from now, not from when it was written.
        for (const QString& path : {to, InfoOf(to)}) {
            QFile touched(path);
            if (touched.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
                touched.setFileTime(m_pClock->Now(), QFileDevice::FileModificationTime);
        }
    }
    for (std::size_t i = 0; i < orphans.m_locks.size(); i++)
        m_taken.push_back({orphans.m_folders[static_cast<qsizetype>(i)], std::move(orphans.m_locks[i])});
    orphans.m_locks.clear();
    orphans.m_folders.clear();
    orphans.m_files.clear();
    Tidy();
}

CRecoveryManager::COrphans::~COrphans()
{
    for (auto& pLock : m_locks)
        pLock->unlock();
}

void CRecoveryManager::CatchTermination(std::function<void()> then)
{
    m_then = std::move(then);
    if (m_pTermNotifier || ::pipe2(g_termPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_pTermNotifier = std::make_unique<QSocketNotifier>(g_termPipe[0], QSocketNotifier::Read);
    QObject::connect(m_pTermNotifier.get(), &QSocketNotifier::activated, [this] {
        char c = 0;
        while (::read(g_termPipe[0], &c, 1) > 0) {
        }
        OnTerminate();
    });
    struct sigaction action = {};
    action.sa_handler = &OnSigTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_previousTerm);
}

void CRecoveryManager::OnTerminate()
{
    WriteForEnd();
    if (m_then) {
        m_then();
        return;
    }
    ::signal(SIGTERM, SIG_DFL);
    ::raise(SIGTERM);
    std::_Exit(128 + SIGTERM); // should the signal be blocked here
}
