/*
 * Puts the framework's control bars on Qt widgets: a toolbar, a status bar and a dockable panel,
 * each tied to a frame window. Every Create first calls AttachToFrame, which checks the frame and
 * registers the bar, then builds the widget and stores it in m_pWidget, where the other methods
 * look for it. Toolbar buttons carry their command id as action data and send it to the frame's
 * OnCommand. The sides a bar may dock at are those that both the bar and its frame allow. An event
 * filter on the whole application keeps the lock key indicators current.
 */
#include "bars.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "frame.h"
#include "lockkeys.h"
#include "resources.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CDockPanel, CControlBar)

namespace {

// Picks the one side where a toolbar starts. With several align bits the order of the tests
// decides, bottom first; with none it is the top. Border bits play no part: CBRS_LEFT is 0x1400,
// and its 0x1000 alone selects the left.
Qt::ToolBarArea AreaOf(DWORD dwStyle)
{
    if (dwStyle & CBRS_ALIGN_BOTTOM)
        return Qt::BottomToolBarArea;
    if (dwStyle & CBRS_ALIGN_LEFT)
        return Qt::LeftToolBarArea;
    if (dwStyle & CBRS_ALIGN_RIGHT)
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

// Unlike AreaOf this collects every allowed side, and no align bit gives an empty set, which
// UpdateDocking takes as "fixed in place".
Qt::ToolBarAreas AreasOf(DWORD dwDockStyle)
{
    Qt::ToolBarAreas areas;
    if (dwDockStyle & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (dwDockStyle & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    if (dwDockStyle & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftToolBarArea;
    if (dwDockStyle & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightToolBarArea;
    return areas;
}

// Keeps a status bar's indicators current: the lock keys change only with key presses and
// while another program has the keyboard.
class CIndicatorWatcher : public QObject {
public:
    CIndicatorWatcher(CStatusBar* pBar, QObject* pParent) : QObject(pParent), m_pBar(pBar)
    {
        // On the application and not on the status bar, because key events go to whichever window
        // has the focus. The status bar widget owns the watcher, so the filter ends with it.
        qApp->installEventFilter(this);
    }

    // Presses counted since start, for when the keyboard cannot be asked.
    bool CountedState(UINT nID) const
    {
        switch (nID) {
        case ID_INDICATOR_CAPS:
            return m_bCaps;
        case ID_INDICATOR_NUM:
            return m_bNum;
        case ID_INDICATOR_SCRL:
            return m_bScroll;
        default:
            return false;
        }
    }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if (type == QEvent::KeyPress) {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            // A key reaches the filter again for every widget it is offered to; it reaches
            // its top-level window (the QWindow) once.
            if (pObject->isWindowType() && !pKey->isAutoRepeat()) {
                // Only first presses count: with auto-repeat, a held Caps Lock would flip the
                // state again and again.
                if (pKey->key() == Qt::Key_CapsLock)
                    m_bCaps = !m_bCaps;
                else if (pKey->key() == Qt::Key_NumLock)
                    m_bNum = !m_bNum;
                else if (pKey->key() == Qt::Key_ScrollLock)
                    m_bScroll = !m_bScroll;
            }
        }
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ApplicationActivate)
            m_pBar->UpdateIndicators();
        // The filter only looks on; true would keep the key from its widget.
        return false;
    }

private:
    CStatusBar* m_pBar;
    bool m_bCaps = false;
    bool m_bNum = false;
    bool m_bScroll = false;
};

} // namespace

// Once the drag that floated it is over (new window flags in the middle of it would end it),
// a floating toolbar becomes a small tool window with the bar's title as caption and a close
// box; closing it hides the bar, as View > Toolbar does, and that command shows it again.
static void GiveFloatingToolBarACaption(QToolBar* pToolBar)
{
    // The toolbar is the timer's context, so a toolbar destroyed within the 50 ms takes the
    // pending call with it.
    QTimer::singleShot(50, pToolBar, [pToolBar] {
        // Docked again in the meantime, or already given its caption: the new flags below have no
        // FramelessWindowHint, so a second pending call ends here.
        if (!pToolBar->isFloating() || !(pToolBar->windowFlags() & Qt::FramelessWindowHint))
            return;
        // A button still down means the drag may still be going on; look again in another 50 ms.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            GiveFloatingToolBarACaption(pToolBar);
            return;
        }
        // setWindowFlags hides the widget and may move it, so place and visibility are saved here
        // and put back afterwards.
        const QPoint pos = pToolBar->pos();
        const bool bVisible = pToolBar->isVisible();
        pToolBar->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint);
        pToolBar->move(pos);
        pToolBar->setVisible(bVisible);
    });
}

// CControlBar

CControlBar::~CControlBar()
{
    // The frame lets go of the bar before the widget is deleted, so it is not left with a pointer
    // to a dead bar.
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // Null when the bar was never created or the main window has already destroyed the widget;
    // deleting null does nothing.
    delete m_pWidget.data();
}

void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    // Only the four align bits matter for docking; border and other style bits are dropped.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    UpdateDocking();
}

void CControlBar::UpdateDocking()
{
    // The sides are the intersection of both masks: a bar that allows 0xF000 in a frame that
    // allows 0x3000 may dock left and top.
    if (auto* pDock = qobject_cast<QDockWidget*>(m_pWidget.data())) {
        const DWORD dwAllowed = m_pDockSite ? (m_dwDockStyle & m_pDockSite->GetDockingStyle()) : 0;
        Qt::DockWidgetAreas areas;
        if (dwAllowed & CBRS_ALIGN_TOP)
            areas |= Qt::TopDockWidgetArea;
        if (dwAllowed & CBRS_ALIGN_BOTTOM)
            areas |= Qt::BottomDockWidgetArea;
        if (dwAllowed & CBRS_ALIGN_LEFT)
            areas |= Qt::LeftDockWidgetArea;
        if (dwAllowed & CBRS_ALIGN_RIGHT)
            areas |= Qt::RightDockWidgetArea;
        // A panel that may not dock anywhere still stays where it was put.
        pDock->setAllowedAreas(areas ? areas : Qt::DockWidgetAreas(Qt::RightDockWidgetArea));
        return;
    }
    // Before Create there is no widget, and EnableDocking has then only stored the style.
    auto* pToolBar = qobject_cast<QToolBar*>(m_pWidget.data());
    if (pToolBar == nullptr || m_pDockSite == nullptr)
        return;
    const Qt::ToolBarAreas areas = AreasOf(m_dwDockStyle & m_pDockSite->GetDockingStyle());
    pToolBar->setAllowedAreas(areas);
    // With no side in common the toolbar can be neither dragged nor floated.
    pToolBar->setMovable(areas != Qt::ToolBarAreas());
    pToolBar->setFloatable(areas != Qt::ToolBarAreas());
}

// Asks whether the bar itself was hidden. QWidget::isVisible would also say no while the frame
// around it is not shown yet.
BOOL CControlBar::IsVisible() const { return m_pWidget && !m_pWidget->isHidden(); }

BOOL CControlBar::AttachToFrame(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Refuses a parent that is not a frame, a frame without a main window, and a second Create of
    // the same bar.
    auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (pFrame == nullptr || pFrame->GetMainWindow() == nullptr || m_pWidget)
        return FALSE;
    m_pDockSite = pFrame;
    // Keeps the bar's own bits only: 0x50002810 (child, visible, CBRS_TOP, CBRS_TOOLTIPS) is
    // stored as 0x2810. Each Create therefore reads WS_VISIBLE from its argument and not from
    // m_dwStyle.
    m_dwStyle = dwStyle & ~(WS_CHILD | WS_VISIBLE);
    m_nID = nID;
    pFrame->AddControlBar(this);
    return TRUE;
}

// CToolBar

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!AttachToFrame(pParentWnd, dwStyle, nID))
        return FALSE;
    QMainWindow* pMainWindow = m_pDockSite->GetMainWindow();
    auto* pToolBar = new QToolBar(pMainWindow);
    // QMainWindow tells its toolbars apart by object name when it saves and restores their layout.
    pToolBar->setObjectName(QStringLiteral("toolBar"));
    pToolBar->setWindowTitle(QCoreApplication::translate("CToolBar", "Toolbar"));
    // Fixed until docking is enabled.
    pToolBar->setMovable(false);
    pToolBar->setFloatable(false);
    pMainWindow->addToolBar(AreaOf(dwStyle), pToolBar);
    pToolBar->setVisible((dwStyle & WS_VISIBLE) != 0);
    // Qt floats a toolbar without a frame: nothing to tell what it is, nothing to close it by.
    QObject::connect(pToolBar, &QToolBar::topLevelChanged, pToolBar, [pToolBar](bool bFloating) {
        if (bFloating)
            GiveFloatingToolBarACaption(pToolBar);
    });
    m_pWidget = pToolBar;
    return TRUE;
}

QToolBar* CToolBar::GetToolBarCtrl() const { return qobject_cast<QToolBar*>(m_pWidget.data()); }

// Builds the buttons from a resource: the list of command ids and one bitmap with the images side
// by side. Separators have no image. For the items A, separator, B at 16 pixels each, the strip
// must be 32 wide, and B is cut from x = 16.
BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    QToolBar* pToolBar = GetToolBarCtrl();
    const auto& toolbars = AfxGetResources().toolbars;
    auto it = toolbars.find(nIDResource);
    if (pToolBar == nullptr || it == toolbars.end())
        return FALSE;
    const CToolBarRes& res = it->second;
    const QImage strip = AfxLoadBitmap(nIDResource);
    int nImages = 0;
    for (UINT nID : res.items)
        if (nID != ID_SEPARATOR)
            nImages++;
    // Checked before clear(), so a missing or short bitmap leaves the present buttons alone.
    if (strip.isNull() || strip.width() < nImages * res.cx || strip.height() < res.cy)
        return FALSE;

    pToolBar->clear();
    pToolBar->setIconSize(QSize(res.cx, res.cy));
    int nImage = 0;
    for (UINT nID : res.items) {
        if (nID == ID_SEPARATOR) {
            pToolBar->addSeparator();
            continue;
        }
        const QImage image = strip.copy(nImage++ * res.cx, 0, res.cx, res.cy);
        QAction* pAction = pToolBar->addAction(AfxPixelArtIcon(image), QString());
        // UpdateTips and GetCommandActions find the command through this data; a separator has
        // none.
        pAction->setData(nID);
        CFrameWnd* pFrame = m_pDockSite;
        QObject::connect(pAction, &QAction::triggered, pToolBar, [pFrame, nID] { pFrame->OnCommand(nID); });
    }
    // The actions were added without text; tips and accessible names come from here.
    UpdateTips();
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD dwStyle)
{
    // Stored first, because UpdateTips reads the tooltip and fly-by bits from m_dwStyle.
    CControlBar::SetBarStyle(dwStyle);
    UpdateTips();
}

void CToolBar::UpdateTips()
{
    // Without a toolbar the list is empty, so the loop body can count on GetToolBarCtrl().
    for (QAction* pAction : GetCommandActions()) {
        const UINT nID = pAction->data().toUInt();
        // A button shows its text as tooltip when it has no tooltip of its own.
        const QString tip = (m_dwStyle & CBRS_TOOLTIPS) ? AfxToQString(AfxGetCommandTip(nID)) : QString();
        pAction->setText(tip);
        pAction->setToolTip(tip);
        pAction->setStatusTip((m_dwStyle & CBRS_FLYBY) ? AfxToQString(AfxGetCommandPrompt(nID)) : QString());
        // A screen reader names a button by its tip and describes it by its prompt, whether
        // the bar shows them or not.
        if (QWidget* pButton = GetToolBarCtrl()->widgetForAction(pAction)) {
            pButton->setAccessibleName(AfxToQString(AfxGetCommandTip(nID)));
            pButton->setAccessibleDescription(AfxToQString(AfxGetCommandPrompt(nID)));
        }
    }
}

QList<QAction*> CToolBar::GetCommandActions() const
{
    QList<QAction*> actions;
    if (QToolBar* pToolBar = GetToolBarCtrl())
        for (QAction* pAction : pToolBar->actions())
            if (!pAction->isSeparator() && pAction->data().isValid())
                actions.append(pAction);
    return actions;
}

// CStatusBar

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!AttachToFrame(pParentWnd, dwStyle, nID))
        return FALSE;
    QMainWindow* pMainWindow = m_pDockSite->GetMainWindow();
    auto* pStatusBar = new QStatusBar(pMainWindow);
    pStatusBar->setObjectName(QStringLiteral("statusBar"));
    pMainWindow->setStatusBar(pStatusBar);
    pStatusBar->setVisible((dwStyle & WS_VISIBLE) != 0);
    m_pWidget = pStatusBar;
    // Owned by the status bar widget and gone with it.
    m_pWatcher = new CIndicatorWatcher(this, pStatusBar);
    return TRUE;
}

// Replaces all panes. The array's order is the pane index that GetItemID, GetPaneText and
// SetPaneText take, and ID_SEPARATOR stands for the message pane.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    auto* pStatusBar = qobject_cast<QStatusBar*>(m_pWidget.data());
    if (pStatusBar == nullptr || lpIDArray == nullptr || nIDCount < 0)
        return FALSE;
    for (Pane& pane : m_panes) {
        if (pane.pLabel) {
            pStatusBar->removeWidget(pane.pLabel);
            // removeWidget only takes the label out of the bar; it does not delete it.
            delete pane.pLabel.data();
        }
    }
    m_panes.clear();

    for (int i = 0; i < nIDCount; i++) {
        const UINT nID = lpIDArray[i];
        auto* pLabel = new QLabel(pStatusBar);
        pLabel->setTextFormat(Qt::PlainText);
        if (nID == ID_SEPARATOR) {
            pLabel->setObjectName(QStringLiteral("messagePane"));
            pLabel->setIndent(2);
            // The space left beside the indicators, whatever the text: a long prompt is cut
            // short instead of widening the window.
            pLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // The stretch of 1 gives this pane the width that the indicators leave.
            pStatusBar->addWidget(pLabel, 1);
        } else {
            const QString text = AfxToQString(AfxLoadString(nID));
            // An indicator without a string ends the call. The earlier panes are gone by then, and
            // those built before this one stay.
            if (text.isEmpty()) {
                delete pLabel;
                return FALSE;
            }
            pLabel->setObjectName(QStringLiteral("indicator") + text);
            pLabel->setAlignment(Qt::AlignCenter);
            pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // As wide as its text whether it shows it or not.
            pLabel->setFixedWidth(pLabel->fontMetrics().horizontalAdvance(text) + 12);
            // Permanent widgets sit at the right and are not covered by the status bar's temporary
            // messages.
            pStatusBar->addPermanentWidget(pLabel);
        }
        m_panes.push_back({nID, pLabel});
    }
    UpdateIndicators();
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    // An index out of range gives ID_SEPARATOR, the same as a message pane; compare with
    // GetCount() to tell them apart.
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<std::size_t>(nIndex)].nID : ID_SEPARATOR;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount() || !m_panes[static_cast<std::size_t>(nIndex)].pLabel)
        return CString();
    return AfxFromQString(m_panes[static_cast<std::size_t>(nIndex)].pLabel->text());
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText)
{
    if (nIndex < 0 || nIndex >= GetCount() || !m_panes[static_cast<std::size_t>(nIndex)].pLabel)
        return FALSE;
    m_panes[static_cast<std::size_t>(nIndex)].pLabel->setText(AfxToQString(CString(lpszNewText)));
    return TRUE;
}

void CStatusBar::UpdateIndicators()
{
    auto* pWatcher = static_cast<CIndicatorWatcher*>(m_pWatcher.data());
    for (Pane& pane : m_panes) {
        // A pane whose id stands for no lock key, such as the message pane, keeps its text.
        const char* pszName = AfxGetLockKeyName(pane.nID);
        if (pszName == nullptr || !pane.pLabel)
            continue;
        int nState = AfxReadKeyboardIndicator(pszName);
        // Negative means the keyboard could not be asked; the watcher's count of presses then
        // decides.
        if (nState < 0)
            nState = pWatcher && pWatcher->CountedState(pane.nID) ? 1 : 0;
        // An indicator that is off shows nothing, but its fixed width keeps its place.
        pane.pLabel->setText(nState ? AfxToQString(AfxLoadString(pane.nID)) : QString());
    }
}

// CDockPanel

QList<QAction*> CDockPanel::GetCommandActions() const
{
    QList<QAction*> actions;
    // Searches the content at every depth, so actions of nested widgets count too, provided they
    // carry data.
    if (m_pContent)
        for (QAction* pAction : m_pContent->findChildren<QAction*>())
            if (!pAction->isSeparator() && pAction->data().isValid())
                actions.append(pAction);
    return actions;
}

BOOL CDockPanel::Create(CWnd* pParentWnd, LPCTSTR lpszTitle, QWidget* pContent, DWORD dwStyle, UINT nID)
{
    // The content is tested first: AttachToFrame would already have registered the bar with the
    // frame.
    if (pContent == nullptr || !AttachToFrame(pParentWnd, dwStyle, nID))
        return FALSE;
    QMainWindow* pMainWindow = m_pDockSite->GetMainWindow();
    auto* pDock = new QDockWidget(QString::fromUtf8(lpszTitle), pMainWindow);
    // The id in the name keeps several panels apart when the main window saves its layout.
    pDock->setObjectName(QStringLiteral("dockPanel%1").arg(nID));
    pDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                       QDockWidget::DockWidgetFloatable);
    // The dock widget takes ownership of the content. After a FALSE above, it still belongs to the
    // caller.
    pDock->setWidget(pContent);
    // With several align bits left wins, then bottom, then top; with none the panel starts at the
    // right, where a toolbar would start at the top.
    Qt::DockWidgetArea area = Qt::RightDockWidgetArea;
    if (dwStyle & CBRS_ALIGN_LEFT)
        area = Qt::LeftDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_BOTTOM)
        area = Qt::BottomDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_TOP)
        area = Qt::TopDockWidgetArea;
    pMainWindow->addDockWidget(area, pDock);
    pDock->setVisible((dwStyle & WS_VISIBLE) != 0);
    m_pWidget = pDock;
    m_pContent = pContent;
    // A panel may dock at any side its frame allows until EnableDocking narrows it, whereas a
    // toolbar starts fixed.
    m_dwDockStyle = CBRS_ALIGN_ANY;
    // Works on m_pWidget, so it has to follow the assignment above.
    UpdateDocking();
    return TRUE;
}
