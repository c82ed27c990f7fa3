#pragma once
// CDocument: a document with its title, path and views. Opening and saving run the
// document's Serialize through a CArchive and report failures through the message sink.
//
// The modified mark says whether the document holds edits that are not in its file. Edits
// enter the document's history (undo.h) as steps; Edit Undo and Redo move along it for all
// the document's views at once, and the mark follows: clear exactly where the document was
// last saved.

#include <memory>
#include <vector>

#include "archive.h"
#include "cmdtarget.h"
#include "cstring.h"
#include "undo.h"

class CDocument;
class CView;

// What the backend hears of documents: window titles follow the modified mark, the crash
// recovery follows the content, and both forget a document that goes.
class CDocumentObserver {
public:
    virtual ~CDocumentObserver() = default;
    virtual void OnModifiedChanged(CDocument* pDoc) { (void)pDoc; }
    // An edit, an undo or a redo changed what the document holds.
    virtual void OnContentChanged(CDocument* pDoc) { (void)pDoc; }
    virtual void OnDocumentDestroyed(CDocument* pDoc) { (void)pDoc; }
};
void AfxAddDocumentObserver(CDocumentObserver* pObserver);
// The backend's File Save, used by DoFileSave; null restores the plain save to the path.
using DocumentSaveHandler = BOOL (*)(CDocument* pDoc);
DocumentSaveHandler AfxSetDocumentSaveHandler(DocumentSaveHandler pfn);
void AfxRemoveDocumentObserver(CDocumentObserver* pObserver);

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
    DECLARE_MESSAGE_MAP()
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and makes the file name the title.
    virtual void SetPathName(LPCTSTR lpszPathName);

    BOOL IsModified() const { return m_bModified; }
    // Clearing the mark also makes the history's current position the saved one.
    void SetModifiedFlag(BOOL bModified = TRUE);

    // The history of the document's edits, shared by all its views.
    CUndoHistory& GetUndoHistory() { return m_history; }
    const CUndoHistory& GetUndoHistory() const { return m_history; }
    // Records an edit that has been made as the next step: the undone steps go and the
    // document is modified.
    void AddUndoStep(std::unique_ptr<CUndoStep> pStep);
    // The same for an edit that goes on from the last step (CUndoHistory::ReplaceLast); a
    // new step when that one cannot be replaced.
    void ReplaceLastUndoStep(std::unique_ptr<CUndoStep> pStep);
    // Whether a view holds an edit not yet recorded (a drag whose button-up has not come).
    BOOL HasPendingEdits() const;
    // Has every view record such an edit, so that saving, undoing and closing see it.
    void CommitPendingEdits();

    // Before the document's last window closes: a modified document asks "Save changes to
    // <title>?" with Yes, No and Cancel. Yes saves (DoFileSave), No lets the edits go.
    // FALSE when the document must stay open: Cancel, or a save that failed or was cancelled.
    virtual BOOL SaveModified();
    // Saves the document as File Save does, through the installed save command (which asks
    // for a name when the document has none). Without one it saves to its path, if any.
    virtual BOOL DoFileSave();

    // Edit Undo and Redo, and whether they are offered.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }

    // Calls OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    // Empties the document and its history; the mark is cleared.
    virtual BOOL OnNewDocument();
    // Opens the file and loads it through Serialize. On failure the user is told why and the
    // result is FALSE; the caller then discards the document.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Saves through Serialize into a temporary file beside the target and renames it into
    // place, so a failed save leaves the previous file untouched (savefile.h tells the
    // exceptions). Success clears the mark and keeps the history; a failure keeps the mark.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Whether a save may write into a device or a pipe, as a command-line tool's output
    // may. Off by default: a document "saved" into /dev/null would be lost with its mark
    // cleared, so its file must be a regular file.
    void SetSaveIntoDevices(BOOL bAllow) { m_bSaveIntoDevices = bAllow; }
    // A file that nobody may write (mode 444) is not replaced by a save, not even by root's:
    // the save asks first, or with this set (a command line's --force) replaces it at once.
    void SetReplaceReadOnly(BOOL bReplace) { m_bReplaceReadOnly = bReplace; }
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar) { (void)ar; }
    // Writes a copy of the content that a later start can open to recover unsaved edits,
    // without changing the document or telling the user. Documents that keep no such copy
    // answer FALSE.
    virtual BOOL WriteRecoveryFile(LPCTSTR lpszPathName, CFileException* pError) const
    {
        (void)lpszPathName;
        (void)pError;
        return FALSE;
    }
    // Reads back what WriteRecoveryFile added to a copy that the document has just opened as
    // its own file. FALSE when the copy cannot be read.
    virtual BOOL ReadRecoveryFile(LPCTSTR lpszPathName)
    {
        (void)lpszPathName;
        return TRUE;
    }

    // The text of the last open or save failure, empty after a success.
    const CString& GetLastError() const { return m_strLastError; }
    // Only the reason of that failure, without the file name.
    const CString& GetLastErrorReason() const { return m_strLastReason; }

protected:
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, const CException& e, BOOL bSaving);
    // The mark as the history's position says, after the position moved.
    void SetModifiedFromHistory();
    // Views redraw what an undo or redo restored, and the observers hear of it.
    void OnHistoryMoved();

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CUndoHistory m_history;
    std::vector<CView*> m_viewList;
    CString m_strLastError;
    CString m_strLastReason;
    BOOL m_bSaveIntoDevices = FALSE;
    BOOL m_bReplaceReadOnly = FALSE;
};
