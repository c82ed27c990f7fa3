#include "mdichild.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "frameinternal.h"
#include "mdiframe.h"
#include "resources.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

using namespace frame_detail;

namespace {

class CQtChildWindow : public QMdiSubWindow, public CNativeWindow, public CFrameWidget {
public:
    explicit CQtChildWindow(CFrameWnd* pFrame) { m_pFrame = pFrame; }

    void Invalidate(bool) override { update(); }
    CRect GetClientRect() const override
    {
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

// The system menu of a document window: Restore, Move, Size, Minimize, Maximize, Close
// (Ctrl+F4) and Next (Ctrl+F6), each with its prompt. Qt's own items do the window's part;
// its "Stay on Top" has no place here, and its Close would take Ctrl+W, a key of its own
// choosing, from the program.
void SetUpSystemMenu(QMdiSubWindow* pSub, CMDIFrameWnd* pMain)
{
    QMenu* pSystemMenu = pSub->systemMenu();
    if (pSystemMenu == nullptr)
        return;
    // Qt's items, known by their texts in the language Qt speaks.
    auto qtText = [](const char* text) { return QCoreApplication::translate("QMdiSubWindow", text); };
    const std::pair<const char*, UINT> prompts[] = {
        {"&Restore", AFX_IDS_SCRESTORE},  {"&Move", AFX_IDS_SCMOVE},           {"&Size", AFX_IDS_SCSIZE},
        {"Mi&nimize", AFX_IDS_SCMINIMIZE}, {"Ma&ximize", AFX_IDS_SCMAXIMIZE}, {"&Close", AFX_IDS_SCCLOSE},
    };
    QList<QAction*> hidden;
    for (QAction* pAction : pSystemMenu->actions()) {
        const QString text = pAction->text();
        for (const auto& [name, nID] : prompts)
            if (text == qtText(name))
                pAction->setStatusTip(AfxToQString(AfxLoadString(nID)));
        if (text == qtText("&Close")) {
            pAction->setShortcuts({});
            pAction->setText(QCoreApplication::translate("CMDIChildWnd", "&Close\tCtrl+F4"));
        } else if (text == qtText("Stay on &Top")) {
            hidden.append(pAction);
        }
    }
    pSystemMenu->addSeparator();
    QAction* pNext = pSystemMenu->addAction(QCoreApplication::translate("CMDIChildWnd", "Nex&t\tCtrl+F6"));
    pNext->setObjectName(QStringLiteral("nextWindowAction"));
    pNext->setStatusTip(AfxToQString(AfxLoadString(AFX_IDS_SCNEXTWINDOW)));
    // From the event loop: the window may be the one the menu was opened from.
    QObject::connect(pNext, &QAction::triggered, pSub, [pMain, pSub] {
        QTimer::singleShot(0, pSub, [pMain] { pMain->MDINext(); });
    });
    // Qt shows its item again whenever the window's state changes.
    QObject::connect(pSystemMenu, &QMenu::aboutToShow, pSystemMenu, [hidden] {
        for (QAction* pAction : hidden)
            pAction->setVisible(false);
    });
    for (QAction* pAction : hidden)
        pAction->setVisible(false);
    InstallMenuPrompts(pSystemMenu, pMain);
}

} // namespace

// CMDIChildWnd

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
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
    SetUpSystemMenu(pSub, m_pMDIFrame);
    CMDIFrameWnd* pMain = m_pMDIFrame;
    QObject::connect(pSub, &QMdiSubWindow::windowStateChanged, pSub, [pMain] { pMain->OnUpdateFrameTitle(TRUE); });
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
    else if (pSub->isMinimized() || nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL)
        pSub->showNormal(); // a window brought forward is one the user can see
    else
        pSub->show();
    MDIActivate();
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::DestroyWindow()
{
    CMDIFrameWnd* pMain = m_pMDIFrame;
    m_pMDIFrame = nullptr;
    if (pMain)
        pMain->RemoveChild(this);
    // A document that keeps other windows numbers their titles anew.
    CDocument* pDoc = DestroyWindowAndView();
    if (pDoc && pMain)
        pMain->UpdateFrameTitlesOf(pDoc);
    if (pMain)
        pMain->OnChildDestroyed();
    PostNcDestroy();
}

void CMDIChildWnd::OnClose()
{
    // The document goes with its last window: a modified one asks first, and Cancel or a
    // failed save keeps the window. Any other window of it simply goes.
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && m_pMDIFrame && m_pMDIFrame->GetChildFramesOf(pDoc).size() <= 1 && !pDoc->SaveModified())
        return;
    DestroyWindow();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    if (!bAddToTitle || !(m_dwStyle & FWS_ADDTOTITLE) || pDoc == nullptr) {
        SetWindowText(m_strTitle);
        return;
    }
    CString title = pDoc->GetTitle();
    // Several windows on one document are told apart by number.
    if (m_pMDIFrame) {
        const std::vector<CMDIChildWnd*> frames = m_pMDIFrame->GetChildFramesOf(pDoc);
        auto it = std::find(frames.begin(), frames.end(), this);
        if (frames.size() > 1 && it != frames.end()) {
            CString number;
            number.Format(":%d", static_cast<int>(it - frames.begin()) + 1);
            title += number;
        }
    }
    SetWindowText(title, pDoc->IsModified());
}

void CMDIChildWnd::OnFileClose()
{
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && pDoc->SaveModified())
        AfxGetApp()->CloseDocument(pDoc);
}

void CMDIChildWnd::OnFileSave()
{
    CDocument* pDoc = GetActiveDocument();
    if (pDoc == nullptr)
        return;
    // An untitled document asks for its name first.
    const CString path = pDoc->GetPathName();
    AfxGetApp()->DoSave(pDoc, path.IsEmpty() ? nullptr : static_cast<LPCTSTR>(path));
}

void CMDIChildWnd::OnFileSaveAs()
{
    if (CDocument* pDoc = GetActiveDocument())
        AfxGetApp()->DoSave(pDoc, nullptr);
}
