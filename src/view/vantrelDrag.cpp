// Dragging the handles of a Front or Top view with the left button.

#include "vantrelView.h"

namespace {

// Pointer position in client pixels to handle space, inverting the last draw's mapping.
// False while no draw has read back an extent yet: there is nothing on screen to hit.
bool ToHandleSpace(const CSplinesView& view, CPoint point, int& x, int& y)
{
    return view.ClientToUnits(point, x, y);
}

// Whether the points moved, in the whole units the handles move by. Writing the handles back
// truncates every point the view shows to whole units: that alone is no edit of the user's,
// so a click that moves nothing changes nothing.
bool PointsMoved(const CTrackPoints& before, const CTrackPoints& after)
{
    for (std::size_t i = 0; i < before.size(); i++) {
        if (TruncToInt(before[i].x) != TruncToInt(after[i].x) || TruncToInt(before[i].y) != TruncToInt(after[i].y) ||
            TruncToInt(before[i].z) != TruncToInt(after[i].z))
            return true;
    }
    return false;
}

} // namespace

BOOL CSplinesView::HasPendingEdit() const
{
    const CVantrelDoc* pDoc = GetDocument();
    return m_bDragging && pDoc && PointsMoved(m_aDragStartPoints, pDoc->GetPoints());
}

void CSplinesView::CommitPendingEdit()
{
    if (m_bDragging)
        RecordDragEdit();
}

void CSplinesView::RecordDragEdit()
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CTrackPoints now = pDoc->GetPoints();
    if (PointsMoved(m_aDragStartPoints, now))
        pDoc->AddPointsStep(m_aDragStartPoints);
    m_aDragStartPoints = now;
}

void CSplinesView::OnLButtonDown(UINT nFlags, CPoint point)
{
    int x, y;
    const bool bWasDragging = m_bDragging;
    if (ToHandleSpace(*this, point, x, y)) {
        // Every handle is tested; the last one hit wins.
        for (int i = 0; i < 24; i++) {
            CControlPoint* pHandle = m_pControlPoints[i];
            if (pHandle && HitTestHandle(i, point, x, y)) {
                m_nSelected = i;
                m_ptDragOffset = CPoint(x - pHandle->m_nX, y - pHandle->m_nY);
                m_bDragging = true;
                if (i % 2 == 0 && m_pControlPoints[i + 1])
                    m_ptPartnerOffset = CPoint(x - m_pControlPoints[i + 1]->m_nX, y - m_pControlPoints[i + 1]->m_nY);
            }
        }
        // A new drag: its edit is measured from here. What another view's drag still holds
        // is an edit of its own, recorded first.
        if (m_bDragging && !bWasDragging && GetDocument()) {
            m_aDragStartPoints = GetDocument()->GetPoints();
            GetDocument()->CommitPendingEdits();
        }
        Invalidate(TRUE);
    }
    CView::OnLButtonDown(nFlags, point);
}

void CSplinesView::OnMouseMove(UINT nFlags, CPoint point)
{
    int x, y;
    if (ToHandleSpace(*this, point, x, y) && m_bDragging && m_nSelected >= 0 &&
        m_nSelected < 24 && m_pControlPoints[m_nSelected]) {
        if (m_nSelected % 2 == 0 && m_pControlPoints[m_nSelected + 1])
            m_pControlPoints[m_nSelected + 1]->SetPosition(x - m_ptPartnerOffset.x, y - m_ptPartnerOffset.y);
        m_pControlPoints[m_nSelected]->SetPosition(x - m_ptDragOffset.x, y - m_ptDragOffset.y);
        UpdateSplinePoints();
        Invalidate(TRUE);
    }
    CView::OnMouseMove(nFlags, point);
}

void CSplinesView::OnLButtonUp(UINT nFlags, CPoint point)
{
    int x, y;
    if (ToHandleSpace(*this, point, x, y) && m_bDragging && m_nSelected >= 0 &&
        m_nSelected < 24 && m_pControlPoints[m_nSelected]) {
        CControlPoint* pHandle = m_pControlPoints[m_nSelected];
        if (m_nSelected % 2 == 0 && m_pControlPoints[m_nSelected + 1])
            m_pControlPoints[m_nSelected + 1]->SetPosition(x - m_ptPartnerOffset.x, y - m_ptPartnerOffset.y);
        x = x - m_ptDragOffset.x;
        y = y - m_ptDragOffset.y;
        pHandle->m_bSelected = false;
        // Only the dropped handle is kept inside the working volume; the Top view clamps
        // its vertical coordinate (z) with the height as well.
        if (x < 0)
            x = 0;
        if (y < 0)
            y = 0;
        if (x > m_nSizeX)
            x = m_nSizeX;
        if (y > m_nSizeY)
            y = m_nSizeY;
        pHandle->SetPosition(x, y);
        m_ptDragOffset = CPoint(0, 0);
        m_bDragging = false;
        m_nSelected = -1;
        UpdateSplinePoints();
        // One step of the history for the whole drag, and the document is modified, when
        // the points differ from those at the button-down.
        RecordDragEdit();
        GetDocument()->UpdateAllViews(this, 0, nullptr);
        Invalidate(TRUE);
    }
    CView::OnLButtonUp(nFlags, point);
}
