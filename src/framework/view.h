#pragma once
// CView: a window that shows a document.

#include "document.h"
#include "wnd.h"

// What a print or preview run knows; the printing backend fills it.
class CPrintInfo {
public:
    BOOL m_bPreview = FALSE;  // print preview rather than printing
    BOOL m_bDirect = FALSE;   // print without asking
    UINT m_nCurPage = 1;
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    // Set by the backend when the user cancels the print dialog.
    BOOL m_bCancelled = FALSE;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
    friend class CDocument;

public:
    CView() = default;
    // Detaches the view from its document.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Calls OnUpdate(NULL, 0, NULL).
    virtual void OnInitialUpdate();
    // Default: repaint.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    // What the window shows over the picture and nowhere else (marks, rings, grids): called
    // on screen right after OnDraw, with the same context and mapping; never when printing
    // or previewing.
    virtual void OnDrawOverlay(CDC* pDC) { (void)pDC; }

    // An edit the view has made to the document but not yet recorded as a step of its
    // history: a gesture still going on. The default view makes none.
    virtual BOOL HasPendingEdit() const { return FALSE; }
    // Records that edit now; the gesture may go on and record what follows later.
    virtual void CommitPendingEdit() {}

    // Printing hooks, run by the framework around OnDraw.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);

protected:
    // The standard preparation: asks the printing backend (the print dialog) unless the
    // run is a preview or a direct print. FALSE when the user cancels.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    CDocument* m_pDocument = nullptr;
};

// The printing backend's preparation step; null (the default) accepts every run.
using PreparePrintingHook = BOOL (*)(CView* pView, CPrintInfo* pInfo);
void AfxSetPreparePrintingHook(PreparePrintingHook hook);
