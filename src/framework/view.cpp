/*
 * Supplies the default behaviour of a view: updates repaint it, printing reuses OnDraw, and
 * preparation goes through one hook shared by the whole program. It also builds the order in which
 * command targets are added to a route.
 */
#include "view.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

namespace {
PreparePrintingHook g_prepareHook = nullptr;
}

void AfxSetPreparePrintingHook(PreparePrintingHook hook) { g_prepareHook = hook; }

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    (void)lHint;
    (void)pHint;
    Invalidate(TRUE);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
// The page information is ignored, so a view with several pages must override this to draw them
// differently.
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // A preview or direct print never reaches the hook, so it is accepted without asking.
    if (pInfo->m_bPreview || pInfo->m_bDirect || g_prepareHook == nullptr)
        return TRUE;
    return g_prepareHook(this, pInfo);
}

// The standard command route starts at a view, the one object that knows its document.
CCmdRoute CCmdRoute::ForActiveView(CView* pActiveView, CCmdTarget* pChildFrame, CCmdTarget* pMainFrame,
                                   CCmdTarget* pApp)
{
    CCmdRoute route;
    route.Add(pActiveView);
    // The document is reached only through the view, so without a view it is left out of the
    // route.
    if (pActiveView)
        route.Add(pActiveView->GetDocument());
    route.Add(pChildFrame);
    route.Add(pMainFrame);
    route.Add(pApp);
    return route;
}
