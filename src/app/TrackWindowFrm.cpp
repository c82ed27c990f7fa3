/*
 * Opens preview and profile windows on the document of the active child window and adds the view's
 * own suffix to their titles. The menu commands differ in the view class they hand to
 * VantrelOpenTrackWindow, which builds the frame from the document's own template.
 */
#include "TrackWindowFrm.h"

#include "MainFrm.h"
#include "previewview.h"
#include "profileview.h"
#include "translate.h"

IMPLEMENT_DYNCREATE(CTrackWindowFrame, CChildFrame)

void CTrackWindowFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CChildFrame::OnUpdateFrameTitle(bAddToTitle);
    const auto* pView = dynamic_cast<const CTrackWindowView*>(GetActiveView());
    // Without such a view the title stays as the base class made it.
    if (pView == nullptr)
        return;
    const CDocument* pDoc = GetActiveDocument();
    // The modified mark stays with the document's name, before the suffix.
    const CString suffix(pView->GetTitleSuffix());
    SetWindowText(GetWindowText() + suffix, pDoc && bAddToTitle && pDoc->IsModified(), suffix.GetLength());
}

CFrameWnd* VantrelOpenTrackWindow(CMDIFrameWnd* pMainFrame, const CRuntimeClass* pViewClass, const char* strName)
{
    CMDIChildWnd* pActive = pMainFrame ? pMainFrame->MDIGetActive() : nullptr;
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    CWinApp* pApp = AfxGetApp();
    CDocTemplate* pTemplate = pApp && pDoc ? pApp->GetTemplateOf(pDoc) : nullptr;
    // One test for all that can be missing: a null frame, child, document or application leaves
    // the template null.
    if (pTemplate == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = pActive;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = pViewClass;
    context.m_pNewDocTemplate = pTemplate;
    // The track window's menus and keys: its track commands go disabled here.
    auto* pFrame = new CTrackWindowFrame;
    if (!pFrame->LoadFrame(pTemplate->GetResourceID(), WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMainFrame, &context)) {
        CString text;
        text.Format(AfxTranslate("CTrackWindowFrame", "Failed to create a %s window."), strName);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // Comes after LoadFrame has made the view, which gets its first update here.
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
    return pFrame;
}

CFrameWnd* VantrelOpenPreview(CMDIFrameWnd* pMainFrame)
{
    return VantrelOpenTrackWindow(pMainFrame, RUNTIME_CLASS(CPreviewView), AfxTranslate("CTrackWindowFrame", "3D preview"));
}

CFrameWnd* VantrelOpenProfile(CMDIFrameWnd* pMainFrame)
{
    return VantrelOpenTrackWindow(pMainFrame, RUNTIME_CLASS(CProfileView), AfxTranslate("CTrackWindowFrame", "profile"));
}

// CMainFrame's commands

void CMainFrame::OnWindowNewPreview() { VantrelOpenPreview(this); }

// Asks just for an active child window. If that has no document or template, the command opens
// nothing and shows no message.
void CMainFrame::OnUpdateWindowNewPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMainFrame::OnWindowNewProfile() { VantrelOpenProfile(this); }

void CMainFrame::OnUpdateWindowNewProfile(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }
