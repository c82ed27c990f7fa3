/*
 * Puts the program's main and document windows on Qt widgets and turns menu picks and keys into
 * command ids. LoadFrame makes the native window, its menus and shortcuts, then the client area;
 * after that a triggered action or shortcut calls OnCommand, which sends the id along a CCmdRoute
 * and refreshes the state of menus and bars. Frame and Qt window point at each other, and both
 * links are cut before the window is deleted. A close request waits for the event loop and ends in
 * DestroyWindow, which deletes the frame object. The MDI frame keeps the list of document windows
 * and the active one, and renews menu bar, title and window list when they change.
 */
#include "frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "bars.h"
#include "msgbox.h"
#include "recentfiles.h"
#include "resources.h"
#include "viewwidget.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

void AfxTrace(const char* lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    std::vfprintf(stderr, lpszFormat, args);
    va_end(args);
}

namespace {

// What a menu action carries besides its command id (its data): the resource's flags, and
// whether the framework made it (recent files, window list) rather than the resource.
const char* const kFlagsProperty = "afxFlags";
// Items from the resource lack this property, and a missing property reads as false.
const char* const kDynamicProperty = "afxDynamic";

// The window list of the Window menu stops at this many windows.
constexpr int kMaxWindowList = 9;

// The part of a native frame window that knows its frame.
class CFrameWidget {
public:
    virtual ~CFrameWidget() = default;
    // Null once the frame has let go of the window, so each handler tests it before use.
    CFrameWnd* m_pFrame = nullptr;
};

// QMainWindow has to be the first base, as Qt expects the QObject part at the front. The other two
// bases are reached from a QWidget pointer by dynamic_cast.
class CQtFrameWindow : public QMainWindow, public CNativeWindow, public CFrameWidget {
public:
    explicit CQtFrameWindow(CFrameWnd* pFrame) { m_pFrame = pFrame; }

    void Invalidate(bool) override { update(); }
    CRect GetClientRect() const override { return CRect(0, 0, width(), height()); }

protected:
    // The frame decides; it closes from the event loop, outside this handler.
    void closeEvent(QCloseEvent* pEvent) override
    {
        // An accepted close event would hide the window at once; ignored, it stays until the frame
        // destroys it.
        pEvent->ignore();
        if (m_pFrame)
            m_pFrame->PostClose();
    }

    // The frame owns the title: Qt rewrites it while a document window is maximized, from a
    // copy it took earlier and that may be stale by then.
    void changeEvent(QEvent* pEvent) override
    {
        QMainWindow::changeEvent(pEvent);
        if (pEvent->type() == QEvent::WindowTitleChange && m_pFrame) {
            // setWindowTitle raises this same event again, and the comparison ends the round once
            // both titles agree.
            const QString wanted = AfxToQString(m_pFrame->GetWindowText());
            if (windowTitle() != wanted)
                setWindowTitle(wanted);
        }
    }

    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::StatusTip && m_pFrame) {
            // Consumed before QMainWindow can put the tip into a QStatusBar by itself: the frame
            // picks the pane and decides when the idle message returns.
            m_pFrame->OnStatusTip(static_cast<QStatusTipEvent*>(pEvent)->tip());
            return true;
        }
        return QMainWindow::event(pEvent);
    }
};

class CQtChildWindow : public QMdiSubWindow, public CNativeWindow, public CFrameWidget {
public:
    explicit CQtChildWindow(CFrameWnd* pFrame) { m_pFrame = pFrame; }

    void Invalidate(bool) override { update(); }
    CRect GetClientRect() const override
    {
        // The client area is the inner widget's, without title bar and border. There is none until
        // CreateView has set a view widget.
        const QWidget* pClient = widget();
        return pClient ? CRect(0, 0, pClient->width(), pClient->height()) : CRect();
    }

protected:
    void closeEvent(QCloseEvent* pEvent) override
    {
        pEvent->ignore();
        if (m_pFrame)
            m_pFrame->PostClose();
    }
};

// Gives an empty sequence for a key it has no match for, and InstallAccelerators skips those.
// VK_F5 with FVIRTKEY and FCONTROL becomes Key_F1 + 4 with the control modifier, which is Ctrl+F5.
QKeySequence AccelKeySequence(const ACCEL& accel)
{
    int nKey = 0;
    if ((accel.key >= 'A' && accel.key <= 'Z') || (accel.key >= '0' && accel.key <= '9'))
        nKey = accel.key; // Qt's codes of letters and digits are their characters too
    else if (accel.key == VK_BACK)
        nKey = Qt::Key_Backspace;
    else if (accel.key == VK_INSERT)
        nKey = Qt::Key_Insert;
    else if (accel.key == VK_DELETE)
        nKey = Qt::Key_Delete;
    else if (accel.key >= VK_F1 && accel.key <= VK_F24)
        nKey = Qt::Key_F1 + (accel.key - VK_F1);
    // Without FVIRTKEY the key is a character code: 'p' is 0x70, the same value as VK_F1, so such
    // an entry must not be taken for a function key.
    if (nKey == 0 || !(accel.fVirt & FVIRTKEY))
        return QKeySequence();
    Qt::KeyboardModifiers mods;
    if (accel.fVirt & FCONTROL)
        mods |= Qt::ControlModifier;
    if (accel.fVirt & FSHIFT)
        mods |= Qt::ShiftModifier;
    if (accel.fVirt & FALT)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(nKey)));
}

bool IsDynamic(const QAction* pAction) { return pAction->property(kDynamicProperty).toBool(); }

// Takes out the framework-made items of a popup whose ids lie in [nFirst, nLast]. They go
// later: one of them may be the sender of the command being carried out.
void RemoveDynamicItems(QMenu* pPopup, UINT nFirst, UINT nLast)
{
    // actions() returns a copy of the list, so taking items out does not disturb the loop.
    for (QAction* pAction : pPopup->actions()) {
        if (!IsDynamic(pAction))
            continue;
        const UINT nID = pAction->data().toUInt();
        if (nID >= nFirst && nID <= nLast) {
            pPopup->removeAction(pAction);
            pAction->deleteLater();
        }
    }
}

CString EscapeAmpersands(const CString& text)
{
    // A single ampersand marks the key letter of a menu text, a doubled one shows as itself: "R&D"
    // becomes "R&&D".
    QString s = AfxToQString(text);
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return AfxFromQString(s);
}

// A document owned by a template goes once its last view is gone.
void ReleaseDocument(CDocument* pDoc)
{
    CWinApp* pApp = AfxGetApp();
    // A document that no template claims is not deleted here, nor is one that still has views.
    CDocTemplate* pTemplate = pApp ? pApp->GetTemplateOf(pDoc) : nullptr;
    if (pTemplate != nullptr && pDoc->GetViews().empty()) {
        pTemplate->RemoveDocument(pDoc);
        delete pDoc;
    }
}

} // namespace

// CFrameWnd

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // After DestroyWindow there is no native window left and this finds nothing to delete. The
    // bars are told last.
    DestroyNativeWindow();
    // OnFrameDestroyed must not call back into RemoveControlBar, as erasing from the vector would
    // invalidate this loop.
    for (CControlBar* pBar : m_controlBars)
        pBar->OnFrameDestroyed();
}

CFrameWnd* CFrameWnd::FromWidget(QWidget* pWidget)
{
    // A cross cast between two bases of one object. A null widget, a widget of another kind and a
    // window its frame has let go of all give null.
    auto* pFrameWidget = dynamic_cast<CFrameWidget*>(pWidget);
    return pFrameWidget ? pFrameWidget->m_pFrame : nullptr;
}

// Null for a document window, which is a QMdiSubWindow. The code below tells the two kinds of
// frame apart by this.
QMainWindow* CFrameWnd::GetMainWindow() const { return qobject_cast<QMainWindow*>(m_pWidget.data()); }

// When this returns FALSE the frame has already gone through PostNcDestroy, which deletes it
// unless overridden, so the caller must not touch the pointer again.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    AfxExtractSubString(m_strTitle, AfxLoadString(nIDResource), 0);

    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Read after PreCreateWindow, which may have changed it; the title code tests FWS_ADDTOTITLE
    // in this member.
    m_dwStyle = cs.style;
    QWidget* pWidget = CreateNativeWindow(pParentWnd);
    if (pWidget == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    // Set before anything else is built, since GetMainWindow, SetMenuBar, InstallAccelerators and
    // CreateView all work through m_pWidget.
    m_pWidget = pWidget;
    SetNativeWindow(dynamic_cast<CNativeWindow*>(pWidget));

    const QIcon icon = AfxLoadIcon(nIDResource);
    if (!icon.isNull()) {
        pWidget->setWindowIcon(icon);
        // The main window's icon is the program's, for its dialogs too.
        if (GetMainWindow())
            QApplication::setWindowIcon(icon);
    }
    // A document window gets neither menu bar nor shortcuts of its own: the main frame shows the
    // menu for it, see OnActiveChildChanged.
    if (GetMainWindow()) {
        if (AfxFindMenu(nIDResource))
            SetMenuBar(nIDResource);
        InstallAccelerators(nIDResource);
    }

    // OnCreate has no parameter for the context, so it travels in the member, which is valid
    // during this one call only.
    m_pCreateContext = pContext;
    const int nResult = OnCreate(&cs);
    m_pCreateContext = nullptr;
    if (nResult == -1) {
        DestroyWindow();
        return FALSE;
    }
    // Title, idle message and command states come last because they depend on the view and the
    // bars that OnCreate sets up.
    OnUpdateFrameTitle(TRUE);
    SetMessageText(nullptr);
    UpdateCmdUI();
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return OnCreateClient(lpCreateStruct, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A missing view class is no failure: the frame then simply starts without a view.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr || !m_pWidget)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    // The class may make nothing, or an object that is no view. Both end in the branch below,
    // where deleting a null pointer does nothing.
    auto* pView = dynamic_cast<CView*>(pObject);
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE;
    if (!pView->PreCreateWindow(cs)) {
        delete pView;
        return nullptr;
    }
    // The view joins its document only after PreCreateWindow has agreed, so a refused view can be
    // deleted without the document knowing of it.
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(pView);
    auto* pViewWidget = new CViewWidget(pView, m_pWidget);
    // The window becomes the parent of the view widget and deletes it with itself. The view object
    // is not part of that: DestroyWindow deletes it.
    if (QMainWindow* pMainWindow = GetMainWindow())
        pMainWindow->setCentralWidget(pViewWidget);
    else if (auto* pSub = qobject_cast<QMdiSubWindow*>(m_pWidget.data()))
        pSub->setWidget(pViewWidget);
    // The first view becomes the active one; a later one does not take its place.
    if (m_pViewActive == nullptr)
        m_pViewActive = pView;
    return pView;
}

QWidget* CFrameWnd::CreateNativeWindow(CWnd*)
{
    auto* pWindow = new CQtFrameWindow(this);
    pWindow->setObjectName(QStringLiteral("mainWindow"));
    // A new top-level window takes three quarters of the screen.
    if (QScreen* pScreen = QGuiApplication::primaryScreen()) {
        const QRect available = pScreen->availableGeometry();
        // Multiplied before divided, in whole numbers: 1920 by 1040 gives 1440 by 780.
        pWindow->resize(available.width() * 3 / 4, available.height() * 3 / 4);
    }
    return pWindow;
}

void CFrameWnd::DestroyNativeWindow()
{
    // The members are emptied before the delete, so that code called back while the widget comes
    // down finds no window instead of a half-destroyed one.
    QWidget* pWidget = m_pWidget;
    m_pWidget = nullptr;
    SetNativeWindow(nullptr);
    // The popups are children of the main window and are deleted with it, so only the pointers are
    // dropped here. Clearing m_nIDMenuShown makes GetMenuPopups find nothing.
    m_menus.clear();
    m_nIDMenuShown = 0;
    if (pWidget == nullptr)
        return;
    // Cuts the way back as well: from here on FromWidget gives null for this window.
    if (auto* pFrameWidget = dynamic_cast<CFrameWidget*>(pWidget))
        pFrameWidget->m_pFrame = nullptr;
    delete pWidget;
}

// Frames must therefore be made with new, and every path that calls this has to do so as its last
// step.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::DestroyWindow()
{
    // The document is fetched through the view before the view is deleted, but released only
    // afterwards, since ReleaseDocument goes by the document's list of views being empty.
    CView* pView = m_pViewActive;
    m_pViewActive = nullptr;
    CDocument* pDoc = pView ? pView->GetDocument() : nullptr;
    // The view's widget goes with the window while the view is still there to let go of.
    DestroyNativeWindow();
    delete pView;
    if (pDoc)
        ReleaseDocument(pDoc);
    PostNcDestroy();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::PostClose()
{
    QWidget* pWidget = m_pWidget;
    if (pWidget == nullptr)
        return;
    // Dropped if the window is gone by then.
    QTimer::singleShot(0, pWidget, [pWidget] {
        // Looked up from the widget instead of captured, so that a window whose frame has let go
        // in the meantime is left alone.
        if (CFrameWnd* pFrame = FromWidget(pWidget))
            pFrame->OnClose();
    });
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The view gets its first update before the window is shown.
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    if (bMakeVisible)
        ActivateFrame();
    // A new window on a document can change the titles of the others, which then need numbers, so
    // the main frame renews all of them.
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pDoc && pMain)
        pMain->UpdateFrameTitlesOf(pDoc);
    else
        OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    if (m_pWidget) {
        m_pWidget->raise();
        m_pWidget->activateWindow();
    }
}

void CFrameWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget)
        return;
    switch (nCmdShow) {
    case SW_HIDE:
        m_pWidget->hide();
        break;
    case SW_SHOWMINIMIZED:
        m_pWidget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        m_pWidget->showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        m_pWidget->showNormal();
        break;
    // SW_SHOW and codes not listed above show the window in the state it already has.
    default:
        m_pWidget->show();
        break;
    }
}

void CFrameWnd::UpdateWindow()
{
    // repaint draws before it returns, where update would wait for the event loop.
    if (m_pWidget && m_pWidget->isVisible())
        m_pWidget->repaint();
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CString title = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    // With the title "App" and a document "Plan" this gives "App - Plan", and with an empty title
    // just "Plan".
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && pDoc)
        title = title.IsEmpty() ? pDoc->GetTitle() : title + " - " + pDoc->GetTitle();
    SetWindowText(title);
}

CString CFrameWnd::GetWindowText() const { return m_strWindowText; }

void CFrameWnd::SetWindowText(LPCTSTR lpszString)
{
    // Stored before the widget is told: CQtFrameWindow::changeEvent compares the new window title
    // with this text and would put the old one back.
    m_strWindowText = lpszString;
    if (m_pWidget)
        m_pWidget->setWindowTitle(AfxToQString(m_strWindowText));
}

// Control bars

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    // Only the alignment bits are kept. Bars that were added earlier are brought into line at
    // once.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    for (CControlBar* pBar : m_controlBars)
        pBar->UpdateDocking();
}

void CFrameWnd::DockControlBar(CControlBar* pBar)
{
    QMainWindow* pMainWindow = GetMainWindow();
    // A null bar, or one whose widget is no QToolBar, is passed over.
    auto* pToolBar = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
    if (pMainWindow == nullptr || pToolBar == nullptr)
        return;
    // The bar's own alignment names the edge, the top one when it names none that it may use.
    const DWORD dwAlign = pBar->GetBarStyle() & pBar->GetDockingStyle() & m_dwDockStyle;
    // An edge counts only if the bar's style, its docking style and the frame all have its bit. A
    // bottom bar in a frame that allows top and left yields 0 and goes to the top. If several
    // edges remain, the order of the tests decides: top, bottom, left, right.
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (!(dwAlign & CBRS_ALIGN_TOP)) {
        if (dwAlign & CBRS_ALIGN_BOTTOM)
            area = Qt::BottomToolBarArea;
        else if (dwAlign & CBRS_ALIGN_LEFT)
            area = Qt::LeftToolBarArea;
        else if (dwAlign & CBRS_ALIGN_RIGHT)
            area = Qt::RightToolBarArea;
    }
    pMainWindow->addToolBar(area, pToolBar);
    pBar->UpdateDocking();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    // Takes effect at once; the third argument is not used.
    if (pBar && pBar->GetWidget())
        pBar->GetWidget()->setVisible(bShow != FALSE);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* pBar : m_controlBars)
        if (pBar->GetDlgCtrlID() == nID)
            return pBar;
    return nullptr;
}

// Only the pointer is kept and the frame deletes no bar, so a bar that goes before the frame has
// to be taken off with RemoveControlBar.
void CFrameWnd::AddControlBar(CControlBar* pBar) { m_controlBars.push_back(pBar); }

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), pBar), m_controlBars.end());
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    auto* pStatusBar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
    if (pStatusBar == nullptr)
        return;
    // Null asks for the idle message; an empty string is a text like any other and clears the
    // pane.
    const CString text = lpszText ? CString(lpszText) : AfxLoadString(AFX_IDS_IDLEMESSAGE);
    for (int i = 0; i < pStatusBar->GetCount(); i++) {
        // The first pane with this id is the message pane; later ones are left alone.
        if (pStatusBar->GetItemID(i) == ID_SEPARATOR) {
            pStatusBar->SetPaneText(i, text);
            return;
        }
    }
}

void CFrameWnd::OnStatusTip(const QString& tip)
{
    // Inside an open menu an item without a prompt leaves the pane empty; elsewhere (the
    // pointer leaving a button) the idle message comes back.
    if (tip.isEmpty() && QApplication::activePopupWidget() == nullptr)
        SetMessageText(nullptr);
    else
        SetMessageText(AfxFromQString(tip));
}

// Commands

CCmdRoute CFrameWnd::GetCommandRoute()
{
    // The second argument, the document window, is null for a plain frame; CMDIFrameWnd passes its
    // active one.
    return CCmdRoute::ForActiveView(GetActiveView(), nullptr, this, AfxGetApp());
}

BOOL CFrameWnd::OnCommand(UINT nID)
{
    const CCmdRoute route = GetCommandRoute();
    // Menu items, recent files, window list entries and shortcuts all arrive here. An id without a
    // handler is turned away before anything is dispatched.
    if (!route.IsHandled(nID))
        return FALSE;
    // The frame goes together with its window, should the command close it.
    QPointer<QWidget> pGuard = m_pWidget;
    route.Dispatch(nID);
    if (pGuard)
        UpdateCmdUI();
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID)
{
    // A bar's id is also the command that shows or hides it, and it is tried before the message
    // map.
    if (CControlBar* pBar = GetControlBar(nID)) {
        ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID);
}

BOOL CFrameWnd::HasCmdHandler(UINT nID) const
{
    // Has to accept the same ids that OnCmdMsg carries out, or an item and its command would
    // disagree.
    return GetControlBar(nID) != nullptr || CWnd::HasCmdHandler(nID);
}

bool CFrameWnd::IsCommandChecked(UINT nID, UINT nResourceFlags) const
{
    // The flag comes from the menu resource or, in the window list, from UpdateWindowList, which
    // sets it for the active window.
    if (nResourceFlags & MF_CHECKED)
        return true;
    const CControlBar* pBar = GetControlBar(nID);
    return pBar != nullptr && pBar->IsVisible();
}

void CFrameWnd::UpdateActions(const QList<QAction*>& actions, const CCmdRoute& route)
{
    for (QAction* pAction : actions) {
        if (QMenu* pSubMenu = pAction->menu()) {
            UpdateActions(pSubMenu->actions(), route);
            continue;
        }
        // Separators and actions without an id keep the state they have.
        if (pAction->isSeparator() || !pAction->data().isValid())
            continue;
        const UINT nID = pAction->data().toUInt();
        const UINT nFlags = pAction->property(kFlagsProperty).toUInt();
        // An item greyed in the resource stays disabled even when something would handle its
        // command.
        pAction->setEnabled(!(nFlags & MF_GRAYED) && route.IsHandled(nID));
        // Only a checked item is checkable: some styles draw an empty box for the others.
        const bool bChecked = IsCommandChecked(nID, nFlags);
        pAction->setCheckable(bChecked);
        // A click flips a checkable action by itself, so this also puts back the real state after
        // the command has run.
        pAction->setChecked(bChecked);
    }
}

void CFrameWnd::UpdateCmdUI()
{
    // Covers only the menu bar now shown. Sets kept for other windows are brought up to date when
    // OnActiveChildChanged shows them.
    for (QMenu* pPopup : GetMenuPopups())
        OnInitMenuPopup(pPopup);
    const CCmdRoute route = GetCommandRoute();
    for (CControlBar* pBar : m_controlBars)
        UpdateActions(pBar->GetCommandActions(), route);
}

void CFrameWnd::OnInitMenuPopup(QMenu* pPopup)
{
    // Comes first, so that the items it makes get their enabled state from UpdateActions below.
    UpdateRecentFiles(pPopup);
    UpdateActions(pPopup->actions(), GetCommandRoute());
}

void CFrameWnd::UpdateRecentFiles(QMenu* pPopup)
{
    QAction* pPlaceholder = nullptr;
    // The first recent file carries the placeholder's id too, so items made by the framework are
    // left out of the search. A popup without a placeholder has no recent files to show.
    for (QAction* pAction : pPopup->actions())
        if (!IsDynamic(pAction) && pAction->data().isValid() && pAction->data().toUInt() == ID_FILE_MRU_FILE1)
            pPlaceholder = pAction;
    if (pPlaceholder == nullptr)
        return;
    RemoveDynamicItems(pPopup, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16);

    CWinApp* pApp = AfxGetApp();
    const CRecentFileList* pList = pApp ? pApp->GetRecentFileList() : nullptr;
    // At most 16 entries, one for each id from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16.
    const int nCount = pList ? std::min(pList->GetCount(), static_cast<int>(ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1)) : 0;
    // The placeholder stands in for an empty list.
    pPlaceholder->setVisible(nCount == 0);
    for (int i = 0; i < nCount; i++) {
        const UINT nID = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        auto* pAction = new QAction(AfxToQString(pList->GetMenuText(i)), pPopup);
        pAction->setData(nID);
        pAction->setProperty(kFlagsProperty, 0u);
        // Without this mark the next rebuild would leave the item in place, and the first one
        // would pass for the placeholder.
        pAction->setProperty(kDynamicProperty, true);
        pAction->setStatusTip(AfxToQString(AfxGetCommandPrompt(nID)));
        QObject::connect(pAction, &QAction::triggered, pPopup, [this, nID] { OnCommand(nID); });
        // Inserting before the placeholder each time keeps the files in list order and the
        // placeholder behind them.
        pPopup->insertAction(pPlaceholder, pAction);
    }
}

// Menus and keys

QMenu* CFrameWnd::BuildPopup(const CMenuItemRes& popup, QWidget* pParent)
{
    auto* pMenu = new QMenu(AfxToQString(popup.text), pParent);
    for (const CMenuItemRes& item : popup.items) {
        if (item.nFlags & MF_SEPARATOR) {
            pMenu->addSeparator();
        } else if (item.nFlags & MF_POPUP) {
            // The submenu has this menu as its parent, so the whole tree is deleted with the main
            // window.
            pMenu->addMenu(BuildPopup(item, pMenu));
        } else {
            // Qt shows the text after a tab as the item's key.
            QAction* pAction = pMenu->addAction(AfxToQString(item.text));
            const UINT nID = item.nID;
            pAction->setData(nID);
            pAction->setProperty(kFlagsProperty, item.nFlags);
            pAction->setStatusTip(AfxToQString(AfxGetCommandPrompt(nID)));
            // The lambda uses the frame. The connection ends with the menu, which
            // DestroyNativeWindow deletes before the frame itself goes.
            QObject::connect(pAction, &QAction::triggered, pMenu, [this, nID] { OnCommand(nID); });
        }
    }
    QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [this, pMenu] { OnInitMenuPopup(pMenu); });
    // Back to the idle message once the menus are closed, as nothing else says so.
    QObject::connect(pMenu, &QMenu::aboutToHide, pMenu, [this] {
        // The popup still counts as open when aboutToHide is sent. One turn of the event loop
        // later it is closed or, if the user has moved on to the next menu, another is open and
        // its prompt stays.
        QTimer::singleShot(0, m_pWidget, [this] {
            if (QApplication::activePopupWidget() == nullptr)
                SetMessageText(nullptr);
        });
    });
    return pMenu;
}

void CFrameWnd::SetMenuBar(UINT nIDMenu)
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pMainWindow == nullptr)
        return;
    // Each menu is built once and kept by its resource id, so going back to a document window
    // reuses its popups.
    auto it = m_menus.find(nIDMenu);
    if (it == m_menus.end()) {
        const CMenuRes* pRes = AfxFindMenu(nIDMenu);
        if (pRes == nullptr)
            return;
        // A menu bar holds popups only.
        std::vector<QMenu*> popups;
        for (const CMenuItemRes& item : *pRes)
            if (item.nFlags & MF_POPUP)
                popups.push_back(BuildPopup(item, pMainWindow));
        it = m_menus.emplace(nIDMenu, std::move(popups)).first;
    }
    // Spares the bar a needless rebuild, for instance when the user switches between two windows
    // that use the same menu.
    if (nIDMenu == m_nIDMenuShown)
        return;
    // The popups stay the frame's; the bar only shows them.
    QMenuBar* pMenuBar = pMainWindow->menuBar();
    pMenuBar->clear();
    for (QMenu* pPopup : it->second)
        pMenuBar->addMenu(pPopup);
    m_nIDMenuShown = nIDMenu;
}

std::vector<QMenu*> CFrameWnd::GetMenuPopups() const
{
    auto it = m_menus.find(m_nIDMenuShown);
    return it == m_menus.end() ? std::vector<QMenu*>() : it->second;
}

void CFrameWnd::InstallAccelerators(UINT nIDResource)
{
    const auto& tables = AfxGetResources().accelerators;
    auto it = tables.find(nIDResource);
    if (it == tables.end() || !m_pWidget)
        return;
    // An entry without a usable key sequence is left out; the rest become children of the window
    // and go with it.
    for (const ACCEL& accel : it->second) {
        const QKeySequence keys = AccelKeySequence(accel);
        if (keys.isEmpty())
            continue;
        auto* pShortcut = new QShortcut(keys, m_pWidget);
        // Keys work wherever the program has the keyboard, a floating toolbar included;
        // modal dialogs still keep them.
        pShortcut->setContext(Qt::ApplicationShortcut);
        const UINT nID = accel.cmd;
        QObject::connect(pShortcut, &QShortcut::activated, m_pWidget, [this, nID] { OnCommand(nID); });
    }
}

// CMDIFrameWnd

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
    ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTile)
    ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pMainWindow == nullptr)
        return FALSE;
    // The MDI area takes the place of a view here, so the create context is not looked at.
    m_pMdiArea = new QMdiArea(pMainWindow);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    pMainWindow->setCentralWidget(m_pMdiArea);
    QObject::connect(m_pMdiArea, &QMdiArea::subWindowActivated, m_pMdiArea, [this](QMdiSubWindow* pSub) {
        // Null means the program lost the focus: the active window stays what it was.
        auto* pChild = dynamic_cast<CMDIChildWnd*>(FromWidget(pSub));
        // A window outside m_children is either not yet added, as CreateNativeWindow calls
        // AddChild last, or already being destroyed. Neither may become the active one.
        if (pChild == nullptr || pChild == m_pActiveChild ||
            std::find(m_children.begin(), m_children.end(), pChild) == m_children.end())
            return;
        m_pActiveChild = pChild;
        OnActiveChildChanged();
    });
    return TRUE;
}

void CMDIFrameWnd::DestroyWindow()
{
    // Keeps OnChildDestroyed from activating the next window after each one closed below.
    m_bDestroying = true;
    // Each window takes itself off m_children through RemoveChild, which is what ends the loop. An
    // iterator would not survive that.
    while (!m_children.empty())
        m_children.back()->DestroyWindow();
    m_pMdiArea = nullptr;
    // The application hears of it once the window is gone, as ending the event loop first
    // asks every window left whether it may close.
    CWinApp* pApp = AfxGetApp();
    // The frame is deleted by the next call. The pointer only tells the application which window
    // it was and must not be followed.
    const CWnd* pThis = this;
    CFrameWnd::DestroyWindow();
    if (pApp)
        pApp->OnMainWindowDestroyed(pThis);
}

void CMDIFrameWnd::OnClose()
{
    // Nothing in the program marks a document modified, so there is nothing to ask.
    if (CWinApp* pApp = AfxGetApp())
        pApp->CloseAllDocuments();
    // Document windows still open after that are destroyed along with the frame.
    DestroyWindow();
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild)
{
    if (pChild && pChild->GetSubWindow() && m_pMdiArea)
        m_pMdiArea->setActiveSubWindow(pChild->GetSubWindow());
    // Set here as well because the area sends no signal for a window it already holds active. A
    // null child leaves the frame without an active window.
    m_pActiveChild = pChild;
    OnActiveChildChanged();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFramesOf(const CDocument* pDoc) const
{
    std::vector<CMDIChildWnd*> frames;
    if (pDoc == nullptr)
        return frames;
    // The order is that of the document's views, not of m_children, and the numbers in the window
    // titles follow it.
    for (CView* pView : pDoc->GetViews())
        for (CMDIChildWnd* pChild : m_children)
            if (pChild->GetActiveView() == pView)
                frames.push_back(pChild);
    return frames;
}

void CMDIFrameWnd::UpdateFrameTitlesOf(const CDocument* pDoc)
{
    for (CMDIChildWnd* pChild : GetChildFramesOf(pDoc))
        pChild->OnUpdateFrameTitle(TRUE);
    // The main title comes last, as it quotes the active window's title when that window is
    // maximized.
    OnUpdateFrameTitle(TRUE);
}

// The active document window's view stands for the frame's, so command route and title follow the
// active window.
CView* CMDIFrameWnd::GetActiveView() const { return m_pActiveChild ? m_pActiveChild->GetActiveView() : nullptr; }

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // A maximized document window has no title bar of its own: its title goes in brackets.
    QMdiSubWindow* pSub = m_pActiveChild ? m_pActiveChild->GetSubWindow() : nullptr;
    // A maximized second window on "Plan" gives "App - [Plan:2]". Otherwise the base class uses
    // the document's own title, without a number: "App - Plan".
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && pSub && pSub->isMaximized())
        SetWindowText(m_strTitle + " - [" + m_pActiveChild->GetWindowText() + "]");
    else
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
}

CCmdRoute CMDIFrameWnd::GetCommandRoute()
{
    return CCmdRoute::ForActiveView(GetActiveView(), m_pActiveChild, this, AfxGetApp());
}

void CMDIFrameWnd::OnInitMenuPopup(QMenu* pPopup)
{
    // Runs before the base class, which then sets the state and check marks of the entries made
    // here.
    UpdateWindowList(pPopup);
    CFrameWnd::OnInitMenuPopup(pPopup);
}

void CMDIFrameWnd::UpdateWindowList(QMenu* pPopup)
{
    // The Window popup is the one with the window commands.
    bool bWindowMenu = false;
    for (QAction* pAction : pPopup->actions()) {
        const UINT nID = pAction->data().toUInt();
        if (!IsDynamic(pAction) && nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_SPLIT)
            bWindowMenu = true;
    }
    if (!bWindowMenu)
        return;
    // The separator has no id for RemoveDynamicItems to match, so it is found by its mark alone.
    for (QAction* pAction : pPopup->actions()) {
        if (IsDynamic(pAction) && pAction->isSeparator()) {
            pPopup->removeAction(pAction);
            pAction->deleteLater();
        }
    }
    RemoveDynamicItems(pPopup, AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kMaxWindowList - 1);
    if (m_children.empty())
        return;
    QAction* pSeparator = pPopup->addSeparator();
    pSeparator->setProperty(kDynamicProperty, true);
    for (int i = 0; i < static_cast<int>(m_children.size()) && i < kMaxWindowList; i++) {
        CMDIChildWnd* pChild = m_children[static_cast<std::size_t>(i)];
        // The id is the window's index in m_children plus the first id, so the entries hold only
        // until that list changes.
        const UINT nID = AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i);
        CString text;
        // The position is the key letter: a first window titled "R&D" is listed as "&1 R&&D".
        text.Format("&%d %s", i + 1, static_cast<LPCTSTR>(EscapeAmpersands(pChild->GetWindowText())));
        QAction* pAction = pPopup->addAction(AfxToQString(text));
        pAction->setData(nID);
        // The check mark goes in as a flag because UpdateActions works it out from there and would
        // overwrite one set directly.
        pAction->setProperty(kFlagsProperty, pChild == m_pActiveChild ? MF_CHECKED : 0u);
        pAction->setProperty(kDynamicProperty, true);
        pAction->setStatusTip(AfxToQString(AfxLoadString(AFX_IDS_MDICHILD)));
        QObject::connect(pAction, &QAction::triggered, pPopup, [this, nID] { OnCommand(nID); });
    }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID)
{
    // Ids are matched against the whole list of windows, not just the nine that the menu shows.
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + m_children.size()) {
        CMDIChildWnd* pChild = m_children[nID - AFX_IDM_FIRST_MDICHILD];
        // Activating a minimized window would leave it minimized, so it is restored first.
        if (QMdiSubWindow* pSub = pChild->GetSubWindow(); pSub && pSub->isMinimized())
            pSub->showNormal();
        MDIActivate(pChild);
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID);
}

BOOL CMDIFrameWnd::HasCmdHandler(UINT nID) const
{
    // The same range as in OnCmdMsg; the two must change together.
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + m_children.size())
        return TRUE;
    return CFrameWnd::HasCmdHandler(nID);
}

QRect CMDIFrameWnd::NextChildGeometry()
{
    if (m_pMdiArea == nullptr)
        return QRect();
    // While the main window is still hidden its layout has not run yet.
    if (m_pWidget && m_pWidget->layout())
        m_pWidget->layout()->activate();
    const QSize area = m_pMdiArea->contentsRect().size();
    // Three quarters of the area but at least 240 by 180, so a window stays usable in a tiny or
    // not yet sized area.
    const QSize size(std::max(area.width() * 3 / 4, 240), std::max(area.height() * 3 / 4, 180));
    const int nStep = m_pMdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
    QPoint pos(m_nNextCascade * nStep, m_nNextCascade * nStep);
    // In an area of 1000 by 600 a window is 750 by 450. With a step of 26, window 5 starts at 130
    // and ends at 580; window 6 would end at 606, so it starts again at the top left. Window 0 is
    // exempt, since in a small area it would not fit either.
    if (m_nNextCascade > 0 && (pos.x() + size.width() > area.width() || pos.y() + size.height() > area.height())) {
        m_nNextCascade = 0;
        pos = QPoint(0, 0);
    }
    m_nNextCascade++;
    return QRect(pos, size);
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActive = m_pActiveChild;
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    CWinApp* pApp = AfxGetApp();
    CDocTemplate* pTemplate = pApp && pDoc ? pApp->GetTemplateOf(pDoc) : nullptr;
    // Without an active document, or with one that no template claims, the command quietly does
    // nothing.
    if (pTemplate == nullptr)
        return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
    if (pFrame == nullptr) {
        AfxMessageBox("Failed to create a new window.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

void CMDIFrameWnd::OnWindowCascade()
{
    if (m_pMdiArea)
        m_pMdiArea->cascadeSubWindows();
}

void CMDIFrameWnd::OnWindowTile()
{
    if (m_pMdiArea)
        m_pMdiArea->tileSubWindows();
}

void CMDIFrameWnd::OnWindowArrange()
{
    if (m_pMdiArea == nullptr)
        return;
    // Minimized windows in rows along the bottom edge, left to right, upward.
    const QSize area = m_pMdiArea->viewport()->size();
    int x = 0;
    int nRow = 0;
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!pSub->isMinimized())
            continue;
        const QSize icon = pSub->size();
        // The test on x keeps a window wider than the area in the row it starts, instead of
        // leaving an empty row below it.
        if (x > 0 && x + icon.width() > area.width()) {
            x = 0;
            nRow++;
        }
        // In an area 600 high with windows 30 high, the first row lies at 570 and the second at
        // 540. Rows line up only if the minimized windows are equally high.
        pSub->move(x, area.height() - (nRow + 1) * icon.height());
        x += icon.width();
    }
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* pChild) { m_children.push_back(pChild); }

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* pChild)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
    // No successor is chosen here; OnChildDestroyed does that once the window itself is gone.
    if (m_pActiveChild == pChild)
        m_pActiveChild = nullptr;
    // The next window starts again at the top left of an empty area.
    if (m_children.empty())
        m_nNextCascade = 0;
}

void CMDIFrameWnd::OnChildDestroyed()
{
    if (m_bDestroying)
        return;
    // The active window may still be set, because another one was closed or because Qt activated a
    // successor during the deletion and the signal handler noted it.
    if (m_pActiveChild == nullptr && !m_children.empty()) {
        // Qt's current window is preferred; if it is none of ours, the last one in the list is
        // taken.
        auto* pNext = m_pMdiArea ? dynamic_cast<CMDIChildWnd*>(FromWidget(m_pMdiArea->currentSubWindow())) : nullptr;
        if (pNext == nullptr || std::find(m_children.begin(), m_children.end(), pNext) == m_children.end())
            pNext = m_children.back();
        MDIActivate(pNext);
        return;
    }
    // Even with the same active window, or none, the window list, menu and title have to be
    // renewed.
    OnActiveChildChanged();
}

void CMDIFrameWnd::OnActiveChildChanged()
{
    if (!m_pWidget || m_bDestroying)
        return;
    // A document window brings its own menu, when its resource has one.
    UINT nMenu = m_nIDHelp;
    if (m_pActiveChild && AfxFindMenu(m_pActiveChild->GetResourceID()))
        nMenu = m_pActiveChild->GetResourceID();
    // The menu is changed first because UpdateCmdUI works on the popups then shown.
    SetMenuBar(nMenu);
    OnUpdateFrameTitle(TRUE);
    UpdateCmdUI();
}

// CMDIChildWnd

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Settled before the base class runs, since CreateNativeWindow puts the window into this
    // frame's MDI area. Without a parent the main window is used; one that is no MDI frame, or has
    // no area yet, ends the load.
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    if (m_pMDIFrame == nullptr || m_pMDIFrame->GetMdiArea() == nullptr) {
        m_pMDIFrame = nullptr;
        PostNcDestroy();
        return FALSE;
    }
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

QWidget* CMDIChildWnd::CreateNativeWindow(CWnd*)
{
    auto* pSub = new CQtChildWindow(this);
    pSub->setObjectName(QStringLiteral("childWindow"));
    m_pMDIFrame->GetMdiArea()->addSubWindow(pSub);
    pSub->setGeometry(m_pMDIFrame->NextChildGeometry());
    // The system menu's prompts, found by the items' texts.
    const std::pair<const char*, UINT> prompts[] = {
        {"Restore", AFX_IDS_SCRESTORE}, {"Move", AFX_IDS_SCMOVE},         {"Size", AFX_IDS_SCSIZE},
        {"Minimize", AFX_IDS_SCMINIMIZE}, {"Maximize", AFX_IDS_SCMAXIMIZE}, {"Close", AFX_IDS_SCCLOSE},
    };
    if (QMenu* pSystemMenu = pSub->systemMenu()) {
        for (QAction* pAction : pSystemMenu->actions()) {
            // "&Restore" is compared as "Restore". An item with another text, as in a translated
            // menu, just gets no prompt.
            const QString text = pAction->text().remove(QLatin1Char('&'));
            for (const auto& [name, nID] : prompts)
                if (text == QLatin1String(name))
                    pAction->setStatusTip(AfxToQString(AfxLoadString(nID)));
        }
    }
    // Captured as a local because DestroyWindow clears m_pMDIFrame while the sub window still
    // exists. Maximizing or restoring changes the main title, hence the connection.
    CMDIFrameWnd* pMain = m_pMDIFrame;
    QObject::connect(pSub, &QMdiSubWindow::windowStateChanged, pSub, [pMain] { pMain->OnUpdateFrameTitle(TRUE); });
    // From here on the main frame counts the window; until then its activation handler ignores it.
    m_pMDIFrame->AddChild(this);
    return pSub;
}

QMdiSubWindow* CMDIChildWnd::GetSubWindow() const { return qobject_cast<QMdiSubWindow*>(m_pWidget.data()); }

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    QMdiSubWindow* pSub = GetSubWindow();
    if (pSub == nullptr)
        return;
    if (nCmdShow == SW_SHOWMAXIMIZED)
        pSub->showMaximized();
    else if (nCmdShow == SW_SHOWMINIMIZED)
        pSub->showMinimized();
    else
        pSub->show();
    // Activated after it is shown, so that the area has a visible window to activate.
    MDIActivate();
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::DestroyWindow()
{
    // The window leaves the main frame's list before its widget is deleted, as the deletion can
    // make Qt activate another window and the handler must not find this one any more.
    CMDIFrameWnd* pMain = m_pMDIFrame;
    m_pMDIFrame = nullptr;
    if (pMain)
        pMain->RemoveChild(this);
    CView* pView = m_pViewActive;
    m_pViewActive = nullptr;
    CDocument* pDoc = pView ? pView->GetDocument() : nullptr;
    DestroyNativeWindow();
    delete pView;
    if (pDoc) {
        // With the last view the document goes too. Otherwise the windows left are renumbered:
        // once "Plan:1" is closed, a lone "Plan:2" becomes "Plan".
        if (pDoc->GetViews().empty())
            ReleaseDocument(pDoc);
        else if (pMain)
            pMain->UpdateFrameTitlesOf(pDoc);
    }
    // Called after window, view and perhaps document are gone, so that menu and window list are
    // built from what remains.
    if (pMain)
        pMain->OnChildDestroyed();
    PostNcDestroy();
}

void CMDIChildWnd::OnClose()
{
    // Documents are never modified: the window simply goes, and the document with its last one.
    DestroyWindow();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    // Without a document, or without the style for it, the title from the resource is used.
    if (!bAddToTitle || !(m_dwStyle & FWS_ADDTOTITLE) || pDoc == nullptr) {
        SetWindowText(m_strTitle);
        return;
    }
    CString title = pDoc->GetTitle();
    // Several windows on one document are told apart by number.
    if (m_pMDIFrame) {
        const std::vector<CMDIChildWnd*> frames = m_pMDIFrame->GetChildFramesOf(pDoc);
        auto it = std::find(frames.begin(), frames.end(), this);
        // A single window gets no number; with two on "Plan" the titles are "Plan:1" and "Plan:2".
        // A window whose view is not among the document's views gets none either.
        if (frames.size() > 1 && it != frames.end()) {
            CString number;
            number.Format(":%d", static_cast<int>(it - frames.begin()) + 1);
            title += number;
        }
    }
    SetWindowText(title);
}

void CMDIChildWnd::OnFileClose()
{
    // Works on the document, where OnClose lets go of this window alone. The frame may be gone
    // when the call returns, so nothing may follow it.
    if (CDocument* pDoc = GetActiveDocument())
        AfxGetApp()->CloseDocument(pDoc);
}

void CMDIChildWnd::OnFileSave()
{
    CDocument* pDoc = GetActiveDocument();
    if (pDoc == nullptr)
        return;
    // An untitled document asks for its name first.
    const CString path = pDoc->GetPathName();
    // The pointer leads into path, which therefore has to live until DoSave returns.
    AfxGetApp()->DoSave(pDoc, path.IsEmpty() ? nullptr : static_cast<LPCTSTR>(path));
}

void CMDIChildWnd::OnFileSaveAs()
{
    // Null even when the document has a path, so it is treated like an untitled one.
    if (CDocument* pDoc = GetActiveDocument())
        AfxGetApp()->DoSave(pDoc, nullptr);
}
