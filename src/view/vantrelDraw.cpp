// Drawing of the three pictures: everything goes into the view's 400 x 400 bitmap through a
// memory context, and the window gets the picture in one copy, so a drag never flickers.
// Zoomed, the Front and Top views draw into a bitmap of the client's size instead, with the
// zoom in their own arithmetic, so that lines stay one pixel wide and handles 10 pixels. On a
// scaled screen (more device pixels than client units) every view draws so, in the screen's
// own pixels: lines one of them wide, handles and markers at their size in client units.

#include <algorithm>
#include <cmath>
#include <memory>

#include "darkpaper.h"
#include "dc.h"
#include "project3d.h"
#include "vantrelView.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kEvenColor = RGB(255, 0, 0);
constexpr COLORREF kOddColor = RGB(0, 0, 255);
constexpr COLORREF kSelectedColor = RGB(51, 51, 51);
constexpr COLORREF kPolygonColor = RGB(102, 102, 102);
constexpr COLORREF k3DPolygonColor = RGB(136, 136, 136);
constexpr int kPictureSize = 400;

// Drawing positions are kept within this distance of the picture: anything further is just
// as invisible, and the room left lets handle and marker squares be offset from a position
// without overflowing an int when a wild point (1e30, an infinity) lands there.
constexpr long long kFarOff = 1 << 30;

int ClampPosition(long long v) { return static_cast<int>(std::clamp(v, -kFarOff, kFarOff)); }

// Picture units to the pixels of the context the flat views draw on. At actual size that is
// the picture itself (a unit a pixel, truncated as the picture always was); zoomed it is the
// client: unit u lands on org + u * ext / 400, rounded, as the window's mapping puts it; on a
// scaled screen the client's mapping times the screen's pixels per client unit.
class CPlot {
public:
    CPlot() = default;
    CPlot(CSize sizeExt, CPoint ptOrg, double dPixels = 1.0)
        : m_bScaled(true), m_dScaleX(sizeExt.cx * dPixels / 400.0), m_dScaleY(sizeExt.cy * dPixels / 400.0),
          m_dOrgX(ptOrg.x * dPixels), m_dOrgY(ptOrg.y * dPixels), m_dPixels(dPixels)
    {
    }

    CPoint operator()(int x, int y) const
    {
        if (!m_bScaled)
            return CPoint(x, y);
        return CPoint(Scale(x, m_dScaleX, m_dOrgX), Scale(y, m_dScaleY, m_dOrgY));
    }

    CPoint Floats(CSplinesView& view, float x, float y) const
    {
        CPoint pt;
        if (!m_bScaled)
            view.FloatsToPoint(&pt, x, y);
        else
            pt = CPoint(Scale(x, m_dScaleX, m_dOrgX), Scale(y, m_dScaleY, m_dOrgY));
        return pt;
    }

    // A length given in client units (a handle's side, a marker's) in this context's pixels.
    int Pixels(int n) const { return m_dPixels == 1.0 ? n : static_cast<int>(std::lround(n * m_dPixels)); }

    // The square of side 2 * nHalf client units about pt (this context's pixels), as drawn.
    CRect Square(CPoint pt, int nHalf) const
    {
        const int left = pt.x - Pixels(nHalf), top = pt.y - Pixels(nHalf);
        return CRect(left, top, left + Pixels(2 * nHalf), top + Pixels(2 * nHalf));
    }

private:
    static int Scale(double v, double dScale, double dOrg)
    {
        const double d = v * dScale + dOrg;
        if (std::isnan(d))
            return 0;
        return ClampPosition(std::llround(std::clamp(d, -static_cast<double>(kFarOff), static_cast<double>(kFarOff))));
    }

    bool m_bScaled = false;
    double m_dScaleX = 1;
    double m_dScaleY = 1;
    double m_dOrgX = 0;
    double m_dOrgY = 0;
    double m_dPixels = 1;
};

// Where the Front (x, y) or Top (x, z) view plots a vertex: the flip is done in single
// precision before truncating, so a y of 50.2 lands on row 349.
CPoint PlotVertex(CSplinesView& view, const VERTEX& v, const CPlot& plot = CPlot())
{
    const float h = v.x;
    const float w = view.n_mView == 0 ? v.y : v.z;
    return plot.Floats(view, h, static_cast<float>(view.m_nSizeY) - w);
}

CPoint PlotHandle(const CSplinesView& view, const CControlPoint& handle, const CPlot& plot = CPlot())
{
    return plot(ClampPosition(handle.m_nX), ClampPosition(static_cast<long long>(view.m_nSizeY) - handle.m_nY));
}

void DrawFlatView(CSplinesView& view, CDC* pDC, const CPlot& plot = CPlot())
{
    CVantrelDoc* pDoc = view.GetDocument();
    const int sx = view.m_nSizeX;
    const int sy = view.m_nSizeY;

    pDC->MoveTo(plot(8, sy - 8));
    pDC->LineTo(plot(8, 2));
    pDC->MoveTo(plot(13, 7));
    pDC->LineTo(plot(8, 2));
    pDC->MoveTo(plot(8, sy - 8));
    pDC->LineTo(plot(sx - 8, sy - 8));
    pDC->MoveTo(plot(sx - 13, sy - 13));
    pDC->LineTo(plot(sx - 8, sy - 8));

    const CPoint ptX = plot(sx / 2, sy - 24);
    const CPoint ptY = plot(12, sy / 2);
    pDC->TextOut(ptX.x, ptX.y, CString("x"));
    pDC->TextOut(ptY.x, ptY.y, CString(view.n_mView == 0 ? "y" : "z"));

    for (int j = 0; j < 24; j++) {
        const CControlPoint& handle = *view.m_pControlPoints[j];
        COLORREF clr = (j % 2 == 0) ? kEvenColor : kOddColor;
        if (handle.m_bSelected)
            clr = kSelectedColor;
        const CRect rc = plot.Square(PlotHandle(view, handle, plot), handle.m_nSize / 2);
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), rc.Height(), clr);
    }

    const int n = pDoc->m_nSamples;
    const CArray<VERTEX, VERTEX>& V = pDoc->m_aEdgeVertices;
    const CArray<VERTEX, VERTEX>& C = pDoc->m_aPathPoints;
    if (view.m_bBezierPath) {
        // The road as a ladder: both edges, and a rung at every sample. Each edge point is
        // plotted once and serves the samples on both sides of it.
        CPoint p0 = n > 1 ? PlotVertex(view, V[0], plot) : CPoint();
        CPoint p1 = n > 1 ? PlotVertex(view, V[1], plot) : CPoint();
        for (int s = 0; s < n - 1; s++) {
            const CPoint p4 = PlotVertex(view, V[4 * s + 4], plot);
            const CPoint p5 = PlotVertex(view, V[4 * s + 5], plot);
            pDC->MoveTo(p0);
            pDC->LineTo(p4);
            pDC->LineTo(p5);
            pDC->LineTo(p1);
            p0 = p4;
            p1 = p5;
        }
        if (n >= 1) {
            const int last = 4 * (n - 1);
            pDC->MoveTo(PlotVertex(view, V[last], plot));
            pDC->LineTo(PlotVertex(view, V[0], plot));
            pDC->LineTo(PlotVertex(view, V[1], plot));
            pDC->LineTo(PlotVertex(view, V[last + 1], plot));
        }
    } else {
        CPoint from = n > 1 ? PlotVertex(view, C[0], plot) : CPoint();
        for (int j = 0; j < n - 1; j++) {
            const CPoint to = PlotVertex(view, C[j + 1], plot);
            pDC->MoveTo(from);
            pDC->LineTo(to);
            from = to;
        }
    }

    CPen pen(PS_SOLID, 1, kPolygonColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int j = 0; j < 24; j += 2) {
        pDC->MoveTo(PlotHandle(view, *view.m_pControlPoints[j], plot));
        pDC->LineTo(PlotHandle(view, *view.m_pControlPoints[j + 1], plot));
    }
    pDC->SelectObject(pOldPen);
    pen.DeleteObject();
}

CSplinePoint VertexPoint(CSplinesView& view, const VERTEX& v)
{
    CSplinePoint pt(0, 0, 0);
    view.SetXYZ(&pt, v.x, v.y, v.z);
    return pt;
}

// The fixed parallel projection of the 3D view (project3d.h), then the move to the middle of
// the space in float as the point's own move computes it; then truncated to a pixel.
CPoint Project3D(CSplinesView& view, const CSplinePoint& point, const CPlot& plot = CPlot())
{
    const vantrel::ScreenXY at = vantrel::Project3DView(point.m_fX, point.m_fY, point.m_fZ);
    const float x = at.x + static_cast<float>(view.m_nSizeX / 2);
    const float y = at.y + static_cast<float>(view.m_nSizeY / 2);
    return plot.Floats(view, x, y);
}

CPoint ProjectVertex(CSplinesView& view, const VERTEX& v, const CPlot& plot = CPlot())
{
    return Project3D(view, VertexPoint(view, v), plot);
}

void DrawLine(CDC* pDC, CPoint from, CPoint to)
{
    pDC->MoveTo(from);
    pDC->LineTo(to);
}

void Draw3DLine(CSplinesView& view, CDC* pDC, const CSplinePoint& from, const CSplinePoint& to, const CPlot& plot)
{
    DrawLine(pDC, Project3D(view, from, plot), Project3D(view, to, plot));
}

void Draw3DText(CSplinesView& view, CDC* pDC, const CString& strText, const CSplinePoint& at, const CPlot& plot)
{
    const CPoint pt = Project3D(view, at, plot);
    pDC->TextOut(pt.x, pt.y, strText);
}

void Draw3DMarker(CSplinesView& view, CDC* pDC, const CSplinePoint& at, COLORREF crColor, const CPlot& plot)
{
    const CRect rc = plot.Square(Project3D(view, at, plot), 3);
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), rc.Height(), crColor);
}

void Draw3DView(CSplinesView& view, CDC* pDC, const CPlot& plot = CPlot())
{
    CVantrelDoc* pDoc = view.GetDocument();

    CSplinePoint origin(0, 0, 0);
    CSplinePoint ends[3] = {
        CSplinePoint(static_cast<float>(view.m_nSizeX) - 10, 0, 0),
        CSplinePoint(0, static_cast<float>(view.m_nSizeY) - 10, 0),
        CSplinePoint(0, 0, static_cast<float>(view.m_nSizeZ) - 10),
    };
    const char* labels[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; i++) {
        Draw3DLine(view, pDC, origin, ends[i], plot);
        Draw3DText(view, pDC, CString(labels[i]), ends[i], plot);
    }

    const int n = pDoc->m_nSamples;
    const CArray<VERTEX, VERTEX>& V = pDoc->m_aEdgeVertices;
    const CArray<VERTEX, VERTEX>& C = pDoc->m_aPathPoints;
    // Each vertex is projected once: the four corners of a cross-section serve the lines of
    // the samples on both sides of it.
    if (view.m_bBezierPath) {
        CPoint p[8];
        for (int i = 0; n > 1 && i < 4; i++)
            p[i] = ProjectVertex(view, V[i], plot);
        for (int s = 0; s < n - 1; s++) {
            const int k = 4 * s;
            for (int i = 4; i < 8; i++)
                p[i] = ProjectVertex(view, V[k + i], plot);
            // Lines along the feet only where the tunnel pass lifted them off the ground; the
            // minus side decides for both.
            if (V[k + 2].y > 0 || V[k + 6].y > 0) {
                DrawLine(pDC, p[2], p[6]);
                DrawLine(pDC, p[3], p[7]);
            }
            DrawLine(pDC, p[2], p[0]);
            DrawLine(pDC, p[0], p[4]);
            DrawLine(pDC, p[4], p[5]);
            DrawLine(pDC, p[5], p[1]);
            DrawLine(pDC, p[1], p[3]);
            std::copy(p + 4, p + 8, p);
        }
    } else {
        CPoint from = n > 1 ? ProjectVertex(view, C[0], plot) : CPoint();
        for (int j = 0; j < n - 1; j++) {
            const CPoint to = ProjectVertex(view, C[j + 1], plot);
            DrawLine(pDC, from, to);
            from = to;
        }
    }

    CPen pen(PS_SOLID, 1, k3DPolygonColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int j = 0; j < 24; j++) {
        CSplinePoint* pPoint = pDoc->m_pSplinePoints[j];
        if (j % 2 == 0) {
            Draw3DMarker(view, pDC, *pPoint, kEvenColor, plot);
            Draw3DLine(view, pDC, *pPoint, *pDoc->m_pSplinePoints[j + 1], plot);
        } else {
            Draw3DMarker(view, pDC, *pPoint, kOddColor, plot);
        }
    }
    pDC->SelectObject(pOldPen);
    pen.DeleteObject();
}

} // namespace

void CSplinesView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);

    if (m_pBackBitmap == nullptr) {
        m_pBackBitmap = new CBitmap;
        m_pBackBitmap->CreateCompatibleBitmap(pDC, kPictureSize, kPictureSize);
    }

    pDC->SetMapMode(m_nMapMode);
    pDC->SetWindowExt(kPictureSize, kPictureSize);
    pDC->SetViewportExt(rc.right, rc.bottom);
    // A context drawn on before (zoomed) may still have its picture moved.
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    if (!m_bPrinting)
        m_dPixelRatio = pDC->GetDevicePixelRatio();
    if (DrawsInDevicePixels() && !m_bPrinting) {
        DrawZoomed(pDC, rc);
        return;
    }
    // The mouse handlers invert exactly the mapping that this draw used.
    m_sizeClient = pDC->GetViewportExt();
    m_ptViewportOrg = CPoint(0, 0);
    if (!m_bPrinting)
        m_sizeFitted = m_sizeClient;

    std::unique_ptr<CDC> pMemDC = pDC->CreateCompatibleDC();
    CBitmap* pOldBitmap = pMemDC->SelectObject(m_pBackBitmap);
    pMemDC->FillSolidRect(0, 0, kPictureSize, kPictureSize, kWhite);

    RebuildTrack();

    switch (n_mView) {
    case 0:
    case 1:
        DrawFlatView(*this, pMemDC.get());
        break;
    case 2:
        Draw3DView(*this, pMemDC.get());
        break;
    default:
        MessageBox("Undefined viewmode (n_mView)");
        break;
    }

    ShowOnScreenPaper(m_pBackBitmap);
    pDC->BitBlt(0, 0, kPictureSize, kPictureSize, pMemDC.get(), 0, 0, SRCCOPY);
    pMemDC->SelectObject(pOldBitmap);
}

void CSplinesView::DrawZoomed(CDC* pDC, const CRect& rcClient)
{
    // The window's mapping as at actual size, then zoomed and moved (the 3D view never is).
    const CSize sizeFitted = pDC->GetViewportExt();
    m_sizeFitted = sizeFitted;
    m_sizeClient = IsZoomed() ? ZoomedExtent(sizeFitted) : sizeFitted;
    m_ptViewportOrg = IsZoomed() ? m_ptPan : CPoint(0, 0);

    // The client in the device's own pixels, as the copy lays it onto them.
    const double dRatio = m_dPixelRatio;
    auto toPixels = [dRatio](LONG v) { return std::max(1, static_cast<int>(std::lround(v * dRatio))); };
    const CSize sizeBitmap(toPixels(rcClient.right), toPixels(rcClient.bottom));
    if (m_pZoomBitmap == nullptr || m_pZoomBitmap->GetSize() != sizeBitmap) {
        m_pZoomBitmap = std::make_unique<CBitmap>();
        m_pZoomBitmap->CreateCompatibleBitmap(pDC, sizeBitmap.cx, sizeBitmap.cy);
    }
    std::unique_ptr<CDC> pMemDC = pDC->CreateCompatibleDC();
    pMemDC->SetDevicePixelRatio(dRatio);
    CBitmap* pOldBitmap = pMemDC->SelectObject(m_pZoomBitmap.get());
    pMemDC->FillSolidRect(0, 0, sizeBitmap.cx, sizeBitmap.cy, kWhite);
    RebuildTrack();
    const CPlot plot(m_sizeClient, m_ptViewportOrg, dRatio);
    if (n_mView == 2)
        Draw3DView(*this, pMemDC.get(), plot);
    else
        DrawFlatView(*this, pMemDC.get(), plot);
    ShowOnScreenPaper(m_pZoomBitmap.get());

    pDC->SetMapMode(MM_TEXT);
    if (dRatio == 1.0) {
        pDC->BitBlt(0, 0, sizeBitmap.cx, sizeBitmap.cy, pMemDC.get(), 0, 0, SRCCOPY);
    } else {
        // The bitmap's pixels onto the client's units: one device pixel each.
        const CSize sizeUnits(std::max(1, static_cast<int>(rcClient.right)), std::max(1, static_cast<int>(rcClient.bottom)));
        pMemDC->SetMapMode(MM_ANISOTROPIC);
        pMemDC->SetWindowExt(sizeUnits);
        pMemDC->SetViewportExt(sizeBitmap);
        pDC->BitBlt(0, 0, sizeUnits.cx, sizeUnits.cy, pMemDC.get(), 0, 0, SRCCOPY);
    }
    pMemDC->SelectObject(pOldBitmap);

    // What is drawn over the picture maps picture units as the picture did.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(kPictureSize, kPictureSize);
    pDC->SetViewportExt(m_sizeClient);
    pDC->SetViewportOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
}

COLORREF CSplinesView::ScreenPaper() const
{
    return DrawsOnScreen() && CEditorSettings::Get().DarkPaper() ? vantrel::paper::DarkPaper() : kWhite;
}

COLORREF CSplinesView::OnScreenPaper(COLORREF clr) const
{
    return DrawsOnScreen() && CEditorSettings::Get().DarkPaper() ? vantrel::paper::OnDark(clr) : clr;
}

void CSplinesView::ShowOnScreenPaper(CBitmap* pBitmap) const
{
    if (pBitmap == nullptr || !DrawsOnScreen() || !CEditorSettings::Get().DarkPaper())
        return;
    const CSize size = pBitmap->GetSize();
    vantrel::paper::TurnToDark(pBitmap->GetBits(), static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
}

BOOL CSplinesView::OnEraseBkgnd(CDC* pDC)
{
    // Paint only what the last copied picture does not cover; painting under the picture
    // would make it flash white on every repaint. After a change of mapping the last picture
    // says nothing of the next one, and all of it goes.
    CRect rc;
    GetClientRect(&rc);
    // A picture in device pixels covers the whole client.
    const CSize sizeCovered = DrawsInDevicePixels() ? CSize(rc.right, rc.bottom) : m_sizeClient;
    if (!m_bEraseWholeClient)
        pDC->ExcludeClipRect(0, 0, sizeCovered.cx, sizeCovered.cy);
    m_bEraseWholeClient = false;
    pDC->FillSolidRect(0, 0, rc.right, rc.bottom, ScreenPaper());
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

void CSplinesView::Draw3DLine(CDC* pDC, CSplinePoint* pFrom, CSplinePoint* pTo)
{
    ::Draw3DLine(*this, pDC, *pFrom, *pTo, CPlot());
}

void CSplinesView::Draw3DText(CDC* pDC, CString strText, CSplinePoint* pAt)
{
    ::Draw3DText(*this, pDC, strText, *pAt, CPlot());
}

void CSplinesView::Draw3DMarker(CDC* pDC, CSplinePoint* pAt, COLORREF crColor)
{
    ::Draw3DMarker(*this, pDC, *pAt, crColor, CPlot());
}

void CSplinesView::FloatsToPoint(CPoint* pPoint, float x, float y)
{
    pPoint->x = ClampPosition(TruncToInt(x));
    pPoint->y = ClampPosition(TruncToInt(y));
}

void CSplinesView::SetXYZ(CSplinePoint* pPoint, float x, float y, float z)
{
    pPoint->m_fX = x;
    pPoint->m_fY = y;
    pPoint->m_fZ = z;
}

CRect CSplinesView::DrawnHandleRect(int i) const
{
    const CControlPoint* pHandle = m_pControlPoints[i];
    if (pHandle == nullptr)
        return CRect();
    const CPlot plot(m_sizeClient, m_ptViewportOrg, m_dPixelRatio);
    return plot.Square(PlotHandle(*this, *pHandle, plot), pHandle->m_nSize / 2);
}

CPoint CSplinesView::PlotPicturePoint(float x, float y, float z)
{
    const VERTEX v{x, y, z};
    return n_mView == 2 ? ProjectVertex(*this, v) : PlotVertex(*this, v);
}
