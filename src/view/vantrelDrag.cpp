// Dragging the handles of a Front or Top view with the left button: one edit gesture
// (vantrelEdit.h) from the button-down to the button-up, or to Escape.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "vantrelView.h"

namespace {

// How far apart, in client pixels, two presses still count as at the same place.
constexpr int kSamePlace = 2;

// Pointer position in client pixels to handle space, inverting the last draw's mapping.
// False while no draw has read back an extent yet: there is nothing on screen to hit.
bool ToHandleSpace(const CSplinesView& view, CPoint point, int& x, int& y)
{
    return view.ClientToUnits(point, x, y);
}

} // namespace

CEditGesture* CSplinesView::GetEdit() const
{
    CVantrelDoc* pDoc = GetDocument();
    return pDoc ? &CTrackState::Of(*pDoc).GetEdit() : nullptr;
}

bool CSplinesView::OwnsEdit() const
{
    const CEditGesture* pEdit = GetEdit();
    return pEdit && pEdit->GetView() == this;
}

BOOL CSplinesView::HasPendingEdit() const { return m_bDragging && OwnsEdit() && GetEdit()->HasChanged(); }

void CSplinesView::CommitPendingEdit()
{
    if (!m_bDragging || !OwnsEdit())
        return;
    // What the drag did so far is one step; the drag goes on from here as an edit of its own.
    CEditGesture* pEdit = GetEdit();
    pEdit->Commit();
    pEdit->Begin(this);
}

void CSplinesView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bSpaceDown && n_mView != 2) {
        BeginPan(point);
        SetCapture();
        CView::OnLButtonDown(nFlags, point);
        return;
    }
    if (MeasureButtonDown(point)) {
        CView::OnLButtonDown(nFlags, point);
        return;
    }
    int x, y;
    if (ToHandleSpace(*this, point, x, y)) {
        // Every handle is tested. Of those under the pointer the one centred nearest comes
        // first; of handles on one place (a direction point sits on its on-track point along
        // every straight) an on-track point, then a later one. A press again at the same
        // place takes the next after the current point, so that each of them can be had.
        std::vector<int> hits;
        for (int i = 0; i < 24; i++) {
            CControlPoint* pHandle = m_pControlPoints[i];
            if (pHandle && HitTestHandle(i, point, x, y))
                hits.push_back(i);
        }
        auto distance = [&](int i) {
            const long long dx = m_pControlPoints[i]->m_nX - x, dy = m_pControlPoints[i]->m_nY - y;
            return dx * dx + dy * dy;
        };
        std::sort(hits.begin(), hits.end(), [&](int a, int b) {
            if (distance(a) != distance(b))
                return distance(a) < distance(b);
            return a % 2 != b % 2 ? a % 2 == 0 : a > b;
        });
        int nHit = hits.empty() ? -1 : hits.front();
        const auto current = std::find(hits.begin(), hits.end(), m_nCurrent);
        if (current != hits.end() && m_bPressedBefore && std::abs(point.x - m_ptLastPress.x) <= kSamePlace &&
            std::abs(point.y - m_ptLastPress.y) <= kSamePlace)
            nHit = std::next(current) == hits.end() ? hits.front() : *std::next(current);
        for (int i : hits)
            m_pControlPoints[i]->m_bSelected = i == nHit;
        m_ptLastPress = point;
        m_bPressedBefore = true;
        if (SelectionPress(nFlags, point, nHit)) {
            Invalidate(TRUE);
            CView::OnLButtonDown(nFlags, point);
            return;
        }
        if (nHit >= 0) {
            CControlPoint* pHandle = m_pControlPoints[nHit];
            m_nSelected = nHit;
            m_bDragging = true;
            m_ptDragStart = CPoint(x, y);
            m_ptDragOffset = CPoint(x - pHandle->m_nX, y - pHandle->m_nY);
            // A drag whose button-up never came (a window took the mouse), here or in another
            // window of the track, is an edit of its own: Begin records it first.
            if (CEditGesture* pEdit = GetEdit())
                pEdit->Begin(this);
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
    return CPoint(x - m_ptDragOffset.x, y - m_ptDragOffset.y);
}

void CSplinesView::MoveDragged(CPoint target, bool bDrop)
{
    CEditGesture* pEdit = GetEdit();
    // The 3D view's handles stand where the last flat view left them: moving them moves nothing.
    if (pEdit == nullptr || !OwnsEdit() || m_nSelected < 0 || m_nSelected >= 24 || (n_mView != 0 && n_mView != 1))
        return;
    if (m_bGroupDrag) {
        MoveDraggedGroup(target, bDrop);
        return;
    }
    const CPoint pointer = target; // what the partner follows
    // Only the dropped handle is kept inside the working volume; the Top view clamps its
    // vertical coordinate (z) with the height as well.
    if (bDrop) {
        target.x = std::clamp(target.x, 0, m_nSizeX);
        target.y = std::clamp(target.y, 0, m_nSizeY);
    }
    // The handle lands on whole units; an axis it does not leave keeps the point's own value.
    const VERTEX was = pEdit->GetStart()[static_cast<std::size_t>(m_nSelected)];
    const int nVertical = n_mView == 0 ? 1 : 2;
    CPointMove move;
    move.nPoint = m_nSelected;
    move.to[0] = target.x;
    move.axes[0] = target.x != TruncToInt(was.x);
    move.to[static_cast<std::size_t>(nVertical)] = target.y;
    move.axes[static_cast<std::size_t>(nVertical)] = target.y != TruncToInt(nVertical == 1 ? was.y : was.z);
    // The direction point goes as far as the handle did on screen, keeping its fraction.
    const double vWas = nVertical == 1 ? was.y : was.z;
    move.bCarry = true;
    move.carry[0] = was.x + (static_cast<double>(pointer.x) - TruncToInt(was.x));
    move.carry[static_cast<std::size_t>(nVertical)] = vWas + (static_cast<double>(pointer.y) - TruncToInt(vWas));
    pEdit->Update(move, true);
    SetupControlPoints();
    if (m_pControlPoints[m_nSelected])
        m_pControlPoints[m_nSelected]->m_bSelected = true;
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
    if (bHandle && (!(nFlags & MK_LBUTTON) || !OwnsEdit())) {
        // The button went up where no message told us (another window took the mouse), or
        // another edit of the track took over: the drag ends where the handle was last seen.
        FinishDrag(CPoint(m_pControlPoints[m_nSelected]->m_nX, m_pControlPoints[m_nSelected]->m_nY), true);
    } else if (bMapped && bHandle) {
        MoveDragged(DragTarget(nFlags, x, y), false);
        Invalidate(TRUE);
    } else if (m_bBanding && !(nFlags & MK_LBUTTON)) {
        SelectionRelease(point); // the button went up where no message told us
    } else {
        SelectionMove(point);
    }
    MeasureMouseMove(point);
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
    if (SelectionRelease(point)) {
        CView::OnLButtonUp(nFlags, point);
        return;
    }
    int x, y;
    if (m_bDragging && m_nSelected >= 0 && m_nSelected < 24 && m_pControlPoints[m_nSelected]) {
        if (ToHandleSpace(*this, point, x, y))
            FinishDrag(DragTarget(nFlags, x, y), true);
        else // nothing to place the handle by (no draw yet): it stays where it is
            FinishDrag(CPoint(m_pControlPoints[m_nSelected]->m_nX, m_pControlPoints[m_nSelected]->m_nY), true);
    }
    if (GetCapture() == this)
        ReleaseCapture();
    CView::OnLButtonUp(nFlags, point);
}

void CSplinesView::EndDrag()
{
    if (m_nSelected >= 0 && m_nSelected < 24 && m_pControlPoints[m_nSelected])
        m_pControlPoints[m_nSelected]->m_bSelected = false;
    m_ptDragOffset = CPoint(0, 0);
    m_bDragging = false;
    m_bGroupDrag = false;
    m_nSelected = -1;
    if (GetCapture() == this)
        ReleaseCapture();
}

void CSplinesView::FinishDrag(CPoint target, bool bPlace)
{
    if (bPlace)
        MoveDragged(target, true);
    const bool bOwned = OwnsEdit();
    EndDrag();
    // One step of the history for the whole drag, and the document is modified, when the
    // points differ from those at the button-down; a handle put back where it was leaves
    // them as they were, bit for bit.
    if (bOwned)
        GetEdit()->Commit();
    SetupControlPoints();
    Invalidate(TRUE);
    NotifyPlacement();
}

void CSplinesView::CancelDrag()
{
    if (!m_bDragging)
        return;
    const bool bOwned = OwnsEdit();
    EndDrag();
    if (bOwned)
        GetEdit()->Cancel();
    SetupControlPoints();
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
