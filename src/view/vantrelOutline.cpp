// The outline a track was fitted to, over the Front and Top pictures on screen until the
// first edit: a thin line in device pixels, smooth at any zoom, the picture under it as it is.

#include <algorithm>
#include <cmath>
#include <vector>

#include "dc.h"
#include "devicepixels.h"
#include "vantrelView.h"

namespace {

constexpr COLORREF kOutlineColor = RGB(0, 150, 230);

} // namespace

void CSplinesView::DrawOutlineOverlay(CDC* pDC)
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr || n_mView == 2)
        return;
    const std::vector<VERTEX>* pOutline = pDoc->m_outline.Get(pDoc->GetUndoHistory().GetCount());
    if (pOutline == nullptr || pOutline->empty())
        return;
    // Picture units to client pixels as the picture was copied, kept in fractions so that
    // the line does not step with the picture's whole units when zoomed in.
    CPoint corners[2] = {CPoint(0, 0), CPoint(m_nSizeX, m_nSizeY)};
    pDC->LPtoDP(corners, 2);
    const double sx = static_cast<double>(corners[1].x - corners[0].x) / std::max(1, m_nSizeX);
    const double sy = static_cast<double>(corners[1].y - corners[0].y) / std::max(1, m_nSizeY);
    auto at = [&](const VERTEX& v) {
        const double across = n_mView == 0 ? v.y : v.z;
        const double px = corners[0].x + v.x * sx;
        const double py = corners[0].y + (m_nSizeY - across) * sy;
        return CPoint(static_cast<int>(std::lround(std::clamp(px, -1e6, 1e6))),
                      static_cast<int>(std::lround(std::clamp(py, -1e6, 1e6))));
    };
    CDevicePixels pixels(pDC);
    CPen pen(PS_SOLID, 1, kOutlineColor);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(at(pOutline->back()));
    for (const VERTEX& v : *pOutline)
        pDC->LineTo(at(v));
    pDC->SelectObject(pOld);
}
