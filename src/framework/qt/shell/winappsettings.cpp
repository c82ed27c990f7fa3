/*
 * Stores profile integers and the recent-file list in QSettings, and routes the recent-file
 * commands to that list. Each access opens its own QSettings from the registry key and application
 * name held at that moment, so changing either after loading sends later reads and writes
 * elsewhere. The list exists only after LoadStdProfileSettings was given a nonzero size; until
 * then adding, saving and opening entries do nothing.
 */
#include "winapp.h"

#include <QSettings>

#include "frame.h"
#include "recentfiles.h"
#include "resources.h"

// The settings and the recent-file list.

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }

namespace {

std::unique_ptr<QSettings> OpenSettings(const CWinApp& app)
{
    const QString application = AfxToQString(app.m_strAppName);
    // Without a registry key the application name serves as the organisation too.
    const QString organisation = app.m_strRegistryKey.IsEmpty() ? application : AfxToQString(app.m_strRegistryKey);
    return std::make_unique<QSettings>(organisation, application);
}

} // namespace

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Dropped before the size is tested, so a call with 0 turns an existing list off.
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                          static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList(*OpenSettings(*this));
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList == nullptr)
        return;
    auto pSettings = OpenSettings(*this);
    m_pRecentFileList->WriteList(*pSettings);
    pSettings->sync();
}

namespace {

QString ProfileKey(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return AfxToQString(lpszSection) + QLatin1Char('/') + AfxToQString(lpszEntry);
}

} // namespace

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    bool ok = false;
    // A missing or non-numeric value leaves ok false and yields nDefault; a stored negative one
    // wraps in the cast to UINT.
    const int nValue = OpenSettings(*this)->value(ProfileKey(lpszSection, lpszEntry)).toInt(&ok);
    return static_cast<UINT>(ok ? nValue : nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    auto pSettings = OpenSettings(*this);
    pSettings->setValue(ProfileKey(lpszSection, lpszEntry), nValue);
    // Flushed before status() is read, so a failed write shows in the result.
    pSettings->sync();
    return pSettings->status() == QSettings::NoError;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList == nullptr)
        return;
    m_pRecentFileList->Add(lpszPathName);
    // Written at once as well as at the end, so a session that is killed keeps its list.
    SaveStdProfileSettings();
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        pFrame->UpdateCmdUI();
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    // The first ID gives index 0, the third gives 2.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (m_pRecentFileList == nullptr || nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return FALSE;
    const CString path = (*m_pRecentFileList)[nIndex];
    // A file that cannot be opened any more leaves the list.
    if (OpenDocumentFile(path) == nullptr) {
        m_pRecentFileList->Remove(nIndex);
        SaveStdProfileSettings();
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            pFrame->UpdateCmdUI();
    }
    // TRUE even when opening failed: the command was still handled.
    return TRUE;
}

BOOL CWinApp::OnCmdMsg(UINT nID)
{
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16)
        return OnOpenRecentFile(nID);
    return CCmdTarget::OnCmdMsg(nID);
}

BOOL CWinApp::HasCmdHandler(UINT nID) const
{
    // Same bound as OnOpenRecentFile: with three entries, the fourth ID has no handler.
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16)
        return m_pRecentFileList != nullptr && static_cast<int>(nID - ID_FILE_MRU_FILE1) < m_pRecentFileList->GetCount();
    return CCmdTarget::HasCmdHandler(nID);
}
