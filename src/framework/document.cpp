/*
 * Ties a document's modified mark to its undo history and carries both through opening, saving,
 * undo and redo. A recorded edit goes into the history, then the mark is recomputed, and last the
 * observers hear of it; undo and redo also refresh the views in between. Edits that a view still
 * holds are committed first wherever saving, closing, undo or redo depends on them. The observer
 * list and the save handler are shared by all documents, while history, mark and views belong to
 * each one.
 */
#include "document.h"

#include <algorithm>
#include <string>

#include "cmdui.h"
#include "msgbox.h"
#include "savefile.h"
#include "translate.h"
#include "view.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

DocumentSaveHandler g_pfnSave = nullptr;

std::vector<CDocumentObserver*>& Observers()
{
    // Built on first use, so an observer registered during another source file's static
    // initialisation finds a constructed list.
    static std::vector<CDocumentObserver*> s_observers;
    return s_observers;
}

template <typename Fn>
void Notify(Fn fn)
{
    // A copy: an observer may take itself out while it hears.
    const std::vector<CDocumentObserver*> observers = Observers();
    for (CDocumentObserver* pObserver : observers)
        fn(pObserver);
}

} // namespace

DocumentSaveHandler AfxSetDocumentSaveHandler(DocumentSaveHandler pfn)
{
    // Handing back the previous handler lets a caller install its own for a while and then restore
    // the old one.
    DocumentSaveHandler prev = g_pfnSave;
    g_pfnSave = pfn;
    return prev;
}

void AfxAddDocumentObserver(CDocumentObserver* pObserver)
{
    // Null and repeated registrations are ignored, so each observer hears an event once and one
    // removal takes it out.
    if (pObserver && std::find(Observers().begin(), Observers().end(), pObserver) == Observers().end())
        Observers().push_back(pObserver);
}

void AfxRemoveDocumentObserver(CDocumentObserver* pObserver)
{
    Observers().erase(std::remove(Observers().begin(), Observers().end(), pObserver), Observers().end());
}

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // The derived class's part is already destroyed here: observers can still identify the
    // document and read CDocument's own members, but virtual calls reach only CDocument's
    // versions.
    Notify([this](CDocumentObserver* p) { p->OnDocumentDestroyed(this); });
    // Views normally go first; any left over must not point at a dead document.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetModifiedFlag(BOOL bModified)
{
    // Any nonzero value becomes TRUE, because the comparison with m_bModified below would take 2
    // and 1 for different states.
    const BOOL bNew = bModified ? TRUE : FALSE;
    // Comes before the early return: a document whose mark is already clear must still have its
    // saved position moved to where the history stands now.
    if (!bNew)
        m_history.SetClean();
    if (bNew == m_bModified)
        return;
    m_bModified = bNew;
    Notify([this](CDocumentObserver* p) { p->OnModifiedChanged(this); });
}

void CDocument::SetModifiedFromHistory()
{
    // Reads the saved position without moving it, unlike SetModifiedFlag. Saved after three steps,
    // one undo gives TRUE and the redo gives FALSE again.
    const BOOL bNew = m_history.IsClean() ? FALSE : TRUE;
    if (bNew == m_bModified)
        return;
    m_bModified = bNew;
    Notify([this](CDocumentObserver* p) { p->OnModifiedChanged(this); });
}

void CDocument::AddUndoStep(std::unique_ptr<CUndoStep> pStep)
{
    if (!pStep)
        return;
    // The edit itself has already been made, so it is only recorded and no view is updated. The
    // mark is set before OnContentChanged, so observers find it current.
    m_history.Push(std::move(pStep));
    SetModifiedFromHistory();
    Notify([this](CDocumentObserver* p) { p->OnContentChanged(this); });
}

void CDocument::ReplaceLastUndoStep(std::unique_ptr<CUndoStep> pStep)
{
    if (!pStep)
        return;
    // AddUndoStep sets the mark and tells the observers itself, hence the return straight after
    // it.
    if (!m_history.CanReplaceLast()) {
        AddUndoStep(std::move(pStep));
        return;
    }
    m_history.ReplaceLast(std::move(pStep));
    SetModifiedFromHistory();
    Notify([this](CDocumentObserver* p) { p->OnContentChanged(this); });
}

BOOL CDocument::HasPendingEdits() const
{
    for (const CView* pView : m_viewList)
        if (pView->HasPendingEdit())
            return TRUE;
    return FALSE;
}

void CDocument::CommitPendingEdits()
{
    const std::vector<CView*> views = m_viewList;
    for (CView* pView : views)
        pView->CommitPendingEdit();
}

BOOL CDocument::SaveModified()
{
    // A drag whose button-up never came is an edit too.
    CommitPendingEdits();
    if (!IsModified())
        return TRUE;
    CString prompt;
    prompt.Format(AfxTranslate("CDocument", "Save changes to %s?"), static_cast<LPCTSTR>(m_strTitle));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    // The mark stays set; TRUE only lets the caller go on closing.
    case IDNO:
        return TRUE;
    // Cancel and any unexpected answer keep the document open, so edits are given up only on an
    // explicit No.
    default:
        return FALSE;
    }
}

BOOL CDocument::DoFileSave()
{
    if (g_pfnSave)
        return g_pfnSave(this);
    return m_strPathName.IsEmpty() ? FALSE : OnSaveDocument(m_strPathName);
}

void CDocument::OnHistoryMoved()
{
    SetModifiedFromHistory();
    UpdateAllViews(nullptr, 0, nullptr);
    Notify([this](CDocumentObserver* p) { p->OnContentChanged(this); });
}

void CDocument::OnEditUndo()
{
    // An edit still in progress is the last one: it is what Undo takes back.
    CommitPendingEdits();
    // Tested after the commit, which may have just supplied the step: with an empty history and a
    // drag in progress, Undo is offered and takes back that drag.
    if (!m_history.CanUndo())
        return;
    m_history.Undo();
    OnHistoryMoved();
}

void CDocument::OnEditRedo()
{
    // Recording an edit in progress drops what could be redone.
    CommitPendingEdits();
    if (!m_history.CanRedo())
        return;
    m_history.Redo();
    OnHistoryMoved();
}

void CDocument::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_history.CanUndo() || HasPendingEdits()); }

// A pending edit disables Redo because OnEditRedo would commit it first and so lose the steps to
// be redone.
void CDocument::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_history.CanRedo() && !HasPendingEdits()); }

void CDocument::SetPathName(LPCTSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    std::string s = m_strPathName.str();
    size_t slash = s.find_last_of('/');
    // "/tmp/plan.txt" gives the title "plan.txt"; a name without a slash is used whole.
    SetTitle(slash == std::string::npos ? s.c_str() : s.c_str() + slash + 1);
}

void CDocument::AddView(CView* pView)
{
    // A view belongs to one document at a time. The document only refers to it and does not delete
    // it.
    ASSERT(pView != nullptr && pView->m_pDocument == nullptr);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    // A view not in the list is left alone, so its link to another document survives.
    if (it != m_viewList.end()) {
        m_viewList.erase(it);
        pView->m_pDocument = nullptr;
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy: an update must not be confused by a view list that changes under it.
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views)
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    // Cleared before the mark, so that the position recorded as saved is that of the empty
    // history.
    m_history.Clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CException& e, BOOL bSaving)
{
    m_strLastReason = e.GetErrorMessage();
    m_strLastError.Format(bSaving ? AfxTranslate("CDocument", "Cannot save \"%s\": %s") : AfxTranslate("CDocument", "Cannot open \"%s\": %s"), lpszPathName,
                          static_cast<LPCTSTR>(e.GetErrorMessage()));
    AfxMessageBox(m_strLastError, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    m_strLastError.Empty();
    m_strLastReason.Empty();
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead, &fe)) {
        ReportSaveLoadException(lpszPathName, fe, FALSE);
        return FALSE;
    }
    // The old content goes only once the file is open; a path that cannot be opened leaves the
    // document as it was.
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        // Serialize may have stopped halfway, so whatever it had loaded is dropped.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE);
        return FALSE;
    }
    m_history.Clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // A drag still in progress goes into the file, so it must be in the history too.
    CommitPendingEdits();
    m_strLastError.Empty();
    m_strLastReason.Empty();
    CSaveFile out;
    CFileException fe;
    BOOL bOpen = out.Open(lpszPathName, &fe, !m_bSaveIntoDevices, m_bReplaceReadOnly);
    if (!bOpen && fe.m_cause == CFileException::readOnly) {
        // Only root gets here: the file's mode says that nobody is to change it.
        CString question;
        question.Format(AfxTranslate("CDocument", "\"%s\" is read-only.\n\nReplace it all the same?"), lpszPathName);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            // A refusal shows no second message; the caller learns of it from FALSE and the two
            // error texts.
            m_strLastReason = fe.GetErrorMessage();
            m_strLastError.Format(AfxTranslate("CDocument", "Cannot save \"%s\": %s"), lpszPathName, static_cast<LPCTSTR>(m_strLastReason));
            return FALSE;
        }
        // The consent holds for this save only: m_bReplaceReadOnly is unchanged, so the next one
        // asks again.
        bOpen = out.Open(lpszPathName, &fe, !m_bSaveIntoDevices, TRUE);
    }
    if (!bOpen) {
        ReportSaveLoadException(lpszPathName, fe, TRUE);
        return FALSE;
    }
    try {
        // The archive's scope ends with the try block, so it is gone before Cancel or Commit deals
        // with the file.
        CArchive ar(&out.GetFile(), CArchive::store);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        out.Cancel();
        ReportSaveLoadException(lpszPathName, e, TRUE);
        return FALSE;
    }
    if (!out.Commit(&fe)) {
        ReportSaveLoadException(lpszPathName, fe, TRUE);
        return FALSE;
    }
    // Reached only after a successful commit; every earlier exit keeps the mark and the saved
    // position.
    SetModifiedFlag(FALSE);
    return TRUE;
}
