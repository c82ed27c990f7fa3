#pragma once
// What the files of the crash recovery share: the names of its files, the description
// beside each copy, and the locks of the folders.

#include <QString>

#include <memory>
#include <utility>

#include "recovery.h"

class QLockFile;

namespace recovery_detail {

inline const char* const kLockName = "lock";
inline const char* const kSuffix = ".trk";
inline const char* const kInfoSuffix = ".info";

inline QString ToQString(const CString& s) { return QString::fromLocal8Bit(static_cast<LPCTSTR>(s)); }
inline CString FromQString(const QString& s) { return CString(s.toLocal8Bit().toStdString()); }

// A lock file that names no process and that nobody holds goes (see recoveryfiles.cpp).
void RemoveLockThatNamesNobody(const QString& path);
// The folder's lock, or null while a running editor holds it.
std::unique_ptr<QLockFile> TryLock(const QString& folder);
// "<serial>-<title>.trk", and the title back from such a name.
QString FileName(int nSerial, const CString& title);
QString TitleOf(const QString& fileName);
// The description beside a copy.
QString InfoOf(const QString& copy);
bool WriteInfo(const QString& path, const QString& title, const QString& original, qint64 nModified, qint64 nSize);
void ReadInfo(const QString& path, CRecoveryManager::COrphans::CFile& into);
// The file's time and size, or -1 for a file that is not there.
std::pair<qint64, qint64> StampOf(const QString& path);
bool HasCopies(const QString& folder);
// Empties a folder and removes it, its lock last.
void RemoveLockedFolder(const QString& folder, QLockFile* pLock);
// Only the user may read and enter it: a folder of 0700, a file of 0600.
bool MakePrivate(const QString& path, bool bFolder);

} // namespace recovery_detail
