#pragma once
// Frame windows. CFrameWnd is a QMainWindow with the menu bar, keys, icon and title of its
// resource and any control bars. The frames of a multiple-document program are in
// mdiframe.h (the main window) and mdichild.h (a document window).
//
// Menu items, toolbar buttons and keys send their command ids along the active view, its
// document, the child frame, the main frame and the application. How an item looks is asked
// of the same route with a CCmdUI: the first update handler there decides, and with none an
// item that nobody handles is disabled. A key whose command is disabled does nothing.

#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

#include "afxres.h"
#include "doctempl.h"
#include "view.h"

class QAction;
class QMainWindow;
class QMenu;
class QWidget;
class CControlBar;

constexpr UINT WM_CREATE = 0x0001;
#define ON_WM_CREATE() {WM_CREATE, 0, nullptr},

using LPCREATESTRUCT = CREATESTRUCT*;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with the menu, keys, icon and title of resource nIDResource and
    // runs OnCreate. On failure the window and this object are destroyed: the result is
    // FALSE and the pointer must not be used again.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // The creation handling: the client area (OnCreateClient). 0, or -1 to fail.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Makes the context's view in this frame and attaches it to the context's document.
    CView* CreateView(CCreateContext* pContext);

    // The view's initial update, then the frame is shown and activated.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    void ShowWindow(int nCmdShow);
    void UpdateWindow();

    // Destroys the window and this object.
    virtual void DestroyWindow();
    // The close box, and Exit for the main window.
    virtual void OnClose();
    // Runs OnClose from the event loop, once the event that asks for it is done with. A
    // frame in print preview closes the preview instead.
    void PostClose();

    // A frame that shows a print preview takes no commands from its menus and keys.
    virtual BOOL IsPrintPreview() const { return FALSE; }
    virtual void ClosePrintPreview() {}

    virtual CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView) { m_pViewActive = pView; }
    virtual CDocument* GetActiveDocument() const;

    // The title names the active document and carries its modified mark.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The window's title as the frame sets it, without the modified mark.
    CString GetWindowText() const;
    void SetWindowText(LPCTSTR lpszString);
    // The title with the modified mark, shown as "*" (Qt's [*] placeholder) while bModified,
    // with nAfterMark characters of the text after it.
    void SetWindowText(LPCTSTR lpszString, BOOL bModified, int nAfterMark = 0);
    // The title as it goes to the window, with the placeholder.
    const QString& GetNativeTitle() const { return m_nativeTitle; }
    // Whether the window shows the modified mark.
    bool IsNativeModified() const { return m_bNativeModified; }
    const CString& GetTitle() const { return m_strTitle; }
    DWORD GetStyle() const { return m_dwStyle; }
    UINT GetResourceID() const { return m_nIDHelp; }

    // Control bars.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    void DockControlBar(CControlBar* pBar);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID) const;
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // Remembered windows, in the application's profile under lpszSection: the size, place and
    // maximized state, the places and visibility of the toolbars and the status bar. The
    // places of dock panels are restored too, their visibility stays as their owners set it.
    // Load once the bars and panels exist; the frame then saves the state when it goes
    // (SaveWindowState, which calls OnSaveWindowState for what the program adds). Returns
    // whether there was a state, and the show command that keeps it (nCmdShow).
    BOOL LoadWindowState(LPCTSTR lpszSection, int& nCmdShow);
    void SaveWindowState();
    virtual void OnSaveWindowState(LPCTSTR /*lpszSection*/) {}
    const CString& GetStateSection() const { return m_strStateSection; }
    // The text of the status bar's message pane; null shows the idle message.
    void SetMessageText(LPCTSTR lpszText);

    // Commands from menus, toolbar buttons and keys.
    virtual CCmdRoute GetCommandRoute();
    // Runs the command if it is enabled on the route; FALSE when it is not.
    BOOL OnCommand(UINT nID);
    // Brings the enable and check states of the menu bar and the toolbars up to date.
    virtual void UpdateCmdUI();
    // The bar toggles (ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR) of this frame's own bars, checked
    // while their bar shows.
    BOOL OnCmdMsg(UINT nID) override;
    BOOL HasCmdHandler(UINT nID) const override;
    BOOL OnUpdateCmdUI(CCmdUI* pCmdUI) override;

    // Status tips of menu items and buttons, and menus closing.
    void OnStatusTip(const QString& tip);
    // Fills the dynamic parts of a popup (recent files) and sets its items' states.
    virtual void OnInitMenuPopup(QMenu* pPopup);
    // A shortcut menu of a window of this frame: its items' prompts go to the status bar as
    // the menu bar's do, and the idle message comes back when it closes.
    void AddMenuPrompts(QMenu* pMenu);

    QWidget* GetWidget() const { return m_pWidget; }
    // The main-window widget of a top-level frame; null for a document window.
    QMainWindow* GetMainWindow() const;
    // The menu bar's popups, left to right.
    std::vector<QMenu*> GetMenuPopups() const;
    // Shows the menu resource nIDMenu in the menu bar; the popups are kept for next time.
    void SetMenuBar(UINT nIDMenu);
    UINT GetMenuBarID() const { return m_nIDMenuShown; }

    // The frame of a widget made by this layer, or null.
    static CFrameWnd* FromWidget(QWidget* pWidget);

protected:
    // Makes the native window; the default is a top-level QMainWindow.
    virtual QWidget* CreateNativeWindow(CWnd* pParentWnd);
    // Forgets and deletes the native window.
    void DestroyNativeWindow();
    // The teardown both kinds of frame share: records what the active view's edit in
    // progress has changed, deletes the native window and then the view, and the view's
    // document with its last view. Returns the document when it stays
    // (it has other views), null otherwise.
    CDocument* DestroyWindowAndView();
    // Called once the window is gone; deletes this object.
    virtual void PostNcDestroy();
    QMenu* BuildPopup(const struct CMenuItemRes& popup, QWidget* pParent);
    void InstallAccelerators(UINT nIDResource);
    // F10 and a tap of Alt open the first menu of the menu bar.
    void InstallMenuBarKeys();
    void UpdateActions(const QList<QAction*>& actions, const CCmdRoute& route);
    void UpdateRecentFiles(QMenu* pPopup);

    UINT m_nIDHelp = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CString m_strTitle;
    CString m_strWindowText;
    QString m_nativeTitle;
    bool m_bNativeModified = false;
    CView* m_pViewActive = nullptr;
    QPointer<QWidget> m_pWidget;
    std::vector<CControlBar*> m_controlBars;
    std::map<UINT, std::vector<QMenu*>> m_menus;
    UINT m_nIDMenuShown = 0;
    CCreateContext* m_pCreateContext = nullptr;
    CString m_strStateSection;
};
