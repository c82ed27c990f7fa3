/*
 * Finds the copies in the session folders of editors that no longer run and decides where each one
 * goes. TakeOrphans locks every such folder it can and lists the copies in a COrphans, which holds
 * the locks meanwhile. Adopt ties one listed copy to a document; Settle then moves the others to
 * the kept folder and hands the locks to m_taken. Settle empties the COrphans, so adoption has to
 * come before it.
 */
#include "recovery_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

// What editors that did not end normally left: found, taken, adopted or kept aside.

using namespace recovery_detail;

CRecoveryManager::COrphans CRecoveryManager::TakeOrphans()
{
    // Kept copies past their time go first.
    const QDir kept(GetKeptFolder());
    // Age is counted from the modification time, which Settle sets to the moment of keeping. Both
    // sides are in UTC, so a change of time zone moves nothing.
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
        // Folders settled earlier in this run are already locked by this manager and are not
        // offered twice.
        for (const CTakenFolder& taken : m_taken)
            bTaken = bTaken || folder == QFileInfo(taken.folder).absoluteFilePath();
        if (bTaken)
            continue;
        // Has to come before TryLock, which would fail on such a lock file and leave the folder's
        // copies unoffered.
        RemoveLockThatNamesNobody(folder + QLatin1Char('/') + QLatin1String(kLockName));
        // A folder whose editor still runs stays its own.
        std::unique_ptr<QLockFile> pLock = TryLock(folder);
        if (pLock == nullptr)
            continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Name)) {
            COrphans::CFile file;
            file.path = dir.filePath(name);
            // The title from the file name is the fallback: ReadInfo replaces it only when the
            // description exists and holds a title.
            file.title = TitleOf(name);
            ReadInfo(InfoOf(file.path), file);
            orphans.m_files.push_back(std::move(file));
        }
        // Folders and locks run in parallel, index by index, and Settle relies on it. A folder
        // without copies is listed too, so its lock is also handed on.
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
    // The adopted copy is not moved: the path still points into the orphan's folder, which is why
    // Settle passes over it and keeps the folder locked.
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
            bKeptFolder = QDir().mkpath(kept) && MakePrivate(kept, true);
        const QFileInfo from(file.path);
        // The source folder's name goes in front because serials repeat between sessions:
        // "1-Song.trk" from folders a and b becomes "a-1-Song.trk" and "b-1-Song.trk".
        const QString to = kept + QLatin1Char('/') + from.dir().dirName() + QLatin1Char('-') + from.fileName();
        if (!bKeptFolder || !QFile::rename(file.path, to))
            continue;
        QFile::rename(InfoOf(file.path), InfoOf(to));
        // Kept for kKeepDays from now, not from when it was written.
        for (const QString& path : {to, InfoOf(to)}) {
            QFile touched(path);
            // ExistingOnly keeps a copy without a description from getting an empty one here.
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
    // Has work to do only when Settle was not called; Settle leaves this list empty.
    for (auto& pLock : m_locks)
        pLock->unlock();
}
