#include "recovery_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUuid>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "msgbox.h"
#include "translate.h"

// The copies of this editor's modified documents: when they are written, reported and removed.
// The files' names and locks are recoveryfiles.cpp, the crashed editors' copies
// recoveryorphans.cpp, SIGTERM recoveryterm.cpp, the clock recoveryclock.cpp.

using namespace recovery_detail;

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
    ReleaseTermination();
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
                MakePrivate(written, false);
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
    message.Format(AfxTranslate("CRecoveryManager", "Copies for crash recovery cannot be written to %s: %s\nThey are "
                                                    "tried again every %d seconds; until then, save your work to keep "
                                                    "it safe."),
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
