// Selecting several handles of a Front or Top view and moving them together: Ctrl+click, the
// rubber band, Select All, Escape, the rings, group drags, nudges and offsets.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "devicepixels.h"
#include "trackformat.h"
#include "vantrelView.h"

namespace {

constexpr COLORREF kSelectionRingColor = RGB(30, 110, 230);
constexpr COLORREF kBandColor = RGB(30, 110, 230);

// An index other than 0 or 1 gives z, so loops over a = 0..2 cover x, y and z in the order of the
// limit and delta arrays.
float& Axis(VERTEX& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }
float Axis(const VERTEX& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

} // namespace

// The selection is kept in the document's state, not in the view, so the views of one track share
// it. Without a document the result is an empty set, which callers handle like nothing selected.
CTrackState::PointSet CSplinesView::GetSelection() const
{
    CVantrelDoc* pDoc = GetDocument();
    return pDoc ? CTrackState::Of(*pDoc).GetSelection() : CTrackState::PointSet();
}

void CSplinesView::SetSelection(const CTrackState::PointSet& selection)
{
    if (CVantrelDoc* pDoc = GetDocument()) {
        CTrackState::Of(*pDoc).SetSelection(selection);
        // Setting a selection ends the run of nudges, even when the same points are chosen again,
        // so the next nudge starts a step of its own.
        m_nudgeGroup.reset();
        NotifyPlacement();
    }
}

void CSplinesView::SelectAll()
{
    if (CanSelect())
        SetSelection(CTrackState::PointSet().set());
}

// True means the press is used up here. False leaves it to the caller as a press on a handle, with
// m_bGroupDrag telling whether the whole selection goes along.
bool CSplinesView::SelectionPress(UINT nFlags, CPoint point, int nHit)
{
    m_bGroupDrag = false;
    if (n_mView == 2)
        return false;
    CTrackState::PointSet selection = GetSelection();
    if (nFlags & MK_CONTROL) {
        if (nHit >= 0) {
            m_pControlPoints[nHit]->m_bSelected = false; // no drag: drawn as it was
            selection.flip(static_cast<std::size_t>(nHit));
            SetSelection(selection);
            // The handle becomes the current point even when the flip has just taken it out of the
            // selection.
            SetCurrentPoint(nHit);
            return true;
        }
    } else if (nHit >= 0) {
        // A selected handle takes the others along; any other drags alone, and the
        // selection goes.
        if (selection.test(static_cast<std::size_t>(nHit)))
            m_bGroupDrag = selection.count() > 1;
        else
            SetSelection({});
        return false;
    }
    // Both corners start at the press, so a click without a move ends as a band of zero size.
    // Without Ctrl that replaces the selection by the handles centred on that very pixel, normally
    // none.
    m_bBanding = true;
    m_bBandAdds = (nFlags & MK_CONTROL) != 0;
    m_ptBandStart = m_ptBandEnd = point;
    return true;
}

// The corners are sorted because the band may be pulled in any direction: from (50, 80) to (20,
// 100) gives left 20, top 80, right 50, bottom 100.
CRect CSplinesView::GetBandRect() const
{
    return CRect(std::min(m_ptBandStart.x, m_ptBandEnd.x), std::min(m_ptBandStart.y, m_ptBandEnd.y),
                 std::max(m_ptBandStart.x, m_ptBandEnd.x), std::max(m_ptBandStart.y, m_ptBandEnd.y));
}

bool CSplinesView::SelectionMove(CPoint point)
{
    if (!m_bBanding)
        return false;
    m_ptBandEnd = point;
    Invalidate(FALSE);
    return true;
}

bool CSplinesView::SelectionRelease(CPoint point)
{
    if (!m_bBanding)
        return false;
    m_ptBandEnd = point;
    // Cleared before SetSelection notifies, so a listener no longer finds a band; GetBandRect
    // needs only the two corners and still works.
    m_bBanding = false;
    // The handles whose centres lie in the band, edges included, as they show on screen.
    const CRect band = GetBandRect();
    // Ctrl counts as it was at the press, not at the release. The band only adds handles here,
    // unlike Ctrl+click, which toggles.
    CTrackState::PointSet selection = m_bBandAdds ? GetSelection() : CTrackState::PointSet();
    for (int i = 0; i < 24 && n_mView != 2; i++) {
        const CControlPoint* pHandle = m_pControlPoints[i];
        if (pHandle == nullptr)
            continue;
        const CPoint c = UnitsToClient(pHandle->m_nX, pHandle->m_nY);
        // Compared by hand because the usual point-in-rectangle test leaves out the right and
        // bottom edges.
        if (c.x >= band.left && c.x <= band.right && c.y >= band.top && c.y <= band.bottom)
            selection.set(static_cast<std::size_t>(i));
    }
    SetSelection(selection);
    Invalidate(FALSE);
    return true;
}

// During a band, Escape drops only the band and keeps the selection. Otherwise it clears the
// selection and returns false, so the caller can still act on the key.
bool CSplinesView::SelectionEscape()
{
    if (m_bBanding) {
        m_bBanding = false;
        Invalidate(FALSE);
        return true;
    }
    SetSelection({});
    return false;
}

void CSplinesView::DrawSelectionOverlay(CDC* pDC)
{
    if (n_mView == 2)
        return;
    const CTrackState::PointSet selection = GetSelection();
    // The rings are worked out first, while pDC still has the picture's mapping that RingOf reads;
    // drawing follows in device pixels.
    std::vector<std::pair<CPoint, double>> rings;
    for (int i = 0; i < 24; i++) {
        if (!selection.test(static_cast<std::size_t>(i)) || m_pControlPoints[i] == nullptr)
            continue;
        CPoint centre;
        double radius = 0;
        RingOf(pDC, i, centre, radius);
        rings.emplace_back(centre, radius);
    }
    if (rings.empty() && !m_bBanding)
        return;
    CDevicePixels pixels(pDC);
    for (const auto& [centre, radius] : rings)
        DrawRing(pDC, centre, radius + 3, kSelectionRingColor); // outside the current point's
    if (m_bBanding) {
        const CRect r = GetBandRect();
        CPen pen(PS_SOLID, 1, kBandColor);
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(r.left, r.top);
        pDC->LineTo(r.right, r.top);
        pDC->LineTo(r.right, r.bottom);
        pDC->LineTo(r.left, r.bottom);
        pDC->LineTo(r.left, r.top);
        // The old pen goes back before pen is destroyed at the end of the block, as a pen must not
        // be deleted while selected.
        pDC->SelectObject(pOld);
    }
}

// Works on a copy and changes neither the document nor start; drags, offsets and nudges pass the
// result to the edit.
CTrackPoints CSplinesView::GroupMoved(const CTrackPoints& start, std::array<double, 3> delta, bool bKeepInside) const
{
    const CTrackState::PointSet selection = GetSelection();
    const int limit[3] = {m_nSizeX, m_nSizeY, m_nSizeZ};
    if (bKeepInside) {
        // As one piece: no further than the first selected point inside reaches an edge.
        for (int i = 0; i < 24; i++) {
            if (!selection.test(static_cast<std::size_t>(i)))
                continue;
            for (int a = 0; a < 3; a++) {
                const double c = Axis(start[static_cast<std::size_t>(i)], a);
                // With a limit of 400, points at 390 and 100 and a delta of 30, the first narrows
                // it to 10 and both move by 10. The range contains 0 for a point inside, so each
                // pass can only shrink the delta, whatever the order. A point outside is skipped,
                // since its range could force a move. Direction points merely carried along do not
                // narrow it.
                if (c >= 0 && c <= limit[a])
                    delta[static_cast<std::size_t>(a)] = std::clamp(delta[static_cast<std::size_t>(a)], -c, limit[a] - c);
            }
        }
    }
    CTrackPoints points = start;
    auto move = [&](int i) {
        for (int a = 0; a < 3; a++) {
            const double d = delta[static_cast<std::size_t>(a)];
            if (d == 0)
                continue; // not a bit changes
            float& v = Axis(points[static_cast<std::size_t>(i)], a);
            v = std::clamp(static_cast<float>(static_cast<double>(v) + d), trackfile::HeldMin(a), trackfile::HeldMax(a));
        }
    };
    for (int i = 0; i < 24; i++) {
        if (!selection.test(static_cast<std::size_t>(i)))
            continue;
        // An odd point selected alone moves without its even neighbour.
        move(i);
        // The direction point goes along with its on-track point, once.
        if (i % 2 == 0 && !selection.test(static_cast<std::size_t>(i + 1)))
            move(i + 1);
    }
    return points;
}

// Each move is reckoned from the points at the edit's start, so successive mouse moves do not add
// up. Only the drop keeps the group inside the volume.
void CSplinesView::MoveDraggedGroup(CPoint target, bool bDrop)
{
    CEditGesture* pEdit = GetEdit();
    if (pEdit == nullptr || !OwnsEdit() || m_nSelected < 0 || m_nSelected >= 24 || (n_mView != 0 && n_mView != 1))
        return;
    // The dragged handle lands as a handle dragged alone would (on the grid with snapping);
    // the others go as many whole units as it did.
    if (CEditorSettings::Get().GetPlacement().bSnap) {
        target.x = SnapToGrid(target.x);
        target.y = SnapToGrid(target.y);
    }
    const VERTEX was = pEdit->GetStart()[static_cast<std::size_t>(m_nSelected)];
    const int nVertical = n_mView == 0 ? 1 : 2;
    std::array<double, 3> delta{};
    // Handles hold truncated coordinates, so the start is truncated too and the delta is whole:
    // from 100.7 to a target of 110 it is 10, and each moved point keeps its fraction.
    delta[0] = static_cast<double>(target.x) - TruncToInt(was.x);
    delta[static_cast<std::size_t>(nVertical)] = static_cast<double>(target.y) - TruncToInt(Axis(was, nVertical));
    pEdit->UpdateAll(GroupMoved(pEdit->GetStart(), delta, bDrop), true);
    SetupControlPoints();
}

BOOL CSplinesView::MoveSelectionBy(double dx, double dy, double dz)
{
    CEditGesture* pEdit = GetEdit();
    if (pEdit == nullptr || m_bDragging || GetSelection().none())
        return FALSE;
    // Begin comes before GetStart, which must give this edit's starting points.
    pEdit->Begin(this);
    pEdit->UpdateAll(GroupMoved(pEdit->GetStart(), {dx, dy, dz}, true));
    m_nudgeGroup.reset();
    return pEdit->Commit() ? TRUE : FALSE;
}

BOOL CSplinesView::NudgeSelection(int dx, int dy)
{
    CEditGesture* pEdit = GetEdit();
    const CTrackState::PointSet selection = GetSelection();
    if (pEdit == nullptr || selection.none() || n_mView == 2 || m_bDragging)
        return FALSE;
    int nLead = m_nCurrent;
    // The current point leads only if it is selected, else the lowest selected one. The search
    // ends because an empty selection has already returned.
    if (nLead < 0 || !selection.test(static_cast<std::size_t>(nLead)))
        for (nLead = 0; !selection.test(static_cast<std::size_t>(nLead)); nLead++) {
        }
    const CTrackPoints now = GetDocument()->GetPoints();
    const VERTEX lead = now[static_cast<std::size_t>(nLead)];
    const int nVertical = n_mView == 0 ? 1 : 2;
    const bool bSnap = CEditorSettings::Get().GetPlacement().bSnap;
    std::array<double, 3> delta{};
    for (const auto& [a, d] : {std::pair{0, dx}, std::pair{nVertical, dy}}) {
        if (d == 0)
            continue;
        const int nWhole = TruncToInt(Axis(lead, a));
        // If the next line above a lead at 103.6 is 110, the delta is 110 - 103 = 7 for the whole
        // group, so the others keep their distances and need not land on the grid.
        delta[static_cast<std::size_t>(a)] = bSnap ? SnapToGrid(nWhole, d > 0 ? 1 : -1) - nWhole : d;
    }
    const CTrackPoints moved = GroupMoved(now, delta, true);
    // A group already held at an edge returns before Begin, so no edit is started and the run is
    // left as it was.
    if (std::memcmp(moved.data(), now.data(), sizeof now) == 0)
        return FALSE;
    // A run of nudges of one selection is one step.
    pEdit->Begin(this, selection == m_nudgeGroup);
    pEdit->UpdateAll(moved);
    if (!pEdit->Commit())
        return FALSE;
    // Noted only after a successful commit, so the next nudge of this same selection can join the
    // step. Clearing m_nNudgePoint ends a run of single-point nudges.
    m_nudgeGroup = selection;
    m_nNudgePoint = -1;
    return TRUE;
}
