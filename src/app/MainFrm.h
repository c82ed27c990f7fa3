#pragma once
// The main window: the document windows, the toolbar and the status bar.

#include "resource.h"

class CPointPanel;
class CSplinesView;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
    DECLARE_MESSAGE_MAP()
public:
    CMainFrame() = default;
    ~CMainFrame() override = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // Menus and buttons follow the commands; the point panel and the status bar's panes the
    // active view.
    void UpdateCmdUI() override;

    // Placement (MainFrmPoint.cpp): the point panel, the status bar's pointer and point, the
    // grid and snapping, all kept across runs.
    void CreatePlacementBars();
    // pView's pointer, current point or points may have changed; null: the active view.
    void UpdatePlacement(CSplinesView* pView);
    CSplinesView* GetActiveTrackView() const;
    void OnViewGrid();
    void OnUpdateViewGrid(CCmdUI* pCmdUI);
    void OnOptionsSnapToGrid();
    void OnUpdateOptionsSnapToGrid(CCmdUI* pCmdUI);
    void OnOptionsGrid5();
    void OnOptionsGrid10();
    void OnOptionsGrid25();
    void OnOptionsGrid50();
    void OnUpdateOptionsGrid5(CCmdUI* pCmdUI);
    void OnUpdateOptionsGrid10(CCmdUI* pCmdUI);
    void OnUpdateOptionsGrid25(CCmdUI* pCmdUI);
    void OnUpdateOptionsGrid50(CCmdUI* pCmdUI);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CDockPanel m_wndPointPanel;
    CPointPanel* m_pPointPanel = nullptr;

private:
    void SetGridSpacing(int nSpacing);
    // The view whose pointer the status bar shows; compared, never followed.
    const CSplinesView* m_pPointerView = nullptr;
};
