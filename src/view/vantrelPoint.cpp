// Precise placement: the current point and its ring, keyboard steps and nudges, typed
// positions, the grid.

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dc.h"
#include "raster.h"
#include "trackformat.h"
#include "devicepixels.h"
#include "vantrelView.h"

namespace {

constexpr COLORREF kRingColor = RGB(255, 140, 0);
constexpr COLORREF kGridColor = RGB(225, 228, 236);

float Axis(const VERTEX& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

void DrawCircle(CDC* pDC, CPoint centre, double radius)
{
    constexpr int kSides = 32;
    constexpr double kTwoPi = 6.283185307179586;
    for (int k = 0; k <= kSides; k++) {
        const double a = kTwoPi * k / kSides;
        const int x = centre.x + static_cast<int>(std::lround(radius * std::cos(a)));
        const int y = centre.y + static_cast<int>(std::lround(radius * std::sin(a)));
        if (k == 0)
            pDC->MoveTo(x, y);
        else
            pDC->LineTo(x, y);
    }
}

} // namespace

void CSplinesView::NotifyPlacement()
{
    if (s_pfnPlacementListener)
        s_pfnPlacementListener(this);
}

int CSplinesView::SnapToGrid(int v, int nDirection)
{
    const long long g = std::max(1, CEditorSettings::Get().GetPlacement().nGridSpacing);
    const long long lv = v;
    // Floor division, so that negative positions snap the same way as positive ones.
    long long below = lv >= 0 ? lv / g * g : -((-lv + g - 1) / g) * g;
    long long result;
    if (nDirection > 0)
        result = below + g;
    else if (nDirection < 0)
        result = below == lv ? below - g : below;
    else
        result = lv - below < below + g - lv ? below : below + g;
    return static_cast<int>(std::clamp(result, -2147483647LL, 2147483647LL));
}

void CSplinesView::SetCurrentPoint(int nPoint)
{
    if (nPoint < -1 || nPoint >= 24)
        nPoint = -1;
    if (nPoint != m_nCurrent) {
        m_nCurrent = nPoint;
        m_nNudgePoint = -1;
        Invalidate(FALSE);
    }
    NotifyPlacement();
}

void CSplinesView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const int nStep = bShift ? 10 : 1;
    if (MeasureKeyDown(nChar)) {
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    switch (nChar) {
    case VK_TAB:
        if (!m_bDragging)
            SetCurrentPoint(m_nCurrent < 0 ? (bShift ? 23 : 0) : (m_nCurrent + (bShift ? 23 : 1)) % 24);
        break;
    case VK_SPACE: m_bSpaceDown = true; break;
    case VK_ESCAPE:
        if (m_bDragging)
            CancelDrag();
        else if (!SelectionEscape()) // a rubber band goes first, then the selection with the current point
            SetCurrentPoint(-1);
        break;
    case VK_LEFT: NudgeCurrentPoint(-nStep, 0); break;
    case VK_RIGHT: NudgeCurrentPoint(nStep, 0); break;
    case VK_UP: NudgeCurrentPoint(0, nStep); break;
    case VK_DOWN: NudgeCurrentPoint(0, -nStep); break;
    default: break;
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

CString CSplinesView::CoordinateText(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", kCoordinateDecimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return CString(s.c_str());
}

BOOL CSplinesView::MovePoint(int i, double x, double y, double z)
{
    CEditGesture* pEdit = GetEdit();
    if (pEdit == nullptr || i < 0 || i >= 24 || m_bDragging)
        return FALSE;
    const VERTEX now = GetDocument()->GetPoints()[static_cast<size_t>(i)];
    const double target[3] = {x, y, z};
    const int limit[3] = {m_nSizeX, m_nSizeY, m_nSizeZ};
    CPointMove move;
    move.nPoint = i;
    bool bAny = false;
    for (int a = 0; a < 3; a++) {
        if (std::isnan(target[a]) || static_cast<float>(target[a]) == Axis(now, a))
            continue; // untouched: not a bit changes
        // Like a dropped handle: inside the working volume (and on the grid, by the edit);
        // the direction point goes as far as the point does.
        const double v = std::clamp(target[a], 0.0, static_cast<double>(limit[a]));
        move.to[static_cast<size_t>(a)] = v;
        move.axes[static_cast<size_t>(a)] = true;
        move.carry[static_cast<size_t>(a)] = v;
        bAny = true;
    }
    if (!bAny)
        return FALSE;
    move.bCarry = true;
    pEdit->Begin(this);
    pEdit->Update(move, false);
    return pEdit->Commit() ? TRUE : FALSE;
}

BOOL CSplinesView::NudgeCurrentPoint(int dx, int dy)
{
    if (GetSelection().any())
        return NudgeSelection(dx, dy);
    CEditGesture* pEdit = GetEdit();
    const int i = m_nCurrent;
    if (pEdit == nullptr || i < 0 || n_mView == 2 || m_bDragging)
        return FALSE;
    const VERTEX now = GetDocument()->GetPoints()[static_cast<size_t>(i)];
    const int nVertical = n_mView == 0 ? 1 : 2;
    const int limit[3] = {m_nSizeX, m_nSizeY, m_nSizeZ};
    const bool bSnap = CEditorSettings::Get().GetPlacement().bSnap;
    CPointMove move;
    move.nPoint = i;
    bool bAny = false;
    for (const auto& [a, d] : {std::pair{0, dx}, std::pair{nVertical, dy}}) {
        if (d == 0)
            continue;
        const double from = Axis(now, a);
        const int nWhole = TruncToInt(Axis(now, a));
        // With the grid, a step goes to the next line that way, however short it is; else
        // it keeps the fraction.
        double t = bSnap ? SnapToGrid(nWhole, d > 0 ? 1 : -1) : from + d;
        // A point inside the volume stays inside; one outside steps from where it is.
        if (from >= 0 && from <= limit[a])
            t = std::clamp(t, 0.0, static_cast<double>(limit[a]));
        if (static_cast<float>(t) == Axis(now, a))
            continue;
        move.to[static_cast<size_t>(a)] = t;
        move.axes[static_cast<size_t>(a)] = true;
        // The direction point goes as far as the point: with snapping, as far as its whole
        // units went; else as far as the file lets the point go.
        move.carry[static_cast<size_t>(a)] =
            bSnap ? from + (t - nWhole)
                  : std::clamp(t, static_cast<double>(trackfile::HeldMin(a)), static_cast<double>(trackfile::HeldMax(a)));
        bAny = true;
    }
    if (!bAny)
        return FALSE;
    move.bCarry = true;
    // A run of nudges of one point is one step: each goes on from the last as long as
    // nothing else happened to the track since.
    pEdit->Begin(this, i == m_nNudgePoint);
    pEdit->Update(move, false);
    if (!pEdit->Commit())
        return FALSE;
    m_nNudgePoint = i;
    m_nudgeGroup.reset();
    return TRUE;
}

void CSplinesView::DrawGridBeneath(CDC* pDC, const std::vector<int>& columns, const std::vector<int>& rows, const CRect& rcGrid)
{
    // The picture as the last draw copied it to the client: the zoomed one pixel for pixel,
    // the other stretched from picture units.
    // In device pixels it covers the client, in the screen's own pixels.
    const bool bZoomed = DrawsInDevicePixels();
    const CBitmap* pShown = bZoomed ? m_pZoomBitmap.get() : m_pBackBitmap;
    if (pShown == nullptr)
        return;
    const CSize size = pShown->GetSize();
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rcCopy = bZoomed ? CRect(0, 0, std::max(1, static_cast<int>(rcClient.right)), std::max(1, static_cast<int>(rcClient.bottom)))
                                 : CRect(0, 0, m_sizeClient.cx, m_sizeClient.cy);
    const CRect rcSource(0, 0, size.cx, size.cy);
    const std::uint32_t kGround = ColorToPixel(ScreenPaper());

    // A grid line shows only where the picture shows its white ground, as if drawn beneath
    // it; beyond the copy, where the erase left white, it shows all along.
    CPen pen(PS_SOLID, 1, OnScreenPaper(kGridColor));
    CPen* pOld = pDC->SelectObject(&pen);
    std::vector<std::uint32_t> line;
    auto draw = [&](bool bColumn, int at, int from, int to) {
        from = std::max(from, static_cast<int>(bColumn ? rcClient.top : rcClient.left));
        to = std::min(to, static_cast<int>(bColumn ? rcClient.bottom : rcClient.right));
        if (to <= from || at < (bColumn ? rcClient.left : rcClient.top) || at >= (bColumn ? rcClient.right : rcClient.bottom))
            return;
        const int n = to - from;
        line.assign(static_cast<std::size_t>(n), kGround);
        // The copy's pixels along the line, by the copy's own rule.
        const CRect rcDest = bColumn ? CRect(rcCopy.left - at, rcCopy.top - from, rcCopy.right - at, rcCopy.bottom - from)
                                     : CRect(rcCopy.left - from, rcCopy.top - at, rcCopy.right - from, rcCopy.bottom - at);
        StretchPixels(line.data(), bColumn ? 1 : n, bColumn ? n : 1, rcDest, *pShown, rcSource, {});
        for (int i = 0; i < n;) {
            if (line[static_cast<std::size_t>(i)] != kGround) {
                i++;
                continue;
            }
            int j = i;
            while (j < n && line[static_cast<std::size_t>(j)] == kGround)
                j++;
            pDC->MoveTo(bColumn ? at : from + i, bColumn ? from + i : at);
            pDC->LineTo(bColumn ? at : from + j, bColumn ? from + j : at);
            i = j;
        }
    };
    for (int x : columns)
        draw(true, x, rcGrid.top, rcGrid.bottom);
    for (int y : rows)
        draw(false, y, rcGrid.left, rcGrid.right);
    pDC->SelectObject(pOld);
}

void CSplinesView::RingOf(CDC* pDC, int i, CPoint& centre, double& radius) const
{
    // Around the handle as it shows, however large: clear of it.
    const CControlPoint& h = *m_pControlPoints[i];
    if (DrawsInDevicePixels()) {
        // Zoomed, and on a scaled screen, handles are drawn at their own size round their
        // centre.
        centre = UnitsToClient(h.m_nX, h.m_nY);
        radius = h.m_nSize / 2 * 1.4142 + 4;
        return;
    }
    const int r = h.m_nSize / 2;
    const long long px = std::clamp<long long>(h.m_nX, -(1 << 20), 1 << 20);
    const long long py = std::clamp<long long>(static_cast<long long>(m_nSizeY) - h.m_nY, -(1 << 20), 1 << 20);
    POINT handle[2] = {POINT{static_cast<LONG>(px - r), static_cast<LONG>(py - r)},
                       POINT{static_cast<LONG>(px + r), static_cast<LONG>(py + r)}};
    pDC->LPtoDP(handle, 2);
    centre = CPoint((handle[0].x + handle[1].x) / 2, (handle[0].y + handle[1].y) / 2);
    const int nHalf = std::max(std::abs(handle[1].x - handle[0].x), std::abs(handle[1].y - handle[0].y)) / 2;
    radius = nHalf * 1.4142 + 4;
}

void CSplinesView::DrawRing(CDC* pDC, CPoint centre, double radius, COLORREF crColor) const
{
    // Two pixels wide, lightened on dark paper.
    CPen pen(PS_SOLID, 1, OnScreenPaper(crColor));
    CPen* pOld = pDC->SelectObject(&pen);
    DrawCircle(pDC, centre, radius);
    DrawCircle(pDC, centre, radius + 1);
    pDC->SelectObject(pOld);
}

void CSplinesView::DrawPlacementOverlay(CDC* pDC)
{
    if (n_mView == 2)
        return;
    const CPlacementOptions& options = CEditorSettings::Get().GetPlacement();
    const bool bRing = m_nCurrent >= 0 && m_pControlPoints[m_nCurrent];
    if (!options.bShowGrid && !bRing)
        return;

    // Picture units to client pixels as the picture was copied.
    CPoint corners[2] = {CPoint(0, 0), CPoint(m_nSizeX, m_nSizeY)};
    pDC->LPtoDP(corners, 2);
    CPoint centre;
    double radius = 0;
    if (bRing)
        RingOf(pDC, m_nCurrent, centre, radius);
    std::vector<int> columns, rows;
    if (options.bShowGrid) {
        const int g = std::max(1, options.nGridSpacing);
        for (int v = 0; v <= m_nSizeX; v += g) {
            POINT pts[2] = {POINT{v, 0}, POINT{v, m_nSizeY}};
            pDC->LPtoDP(pts, 2);
            columns.push_back(pts[0].x);
        }
        for (int v = 0; v <= m_nSizeY; v += g) {
            POINT pts[1] = {POINT{0, m_nSizeY - v}};
            pDC->LPtoDP(pts, 1);
            rows.push_back(pts[0].y);
        }
    }

    CDevicePixels pixels(pDC);
    if (options.bShowGrid)
        DrawGridBeneath(pDC, columns, rows, CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
    if (bRing)
        DrawRing(pDC, centre, radius, kRingColor);
}
