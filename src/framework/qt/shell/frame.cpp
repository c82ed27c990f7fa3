#include "frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

#include "bars.h"
#include "frameinternal.h"
#include "mdiframe.h"
#include "resources.h"
#include "viewwidget.h"
#include "winapp.h"

// The frame's life cycle: creation from its resource, the view, showing, the title, the
// control bars and the teardown. Menus, keys and command states are in framemenus.cpp.

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

using namespace frame_detail;

namespace {

class CQtFrameWindow : public QMainWindow, public CNativeWindow, public CFrameWidget {
public:
    explicit CQtFrameWindow(CFrameWnd* pFrame) { m_pFrame = pFrame; }

    void Invalidate(bool) override { update(); }
    CRect GetClientRect() const override { return CRect(0, 0, width(), height()); }

protected:
    // The frame decides; it closes from the event loop, outside this handler.
    void closeEvent(QCloseEvent* pEvent) override
    {
        pEvent->ignore();
        if (m_pFrame)
            m_pFrame->PostClose();
    }

    // The frame owns the title and its mark: Qt rewrites the title while a document window
    // is maximized, from a copy it took earlier and that may be stale by then, and clears
    // the mark as the document windows hide (print preview).
    void changeEvent(QEvent* pEvent) override
    {
        QMainWindow::changeEvent(pEvent);
        if (pEvent->type() == QEvent::WindowTitleChange && m_pFrame) {
            const QString& wanted = m_pFrame->GetNativeTitle();
            if (windowTitle() != wanted)
                setWindowTitle(wanted);
        }
        if (pEvent->type() == QEvent::ModifiedChange && m_pFrame && isWindowModified() != m_pFrame->IsNativeModified())
            setWindowModified(m_pFrame->IsNativeModified());
    }

    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::StatusTip && m_pFrame) {
            m_pFrame->OnStatusTip(static_cast<QStatusTipEvent*>(pEvent)->tip());
            return true;
        }
        return QMainWindow::event(pEvent);
    }
};

// A document owned by a template goes once its last view is gone.
void ReleaseDocument(CDocument* pDoc)
{
    CWinApp* pApp = AfxGetApp();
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
    DestroyNativeWindow();
    for (CControlBar* pBar : m_controlBars)
        pBar->OnFrameDestroyed();
}

CFrameWnd* CFrameWnd::FromWidget(QWidget* pWidget)
{
    auto* pFrameWidget = dynamic_cast<CFrameWidget*>(pWidget);
    return pFrameWidget ? pFrameWidget->m_pFrame : nullptr;
}

QMainWindow* CFrameWnd::GetMainWindow() const { return qobject_cast<QMainWindow*>(m_pWidget.data()); }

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
    m_dwStyle = cs.style;
    QWidget* pWidget = CreateNativeWindow(pParentWnd);
    if (pWidget == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    m_pWidget = pWidget;
    SetNativeWindow(dynamic_cast<CNativeWindow*>(pWidget));

    const QIcon icon = AfxLoadIcon(nIDResource);
    if (!icon.isNull()) {
        pWidget->setWindowIcon(icon);
        // The main window's icon is the program's, for its dialogs too.
        if (GetMainWindow())
            QApplication::setWindowIcon(icon);
    }
    if (GetMainWindow()) {
        if (AfxFindMenu(nIDResource))
            SetMenuBar(nIDResource);
        InstallAccelerators(nIDResource);
        InstallMenuBarKeys();
    }

    m_pCreateContext = pContext;
    const int nResult = OnCreate(&cs);
    m_pCreateContext = nullptr;
    if (nResult == -1) {
        DestroyWindow();
        return FALSE;
    }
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
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr || !m_pWidget)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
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
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(pView);
    auto* pCustom = dynamic_cast<CCustomViewWindow*>(pView);
    QWidget* pViewWidget = pCustom ? pCustom->CreateViewWindow(m_pWidget) : new CViewWidget(pView, m_pWidget);
    if (QMainWindow* pMainWindow = GetMainWindow())
        pMainWindow->setCentralWidget(pViewWidget);
    else if (auto* pSub = qobject_cast<QMdiSubWindow*>(m_pWidget.data()))
        pSub->setWidget(pViewWidget);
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
        pWindow->resize(available.width() * 3 / 4, available.height() * 3 / 4);
    }
    return pWindow;
}

void CFrameWnd::DestroyNativeWindow()
{
    QWidget* pWidget = m_pWidget;
    m_pWidget = nullptr;
    SetNativeWindow(nullptr);
    m_menus.clear();
    m_nIDMenuShown = 0;
    if (pWidget == nullptr)
        return;
    if (auto* pFrameWidget = dynamic_cast<CFrameWidget*>(pWidget))
        pFrameWidget->m_pFrame = nullptr;
    delete pWidget;
}

void CFrameWnd::PostNcDestroy() { delete this; }

CDocument* CFrameWnd::DestroyWindowAndView()
{
    CView* pView = m_pViewActive;
    m_pViewActive = nullptr;
    CDocument* pDoc = pView ? pView->GetDocument() : nullptr;
    // A drag whose button-up never came must not leave with its view: the document keeps
    // the edit and knows it is modified.
    if (pView)
        pView->CommitPendingEdit();
    // The view's widget goes with the window while the view is still there to let go of.
    DestroyNativeWindow();
    delete pView;
    if (pDoc == nullptr || !pDoc->GetViews().empty())
        return pDoc;
    ReleaseDocument(pDoc);
    return nullptr;
}

void CFrameWnd::DestroyWindow()
{
    DestroyWindowAndView();
    PostNcDestroy();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::PostClose()
{
    QWidget* pWidget = m_pWidget;
    if (pWidget == nullptr)
        return;
    if (IsPrintPreview()) {
        ClosePrintPreview();
        return;
    }
    // Dropped if the window is gone by then.
    QTimer::singleShot(0, pWidget, [pWidget] {
        if (CFrameWnd* pFrame = FromWidget(pWidget))
            pFrame->OnClose();
    });
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    if (bMakeVisible)
        ActivateFrame();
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
    default:
        m_pWidget->show();
        break;
    }
}

void CFrameWnd::UpdateWindow()
{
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
    const BOOL bAdd = bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && pDoc;
    if (bAdd)
        title = title.IsEmpty() ? pDoc->GetTitle() : title + " - " + pDoc->GetTitle();
    SetWindowText(title, bAdd && pDoc->IsModified());
}

CString CFrameWnd::GetWindowText() const { return m_strWindowText; }

void CFrameWnd::SetWindowText(LPCTSTR lpszString) { SetWindowText(lpszString, FALSE); }

void CFrameWnd::SetWindowText(LPCTSTR lpszString, BOOL bModified, int nAfterMark)
{
    m_strWindowText = lpszString;
    QString text = AfxToQString(m_strWindowText);
    const QString after = text.right(std::clamp(nAfterMark, 0, static_cast<int>(text.size())));
    text.chop(after.size());
    // A "[*]" of the text itself must show as it is: Qt shows "[*][*]" as "[*]".
    auto escaped = [](QString s) { return s.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); };
    const QString title = escaped(text) + QStringLiteral("[*]") + escaped(after);
    m_nativeTitle = title;
    m_bNativeModified = bModified != FALSE;
    if (m_pWidget) {
        // The title first: Qt takes the mark only from a title with its placeholder.
        m_pWidget->setWindowTitle(m_nativeTitle);
        m_pWidget->setWindowModified(bModified != FALSE);
    }
}

// Control bars

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    for (CControlBar* pBar : m_controlBars)
        pBar->UpdateDocking();
}

void CFrameWnd::DockControlBar(CControlBar* pBar)
{
    QMainWindow* pMainWindow = GetMainWindow();
    auto* pToolBar = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
    if (pMainWindow == nullptr || pToolBar == nullptr)
        return;
    // The bar's own alignment names the edge, the top one when it names none that it may use.
    const DWORD dwAlign = pBar->GetBarStyle() & pBar->GetDockingStyle() & m_dwDockStyle;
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
    const CString text = lpszText ? CString(lpszText) : AfxLoadString(AFX_IDS_IDLEMESSAGE);
    for (int i = 0; i < pStatusBar->GetCount(); i++) {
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
