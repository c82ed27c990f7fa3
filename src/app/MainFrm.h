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
    // The newest window's view options, with the window's state (vantrelDesktop.cpp).
    void OnSaveWindowState(LPCTSTR lpszSection) override;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
