// A fix waiting for approval: the handles it moves ringed over the picture, in every Front
// and Top window of the track, while the track shows as the fix would leave it.

#include <algorithm>
#include <cmath>

#include "dc.h"
#include "devicepixels.h"
#include "vantrelView.h"

namespace {

constexpr COLORREF kProposalColor = RGB(0, 160, 90);

// A ring of polygon sides about c, in device pixels.
void Ring(CDC* pDC, CPoint c, double r)
{
    constexpr int kSides = 24;
    for (int k = 0; k <= kSides; k++) {
        const double a = 6.283185307179586 * k / kSides;
        const CPoint p(c.x + static_cast<int>(std::lround(r * std::cos(a))), c.y + static_cast<int>(std::lround(r * std::sin(a))));
        if (k == 0)
            pDC->MoveTo(p);
        else
            pDC->LineTo(p);
    }
}

} // namespace

void CSplinesView::DrawFixProposal(CDC* pDC)
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr || n_mView == 2)
        return;
    const std::vector<int>& moved = CTrackState::Of(*pDoc).GetProposal();
    if (moved.empty())
        return;
    CDevicePixels pixels(pDC);
    CPen pen(PS_SOLID, 1, kProposalColor);
    CPen* pOld = pDC->SelectObject(&pen);
    for (int i : moved) {
        const CControlPoint* pHandle = i >= 0 && i < 24 ? m_pControlPoints[i] : nullptr;
        if (pHandle == nullptr)
            continue;
        // Clear of the handle as it shows and of the current point's ring.
        const double half = IsZoomed() ? pHandle->m_nSize / 2.0 : pHandle->m_nSize / 2.0 * m_sizeClient.cx / 400.0;
        const double r = std::max(half, 2.0) * 1.4142 + 8;
        const CPoint c = UnitsToClient(pHandle->m_nX, pHandle->m_nY);
        for (int w = 0; w < 3; w++)
            Ring(pDC, c, r + w);
    }
    pDC->SelectObject(pOld);
}
