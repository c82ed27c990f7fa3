/*
 * Creates documents with their frames and views from run-time classes and owns the documents
 * through a list. Opening runs in a fixed order: document, frame, content, then the frame's
 * initial update. Until the frame exists a failure is undone by deleting the document by hand;
 * after that, destroying the frame takes the document with it.
 */
#include "doctempl.h"

#include <algorithm>

#include "frame.h"
#include "msgbox.h"
#include "resources.h"
#include "translate.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass),
      m_strDocStrings(AfxLoadString(nIDResource))
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents still open (their windows already gone) die with their template.
    std::vector<CDocument*> docs;
    // The member list is emptied first, so a RemoveDocument call made while a document is being
    // deleted cannot disturb this loop.
    docs.swap(m_docList);
    for (CDocument* pDoc : docs)
        delete pDoc;
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // The enumerators count from 0 and serve directly as field positions: docName asks for field
    // 1.
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index));
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    // The cast gives null when there is no class, when creation fails or when the object is of
    // another type; only the last leaves something to delete.
    auto* pDoc = dynamic_cast<CDocument*>(pObject);
    if (pDoc == nullptr) {
        delete pObject;
        return nullptr;
    }
    // From here the template's destructor would delete the document, so whoever deletes it earlier
    // must take it off the list first.
    AddDocument(pDoc);
    return pDoc;
}

// On failure pDoc is left untouched and still listed; the caller decides what becomes of it.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load has destroyed itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) { m_docList.push_back(pDoc); }

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // Only unlists the document without deleting it; a pointer that is not listed changes nothing.
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDoc)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = AfxTranslate("CDocTemplate", "Untitled");
    CString title;
    // The count is read here but raised only after OnNewDocument succeeds, so a failed creation
    // uses up no number. With a count of 2 the name "Untitled" gives "Untitled3".
    title.Format("%s%u", static_cast<LPCTSTR>(name), m_nUntitledCount + 1);
    pDoc->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible, BOOL bAddToMRU)
{
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr) {
        AfxMessageBox(AfxTranslate("CDocTemplate", "Failed to create empty document."), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The frame and its view come before the document is filled: the view's constructor
    // may prepare what the document's creation relies on.
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (pFrame == nullptr) {
        // There is no window yet to take the document along, so it is unlisted and deleted here.
        RemoveDocument(pDoc);
        delete pDoc;
        AfxMessageBox(AfxTranslate("CDocTemplate", "Failed to create a window for the document."), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }

    if (lpszPathName == nullptr) {
        // Set before OnNewDocument, so the document already has its title while it is being
        // filled.
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            // The document goes with its only window.
            pFrame->DestroyWindow();
            return nullptr;
        }
        m_nUntitledCount++;
    } else {
        // A failed open has told the user why.
        if (!pDoc->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // The path and the recent files entry wait for the open to succeed, so a file that failed
        // to open is not added to the list.
        pDoc->SetPathName(lpszPathName);
        if (bAddToMRU)
            AfxGetApp()->AddToRecentFileList(lpszPathName);
    }
    // Comes last, so that the frame's first update finds the document filled.
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
