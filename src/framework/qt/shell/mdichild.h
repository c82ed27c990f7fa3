#pragma once
// CMDIChildWnd, one document window: a QMdiSubWindow around its view's widget, in the main
// frame's MDI area.

#include "frame.h"

class QMdiSubWindow;
class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
    DECLARE_MESSAGE_MAP()
public:
    CMDIChildWnd() = default;
    ~CMDIChildWnd() override = default;

    // Creates the window in the main frame's MDI area (pParentWnd, or the main window).
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void ActivateFrame(int nCmdShow = -1) override;
    // The view goes with the window, and the document with its last view.
    void DestroyWindow() override;
    void OnClose() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    QMdiSubWindow* GetSubWindow() const;
    void MDIActivate();

    // The document's commands, for the document in this window.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

protected:
    QWidget* CreateNativeWindow(CWnd* pParentWnd) override;

    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
