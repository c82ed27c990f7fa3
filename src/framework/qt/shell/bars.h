#pragma once
// Control bars of a frame: the toolbar (a QToolBar whose buttons send commands) and the
// status bar (a QStatusBar with a message pane and indicator panes).

#include <QList>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "afxres.h"
#include "wnd.h"

class QAction;
class QLabel;
class QToolBar;
class QWidget;
class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    // The frame edges the bar may be docked at (CBRS_ALIGN_*); a bar that may dock can be
    // dragged off to float as well.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    // Applies the bar's and its frame's docking styles to the widget.
    void UpdateDocking();

    UINT GetDlgCtrlID() const { return m_nID; }
    QWidget* GetWidget() const { return m_pWidget; }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    BOOL IsVisible() const;
    // The frame is going before the bar.
    void OnFrameDestroyed() { m_pDockSite = nullptr; }
    // The actions whose states follow their commands (toolbar buttons).
    virtual QList<QAction*> GetCommandActions() const { return {}; }

protected:
    CControlBar() = default;
    // Registers the bar with the frame given as parent; FALSE when that is not a frame with
    // a main-window widget.
    BOOL AttachToFrame(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    UINT m_nID = 0;
    CFrameWnd* m_pDockSite = nullptr;
    QPointer<QWidget> m_pWidget;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;
    ~CToolBar() override = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // The buttons of toolbar resource nIDResource with the images of its bitmap.
    BOOL LoadToolBar(UINT nIDResource);
    // CBRS_TOOLTIPS shows each button's tooltip, CBRS_FLYBY its prompt in the status bar.
    void SetBarStyle(DWORD dwStyle) override;

    QToolBar* GetToolBarCtrl() const;
    QList<QAction*> GetCommandActions() const override;

private:
    void UpdateTips();
};

// A dockable panel of the frame (a QDockWidget) holding a widget of the caller's. Like the
// toolbar, a menu item with the panel's id shows and hides it, checked while it shows.
class CDockPanel : public CControlBar {
    DECLARE_DYNAMIC(CDockPanel)
public:
    CDockPanel() = default;
    ~CDockPanel() override = default;

    // pContent becomes the panel's; its title is the panel's caption. The panel docks at the
    // edge dwStyle names (CBRS_ALIGN_*; the right one when none), and may float.
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTitle, QWidget* pContent, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_RIGHT,
                UINT nID = 0);
    QWidget* GetContent() const { return m_pContent; }
    // The content's actions that carry a command id (in their data), as toolbar buttons do:
    // they are enabled and checked by the command's update handler.
    QList<QAction*> GetCommandActions() const override;

private:
    QPointer<QWidget> m_pContent;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;
    ~CStatusBar() override = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id, left to right: ID_SEPARATOR is the stretching message pane, any other
    // id an indicator showing its string while its state is on. FALSE when an indicator has
    // no string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText);
    // Shows the Caps Lock, Num Lock and Scroll Lock indicators as the keyboard has them.
    void UpdateIndicators();

private:
    struct Pane {
        UINT nID;
        QPointer<QLabel> pLabel;
    };
    std::vector<Pane> m_panes;
    QPointer<QObject> m_pWatcher;
};
