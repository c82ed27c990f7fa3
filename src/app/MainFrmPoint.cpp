// The main window's placement aids: the Point panel, the status bar's pointer and point, and
// the grid and snapping commands, remembered in the settings.

#include <QDockWidget>
#include <QMainWindow>

#include <string>

#include "MainFrm.h"
#include "PointPanel.h"
#include "translate.h"
#include "vantrelView.h"

namespace {

// The profile section that every placement setting is read from and written to. The key names must
// stay the same on both sides, or a saved choice comes back as its default.
constexpr const char* kSection = "Placement";

// A free function without a frame of its own, so it looks the main window up at each call. With no
// main window, or one of another class, the cast gives null and the notice is dropped.
void OnPlacementChanged(CSplinesView* pView)
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->UpdatePlacement(pView);
}

// Finds a pane by its ID, so callers need not know the order of the panes. Gives -1 when the bar
// has no such pane, and UpdatePlacement then skips that text.
int PaneIndex(const CStatusBar& bar, UINT nID)
{
    for (int i = 0; i < bar.GetCount(); i++)
        if (bar.GetItemID(i) == nID)
            return i;
    return -1;
}

} // namespace

void CMainFrame::CreatePlacementBars()
{
    CWinApp* pApp = AfxGetApp();
    CPlacementOptions options;
    if (pApp) {
        options.bSnap = pApp->GetProfileInt(kSection, "Snap", 0) != 0;
        options.bShowGrid = pApp->GetProfileInt(kSection, "Grid", 0) != 0;
        const int nSpacing = static_cast<int>(pApp->GetProfileInt(kSection, "GridSpacing", 10));
        // Only the spacings the menu offers are accepted: a stored 25 stays 25, a stored 7 becomes
        // 10. One of the four radio items thus matches after start.
        options.nGridSpacing = (nSpacing == 5 || nSpacing == 10 || nSpacing == 25 || nSpacing == 50) ? nSpacing : 10;
    }
    CEditorSettings::Get().SetPlacement(options);
    const bool bPanel = pApp != nullptr && pApp->GetProfileInt(kSection, "PointPanel", 0) != 0;

    // The panel asks for the active view each time instead of holding one. Its constructor already
    // calls Refresh, so this runs before the dock exists and may well give null.
    m_pPointPanel = new CPointPanel([this] { return GetActiveTrackView(); });
    if (!m_wndPointPanel.Create(this, AfxTranslate("CMainFrame", "Point"), m_pPointPanel, WS_CHILD | (bPanel ? WS_VISIBLE : 0) | CBRS_RIGHT,
                                ID_VIEW_POINTPANEL)) {
        delete m_pPointPanel;
        // Null makes UpdatePlacement pass the panel over, while the status bar panes go on
        // working.
        m_pPointPanel = nullptr;
        TRACE("Failed to create the point panel\n");
    } else if (auto* pDock = qobject_cast<QDockWidget*>(m_wndPointPanel.GetWidget())) {
        // Shown or hidden by the user (menu, the panel's close button), not by the main
        // window going away, which hides it too.
        QMainWindow* pMain = GetMainWindow();
        // isHidden is asked rather than the signal's argument, because a dock lying behind another
        // tab also reports that it is not visible though nobody closed it.
        QObject::connect(pDock, &QDockWidget::visibilityChanged, pDock, [pMain, pDock] {
            if (pMain && pMain->isVisible() && AfxGetApp())
                AfxGetApp()->WriteProfileInt(kSection, "PointPanel", pDock->isHidden() ? 0 : 1);
        });
    }
    CSplinesView::SetPlacementListener(&OnPlacementChanged);
}

// Null when no view is active or the active one is of another class, so callers must test it.
CSplinesView* CMainFrame::GetActiveTrackView() const { return dynamic_cast<CSplinesView*>(GetActiveView()); }

void CMainFrame::UpdateCmdUI()
{
    CMDIFrameWnd::UpdateCmdUI();
    // Null stands for no particular view: the panel and the point pane follow the active view, and
    // the pointer pane is left alone.
    UpdatePlacement(nullptr);
}

// pView is the view that reports a change, or null. The pointer pane follows whichever view
// reports, the panel and the point pane only the active one: moving over an inactive view changes
// the pointer text and nothing else.
void CMainFrame::UpdatePlacement(CSplinesView* pView)
{
    CSplinesView* pActive = GetActiveTrackView();
    if (m_pPointPanel && (pView == nullptr || pView == pActive))
        m_pPointPanel->Refresh();

    // The pointer over whichever view it moves in.
    const int nPointer = PaneIndex(m_wndStatusBar, ID_INDICATOR_POINTER);
    if (pView && nPointer >= 0) {
        CPoint pt;
        if (pView->GetPointerPosition(pt)) {
            CString text;
            // The second coordinate is y when n_mView is 0 and z otherwise, so 120, 45 with
            // n_mView 1 reads "x 120  z 45".
            text.Format("x %d  %s %d", pt.x, pView->n_mView == 0 ? "y" : "z", pt.y);
            m_wndStatusBar.SetPaneText(nPointer, text);
            // Remembers who wrote the pane, as only that view may clear it. If the pointer enters
            // a second view before the first reports it gone, the late report does not wipe the
            // new text.
            m_pPointerView = pView;
        } else if (m_pPointerView == pView) {
            m_wndStatusBar.SetPaneText(nPointer, "");
            m_pPointerView = nullptr;
        }
    }

    // The dragged or current point of the active view; with points selected, how many (the
    // Point panel has the coordinates).
    const int nPoint = PaneIndex(m_wndStatusBar, ID_INDICATOR_POINT);
    if (nPoint >= 0 && (pView == nullptr || pView == pActive)) {
        // Stays empty without a document, a current point or a selection, which clears the pane.
        CString text;
        CVantrelDoc* pDoc = pActive ? pActive->GetDocument() : nullptr;
        const int i = pActive ? pActive->GetCurrentPoint() : -1;
        const size_t nSelected = pActive ? pActive->GetSelection().count() : 0;
        // A selection goes before the coordinates: three selected with current point 4 gives "3
        // selected  Point 4", and without a current point just "3 selected".
        if (pDoc && nSelected > 0) {
            if (i >= 0)
                text.Format(AfxTranslate("CMainFrame", "%d selected  Point %d"), static_cast<int>(nSelected), i);
            else
                text.Format(AfxTranslate("CMainFrame", "%d selected"), static_cast<int>(nSelected));
        } else if (pDoc && i >= 0) {
            const VERTEX v = pDoc->GetPoints()[static_cast<size_t>(i)];
            // The casts are needed because Format takes variable arguments and %s expects a plain
            // string pointer. The temporary strings live until the call is over.
            text.Format(AfxTranslate("CMainFrame", "Point %d  x %s  y %s  z %s"), i, static_cast<LPCTSTR>(CSplinesView::CoordinateText(v.x)),
                        static_cast<LPCTSTR>(CSplinesView::CoordinateText(v.y)), static_cast<LPCTSTR>(CSplinesView::CoordinateText(v.z)));
        }
        m_wndStatusBar.SetPaneText(nPoint, text);
    }
}

void CMainFrame::OnViewGrid()
{
    // Changes a copy and hands it back whole, so the other options keep their values. Without an
    // application object the choice is not stored but still takes effect.
    CPlacementOptions options = CEditorSettings::Get().GetPlacement();
    options.bShowGrid = !options.bShowGrid;
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSection, "Grid", options.bShowGrid ? 1 : 0);
    CEditorSettings::Get().SetPlacement(options);
}

void CMainFrame::OnUpdateViewGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CEditorSettings::Get().GetPlacement().bShowGrid ? 1 : 0); }

void CMainFrame::OnOptionsSnapToGrid()
{
    CPlacementOptions options = CEditorSettings::Get().GetPlacement();
    options.bSnap = !options.bSnap;
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSection, "Snap", options.bSnap ? 1 : 0);
    CEditorSettings::Get().SetPlacement(options);
}

void CMainFrame::OnUpdateOptionsSnapToGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CEditorSettings::Get().GetPlacement().bSnap ? 1 : 0); }

// Does not check nSpacing: a value outside the four accepted by CreatePlacementBars would apply
// now but come back as 10 on the next start.
void CMainFrame::SetGridSpacing(int nSpacing)
{
    CPlacementOptions options = CEditorSettings::Get().GetPlacement();
    options.nGridSpacing = nSpacing;
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSection, "GridSpacing", nSpacing);
    CEditorSettings::Get().SetPlacement(options);
}

// A new spacing needs its command here, its radio item below and a place in the check in
// CreatePlacementBars.
void CMainFrame::OnOptionsGrid5() { SetGridSpacing(5); }
void CMainFrame::OnOptionsGrid10() { SetGridSpacing(10); }
void CMainFrame::OnOptionsGrid25() { SetGridSpacing(25); }
void CMainFrame::OnOptionsGrid50() { SetGridSpacing(50); }
void CMainFrame::OnUpdateOptionsGrid5(CCmdUI* pCmdUI) { pCmdUI->SetRadio(CEditorSettings::Get().GetPlacement().nGridSpacing == 5); }
void CMainFrame::OnUpdateOptionsGrid10(CCmdUI* pCmdUI) { pCmdUI->SetRadio(CEditorSettings::Get().GetPlacement().nGridSpacing == 10); }
void CMainFrame::OnUpdateOptionsGrid25(CCmdUI* pCmdUI) { pCmdUI->SetRadio(CEditorSettings::Get().GetPlacement().nGridSpacing == 25); }
void CMainFrame::OnUpdateOptionsGrid50(CCmdUI* pCmdUI) { pCmdUI->SetRadio(CEditorSettings::Get().GetPlacement().nGridSpacing == 50); }
