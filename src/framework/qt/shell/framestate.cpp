#include "frame.h"

#include <QByteArray>
#include <QDockWidget>
#include <QMainWindow>

#include <memory>
#include <vector>

#include "bars.h"
#include "winapp.h"

// Remembered windows: the main window's geometry and its bars, in the application's profile.

namespace {

const char kGeometry[] = "Geometry";
const char kBars[] = "Bars";
const char kStatusBar[] = "StatusBar";

QByteArray ReadBinary(CWinApp& app, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!app.GetProfileBinary(lpszSection, lpszEntry, &pData, &nBytes))
        return {};
    const std::unique_ptr<BYTE[]> owner(pData);
    return QByteArray(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nBytes));
}

void WriteBinary(CWinApp& app, LPCTSTR lpszSection, LPCTSTR lpszEntry, const QByteArray& bytes)
{
    app.WriteProfileBinary(lpszSection, lpszEntry, reinterpret_cast<const BYTE*>(bytes.constData()),
                           static_cast<UINT>(bytes.size()));
}

} // namespace

BOOL CFrameWnd::LoadWindowState(LPCTSTR lpszSection, int& nCmdShow)
{
    m_strStateSection = lpszSection;
    QMainWindow* pMainWindow = GetMainWindow();
    CWinApp* pApp = AfxGetApp();
    if (pMainWindow == nullptr || pApp == nullptr)
        return FALSE;
    const QByteArray geometry = ReadBinary(*pApp, lpszSection, kGeometry);
    if (geometry.isEmpty() || !pMainWindow->restoreGeometry(geometry))
        return FALSE;
    // A maximized window stays so: showNormal would undo it.
    nCmdShow = pMainWindow->windowState() & Qt::WindowMaximized ? SW_SHOWMAXIMIZED : SW_SHOW;
    // The panels' owners decide whether they show; the state only says where.
    std::vector<std::pair<QDockWidget*, bool>> panels;
    for (QDockWidget* pDock : pMainWindow->findChildren<QDockWidget*>())
        panels.emplace_back(pDock, !pDock->isHidden());
    pMainWindow->restoreState(ReadBinary(*pApp, lpszSection, kBars));
    for (const auto& [pDock, bShown] : panels)
        pDock->setVisible(bShown);
    if (CControlBar* pStatus = GetControlBar(AFX_IDW_STATUS_BAR))
        ShowControlBar(pStatus, pApp->GetProfileInt(lpszSection, kStatusBar, 1) != 0, FALSE);
    return TRUE;
}

void CFrameWnd::SaveWindowState()
{
    QMainWindow* pMainWindow = GetMainWindow();
    CWinApp* pApp = AfxGetApp();
    // A window that never showed has no size or place of the user's to keep.
    if (m_strStateSection.IsEmpty() || pMainWindow == nullptr || pApp == nullptr || !pMainWindow->isVisible())
        return;
    const LPCTSTR lpszSection = m_strStateSection;
    WriteBinary(*pApp, lpszSection, kGeometry, pMainWindow->saveGeometry());
    // The print preview hides the bars for its own buttons: what the user chose is kept.
    if (!IsPrintPreview()) {
        WriteBinary(*pApp, lpszSection, kBars, pMainWindow->saveState());
        if (CControlBar* pStatus = GetControlBar(AFX_IDW_STATUS_BAR))
            pApp->WriteProfileInt(lpszSection, kStatusBar, pStatus->IsVisible() ? 1 : 0);
    }
    OnSaveWindowState(lpszSection);
}
