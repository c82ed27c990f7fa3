// The track view's life cycle, its mapping between document points and handles, and its
// commands.

#include "vantrelView.h"

#include <ctime>

#include "dc.h"

IMPLEMENT_DYNCREATE(CSplinesView, CView)

BEGIN_MESSAGE_MAP(CSplinesView, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT_DIRECT)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT_PREVIEW)
    ON_COMMAND(ID_VIEW_TOPVIEW, OnViewTopView)
    ON_COMMAND(ID_VIEW_FRONTVIEW, OnViewFrontView)
    ON_COMMAND(ID_VIEW_3DVIEW, OnView3dView)
    ON_COMMAND(ID_OPTIONS_ANISOTROPIC, OnOptionsAnisotropic)
    ON_COMMAND(ID_OPTIONS_ISOTROPIC, OnOptionsIsotropic)
    ON_COMMAND(ID_VIEW_BEZIER, OnViewBezier)
    ON_COMMAND(ID_VIEW_BEZIERPATH, OnViewBezierPath)
    ON_COMMAND(ID_VIEW_TUNNEL, OnViewTunnel)
    ON_COMMAND(ID_VIEW_NOTUNNEL, OnViewNoTunnel)
    ON_COMMAND(ID_VIEW_ZOOMIN, OnViewZoomIn)
    ON_COMMAND(ID_VIEW_ZOOMOUT, OnViewZoomOut)
    ON_COMMAND(ID_VIEW_FITTRACK, OnViewFitTrack)
    ON_COMMAND(ID_VIEW_ACTUALSIZE, OnViewActualSize)
    ON_COMMAND(ID_VIEW_MEASURE, OnViewMeasure)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FRONTVIEW, OnUpdateViewFrontView)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOPVIEW, OnUpdateViewTopView)
    ON_UPDATE_COMMAND_UI(ID_VIEW_3DVIEW, OnUpdateView3dView)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_ANISOTROPIC, OnUpdateOptionsAnisotropic)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_ISOTROPIC, OnUpdateOptionsIsotropic)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BEZIER, OnUpdateViewBezier)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BEZIERPATH, OnUpdateViewBezierPath)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TUNNEL, OnUpdateViewTunnel)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NOTUNNEL, OnUpdateViewNoTunnel)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOMIN, OnUpdateViewZoom)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOMOUT, OnUpdateViewZoom)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FITTRACK, OnUpdateViewZoom)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ACTUALSIZE, OnUpdateViewActualSize)
    ON_UPDATE_COMMAND_UI(ID_VIEW_MEASURE, OnUpdateViewMeasure)
END_MESSAGE_MAP()

CSplinesView::CSplinesView()
    : m_pBackBitmap(nullptr),
      m_bBezierPath(true),
      m_bTunnel(true),
      m_sizeClient(0, 0),
      m_nMapMode(MM_ISOTROPIC),
      n_mView(0),
      m_nSizeZ(400),
      m_nEdgeAngle(-45),
      m_bDragging(false),
      m_nSelected(-1),
      m_nSizeY(400),
      m_nSizeX(400)
{
    for (auto& p : m_pControlPoints)
        p = nullptr;
    // Every new view reseeds: a new document's random track comes from the creation time
    // of its first view.
    crt::srand(static_cast<unsigned>(std::time(nullptr)));
}

CSplinesView::~CSplinesView()
{
    // An edit this view runs ends here; the points stay as it left them.
    if (CEditGesture* pEdit = GetEdit())
        pEdit->Forget(this);
    for (auto& p : m_pControlPoints) {
        delete p;
        p = nullptr;
    }
    delete m_pBackBitmap;
    m_pBackBitmap = nullptr;
}

CVantrelDoc* CSplinesView::GetDocument() const
{
    ASSERT(m_pDocument == nullptr || m_pDocument->IsKindOf(RUNTIME_CLASS(CVantrelDoc)));
    return static_cast<CVantrelDoc*>(m_pDocument);
}

BOOL CSplinesView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

void CSplinesView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_nSizeZ = 400;
    m_nSizeY = 400;
    m_nSizeX = 400;
    // The images kept beside the track come with its first window.
    if (CVantrelDoc* pDoc = GetDocument())
        CTrackState::Of(*pDoc).RestoreReferences();
}

void CSplinesView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    (void)pHint;
    if (lHint == kHintSettings || lHint == kHintChosen) {
        // New limits or another problem chosen: the points are as they were, the marks may
        // not be.
        Invalidate(lHint == kHintSettings);
        return;
    }
    // Fresh handles every time: whatever was selected comes back unselected.
    for (auto& p : m_pControlPoints) {
        delete p;
        p = new CControlPoint(0, 0);
    }
    SetupControlPoints();
    // The points changed under a drag in progress (an undo): its edit goes on from what
    // they are now.
    if (m_bDragging && OwnsEdit())
        GetEdit()->Restart();
    NotifyPlacement();
    Invalidate(TRUE);
}

BOOL CSplinesView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CSplinesView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    (void)pInfo;
}

void CSplinesView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    (void)pInfo;
}

void CSplinesView::AssertValid() const { CView::AssertValid(); }

void CSplinesView::Dump(CDumpContext& dc) const { CView::Dump(dc); }

void CSplinesView::SetupControlPoints()
{
    CVantrelDoc* pDoc = GetDocument();
    ASSERT_VALID(pDoc);

    if (n_mView == 2)
        return;
    if (n_mView != 0 && n_mView != 1) {
        MessageBox("Unhandled case (CSplinesView::SetupControlPoints)", nullptr, MB_OK);
        return;
    }
    for (int i = 0; i < 24; i++) {
        CControlPoint* pHandle = m_pControlPoints[i];
        const CSplinePoint* pPoint = pDoc->m_pSplinePoints[i];
        // Before the first update there are no handles, and an unfilled document has no
        // points: nothing to copy.
        if (!pHandle || !pPoint)
            continue;
        pHandle->m_nX = TruncToInt(pPoint->m_fX);
        pHandle->m_nY = TruncToInt(n_mView == 0 ? pPoint->m_fY : pPoint->m_fZ);
    }
}

void CSplinesView::UpdateSplinePoints()
{
    CVantrelDoc* pDoc = GetDocument();
    ASSERT_VALID(pDoc);

    if (n_mView == 2)
        return;
    if (n_mView != 0 && n_mView != 1) {
        MessageBox("Unhandled case (CSplinesView::UpdateSplinePoints)", nullptr, MB_OK);
        return;
    }
    for (int i = 0; i < 24; i++) {
        const CControlPoint* pHandle = m_pControlPoints[i];
        CSplinePoint* pPoint = pDoc->m_pSplinePoints[i];
        if (!pHandle || !pPoint)
            continue;
        pPoint->m_fX = static_cast<float>(pHandle->m_nX);
        if (n_mView == 0)
            pPoint->m_fY = static_cast<float>(pHandle->m_nY);
        else
            pPoint->m_fZ = static_cast<float>(pHandle->m_nY);
    }
}

// A change of mode reads the points into the handles and writes nothing back: nothing but an
// edit changes a point.
void CSplinesView::OnViewFrontView()
{
    n_mView = 0;
    SetupControlPoints();
    Invalidate(TRUE);
}

void CSplinesView::OnViewTopView()
{
    n_mView = 1;
    SetupControlPoints();
    Invalidate(TRUE);
}

void CSplinesView::OnView3dView()
{
    // The handles stay where the last flat mode put them.
    n_mView = 2;
    Invalidate(TRUE);
}

void CSplinesView::OnOptionsAnisotropic()
{
    m_nMapMode = MM_ANISOTROPIC;
    m_bEraseWholeClient = true;
    Invalidate(TRUE);
}

void CSplinesView::OnOptionsIsotropic()
{
    m_nMapMode = MM_ISOTROPIC;
    m_bEraseWholeClient = true;
    Invalidate(TRUE);
}

void CSplinesView::OnViewBezier()
{
    m_bBezierPath = false;
    Invalidate(TRUE);
}

void CSplinesView::OnViewBezierPath()
{
    m_bBezierPath = true;
    Invalidate(TRUE);
}

void CSplinesView::OnViewTunnel()
{
    m_bTunnel = true;
    Invalidate(TRUE);
}

void CSplinesView::OnViewNoTunnel()
{
    m_bTunnel = false;
    Invalidate(TRUE);
}

void CSplinesView::OnUpdateViewFrontView(CCmdUI* pCmdUI) { pCmdUI->SetRadio(n_mView == 0); }

void CSplinesView::OnUpdateViewTopView(CCmdUI* pCmdUI) { pCmdUI->SetRadio(n_mView == 1); }

void CSplinesView::OnUpdateView3dView(CCmdUI* pCmdUI) { pCmdUI->SetRadio(n_mView == 2); }

void CSplinesView::OnUpdateOptionsAnisotropic(CCmdUI* pCmdUI) { pCmdUI->SetRadio(m_nMapMode == MM_ANISOTROPIC); }

void CSplinesView::OnUpdateOptionsIsotropic(CCmdUI* pCmdUI) { pCmdUI->SetRadio(m_nMapMode == MM_ISOTROPIC); }

void CSplinesView::OnUpdateViewBezier(CCmdUI* pCmdUI) { pCmdUI->SetCheck(!m_bBezierPath); }

void CSplinesView::OnUpdateViewBezierPath(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bBezierPath); }

void CSplinesView::OnUpdateViewTunnel(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bTunnel); }

void CSplinesView::OnUpdateViewNoTunnel(CCmdUI* pCmdUI) { pCmdUI->SetCheck(!m_bTunnel); }
