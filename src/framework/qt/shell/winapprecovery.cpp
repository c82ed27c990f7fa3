#include "winapp.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "doctempl.h"
#include "mdiframe.h"
#include "msgbox.h"
#include "recovery.h"
#include "resources.h"
#include "translate.h"
#include "winappinternal.h"

// The offer at start of what editors that did not end normally left unsaved, and the care a
// recovered document needs until it is saved.

using namespace winapp_detail;

namespace {

// "c3.trk (recovered)", or "c3.trk (recovered 2)" when a window has that title already: two
// windows never share a title, and none takes the name a new track gets.
CString RecoveredTitle(const std::vector<CDocTemplate*>& templates, const QString& name)
{
    for (int n = 1;; n++) {
        const QString title = n == 1 ? QCoreApplication::translate("CWinApp", "%1 (recovered)").arg(name)
                                     : QCoreApplication::translate("CWinApp", "%1 (recovered %2)").arg(name).arg(n);
        bool bTaken = false;
        for (CDocTemplate* pTemplate : templates)
            for (CDocument* pDoc : pTemplate->GetDocuments())
                bTaken = bTaken || AfxToQString(pDoc->GetTitle()) == title;
        if (!bTaken)
            return AfxFromQString(title);
    }
}

} // namespace

CString CWinApp::GetRecoveryPrompt(int nCount) const
{
    CString prompt;
    prompt.Format(nCount == 1 ? AfxTranslate("CWinApp", "%s did not close properly. Recover %d unsaved document?")
                              : AfxTranslate("CWinApp", "%s did not close properly. Recover %d unsaved documents?"),
                  static_cast<LPCTSTR>(m_strAppName), nCount);
    return prompt;
}

int CWinApp::OfferRecovery()
{
    if (m_pRecovery == nullptr || m_templateList.empty())
        return 0;
    CRecoveryManager::COrphans orphans = m_pRecovery->TakeOrphans();
    if (orphans.m_files.empty()) {
        // Folders of editors that ended with nothing unsaved.
        m_pRecovery->Settle(orphans);
        return 0;
    }
    const int nCount = static_cast<int>(orphans.m_files.size());
    CString where;
    where.Format(nCount == 1 ? AfxTranslate("CWinApp", "\n\nIf not, it is kept for %d days in %s.")
                         : AfxTranslate("CWinApp", "\n\nIf not, they are kept for %d days in %s."),
                 CRecoveryManager::kKeepDays, static_cast<LPCTSTR>(AfxFromQString(m_pRecovery->GetKeptFolder())));
    if (AfxMessageBox(GetRecoveryPrompt(nCount) + where, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_pRecovery->Settle(orphans);
        return 0;
    }
    int nOpened = 0;
    for (std::size_t i = 0; i < orphans.m_files.size(); i++) {
        const CRecoveryManager::COrphans::CFile& file = orphans.m_files[i];
        // A copy that does not open has said why; it is kept aside, not deleted.
        CDocument* pDoc = m_templateList.front()->OpenDocumentFile(AfxFromQString(file.path), TRUE, FALSE);
        if (pDoc == nullptr)
            continue;
        pDoc->ReadRecoveryFile(AfxFromQString(file.path));
        // Back to its own file, if it had one (Save writes there), but titled as the
        // recovered copy it is until then.
        pDoc->SetPathName(AfxFromQString(file.original));
        const QString name = file.original.isEmpty() ? file.title : QFileInfo(file.original).fileName();
        pDoc->SetTitle(RecoveredTitle(m_templateList, name));
        pDoc->SetModifiedFlag(TRUE);
        m_pRecovery->Adopt(pDoc, orphans, i);
        if (CMDIFrameWnd* pMain = MainFrame())
            pMain->UpdateFrameTitlesOf(pDoc);
        nOpened++;
    }
    // Each old copy goes once the document's own is written here.
    m_pRecovery->Settle(orphans);
    m_pRecovery->WritePending();
    return nOpened;
}

CString CWinApp::GetSaveAsName(const CDocument* pDoc) const
{
    // A recovered untitled track starts from the name it had, not from its recovered title.
    const QString title = m_pRecovery ? m_pRecovery->GetRecoveredTitle(pDoc) : QString();
    return title.isEmpty() ? pDoc->GetTitle() : AfxFromQString(title);
}

bool CWinApp::IsRecovered(const CDocument* pDoc) const { return m_pRecovery && m_pRecovery->IsRecovered(pDoc); }

BOOL CWinApp::ConfirmRecoveredSave(CDocument* pDoc, CString& newName)
{
    if (m_pRecovery == nullptr || !m_pRecovery->IsRecovered(pDoc) || !(newName == pDoc->GetPathName()) ||
        !m_pRecovery->HasChangedOnDisk(pDoc))
        return TRUE;
    CString question;
    question.Format(AfxTranslate("CWinApp", "%s has changed on disk since it was opened.\n\nReplace it with the recovered track?\n"
                                             "No saves the recovered track under another name."),
                    static_cast<LPCTSTR>(newName));
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return TRUE;
    case IDNO:
        return DoPromptFileName(newName, FALSE, GetTemplateOf(pDoc));
    default:
        return FALSE;
    }
}
