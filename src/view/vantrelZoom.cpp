// Zoom and pan of the Front and Top views, and the mapping between client pixels and
// working-volume units that the mouse, the marks drawn over the picture and the status bar
// share.

#include <algorithm>
#include <cmath>
#include <limits>

#include "dc.h"
#include "vantrelView.h"

namespace {

constexpr int kPictureSize = 400;
// Zoom levels are powers of 2^(1/4): four steps double the scale, and zoom 1 is a level.
constexpr int kStepsPerDoubling = 4;
constexpr int kMinLevel = -5 * kStepsPerDoubling; // 1/32 of the fitted scale
constexpr int kMaxLevel = 6 * kStepsPerDoubling;  // 64 times
// Room left around the track by Fit Track, in pixels: a handle's half and a little more.
constexpr int kFitMargin = 12;
constexpr int kWheelNotch = 120;

double LevelZoom(int nLevel) { return std::pow(2.0, static_cast<double>(nLevel) / kStepsPerDoubling); }

double MinZoom() { return LevelZoom(kMinLevel); }
double MaxZoom() { return LevelZoom(kMaxLevel); }

int RoundToInt(double v)
{
    const double lim = static_cast<double>(1 << 30);
    return static_cast<int>(std::lround(std::clamp(v, -lim, lim)));
}

// a / b rounded toward minus infinity: a pointer left of or above the picture's origin is
// in the unit before it, not in unit 0.
long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        q--;
    return q;
}

// The bounds of the flat picture's track and handles, in picture units.
struct CBounds {
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();

    void Add(double x, double y)
    {
        // A wild point (an infinity, NaN) cannot be brought into view.
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool IsEmpty() const { return left > right; }
};

} // namespace

bool CSplinesView::IsZoomed() const { return n_mView != 2 && (m_dZoom != 1.0 || m_ptPan != CPoint(0, 0)); }

CSize CSplinesView::ZoomedExtent(CSize sizeFitted) const
{
    return CSize(std::max(1, RoundToInt(sizeFitted.cx * m_dZoom)), std::max(1, RoundToInt(sizeFitted.cy * m_dZoom)));
}

bool CSplinesView::ClientToUnits(CPoint ptClient, int& x, int& y) const
{
    if (m_sizeClient.cx == 0 || m_sizeClient.cy == 0)
        return false;
    // 64-bit products: a pointer far outside a huge window must not overflow. At actual size
    // the origin is 0 and this is the plain division of the picture over the client.
    x = static_cast<int>(FloorDiv((static_cast<long long>(ptClient.x) - m_ptViewportOrg.x) * kPictureSize, m_sizeClient.cx));
    y = static_cast<int>(
        m_nSizeY - FloorDiv((static_cast<long long>(ptClient.y) - m_ptViewportOrg.y) * kPictureSize, m_sizeClient.cy));
    return true;
}

CPoint CSplinesView::UnitsToClient(int x, int y) const
{
    // As the window's context maps the picture unit: rounded half away from zero.
    const double px = static_cast<double>(x) * m_sizeClient.cx / kPictureSize;
    const double py = (static_cast<double>(m_nSizeY) - y) * m_sizeClient.cy / kPictureSize;
    return CPoint(RoundToInt(px) + m_ptViewportOrg.x, RoundToInt(py) + m_ptViewportOrg.y);
}

bool CSplinesView::HitTestHandle(int i, CPoint ptClient, int x, int y)
{
    CControlPoint* pHandle = m_pControlPoints[i];
    if (pHandle == nullptr)
        return false;
    if (!DrawsInDevicePixels())
        return pHandle->HitTest(x, y);
    if (m_dPixelRatio != 1.0) {
        // A client point stands for more than one device pixel here: the one the pointer is
        // on, where the window can tell, else the one at the client point's corner.
        CPoint ptDevice;
        if (!GetPointerDevicePixel(ptDevice))
            ptDevice = CPoint(static_cast<int>(std::floor(ptClient.x * m_dPixelRatio)),
                              static_cast<int>(std::floor(ptClient.y * m_dPixelRatio)));
        const CRect rc = DrawnHandleRect(i);
        if (rc.left <= ptDevice.x && ptDevice.x < rc.right && rc.top <= ptDevice.y && ptDevice.y < rc.bottom) {
            pHandle->m_bSelected = true;
            return true;
        }
        return false;
    }
    // The square as drawn, with the handle's own rule: strictly inside on all four sides.
    const CPoint c = UnitsToClient(pHandle->m_nX, pHandle->m_nY);
    const int h = pHandle->m_nSize / 2;
    if (c.x - h < ptClient.x && ptClient.x < c.x + h && c.y - h < ptClient.y && ptClient.y < c.y + h) {
        pHandle->m_bSelected = true;
        return true;
    }
    return false;
}

void CSplinesView::ZoomAt(double dFactor, CPoint ptFixed)
{
    if (n_mView == 2 || !(dFactor > 0))
        return;
    double dZoom = std::clamp(m_dZoom * dFactor, MinZoom(), MaxZoom());
    // Back at a level exactly, so that stepping in and out again comes home to zoom 1.
    const double dLevel = std::log2(dZoom) * kStepsPerDoubling;
    if (std::abs(dLevel - std::round(dLevel)) < 1e-9)
        dZoom = LevelZoom(static_cast<int>(std::round(dLevel)));

    const CSize sizeFitted = m_sizeFitted.cx > 0 ? m_sizeFitted : m_sizeClient;
    if (sizeFitted.cx > 0 && sizeFitted.cy > 0) {
        const CSize before = ZoomedExtent(sizeFitted);
        const double dOldZoom = m_dZoom;
        m_dZoom = dZoom;
        const CSize after = ZoomedExtent(sizeFitted);
        m_dZoom = dOldZoom;
        m_ptPan.x = ptFixed.x - RoundToInt(static_cast<double>(ptFixed.x - m_ptPan.x) * after.cx / before.cx);
        m_ptPan.y = ptFixed.y - RoundToInt(static_cast<double>(ptFixed.y - m_ptPan.y) * after.cy / before.cy);
    }
    m_dZoom = dZoom;
    m_bEraseWholeClient = true;
    Invalidate(TRUE);
}

void CSplinesView::ZoomStep(int nSteps, CPoint ptFixed)
{
    if (nSteps == 0)
        return;
    // From a zoom between levels (after Fit Track) the first step goes to the next level.
    const double dLevel = std::log2(m_dZoom) * kStepsPerDoubling;
    int nLevel = nSteps > 0 ? static_cast<int>(std::floor(dLevel + 1e-6)) + nSteps
                            : static_cast<int>(std::ceil(dLevel - 1e-6)) + nSteps;
    nLevel = std::clamp(nLevel, kMinLevel, kMaxLevel);
    ZoomAt(LevelZoom(nLevel) / m_dZoom, ptFixed);
}

void CSplinesView::PanBy(CSize sizeMove)
{
    if (n_mView == 2 || (sizeMove.cx == 0 && sizeMove.cy == 0))
        return;
    m_ptPan.x += sizeMove.cx;
    m_ptPan.y += sizeMove.cy;
    m_bEraseWholeClient = true;
    Invalidate(TRUE);
}

BOOL CSplinesView::ZoomWheel(UINT nFlags, short zDelta, CPoint ptClient)
{
    constexpr UINT kControl = 0x0008;
    if (!(nFlags & kControl) || n_mView == 2 || zDelta == 0)
        return FALSE;
    // A fine-grained wheel sends parts of a notch; each part is at least one step.
    int nSteps = zDelta / kWheelNotch;
    if (nSteps == 0)
        nSteps = zDelta > 0 ? 1 : -1;
    ZoomStep(nSteps, ptClient);
    return TRUE;
}

void CSplinesView::BeginPan(CPoint ptClient)
{
    if (n_mView == 2)
        return;
    m_bPanning = true;
    m_ptPanStart = ptClient;
    m_ptPanAtStart = m_ptPan;
}

BOOL CSplinesView::ContinuePan(CPoint ptClient)
{
    if (!m_bPanning)
        return FALSE;
    const CPoint target(m_ptPanAtStart.x + ptClient.x - m_ptPanStart.x, m_ptPanAtStart.y + ptClient.y - m_ptPanStart.y);
    PanBy(CSize(target.x - m_ptPan.x, target.y - m_ptPan.y));
    return TRUE;
}

BOOL CSplinesView::EndPan()
{
    if (!m_bPanning)
        return FALSE;
    m_bPanning = false;
    return TRUE;
}

namespace {

CPoint ClientCenter(const CSplinesView& view)
{
    CRect rc;
    view.GetClientRect(&rc);
    return CPoint(rc.right / 2, rc.bottom / 2);
}

} // namespace

void CSplinesView::OnViewZoomIn() { ZoomStep(1, ClientCenter(*this)); }

void CSplinesView::OnViewZoomOut() { ZoomStep(-1, ClientCenter(*this)); }

void CSplinesView::OnViewActualSize()
{
    if (!IsZoomed())
        return;
    m_dZoom = 1.0;
    m_ptPan = CPoint(0, 0);
    m_bEraseWholeClient = true;
    Invalidate(TRUE);
}

void CSplinesView::OnViewFitTrack()
{
    if (n_mView == 2 || GetDocument() == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    const CSize sizeFitted = m_sizeFitted.cx > 0 ? m_sizeFitted : m_sizeClient;
    if (rc.right <= 0 || rc.bottom <= 0 || sizeFitted.cx <= 0 || sizeFitted.cy <= 0)
        return;

    // Every handle and every point of the track as the picture plots them.
    CBounds bounds;
    for (const CControlPoint* pHandle : m_pControlPoints)
        if (pHandle)
            bounds.Add(pHandle->m_nX, static_cast<double>(m_nSizeY) - pHandle->m_nY);
    RebuildTrack();
    const CVantrelDoc* pDoc = GetDocument();
    const CArray<VERTEX, VERTEX>& vertices = m_bBezierPath ? pDoc->m_aEdgeVertices : pDoc->m_aPathPoints;
    for (int i = 0; i < vertices.GetSize(); i++) {
        const VERTEX& v = vertices[i];
        bounds.Add(v.x, static_cast<double>(m_nSizeY) - (n_mView == 0 ? v.y : v.z));
    }
    if (bounds.IsEmpty())
        return;

    // The largest zoom that holds the bounds with the margin on all sides, then the bounds
    // in the middle of the client.
    const double dRoomX = std::max(1, static_cast<int>(rc.right) - 2 * kFitMargin);
    const double dRoomY = std::max(1, static_cast<int>(rc.bottom) - 2 * kFitMargin);
    const double dSpanX = std::max(1.0, bounds.right - bounds.left);
    const double dSpanY = std::max(1.0, bounds.bottom - bounds.top);
    const double dZoom =
        std::clamp(std::min(dRoomX * kPictureSize / (dSpanX * sizeFitted.cx), dRoomY * kPictureSize / (dSpanY * sizeFitted.cy)),
                   MinZoom(), MaxZoom());
    m_dZoom = dZoom;
    const CSize ext = ZoomedExtent(sizeFitted);
    const double dMidX = (bounds.left + bounds.right) / 2;
    const double dMidY = (bounds.top + bounds.bottom) / 2;
    m_ptPan.x = RoundToInt(rc.right / 2.0 - dMidX * ext.cx / kPictureSize);
    m_ptPan.y = RoundToInt(rc.bottom / 2.0 - dMidY * ext.cy / kPictureSize);
    m_bEraseWholeClient = true;
    Invalidate(TRUE);
}

void CSplinesView::OnUpdateViewZoom(CCmdUI* pCmdUI) { pCmdUI->Enable(n_mView != 2); }

void CSplinesView::OnUpdateViewActualSize(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(n_mView != 2);
    pCmdUI->SetCheck(n_mView != 2 && !IsZoomed());
}

void CSplinesView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // A print is the picture at actual size. The screen's mapping, which the mouse inverts,
    // stays as the screen drew it when that was zoomed.
    const bool bZoomed = DrawsInDevicePixels();
    const CSize sizeClient = m_sizeClient;
    const CPoint ptOrg = m_ptViewportOrg;
    m_bPrinting = true;
    CView::OnPrint(pDC, pInfo);
    // The reference image only when asked: it goes under the picture's lines there too.
    DrawReferenceImage(pDC, true);
    // The problem marks (and the comb, when it shows) only when asked: a print is the picture.
    if (CEditorSettings::Get().PrintMarks()) {
        if (CEditorSettings::Get().ShowComb())
            DrawCurvatureComb(pDC, true);
        DrawProblemMarks(pDC, true);
    }
    m_bPrinting = false;
    if (bZoomed) {
        m_sizeClient = sizeClient;
        m_ptViewportOrg = ptOrg;
    }
}

void CSplinesView::OnMButtonDown(UINT nFlags, CPoint point)
{
    BeginPan(point);
    // The picture follows the pointer outside the view too, until the button goes up.
    if (m_bPanning)
        SetCapture();
    CView::OnMButtonDown(nFlags, point);
}

void CSplinesView::OnMButtonUp(UINT nFlags, CPoint point)
{
    ContinuePan(point);
    if (EndPan() && GetCapture() == this)
        ReleaseCapture();
    CView::OnMButtonUp(nFlags, point);
}

BOOL CSplinesView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    CPoint ptClient = pt;
    ScreenToClient(&ptClient);
    return ZoomWheel(nFlags, zDelta, ptClient) || CView::OnMouseWheel(nFlags, zDelta, pt);
}

void CSplinesView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE)
        m_bSpaceDown = false;
    CView::OnKeyUp(nChar, nRepCnt, nFlags);
}
