/*
 * Opens a second kind of window on the active document, showing its profile, and puts a suffix on
 * that window's title. The menu command runs VantrelOpenProfile, which builds the frame through
 * the document's own template.
 */
#include "ProfileFrm.h"

#include "MainFrm.h"
#include "ProfileView.h"

IMPLEMENT_DYNCREATE(CProfileFrame, CChildFrame)

void CProfileFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The base writes the plain title first; the suffix is then added to what it left.
    CChildFrame::OnUpdateFrameTitle(bAddToTitle);
    const CDocument* pDoc = GetActiveDocument();
    // The modified mark stays with the document's name, before the suffix.
    const CString suffix(kTitleSuffix);
    SetWindowText(GetWindowText() + suffix, pDoc && bAddToTitle && pDoc->IsModified(), suffix.GetLength());
}

CFrameWnd* VantrelOpenProfile(CMDIFrameWnd* pMainFrame)
{
    CMDIChildWnd* pActive = pMainFrame ? pMainFrame->MDIGetActive() : nullptr;
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    CWinApp* pApp = AfxGetApp();
    CDocTemplate* pTemplate = pApp && pDoc ? pApp->GetTemplateOf(pDoc) : nullptr;
    // One test covers a missing main frame, active window, document, application or template.
    if (pTemplate == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = pActive;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(CProfileView);
    context.m_pNewDocTemplate = pTemplate;
    // The track window's menus and keys: its track commands go disabled in a profile.
    auto* pFrame = new CProfileFrame;
    if (!pFrame->LoadFrame(pTemplate->GetResourceID(), WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMainFrame, &context)) {
        AfxMessageBox("Failed to create a profile window.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // Comes after LoadFrame, which has made the view that this call initialises.
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
    return pFrame;
}

// CMainFrame's command

void CMainFrame::OnWindowNewProfile() { VantrelOpenProfile(this); }

// Asks only for an active window; VantrelOpenProfile checks the document and template itself.
void CMainFrame::OnUpdateWindowNewProfile(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }
