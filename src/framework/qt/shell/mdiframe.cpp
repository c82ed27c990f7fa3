#include "mdiframe.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>

#include <algorithm>

#include "mdichild.h"
#include "msgbox.h"
#include "preview.h"
#include "resources.h"
#include "translate.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

// CMDIFrameWnd: the client area, the active document and the titles. The window list, the
// arrangement, the activation order and the print preview have files of their own
// (mdiwindowlist.cpp, mdiarrange.cpp, mdiactivation.cpp, mdipreview.cpp).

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
        // Null means the program lost the focus: the active window stays what it was. While a
        // window goes, Qt activates one of its own choice: OnChildDestroyed chooses instead.
        if (m_bChildGoing)
            return;
        auto* pChild = dynamic_cast<CMDIChildWnd*>(FromWidget(pSub));
        if (pChild == nullptr || pChild == m_pActiveChild ||
            std::find(m_children.begin(), m_children.end(), pChild) == m_children.end())
            return;
        m_pActiveChild = pChild;
        NoteActivation(pChild);
        OnActiveChildChanged();
    });
    InstallWindowKeys();
    InstallFileDrop();
    return TRUE;
}

void CMDIFrameWnd::DestroyWindow()
{
    // Remembered while the document windows are still there.
    SaveWindowState();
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
        SaveWindowState();
        pApp->CloseAllDocuments();
    }
    DestroyWindow();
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
        AfxMessageBox(AfxTranslate("CMDIFrameWnd", "Failed to create a new window."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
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
