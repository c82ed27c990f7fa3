#include "frame.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "bars.h"
#include "frameinternal.h"
#include "msgbox.h"
#include "preview.h"
#include "qtprint.h"
#include "resources.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

using namespace frame_detail;

namespace {

// The window list of the Window menu stops at this many windows; the next id is that of
// "More Windows...".
constexpr int kMaxWindowList = 9;
constexpr UINT ID_WINDOW_MORE = AFX_IDM_FIRST_MDICHILD + kMaxWindowList;

// A window arranged by Cascade or Tile keeps at least this much of its area.
constexpr int kMinArrangedWidth = 160;
constexpr int kMinArrangedHeight = 120;

CString EscapeAmpersands(const CString& text)
{
    QString s = AfxToQString(text);
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return AfxFromQString(s);
}

} // namespace

// CMDIFrameWnd

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
    ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTileVert)
    ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pMainWindow == nullptr)
        return FALSE;
    // The print preview takes the MDI area's place while it is shown.
    m_pClientStack = new QStackedWidget(pMainWindow);
    m_pClientStack->setObjectName(QStringLiteral("clientArea"));
    m_pMdiArea = new QMdiArea(m_pClientStack);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_pClientStack->addWidget(m_pMdiArea);
    pMainWindow->setCentralWidget(m_pClientStack);
    QObject::connect(m_pMdiArea, &QMdiArea::subWindowActivated, m_pMdiArea, [this](QMdiSubWindow* pSub) {
        // Null means the program lost the focus: the active window stays what it was.
        auto* pChild = dynamic_cast<CMDIChildWnd*>(FromWidget(pSub));
        if (pChild == nullptr || pChild == m_pActiveChild ||
            std::find(m_children.begin(), m_children.end(), pChild) == m_children.end())
            return;
        m_pActiveChild = pChild;
        NoteActivation(pChild);
        OnActiveChildChanged();
    });
    InstallWindowKeys();
    return TRUE;
}

void CMDIFrameWnd::DestroyWindow()
{
    // The preview draws a view that is about to go.
    delete m_pPreview;
    m_pPreview = nullptr;
    m_previewHiddenBars.clear();
    m_bDestroying = true;
    while (!m_children.empty())
        m_children.back()->DestroyWindow();
    m_pMdiArea = nullptr;
    // The application hears of it once the window is gone, as ending the event loop first
    // asks every window left whether it may close.
    CWinApp* pApp = AfxGetApp();
    const CWnd* pThis = this;
    CFrameWnd::DestroyWindow();
    if (pApp)
        pApp->OnMainWindowDestroyed(pThis);
}

void CMDIFrameWnd::OnClose()
{
    // Every modified document asks first; Cancel, or a save that fails, keeps them all.
    if (CWinApp* pApp = AfxGetApp()) {
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments();
    }
    DestroyWindow();
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild)
{
    if (pChild && pChild->GetSubWindow() && m_pMdiArea)
        m_pMdiArea->setActiveSubWindow(pChild->GetSubWindow());
    m_pActiveChild = pChild;
    if (pChild)
        NoteActivation(pChild);
    OnActiveChildChanged();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFramesOf(const CDocument* pDoc) const
{
    std::vector<CMDIChildWnd*> frames;
    if (pDoc == nullptr)
        return frames;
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
    OnUpdateFrameTitle(TRUE);
}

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
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && pSub && pSub->isMaximized()) {
        // The mark goes with the document's name, inside the brackets.
        const CDocument* pDoc = m_pActiveChild->GetActiveDocument();
        SetWindowText(m_strTitle + " - [" + m_pActiveChild->GetWindowText() + "]", pDoc && pDoc->IsModified(), 1);
    } else
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
}

CCmdRoute CMDIFrameWnd::GetCommandRoute()
{
    return CCmdRoute::ForActiveView(GetActiveView(), m_pActiveChild, this, AfxGetApp());
}

void CMDIFrameWnd::OnInitMenuPopup(QMenu* pPopup)
{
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
    for (QAction* pAction : pPopup->actions()) {
        if (IsDynamic(pAction) && pAction->isSeparator()) {
            pPopup->removeAction(pAction);
            pAction->deleteLater();
        }
    }
    RemoveDynamicItems(pPopup, AFX_IDM_FIRST_MDICHILD, ID_WINDOW_MORE);
    if (m_children.empty())
        return;
    QAction* pSeparator = pPopup->addSeparator();
    pSeparator->setProperty(kDynamicProperty, true);
    const QString prompt = AfxToQString(AfxLoadString(AFX_IDS_MDICHILD));
    auto addItem = [&](const CString& text, UINT nID, UINT nFlags) {
        QAction* pAction = pPopup->addAction(AfxToQString(text));
        pAction->setData(nID);
        pAction->setProperty(kFlagsProperty, nFlags);
        pAction->setProperty(kDynamicProperty, true);
        pAction->setStatusTip(prompt);
        QObject::connect(pAction, &QAction::triggered, pPopup, [this, nID] { OnCommand(nID); });
    };
    const std::vector<CMDIChildWnd*> listed = GetWindowMenuChildren();
    for (std::size_t i = 0; i < listed.size(); i++) {
        CString text;
        text.Format("&%d %s", static_cast<int>(i) + 1, static_cast<LPCTSTR>(EscapeAmpersands(listed[i]->GetWindowText())));
        addItem(text, AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i), listed[i] == m_pActiveChild ? MF_CHECKED : 0u);
    }
    if (m_children.size() > listed.size())
        addItem("&More Windows...", ID_WINDOW_MORE, 0u);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetWindowMenuChildren() const
{
    const std::size_t nListed = std::min(m_children.size(), static_cast<std::size_t>(kMaxWindowList));
    std::vector<CMDIChildWnd*> listed(m_children.begin(), m_children.begin() + static_cast<std::ptrdiff_t>(nListed));
    // An active window further down takes the last place, so the check mark is always there.
    if (m_pActiveChild && !listed.empty() && std::find(listed.begin(), listed.end(), m_pActiveChild) == listed.end())
        listed.back() = m_pActiveChild;
    return listed;
}

void CMDIFrameWnd::OnWindowMore()
{
    if (m_children.empty())
        return;
    QDialog dialog(m_pWidget);
    dialog.setObjectName(QStringLiteral("selectWindowDialog"));
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    auto* pLayout = new QVBoxLayout(&dialog);
    auto* pLabel = new QLabel(QStringLiteral("&Select Window:"), &dialog);
    auto* pList = new QListWidget(&dialog);
    pList->setObjectName(QStringLiteral("windowList"));
    pLabel->setBuddy(pList);
    const std::vector<CMDIChildWnd*> windows = m_children;
    for (CMDIChildWnd* pChild : windows) {
        pList->addItem(AfxToQString(pChild->GetWindowText()));
        if (pChild == m_pActiveChild)
            pList->setCurrentRow(pList->count() - 1);
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(pList, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    pLayout->addWidget(pLabel);
    pLayout->addWidget(pList);
    pLayout->addWidget(pButtons);
    pList->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int nRow = pList->currentRow();
    // A window may have gone while the list was open.
    if (nRow < 0 || nRow >= static_cast<int>(windows.size()) ||
        std::find(m_children.begin(), m_children.end(), windows[static_cast<std::size_t>(nRow)]) == m_children.end())
        return;
    CMDIChildWnd* pChild = windows[static_cast<std::size_t>(nRow)];
    if (QMdiSubWindow* pSub = pChild->GetSubWindow(); pSub && pSub->isMinimized())
        pSub->showNormal();
    MDIActivate(pChild);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID)
{
    const std::vector<CMDIChildWnd*> listed = GetWindowMenuChildren();
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + listed.size()) {
        CMDIChildWnd* pChild = listed[nID - AFX_IDM_FIRST_MDICHILD];
        if (QMdiSubWindow* pSub = pChild->GetSubWindow(); pSub && pSub->isMinimized())
            pSub->showNormal();
        MDIActivate(pChild);
        return TRUE;
    }
    if (nID == ID_WINDOW_MORE && m_children.size() > listed.size()) {
        OnWindowMore();
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID);
}

BOOL CMDIFrameWnd::HasCmdHandler(UINT nID) const
{
    const std::size_t nListed = std::min(m_children.size(), static_cast<std::size_t>(kMaxWindowList));
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + nListed)
        return TRUE;
    if (nID == ID_WINDOW_MORE && m_children.size() > nListed)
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
    const QSize size(std::max(area.width() * 3 / 4, 240), std::max(area.height() * 3 / 4, 180));
    const int nStep = m_pMdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
    QPoint pos(m_nNextCascade * nStep, m_nNextCascade * nStep);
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
    if (pTemplate == nullptr)
        return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
    if (pFrame == nullptr) {
        AfxMessageBox("Failed to create a new window.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

std::vector<QMdiSubWindow*> CMDIFrameWnd::ArrangeableWindows(QRect& rArea)
{
    std::vector<QMdiSubWindow*> windows;
    if (m_pMdiArea == nullptr)
        return windows;
    rArea = m_pMdiArea->viewport()->rect();
    int nIconHeight = 0;
    for (CMDIChildWnd* pChild : m_activationOrder) {
        QMdiSubWindow* pSub = pChild->GetSubWindow();
        if (pSub == nullptr || pSub->isHidden())
            continue;
        if (pSub->isMinimized()) {
            nIconHeight = std::max(nIconHeight, pSub->height());
            continue;
        }
        windows.push_back(pSub);
    }
    // Minimized windows keep their row along the bottom edge.
    if (nIconHeight > 0 && rArea.height() - nIconHeight >= kMinArrangedHeight)
        rArea.setBottom(rArea.bottom() - nIconHeight);
    // A maximized window fills the area; arranging puts them all back to normal first.
    for (QMdiSubWindow* pSub : windows)
        if (pSub->isMaximized())
            pSub->showNormal();
    return windows;
}

void CMDIFrameWnd::OnWindowCascade()
{
    QRect area;
    const std::vector<QMdiSubWindow*> windows = ArrangeableWindows(area);
    if (windows.empty())
        return;
    const int nStep = m_pMdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    // As many steps as fit while a window keeps half the area; beyond that the cascade
    // starts again at the top left.
    const int nFit = std::max(1, std::min(area.width() / 2, area.height() / 2) / nStep + 1);
    const int nSteps = std::min(static_cast<int>(windows.size()), nFit);
    const QSize size(std::max(area.width() - (nSteps - 1) * nStep, kMinArrangedWidth),
                     std::max(area.height() - (nSteps - 1) * nStep, kMinArrangedHeight));
    // From the back to the front: the active window ends on top, furthest down the cascade.
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; i++) {
        QMdiSubWindow* pSub = windows[static_cast<std::size_t>(n - 1 - i)];
        const int k = i % nSteps;
        pSub->setGeometry(QRect(area.topLeft() + QPoint(k * nStep, k * nStep), size));
        pSub->raise();
    }
    m_nNextCascade = n % nSteps;
}

void CMDIFrameWnd::Tile(bool bHorizontal)
{
    QRect area;
    const std::vector<QMdiSubWindow*> windows = ArrangeableWindows(area);
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    // Up to three windows share the area in one line; more go into a grid with as many
    // lines as the square root, the later lines one window longer where n does not divide.
    const int nLines = n <= 3 ? 1 : static_cast<int>(std::sqrt(static_cast<double>(n)));
    // bHorizontal: lines are columns, and the windows of a column lie one above the other.
    const int nAcross = bHorizontal ? area.width() : area.height();
    const int nAlong = bHorizontal ? area.height() : area.width();
    int nWindow = 0;
    for (int line = 0; line < nLines; line++) {
        const int nInLine = n / nLines + (line >= nLines - n % nLines ? 1 : 0);
        const int a0 = nAcross * line / nLines;
        const int a1 = nAcross * (line + 1) / nLines;
        for (int j = 0; j < nInLine; j++, nWindow++) {
            const int b0 = nAlong * j / nInLine;
            const int b1 = nAlong * (j + 1) / nInLine;
            const QRect rc = bHorizontal ? QRect(area.left() + a0, area.top() + b0, a1 - a0, b1 - b0)
                                         : QRect(area.left() + b0, area.top() + a0, b1 - b0, a1 - a0);
            windows[static_cast<std::size_t>(nWindow)]->setGeometry(rc);
        }
    }
}

void CMDIFrameWnd::OnWindowTile() { Tile(true); }

void CMDIFrameWnd::OnWindowTileVert() { Tile(false); }

void CMDIFrameWnd::NoteActivation(CMDIChildWnd* pChild)
{
    auto it = std::find(m_activationOrder.begin(), m_activationOrder.end(), pChild);
    if (it != m_activationOrder.end())
        m_activationOrder.erase(it);
    m_activationOrder.insert(m_activationOrder.begin(), pChild);
}

void CMDIFrameWnd::MDINext()
{
    if (m_activationOrder.size() < 2 || IsPrintPreview())
        return;
    CMDIChildWnd* pActive = m_activationOrder.front();
    MDIActivate(m_activationOrder[1]);
    // The window left behind goes to the back, so that repeating the key visits them all.
    auto it = std::find(m_activationOrder.begin(), m_activationOrder.end(), pActive);
    if (it != m_activationOrder.end()) {
        m_activationOrder.erase(it);
        m_activationOrder.push_back(pActive);
    }
}

void CMDIFrameWnd::MDIPrev()
{
    if (m_activationOrder.size() < 2 || IsPrintPreview())
        return;
    MDIActivate(m_activationOrder.back());
}

void CMDIFrameWnd::InstallWindowKeys()
{
    // Keys of the document windows, besides the program's own: Ctrl+F4 closes the active
    // one, Ctrl+F6 and Ctrl+Shift+F6 step through them.
    QWidget* pWidget = m_pWidget;
    const std::pair<QKeyCombination, std::function<void()>> keys[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F4),
         [this] {
             if (m_pActiveChild && m_pActiveChild->GetSubWindow() && !IsPrintPreview())
                 m_pActiveChild->GetSubWindow()->close();
         }},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F6), [this] { MDINext(); }},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F6), [this] { MDIPrev(); }},
    };
    for (const auto& [key, action] : keys) {
        auto* pShortcut = new QShortcut(QKeySequence(key), pWidget);
        pShortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(pShortcut, &QShortcut::activated, pWidget, action);
    }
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
        if (x > 0 && x + icon.width() > area.width()) {
            x = 0;
            nRow++;
        }
        pSub->move(x, area.height() - (nRow + 1) * icon.height());
        x += icon.width();
    }
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* pChild)
{
    m_children.push_back(pChild);
    // Behind the others until it is activated.
    m_activationOrder.push_back(pChild);
}

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* pChild)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
    m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), pChild),
                            m_activationOrder.end());
    if (m_pNextActive == pChild)
        m_pNextActive = nullptr;
    if (m_pActiveChild == pChild) {
        m_pActiveChild = nullptr;
        // The window that was active before it, passing over minimized ones: the user
        // carries on where he was, not in a window he cannot see. Chosen now, before Qt
        // activates a window of its own choice as the native window goes.
        m_pNextActive = m_activationOrder.empty() ? nullptr : m_activationOrder.front();
        for (CMDIChildWnd* pCandidate : m_activationOrder) {
            QMdiSubWindow* pSub = pCandidate->GetSubWindow();
            if (pSub && !pSub->isMinimized()) {
                m_pNextActive = pCandidate;
                break;
            }
        }
    }
    // The next window starts again at the top left of an empty area.
    if (m_children.empty())
        m_nNextCascade = 0;
}

void CMDIFrameWnd::OnChildDestroyed()
{
    if (m_bDestroying)
        return;
    CMDIChildWnd* pNext = m_pNextActive;
    m_pNextActive = nullptr;
    if (pNext != nullptr && std::find(m_children.begin(), m_children.end(), pNext) != m_children.end()) {
        MDIActivate(pNext);
        return;
    }
    if (m_pActiveChild == nullptr && !m_children.empty()) {
        MDIActivate(m_activationOrder.empty() ? m_children.back() : m_activationOrder.front());
        return;
    }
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
    SetMenuBar(nMenu);
    OnUpdateFrameTitle(TRUE);
    UpdateCmdUI();
}

// Print preview

BOOL CMDIFrameWnd::IsPrintPreview() const { return m_pPreview != nullptr; }

QWidget* CMDIFrameWnd::GetPreviewWidget() const { return m_pPreview; }

BOOL CMDIFrameWnd::DoPrintPreview(CView* pView)
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pView == nullptr || m_pPreview != nullptr || m_pClientStack == nullptr || pMainWindow == nullptr)
        return FALSE;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!pView->OnPreparePrinting(&info))
        return FALSE;
    // The preview has the client area and the keyboard to itself: the toolbars go, the menus
    // and the program's keys rest, and the status bar tells the page.
    m_previewHiddenBars.clear();
    for (CControlBar* pBar : m_controlBars) {
        if (pBar->GetDlgCtrlID() != AFX_IDW_STATUS_BAR && pBar->IsVisible()) {
            m_previewHiddenBars.push_back(pBar);
            ShowControlBar(pBar, FALSE, FALSE);
        }
    }
    pMainWindow->menuBar()->setEnabled(false);
    m_pPreview = new CPrintPreviewPage(this, pView, AfxGetAppPrinter(), info, m_pClientStack);
    m_pClientStack->addWidget(m_pPreview);
    m_pClientStack->setCurrentWidget(m_pPreview);
    m_pPreview->setFocus();
    return TRUE;
}

void CMDIFrameWnd::ClosePrintPreview()
{
    if (m_pPreview == nullptr)
        return;
    CPrintPreviewPage* pPage = m_pPreview;
    m_pPreview = nullptr;
    m_pClientStack->setCurrentWidget(m_pMdiArea);
    m_pClientStack->removeWidget(pPage);
    pPage->hide();
    pPage->deleteLater();
    for (CControlBar* pBar : m_previewHiddenBars)
        ShowControlBar(pBar, TRUE, FALSE);
    m_previewHiddenBars.clear();
    if (QMainWindow* pMainWindow = GetMainWindow())
        pMainWindow->menuBar()->setEnabled(true);
    SetMessageText(nullptr);
    if (m_pActiveChild && m_pActiveChild->GetSubWindow())
        m_pActiveChild->GetSubWindow()->setFocus();
    UpdateCmdUI();
}
