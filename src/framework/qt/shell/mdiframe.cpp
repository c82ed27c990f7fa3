#include "frame.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include <algorithm>

#include "frameinternal.h"
#include "msgbox.h"
#include "resources.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

using namespace frame_detail;

namespace {

// The window list of the Window menu stops at this many windows.
constexpr int kMaxWindowList = 9;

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
    ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTile)
    ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pMainWindow == nullptr)
        return FALSE;
    m_pMdiArea = new QMdiArea(pMainWindow);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    pMainWindow->setCentralWidget(m_pMdiArea);
    QObject::connect(m_pMdiArea, &QMdiArea::subWindowActivated, m_pMdiArea, [this](QMdiSubWindow* pSub) {
        // Null means the program lost the focus: the active window stays what it was.
        auto* pChild = dynamic_cast<CMDIChildWnd*>(FromWidget(pSub));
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
    RemoveDynamicItems(pPopup, AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kMaxWindowList - 1);
    if (m_children.empty())
        return;
    QAction* pSeparator = pPopup->addSeparator();
    pSeparator->setProperty(kDynamicProperty, true);
    for (int i = 0; i < static_cast<int>(m_children.size()) && i < kMaxWindowList; i++) {
        CMDIChildWnd* pChild = m_children[static_cast<std::size_t>(i)];
        const UINT nID = AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i);
        CString text;
        text.Format("&%d %s", i + 1, static_cast<LPCTSTR>(EscapeAmpersands(pChild->GetWindowText())));
        QAction* pAction = pPopup->addAction(AfxToQString(text));
        pAction->setData(nID);
        pAction->setProperty(kFlagsProperty, pChild == m_pActiveChild ? MF_CHECKED : 0u);
        pAction->setProperty(kDynamicProperty, true);
        pAction->setStatusTip(AfxToQString(AfxLoadString(AFX_IDS_MDICHILD)));
        QObject::connect(pAction, &QAction::triggered, pPopup, [this, nID] { OnCommand(nID); });
    }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID)
{
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + m_children.size()) {
        CMDIChildWnd* pChild = m_children[nID - AFX_IDM_FIRST_MDICHILD];
        if (QMdiSubWindow* pSub = pChild->GetSubWindow(); pSub && pSub->isMinimized())
            pSub->showNormal();
        MDIActivate(pChild);
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID);
}

BOOL CMDIFrameWnd::HasCmdHandler(UINT nID) const
{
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
        if (x > 0 && x + icon.width() > area.width()) {
            x = 0;
            nRow++;
        }
        pSub->move(x, area.height() - (nRow + 1) * icon.height());
        x += icon.width();
    }
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* pChild) { m_children.push_back(pChild); }

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* pChild)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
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
    if (m_pActiveChild == nullptr && !m_children.empty()) {
        auto* pNext = m_pMdiArea ? dynamic_cast<CMDIChildWnd*>(FromWidget(m_pMdiArea->currentSubWindow())) : nullptr;
        if (pNext == nullptr || std::find(m_children.begin(), m_children.end(), pNext) == m_children.end())
            pNext = m_children.back();
        MDIActivate(pNext);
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
