#include "winapp.h"

#include <QSettings>

#include <cstring>

#include "frame.h"
#include "recentfiles.h"
#include "resources.h"

// The settings and the recent-file list.

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }

namespace {

std::unique_ptr<QSettings> OpenSettings(const CWinApp& app)
{
    const QString application = AfxToQString(app.m_strAppName);
    const QString organisation = app.m_strRegistryKey.IsEmpty() ? application : AfxToQString(app.m_strRegistryKey);
    return std::make_unique<QSettings>(organisation, application);
}

} // namespace

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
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

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    bool bOk = false;
    const int nValue = OpenSettings(*this)->value(QStringLiteral("%1/%2").arg(lpszSection, lpszEntry)).toInt(&bOk);
    return static_cast<UINT>(bOk ? nValue : nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    auto pSettings = OpenSettings(*this);
    pSettings->setValue(QStringLiteral("%1/%2").arg(lpszSection, lpszEntry), nValue);
    pSettings->sync();
    return pSettings->status() == QSettings::NoError;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const QVariant value = OpenSettings(*this)->value(QStringLiteral("%1/%2").arg(lpszSection, lpszEntry));
    if (!value.isValid())
        return CString(lpszDefault ? lpszDefault : "");
    return AfxFromQString(value.toString());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    auto pSettings = OpenSettings(*this);
    const QString key = QStringLiteral("%1/%2").arg(lpszSection, lpszEntry);
    if (lpszValue == nullptr)
        pSettings->remove(key);
    else
        pSettings->setValue(key, AfxToQString(CString(lpszValue)));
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
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16)
        return m_pRecentFileList != nullptr && static_cast<int>(nID - ID_FILE_MRU_FILE1) < m_pRecentFileList->GetCount();
    return CCmdTarget::HasCmdHandler(nID);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    const QString key = QStringLiteral("%1/%2").arg(lpszSection, lpszEntry);
    const QByteArray bytes = OpenSettings(*this)->value(key).toByteArray();
    if (bytes.isEmpty())
        return FALSE;
    *ppData = new BYTE[static_cast<std::size_t>(bytes.size())];
    std::memcpy(*ppData, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    *pBytes = static_cast<UINT>(bytes.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes)
{
    auto pSettings = OpenSettings(*this);
    pSettings->setValue(QStringLiteral("%1/%2").arg(lpszSection, lpszEntry),
                        QByteArray(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nBytes)));
    pSettings->sync();
    return pSettings->status() == QSettings::NoError;
}

BOOL CWinApp::IsDocumentFile(LPCTSTR, CString&) const { return TRUE; }
