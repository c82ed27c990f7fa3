#include "winapp.h"

#include "doctempl.h"
#include "mdiframe.h"
#include "msgbox.h"
#include "recovery.h"
#include "resources.h"
#include "winappinternal.h"

// The offer at start of what editors that did not end normally left unsaved.

using namespace winapp_detail;

CString CWinApp::GetRecoveryPrompt(int nCount) const
{
    CString prompt;
    prompt.Format("%s did not close properly. Recover %d unsaved document%s?", static_cast<LPCTSTR>(m_strAppName),
                  nCount, nCount == 1 ? "" : "s");
    return prompt;
}

int CWinApp::OfferRecovery()
{
    if (m_pRecovery == nullptr || m_templateList.empty())
        return 0;
    CRecoveryManager::COrphans orphans = m_pRecovery->TakeOrphans();
    if (orphans.m_files.empty()) {
        // Folders of editors that ended with nothing unsaved.
        orphans.Discard();
        return 0;
    }
    const int nCount = static_cast<int>(orphans.m_files.size());
    if (AfxMessageBox(GetRecoveryPrompt(nCount), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        orphans.Discard();
        return 0;
    }
    int nOpened = 0;
    for (const CRecoveryManager::COrphans::CFile& file : orphans.m_files) {
        CDocument* pDoc = m_templateList.front()->OpenDocumentFile(AfxFromQString(file.path), TRUE, FALSE);
        if (pDoc == nullptr)
            continue;
        // Untitled, so that Save asks where the track goes, but named as it was.
        pDoc->SetPathName("");
        pDoc->SetTitle(AfxFromQString(file.title));
        pDoc->SetModifiedFlag(TRUE);
        if (CMDIFrameWnd* pMain = MainFrame())
            pMain->UpdateFrameTitlesOf(pDoc);
        nOpened++;
    }
    // The copies live on in this editor's own folder before the old ones go.
    m_pRecovery->WritePending();
    orphans.Discard();
    return nOpened;
}
