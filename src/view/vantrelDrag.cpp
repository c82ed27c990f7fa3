// Dragging the handles of a Front or Top view with the left button.

#include <algorithm>
#include <cstring>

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

bool SamePoints(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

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
    // What follows is measured from here, the handles' resting place included.
    if (m_bDragging && m_nSelected >= 0 && m_nSelected < 24 && m_pControlPoints[m_nSelected]) {
        m_ptHandleStart = CPoint(m_pControlPoints[m_nSelected]->m_nX, m_pControlPoints[m_nSelected]->m_nY);
        if (m_nSelected % 2 == 0 && m_pControlPoints[m_nSelected + 1])
            m_ptPartnerStart = CPoint(m_pControlPoints[m_nSelected + 1]->m_nX, m_pControlPoints[m_nSelected + 1]->m_nY);
    }
}

void CSplinesView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bSpaceDown && n_mView != 2) {
        BeginPan(point);
        SetCapture();
        CView::OnLButtonDown(nFlags, point);
        return;
    }
    int x, y;
    const bool bWasDragging = m_bDragging;
    const int nWasSelected = m_nSelected;
    if (ToHandleSpace(*this, point, x, y)) {
        int nHit = -1;
        // Every handle is tested; the last one hit wins.
        for (int i = 0; i < 24; i++) {
            CControlPoint* pHandle = m_pControlPoints[i];
            if (pHandle && HitTestHandle(i, point, x, y))
                nHit = i;
        }
        if (nHit >= 0) {
            CVantrelDoc* pDoc = GetDocument();
            // A drag whose button-up never came (a window took the mouse) is an edit of its
            // own; so is what another view's drag still holds.
            if (bWasDragging && nWasSelected != nHit)
                RecordDragEdit();
            CControlPoint* pHandle = m_pControlPoints[nHit];
            m_nSelected = nHit;
            m_bDragging = true;
            m_ptDragStart = CPoint(x, y);
            m_ptDragOffset = CPoint(x - pHandle->m_nX, y - pHandle->m_nY);
            m_ptHandleStart = CPoint(pHandle->m_nX, pHandle->m_nY);
            if (nHit % 2 == 0 && m_pControlPoints[nHit + 1]) {
                CControlPoint* pPartner = m_pControlPoints[nHit + 1];
                m_ptPartnerOffset = CPoint(x - pPartner->m_nX, y - pPartner->m_nY);
                m_ptPartnerStart = CPoint(pPartner->m_nX, pPartner->m_nY);
            }
            if (!bWasDragging && pDoc) {
                m_aDragStartPoints = pDoc->GetPoints();
                pDoc->CommitPendingEdits();
            }
            // The drag ends where the button goes up, inside the view or not.
            SetCapture();
            SetCurrentPoint(nHit);
        }
        Invalidate(TRUE);
    }
    CView::OnLButtonDown(nFlags, point);
}

CPoint CSplinesView::DragTarget(UINT nFlags, int x, int y) const
{
    // Shift holds the handle on the line through where the drag began, along the axis the
    // pointer has moved further on.
    if (nFlags & MK_SHIFT) {
        const long long dx = static_cast<long long>(x) - m_ptDragStart.x;
        const long long dy = static_cast<long long>(y) - m_ptDragStart.y;
        if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
            y = m_ptDragStart.y;
        else
            x = m_ptDragStart.x;
    }
    CPoint target(x - m_ptDragOffset.x, y - m_ptDragOffset.y);
    if (CEditorSettings::Get().GetPlacement().bSnap) {
        target.x = SnapToGrid(target.x);
        target.y = SnapToGrid(target.y);
    }
    return target;
}

void CSplinesView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (ContinuePan(point)) {
        CView::OnMouseMove(nFlags, point);
        return;
    }
    int x, y;
    const bool bMapped = ToHandleSpace(*this, point, x, y);
    if (bMapped)
        m_ptPointer = CPoint(x, y);
    CRect rcClient;
    GetClientRect(&rcClient);
    m_bPointerInView = bMapped && n_mView != 2 && point.x >= 0 && point.y >= 0 && point.x < rcClient.right &&
                       point.y < rcClient.bottom;

    const bool bHandle = m_bDragging && m_nSelected >= 0 && m_nSelected < 24 && m_pControlPoints[m_nSelected];
    if (bHandle && !(nFlags & MK_LBUTTON)) {
        // The button went up where no message told us (another window took the mouse): the
        // drag ends where the handle was last seen.
        FinishDrag(m_pControlPoints[m_nSelected]->m_nX, m_pControlPoints[m_nSelected]->m_nY);
    } else if (bMapped && bHandle) {
        CPoint target = DragTarget(nFlags, x, y);
        CPoint pointer(target.x + m_ptDragOffset.x, target.y + m_ptDragOffset.y);
        // Keep Track Clear may hold the pointer the handle stands for back.
        KeepClear(pointer.x, pointer.y);
        target = CPoint(pointer.x - m_ptDragOffset.x, pointer.y - m_ptDragOffset.y);
        // The handle's position is final here; the partner keeps its offset from the pointer
        // the handle stands for.
        if (m_nSelected % 2 == 0 && m_pControlPoints[m_nSelected + 1])
            m_pControlPoints[m_nSelected + 1]->SetPosition(pointer.x - m_ptPartnerOffset.x, pointer.y - m_ptPartnerOffset.y);
        m_pControlPoints[m_nSelected]->SetPosition(target.x, target.y);
        UpdateSplinePoints();
        Invalidate(TRUE);
    }
    NotifyPlacement();
    CView::OnMouseMove(nFlags, point);
}

void CSplinesView::OnMouseLeave()
{
    m_bPointerInView = false;
    NotifyPlacement();
    CView::OnMouseLeave();
}

void CSplinesView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bPanning) {
        ContinuePan(point);
        EndPan();
        if (GetCapture() == this)
            ReleaseCapture();
        CView::OnLButtonUp(nFlags, point);
        return;
    }
    int x, y;
    if (ToHandleSpace(*this, point, x, y) && m_bDragging && m_nSelected >= 0 &&
        m_nSelected < 24 && m_pControlPoints[m_nSelected]) {
        CPoint target = DragTarget(nFlags, x, y);
        CPoint pointer(target.x + m_ptDragOffset.x, target.y + m_ptDragOffset.y);
        KeepClear(pointer.x, pointer.y, true);
        target = CPoint(pointer.x - m_ptDragOffset.x, pointer.y - m_ptDragOffset.y);
        if (m_nSelected % 2 == 0 && m_pControlPoints[m_nSelected + 1])
            m_pControlPoints[m_nSelected + 1]->SetPosition(pointer.x - m_ptPartnerOffset.x, pointer.y - m_ptPartnerOffset.y);
        FinishDrag(target.x, target.y);
    } else if (m_bDragging) {
        // Nothing to place the handle by (no draw yet): it stays where it is.
        if (m_nSelected >= 0 && m_nSelected < 24 && m_pControlPoints[m_nSelected])
            FinishDrag(m_pControlPoints[m_nSelected]->m_nX, m_pControlPoints[m_nSelected]->m_nY);
    }
    if (GetCapture() == this)
        ReleaseCapture();
    CView::OnLButtonUp(nFlags, point);
}

void CSplinesView::FinishDrag(int x, int y)
{
    CControlPoint* pHandle = m_pControlPoints[m_nSelected];
    CControlPoint* pPartner = m_nSelected % 2 == 0 ? m_pControlPoints[m_nSelected + 1] : nullptr;
    pHandle->m_bSelected = false;
    // Only the dropped handle is kept inside the working volume; the Top view clamps its
    // vertical coordinate (z) with the height as well.
    x = std::clamp(x, 0, m_nSizeX);
    y = std::clamp(y, 0, m_nSizeY);
    pHandle->SetPosition(x, y);
    const bool bMoved = CPoint(x, y) != m_ptHandleStart ||
                        (pPartner && CPoint(pPartner->m_nX, pPartner->m_nY) != m_ptPartnerStart);
    m_ptDragOffset = CPoint(0, 0);
    m_bDragging = false;
    m_nSelected = -1;
    if (CVantrelDoc* pKeepDoc = GetDocument())
        CTrackState::Of(*pKeepDoc).GetKeepClear().bActive = false;
    if (GetCapture() == this)
        ReleaseCapture();
    CVantrelDoc* pDoc = GetDocument();
    if (bMoved) {
        UpdateSplinePoints();
        // One step of the history for the whole drag, and the document is modified, when
        // the points differ from those at the button-down.
        RecordDragEdit();
        pDoc->UpdateAllViews(this, 0, nullptr);
    } else if (pDoc && !SamePoints(pDoc->GetPoints(), m_aDragStartPoints)) {
        // A handle put back where it was: the points it passed through go, and the 24
        // points are again what they were, bit for bit.
        pDoc->SetPoints(m_aDragStartPoints);
        pDoc->UpdateAllViews(this, 0, nullptr);
    }
    Invalidate(TRUE);
    NotifyPlacement();
}

void CSplinesView::CancelDrag()
{
    if (!m_bDragging)
        return;
    if (m_nSelected >= 0 && m_nSelected < 24 && m_pControlPoints[m_nSelected])
        m_pControlPoints[m_nSelected]->m_bSelected = false;
    m_bDragging = false;
    m_nSelected = -1;
    m_ptDragOffset = CPoint(0, 0);
    if (CVantrelDoc* pKeepDoc = GetDocument())
        CTrackState::Of(*pKeepDoc).GetKeepClear().bActive = false;
    if (GetCapture() == this)
        ReleaseCapture();
    if (CVantrelDoc* pDoc = GetDocument()) {
        pDoc->SetPoints(m_aDragStartPoints);
        SetupControlPoints();
        pDoc->UpdateAllViews(this, 0, nullptr);
    }
    Invalidate(TRUE);
    NotifyPlacement();
}

BOOL CSplinesView::GetPointerPosition(CPoint& pt) const
{
    if (!m_bPointerInView || n_mView == 2)
        return FALSE;
    pt = m_ptPointer;
    return TRUE;
}
