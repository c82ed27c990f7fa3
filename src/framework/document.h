#pragma once
// CDocument: a document with its title, path and views. Opening and saving run the
// document's Serialize through a CArchive and report failures through the message sink.

#include <vector>

#include "archive.h"
#include "cmdtarget.h"
#include "cstring.h"

class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and makes the file name the title.
    virtual void SetPathName(LPCTSTR lpszPathName);

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }

    // Calls OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    // Opens the file and loads it through Serialize. On failure the user is told why and the
    // result is FALSE; the caller then discards the document.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Saves through Serialize into a temporary file beside the target and renames it into
    // place, so a failed save leaves the previous file untouched.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar) { (void)ar; }

    // The text of the last open or save failure, empty after a success.
    const CString& GetLastError() const { return m_strLastError; }
    // Only the reason of that failure, without the file name.
    const CString& GetLastErrorReason() const { return m_strLastReason; }

protected:
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, const CException& e, BOOL bSaving);

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
    CString m_strLastError;
    CString m_strLastReason;
};
