// View > Curvature Comb: in the Front and Top views, at each sample a tooth across the track
// on the outside of the bend, as long as the curvature there (plan curvature in the Top view,
// the curvature in the vertical plane of travel in the Front view) times a scale. The tips are
// joined, so a jump in curvature where two segments meet shows as a step. Drawn in device
// pixels over the picture, like the problem marks, never into it.

#include <algorithm>
#include <cmath>

#include "dc.h"
#include "devicepixels.h"
#include "forces.h"
#include "vantrelView.h"

namespace {

constexpr COLORREF kCombColor = RGB(0, 110, 200);
// The longest tooth on screen, in pixels: long enough to read, short of crowding the picture.
constexpr double kLongestTooth = 40.0;

int Round(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

CSplinesView::CCombMapping CSplinesView::CombMappingOf(CDC* pDC)
{
    CPoint corners[2] = {CPoint(0, 0), CPoint(400, 400)};
    pDC->LPtoDP(corners, 2);
    return {double(corners[0].x), double(corners[0].y), (corners[1].x - corners[0].x) / 400.0,
            (corners[1].y - corners[0].y) / 400.0};
}

CSplinesView::CCombMapping CSplinesView::ScreenCombMapping() const
{
    return {double(m_ptViewportOrg.x), double(m_ptViewportOrg.y), m_sizeClient.cx / 400.0, m_sizeClient.cy / 400.0};
}

vantrel::analysis::CombPlane CSplinesView::CombPlaneOfView() const
{
    return n_mView == 0 ? vantrel::analysis::CombPlane::Front : vantrel::analysis::CombPlane::Top;
}

double CSplinesView::CombScale(double longest)
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr || n_mView == 2)
        return 0.0;
    return vantrel::analysis::CombScale(vantrel::analysis::Curvatures(*pDoc), CombPlaneOfView(), longest);
}

std::vector<CSplinesView::CCombTooth> CSplinesView::CombTeeth(const CCombMapping& map, double scale, double maxLength)
{
    std::vector<CCombTooth> teeth;
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr || n_mView == 2 || scale <= 0.0)
        return teeth;
    const bool bTop = n_mView == 1;
    const int w = bTop ? 2 : 1; // the track's coordinate that runs up the picture
    const std::vector<vantrel::analysis::SampleCurvature> curvatures = vantrel::analysis::Curvatures(*pDoc);
    for (int i = 0; i < pDoc->m_nSamples; i++) {
        const VERTEX& p = pDoc->m_aPathPoints[i];
        const vantrel::analysis::SampleCurvature& c = curvatures[size_t(i)];
        const double k = bTop ? c.plan : c.vertical;
        const double* n = bTop ? c.planNormal : c.verticalNormal;
        // As PlotVertex places it: x across, the other coordinate flipped up the picture.
        const double x0 = map.ox + p.x * map.sx;
        const double y0 = map.oy + (m_nSizeY - double(bTop ? p.z : p.y)) * map.sy;
        // The normal on the device, of length 1 there; a normal seen end on draws nothing.
        double dx = n[0] * map.sx, dy = -n[w] * map.sy;
        const double size = std::hypot(dx, dy);
        double length = std::isinf(k) ? maxLength : std::min(maxLength, scale * std::fabs(k));
        if (!(size > 1e-9) || !(length > 0.0))
            length = 0.0;
        else {
            dx /= size;
            dy /= size;
        }
        // On the outside of the bend: away from the normal where the track bends towards it.
        const double along = k > 0.0 ? -length : length;
        teeth.push_back({x0, y0, x0 + along * dx, y0 + along * dy});
    }
    return teeth;
}

void CSplinesView::DrawCurvatureComb(CDC* pDC, bool bPrinting)
{
    if (n_mView == 2 || GetDocument() == nullptr)
        return;
    const CCombMapping map = CombMappingOf(pDC);
    // On a printer the comb grows with its resolution, as the marks do.
    const double unit = bPrinting ? std::max(1.0, std::floor(std::abs(map.sx) / 2)) : 1.0;
    const double longest = kLongestTooth * unit;
    const std::vector<CCombTooth> teeth = CombTeeth(map, CombScale(longest), longest);
    if (teeth.empty())
        return;
    CDevicePixels pixels(pDC);
    CPen pen(PS_SOLID, static_cast<int>(unit), kCombColor);
    CPen* pOld = pDC->SelectObject(&pen);
    for (const CCombTooth& t : teeth) {
        if (t.x0 == t.x1 && t.y0 == t.y1)
            continue;
        pDC->MoveTo(Round(t.x0), Round(t.y0));
        pDC->LineTo(Round(t.x1), Round(t.y1));
    }
    // The tips joined round the loop.
    pDC->MoveTo(Round(teeth.back().x1), Round(teeth.back().y1));
    for (const CCombTooth& t : teeth)
        pDC->LineTo(Round(t.x1), Round(t.y1));
    pDC->SelectObject(pOld);
}
