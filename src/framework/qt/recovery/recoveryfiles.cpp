#include "recovery_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The files of the crash recovery: names, descriptions, locks and folders.

namespace recovery_detail {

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

bool MakePrivate(const QString& path, bool bFolder)
{
    return QFile::setPermissions(path, bFolder ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              : QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace recovery_detail
