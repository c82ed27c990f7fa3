#include "document.h"

#include <algorithm>
#include <string>

#include "msgbox.h"
#include "savefile.h"
#include "view.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views normally go first; any left over must not point at a dead document.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetPathName(LPCTSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    std::string s = m_strPathName.str();
    size_t slash = s.find_last_of('/');
    SetTitle(slash == std::string::npos ? s.c_str() : s.c_str() + slash + 1);
}

void CDocument::AddView(CView* pView)
{
    ASSERT(pView != nullptr && pView->m_pDocument == nullptr);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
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
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CException& e, BOOL bSaving)
{
    const auto* pArchive = dynamic_cast<const CArchiveException*>(&e);
    m_strLastReason = e.GetErrorMessage();
    if (pArchive && pArchive->m_cause == CArchiveException::endOfFile) {
        m_strLastError = e.GetErrorMessage();
    } else {
        m_strLastError.Format("Cannot %s \"%s\": %s", bSaving ? "save" : "open", lpszPathName,
                              static_cast<LPCTSTR>(e.GetErrorMessage()));
    }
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
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    m_strLastError.Empty();
    m_strLastReason.Empty();
    CSaveFile out;
    CFileException fe;
    if (!out.Open(lpszPathName, &fe)) {
        ReportSaveLoadException(lpszPathName, fe, TRUE);
        return FALSE;
    }
    try {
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
    SetModifiedFlag(FALSE);
    return TRUE;
}
