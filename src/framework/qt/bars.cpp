/*
 * Builds a frame's toolbar and status bar as Qt widgets and keeps the lock-key indicators current.
 * Create first attaches the bar to its frame and then makes the widget, which loading buttons or
 * setting panes requires. Toolbar actions carry their command ID and pass it to the frame's
 * OnCommand. An application-wide event filter calls UpdateIndicators on key events, and each
 * indicator pane then shows the X keyboard's state or, where that cannot be asked, the state
 * counted from key presses.
 */
#include "bars.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

#include "frame.h"
#include "resources.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

Qt::ToolBarArea AreaOf(DWORD dwStyle)
{
    // A toolbar starts in one area, so the first matching bit wins, and top is the answer when
    // none of the three is set.
    if (dwStyle & CBRS_ALIGN_BOTTOM)
        return Qt::BottomToolBarArea;
    if (dwStyle & CBRS_ALIGN_LEFT)
        return Qt::LeftToolBarArea;
    if (dwStyle & CBRS_ALIGN_RIGHT)
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

Qt::ToolBarAreas AreasOf(DWORD dwDockStyle)
{
    // Stays empty when no bit matches, which UpdateDocking takes to mean that the bar is fixed.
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

// The lock indicators of the X keyboard, through libX11 loaded at run time so that the
// program neither needs X11 to build nor X to run.
class CXkbIndicators {
public:
    static const CXkbIndicators& Get()
    {
        static const CXkbIndicators s_instance;
        return s_instance;
    }

    // -1 when the state cannot be asked.
    int State(const char* pszName) const
    {
        // Null when Qt runs on another platform plugin, such as Wayland, even if libX11 could be
        // loaded.
        auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (pX11 == nullptr || m_pfnInternAtom == nullptr || m_pfnGetNamedIndicator == nullptr)
            return -1;
        Display* pDisplay = pX11->display();
        if (pDisplay == nullptr)
            return -1;
        // The last argument asks for an existing atom only, so an unknown name gives 0 instead of
        // creating an atom on the server.
        const unsigned long atom = m_pfnInternAtom(pDisplay, pszName, 1);
        int nIndex = 0;
        int bState = 0;
        int bReal = 0;
        if (atom == 0 || !m_pfnGetNamedIndicator(pDisplay, atom, &nIndex, &bState, nullptr, &bReal))
            return -1;
        return bState ? 1 : 0;
    }

private:
    using InternAtomFn = unsigned long (*)(Display*, const char*, int);
    using GetNamedIndicatorFn = int (*)(Display*, unsigned long, int*, int*, void*, int*);

    CXkbIndicators()
    {
        // The handle is not closed, because the function pointers stay in use until the program
        // ends. If the library or a symbol is missing, a pointer stays null and State answers -1.
        if (void* pLib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            m_pfnInternAtom = reinterpret_cast<InternAtomFn>(::dlsym(pLib, "XInternAtom"));
            m_pfnGetNamedIndicator = reinterpret_cast<GetNamedIndicatorFn>(::dlsym(pLib, "XkbGetNamedIndicator"));
        }
    }

    InternAtomFn m_pfnInternAtom = nullptr;
    GetNamedIndicatorFn m_pfnGetNamedIndicator = nullptr;
};

// Gives the indicator's name in the X keyboard map, not the text of its pane, which comes from the
// string resources. Null tells callers that the ID is no lock key.
const char* IndicatorName(UINT nID)
{
    switch (nID) {
    case ID_INDICATOR_CAPS:
        return "Caps Lock";
    case ID_INDICATOR_NUM:
        return "Num Lock";
    case ID_INDICATOR_SCRL:
        return "Scroll Lock";
    default:
        return nullptr;
    }
}

// Keeps a status bar's indicators current: the lock keys change only with key presses and
// while another program has the keyboard.
class CIndicatorWatcher : public QObject {
public:
    CIndicatorWatcher(CStatusBar* pBar, QObject* pParent) : QObject(pParent), m_pBar(pBar)
    {
        // Installed on the application, the filter sees the events of all its objects in this
        // thread. Qt removes it when the watcher is destroyed.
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
                // Each press flips the flag, which is why auto-repeat is excluded above: holding
                // the key down would otherwise toggle it again and again.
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
        // The filter only observes; returning true would keep the event from its receiver.
        return false;
    }

private:
    // Not owned. CStatusBar::Create makes the watcher a child of the status bar widget, which the
    // bar's destructor deletes, so the watcher does not outlive the bar.
    CStatusBar* m_pBar;
    bool m_bCaps = false;
    bool m_bNum = false;
    bool m_bScroll = false;
};

} // namespace

bool AfxGetKeyLockState(UINT nIndicatorID)
{
    const char* pszName = IndicatorName(nIndicatorID);
    // An unknown state (-1) counts as off here; the watcher's counted presses are not consulted.
    return pszName != nullptr && CXkbIndicators::Get().State(pszName) == 1;
}

// CControlBar

CControlBar::~CControlBar()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // Deleting null does nothing, so a bar whose Create never succeeded can be destroyed as well.
    delete m_pWidget.data();
}

void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    UpdateDocking();
}

void CControlBar::UpdateDocking()
{
    // The cast gives null for a status bar or a missing widget, and docking then changes nothing.
    auto* pToolBar = qobject_cast<QToolBar*>(m_pWidget.data());
    if (pToolBar == nullptr || m_pDockSite == nullptr)
        return;
    // Only areas that both the bar and the frame allow remain: a bar allowing top and bottom on a
    // frame allowing top and left can dock at the top alone. With no area in common the toolbar
    // can be neither moved nor floated.
    const Qt::ToolBarAreas areas = AreasOf(m_dwDockStyle & m_pDockSite->GetDockingStyle());
    pToolBar->setAllowedAreas(areas);
    pToolBar->setMovable(areas != Qt::ToolBarAreas());
    pToolBar->setFloatable(areas != Qt::ToolBarAreas());
}

// Asks isHidden rather than isVisible, so that a bar in a frame not yet shown counts as visible
// unless it was hidden itself.
BOOL CControlBar::IsVisible() const { return m_pWidget && !m_pWidget->isHidden(); }

BOOL CControlBar::AttachToFrame(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
    // Refusing a bar that already has a widget makes a second Create fail before it changes
    // anything.
    if (pFrame == nullptr || pFrame->GetMainWindow() == nullptr || m_pWidget)
        return FALSE;
    m_pDockSite = pFrame;
    // The two window flags are dropped from the stored style, so the Create methods test
    // WS_VISIBLE in their own argument.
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
    pToolBar->setObjectName(QStringLiteral("toolBar"));
    pToolBar->setWindowTitle(QStringLiteral("Toolbar"));
    // Fixed until docking is enabled.
    pToolBar->setMovable(false);
    pToolBar->setFloatable(false);
    pMainWindow->addToolBar(AreaOf(dwStyle), pToolBar);
    pToolBar->setVisible((dwStyle & WS_VISIBLE) != 0);
    m_pWidget = pToolBar;
    return TRUE;
}

QToolBar* CToolBar::GetToolBarCtrl() const { return qobject_cast<QToolBar*>(m_pWidget.data()); }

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
    // Buttons take one picture each and separators none: three buttons and a separator with a cx
    // of 16 need a strip at least 48 wide. The check comes before clear(), so a failed load keeps
    // the buttons already there.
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
        // The index advances for buttons only. With items A, separator, B and a cx of 16, A is cut
        // at x = 0 and B at x = 16.
        const QPixmap image = QPixmap::fromImage(strip.copy(nImage++ * res.cx, 0, res.cx, res.cy));
        QAction* pAction = pToolBar->addAction(QIcon(image), QString());
        // GetCommandActions recognises command buttons by this data, and UpdateTips reads the ID
        // back from it.
        pAction->setData(nID);
        CFrameWnd* pFrame = m_pDockSite;
        // Captures the frame pointer by value, so the frame must outlive the toolbar widget. As
        // the connection's context, that widget ends the connection when it is destroyed.
        QObject::connect(pAction, &QAction::triggered, pToolBar, [pFrame, nID] { pFrame->OnCommand(nID); });
    }
    UpdateTips();
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD dwStyle)
{
    // The style must be stored first, since UpdateTips reads it from m_dwStyle.
    CControlBar::SetBarStyle(dwStyle);
    UpdateTips();
}

void CToolBar::UpdateTips()
{
    for (QAction* pAction : GetCommandActions()) {
        const UINT nID = pAction->data().toUInt();
        // A button shows its text as tooltip when it has no tooltip of its own.
        const QString tip = (m_dwStyle & CBRS_TOOLTIPS) ? AfxToQString(AfxGetCommandTip(nID)) : QString();
        pAction->setText(tip);
        pAction->setToolTip(tip);
        // Depends on its own flag, so prompts can be on while tooltips are off. The empty string
        // erases a prompt set under an earlier style.
        pAction->setStatusTip((m_dwStyle & CBRS_FLYBY) ? AfxToQString(AfxGetCommandPrompt(nID)) : QString());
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
    m_pWatcher = new CIndicatorWatcher(this, pStatusBar);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    auto* pStatusBar = qobject_cast<QStatusBar*>(m_pWidget.data());
    if (pStatusBar == nullptr || lpIDArray == nullptr || nIDCount < 0)
        return FALSE;
    // The old labels go before the new IDs are looked at, so a failure further down does not bring
    // them back.
    for (Pane& pane : m_panes) {
        if (pane.pLabel) {
            pStatusBar->removeWidget(pane.pLabel);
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
            // The stretch of 1 gives the message pane the free width, while permanent widgets keep
            // their place at the right end.
            pStatusBar->addWidget(pLabel, 1);
        } else {
            const QString text = AfxToQString(AfxLoadString(nID));
            if (text.isEmpty()) {
                delete pLabel;
                // Happens when the ID has no string. Panes added before this one stay.
                return FALSE;
            }
            pLabel->setObjectName(QStringLiteral("indicator") + text);
            pLabel->setAlignment(Qt::AlignCenter);
            pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // As wide as its text whether it shows it or not.
            pLabel->setFixedWidth(pLabel->fontMetrics().horizontalAdvance(text) + 12);
            pStatusBar->addPermanentWidget(pLabel);
        }
        // Separators are stored too, so a position in lpIDArray is also the pane index that
        // GetItemID, GetPaneText and SetPaneText take.
        m_panes.push_back({nID, pLabel});
    }
    UpdateIndicators();
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    // An index out of range gives the same answer as a message pane; compare with GetCount to tell
    // them apart.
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
        const char* pszName = IndicatorName(pane.nID);
        // Panes that are no lock indicator are passed over and keep the text given through
        // SetPaneText.
        if (pszName == nullptr || !pane.pLabel)
            continue;
        int nState = CXkbIndicators::Get().State(pszName);
        // Only a negative state means unknown and falls back to the counted presses; 0 is a real
        // answer, off. Without a watcher, unknown is shown as off.
        if (nState < 0)
            nState = pWatcher && pWatcher->CountedState(pane.nID) ? 1 : 0;
        pane.pLabel->setText(nState ? AfxToQString(AfxLoadString(pane.nID)) : QString());
    }
}
