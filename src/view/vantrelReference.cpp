// The image to trace over, under the Front and Top pictures: laid on the device after the
// picture's copy, multiplied into it, so the picture's white shows the image and its lines
// and handles stay on top. The picture itself is never drawn into. It follows zoom and pan
// through the mapping the picture was copied with.

#include <algorithm>

#include "dc.h"
#include "vantrelView.h"

void CSplinesView::DrawReferenceImage(CDC* pDC, bool bPrinting)
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDoc->m_pState == nullptr)
        return;
    const CReferenceImages& references = CTrackState::Of(*pDoc).GetReferences();
    const CReferenceImage* pImage = references.ForView(n_mView);
    if (pImage == nullptr || pImage->m_pBitmap == nullptr || !references.m_bShown ||
        (bPrinting && !references.m_bPrint) || !pImage->m_placement.IsValid())
        return;
    // Picture units to device pixels as the picture was copied, in fractions.
    CPoint corners[2] = {CPoint(0, 0), CPoint(m_nSizeX, m_nSizeY)};
    pDC->LPtoDP(corners, 2);
    const double sx = static_cast<double>(corners[1].x - corners[0].x) / std::max(1, m_nSizeX);
    const double sy = static_cast<double>(corners[1].y - corners[0].y) / std::max(1, m_nSizeY);
    // Image pixels to units (the placement), units to the picture (upward flipped), the
    // picture to the device.
    const CReferencePlacement& p = pImage->m_placement;
    CImageTransform t;
    t.m11 = sx * p.m_dA;
    t.m12 = sx * p.m_dB;
    t.dx = corners[0].x + sx * p.m_dX;
    t.m21 = -sy * p.m_dB;
    t.m22 = sy * p.m_dA;
    t.dy = corners[0].y + sy * (m_nSizeY - p.m_dY);
    pDC->MultiplyImage(*pImage->m_pBitmap, t, (std::clamp(pImage->m_nOpacity, 0, 100) * 255 + 50) / 100);
}
