/*
 * Opens a further MDI window with a CPreviewView on the active window's document.
 * VantrelOpenPreview takes that document's own template but names another view class in the create
 * context, so both windows show one document. CPreviewFrame then adds a suffix to the title its
 * base class sets.
 */
#include "PreviewFrm.h"

#include "MainFrm.h"
#include "previewview.h"

IMPLEMENT_DYNCREATE(CPreviewFrame, CChildFrame)

void CPreviewFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CChildFrame::OnUpdateFrameTitle(bAddToTitle);
    const CDocument* pDoc = GetActiveDocument();
    // The modified mark stays with the document's name, before the suffix.
    const CString suffix(kTitleSuffix);
    // The base class must have set the title first, since the suffix is added to what
    // GetWindowText returns.
    SetWindowText(GetWindowText() + suffix, pDoc && bAddToTitle && pDoc->IsModified(), suffix.GetLength());
}

CFrameWnd* VantrelOpenPreview(CMDIFrameWnd* pMainFrame)
{
    CMDIChildWnd* pActive = pMainFrame ? pMainFrame->MDIGetActive() : nullptr;
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    CWinApp* pApp = AfxGetApp();
    CDocTemplate* pTemplate = pApp && pDoc ? pApp->GetTemplateOf(pDoc) : nullptr;
    // Also reached without a main frame, an active window or a document; it ends quietly, unlike a
    // failed LoadFrame.
    if (pTemplate == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = pActive;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(CPreviewView);
    context.m_pNewDocTemplate = pTemplate;
    // The track window's menus and keys: its track commands go disabled in a preview.
    auto* pFrame = new CPreviewFrame;
    if (!pFrame->LoadFrame(pTemplate->GetResourceID(), WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMainFrame, &context)) {
        AfxMessageBox("Failed to create a 3D preview window.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // Must follow LoadFrame, which creates the view that gets its first update here.
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
    return pFrame;
}

// CMainFrame's command

void CMainFrame::OnWindowNewPreview() { VantrelOpenPreview(this); }

void CMainFrame::OnUpdateWindowNewPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }
