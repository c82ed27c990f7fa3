#include "MainFrm.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_VIEW_GRID, OnViewGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateViewGrid)
    ON_COMMAND(ID_OPTIONS_SNAPTOGRID, OnOptionsSnapToGrid)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_SNAPTOGRID, OnUpdateOptionsSnapToGrid)
    ON_COMMAND(ID_OPTIONS_GRID5, OnOptionsGrid5)
    ON_COMMAND(ID_OPTIONS_GRID10, OnOptionsGrid10)
    ON_COMMAND(ID_OPTIONS_GRID25, OnOptionsGrid25)
    ON_COMMAND(ID_OPTIONS_GRID50, OnOptionsGrid50)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID5, OnUpdateOptionsGrid5)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID10, OnUpdateOptionsGrid10)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID25, OnUpdateOptionsGrid25)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID50, OnUpdateOptionsGrid50)
END_MESSAGE_MAP()

namespace {

// The status bar's panes, left to right.
const UINT indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
    ID_INDICATOR_POINTER,
    ID_INDICATOR_POINT,
};

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        TRACE("Failed to create toolbar\n");
        return -1;
    }

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT))) {
        TRACE("Failed to create status bar\n");
        return -1;
    }

    // Tooltips, prompts in the status bar while the pointer rests on a button, and a
    // shape of its own when the bar floats.
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    CreatePlacementBars();

    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }

void CMainFrame::AssertValid() const { CMDIFrameWnd::AssertValid(); }

void CMainFrame::Dump(CDumpContext& dc) const { CMDIFrameWnd::Dump(dc); }
