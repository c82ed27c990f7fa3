#pragma once
// CMDIFrameWnd, the main window of a multiple-document program: it keeps the document
// windows in a QMdiArea and shows the menu of the active one.

#include <QList>
#include <QUrl>

#include <vector>

#include "frame.h"

class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;
class CControlBar;
class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CMDIFrameWnd() = default;
    ~CMDIFrameWnd() override = default;

    // Makes the MDI client area.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void DestroyWindow() override;
    void OnClose() override;

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
    void MDIActivate(CMDIChildWnd* pChild);
    const std::vector<CMDIChildWnd*>& GetChildFrames() const { return m_children; }
    // The document windows of pDoc, in the order of its views.
    std::vector<CMDIChildWnd*> GetChildFramesOf(const CDocument* pDoc) const;
    // Titles of the windows of pDoc (numbered when there are several) and of this frame.
    void UpdateFrameTitlesOf(const CDocument* pDoc);

    CView* GetActiveView() const override;
    CDocument* GetActiveDocument() const override;
    CCmdRoute GetCommandRoute() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnInitMenuPopup(QMenu* pPopup) override;
    BOOL OnCmdMsg(UINT nID) override;
    BOOL HasCmdHandler(UINT nID) const override;

    // Files dropped on the main window (mdidrop.cpp): the documents among them open, each in
    // its own window, and one message names everything else.
    void InstallFileDrop();
    void OnDropFiles(const QList<QUrl>& urls);

    // Where a new document window goes, cascading from the last one.
    QRect NextChildGeometry();

    // Window menu.
    void OnWindowNew();
    // Overlapping, each a step below and right of the one behind it, the active one in
    // front; as large as the area allows while every title bar stays in sight.
    void OnWindowCascade();
    // One above the other, each as wide as the area, up to three windows; a grid of
    // columns beyond. The active window comes first.
    void OnWindowTile();
    // Side by side, up to three windows; a grid of rows beyond.
    void OnWindowTileVert();
    void OnWindowArrange();
    // "More Windows...": every document window in a list to choose from.
    void OnWindowMore();
    // The windows the Window menu lists (at most nine): in creation order, the active one
    // always among them.
    std::vector<CMDIChildWnd*> GetWindowMenuChildren() const;

    // The document windows, the active one first and then as they were last active.
    const std::vector<CMDIChildWnd*>& GetActivationOrder() const { return m_activationOrder; }
    // Ctrl+F6: the window behind the active one comes forward and the active one goes to the
    // back. Ctrl+Shift+F6: the backmost window comes forward.
    void MDINext();
    void MDIPrev();

    // Print preview in the main window's client area, for pView: the pages and a bar of
    // buttons in place of the document windows and the toolbars. FALSE when the preview
    // cannot start.
    BOOL DoPrintPreview(CView* pView);
    // Back to the document windows as they were.
    void ClosePrintPreview() override;
    BOOL IsPrintPreview() const override;
    QWidget* GetPreviewWidget() const;

    // The document windows report here.
    void AddChild(CMDIChildWnd* pChild);
    void RemoveChild(CMDIChildWnd* pChild);
    // Another window becomes active once the active one is gone; the active one stays when
    // another goes.
    void OnChildDestroyed();
    // The menu, title and command states after the active window changed.
    void OnActiveChildChanged();

protected:
    void UpdateWindowList(QMenu* pPopup);
    // pChild is active now: it moves to the front of the activation order.
    void NoteActivation(CMDIChildWnd* pChild);
    // The windows that Cascade and Tile arrange, from the active one down; maximized ones
    // are restored first. The area left to them, above any minimized windows.
    std::vector<QMdiSubWindow*> ArrangeableWindows(QRect& rArea);
    void Tile(bool bHorizontal);
    void InstallWindowKeys();

    QMdiArea* m_pMdiArea = nullptr;
    // Holds the MDI area, and the print preview while it is shown.
    QStackedWidget* m_pClientStack = nullptr;
    class CPrintPreviewPage* m_pPreview = nullptr;
    // The bars the preview hid, to show again after it.
    std::vector<CControlBar*> m_previewHiddenBars;
    std::vector<CMDIChildWnd*> m_children;
    std::vector<CMDIChildWnd*> m_activationOrder;
    CMDIChildWnd* m_pActiveChild = nullptr;
    // The window to activate once the active one, being destroyed, is gone.
    CMDIChildWnd* m_pNextActive = nullptr;
    // Between RemoveChild and OnChildDestroyed.
    bool m_bChildGoing = false;
    int m_nNextCascade = 0;
    bool m_bDestroying = false;
};
