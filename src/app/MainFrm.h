#pragma once
// The main window: the document windows, the toolbar and the status bar.

#include "resource.h"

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

    // Window > New 3D Preview (PreviewFrm.cpp).
    void OnWindowNewPreview();
    void OnUpdateWindowNewPreview(CCmdUI* pCmdUI);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
