#pragma once
// Document templates: what a kind of document is made of (document, frame and view classes,
// each by its run-time class) and the resource number of its strings, menu and icon. The
// template creates the documents of its kind with their windows and owns them.

#include <vector>

#include "document.h"

class CFrameWnd;
class CDocTemplate;

// What a frame needs to make its view.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the template string, in their order.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    ~CDocTemplate() override;

    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    UINT GetResourceID() const { return m_nIDResource; }

    // A new untitled document (null path) or the file's, in a new window. On failure the
    // user has been told and nothing is left over; the result is null. An opened file joins
    // the recent files unless bAddToMRU is FALSE.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE, BOOL bAddToMRU = TRUE) = 0;

    // The steps of OpenDocumentFile, also used for further windows on a document.
    CDocument* CreateNewDocument();
    // A new frame with a new view on pDoc; null on failure.
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    virtual void SetDefaultTitle(CDocument* pDoc) = 0;

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    std::vector<CDocument*> m_docList;
};

// Any number of documents, each in as many document windows as the user opens.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                      const CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override = default;

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE, BOOL bAddToMRU = TRUE) override;
    // The document name and the next number: "Vantre1", "Vantre2", ...
    void SetDefaultTitle(CDocument* pDoc) override;

protected:
    UINT m_nUntitledCount = 0;
};
