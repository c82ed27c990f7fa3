// The one edit gesture: begin, update, commit or cancel, with the grid and Keep Track Clear.

#include "vantrelEdit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "trackformat.h"
#include "trackstate.h"
#include "translate.h"
#include "vantrelView.h"

using vantrel::analysis::Problem;
using vantrel::analysis::ProblemKind;

namespace {

// How far beyond the working volume Keep Track Clear follows a drag, or a pointer far off a
// small window would make the walk endless.
constexpr double kReach = 400;

// Compares representations, not values: 0.0 and -0.0 count as different, while a NaN with
// unchanged bits counts as the same.
bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

float& Axis(VERTEX& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }
float Axis(const VERTEX& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

// The nearest grid line, halves going up as SnapToGrid's do.
double Snap(double v)
{
    // A spacing below 1 is taken as 1, so the division is always defined. With a spacing of 10, 25
    // goes to 30 and -25 to -20, since floor(-2.5 + 0.5) is -2.
    const double g = std::max(1, CEditorSettings::Get().GetPlacement().nGridSpacing);
    return std::floor(v / g + 0.5) * g;
}

float Held(double v, int a) { return std::clamp(static_cast<float>(v), trackfile::HeldMin(a), trackfile::HeldMax(a)); }

bool Whole(double v) { return std::isfinite(v) && v == std::trunc(v); }

} // namespace

void CEditGesture::Begin(CSplinesView* pView, bool bContinue)
{
    // Must come before m_start is overwritten, because Commit compares the document with the old
    // m_start to decide whether there is a step to record.
    if (IsActive())
        Commit();
    m_pView = pView;
    m_start = m_doc.GetPoints();
    m_before = m_start;
    const CUndoHistory& history = m_doc.GetUndoHistory();
    // Continuing replaces the last history step, so the index must still be the one read after
    // that commit and the points must be bit for bit what it left.
    m_bContinuing = bContinue && m_bCommitted && history.GetIndex() == m_nLastIndex && history.CanReplaceLast() &&
                    SameBits(m_start.data(), m_lastAfter.data(), sizeof m_start);
    // Only the undo state reaches back; moves still count from m_start. After a nudge from 10 to
    // 11, a continued one to 12 has m_start at 11 but m_before at 10, so one Undo returns to 10.
    if (m_bContinuing)
        m_before = m_lastBefore;
    m_bClearKnown = false;
    m_nGoodPoint = -1;
}

CTrackPoints CEditGesture::Placed(const VERTEX& at, int i) const
{
    // Built from m_start rather than the document's current points, so repeated updates in one
    // edit don't add up.
    CTrackPoints points = m_start;
    const std::size_t n = static_cast<std::size_t>(i);
    const VERTEX& was = m_start[n];
    points[n] = at;
    if (i % 2 == 0 && i + 1 < 24) {
        // The direction point moves as far as its on-track point did, axis by axis, and no
        // further out than the file holds (or than it was, when it was out already).
        VERTEX& partner = points[n + 1];
        const VERTEX& partnerWas = m_start[n + 1];
        for (int a = 0; a < 3; a++) {
            const float from = Axis(was, a), to = Axis(at, a);
            // An axis that lands where it began leaves the partner's bits alone, even with a
            // carry; the arithmetic and clamp below could otherwise change them.
            if (SameBits(&from, &to, sizeof from))
                continue;
            const float p = Axis(partnerWas, a);
            // Adding the offset to the landing place gives back the carry. A point going from 100
            // to a snapped 110 with carry 107 has offset -3, so a partner at 50 moves by 7 to 57.
            const double carried = static_cast<double>(to) + m_carryOffset[static_cast<std::size_t>(a)];
            const float moved = static_cast<float>(static_cast<double>(p) + (carried - from));
            // The range is widened to include the partner's own start, so one already outside
            // isn't pulled in by a small move, yet can't go further out.
            const float lo = std::min(trackfile::HeldMin(a), p), hi = std::max(trackfile::HeldMax(a), p);
            Axis(partner, a) = std::isnan(moved) ? moved : std::clamp(moved, lo, hi);
        }
    }
    return points;
}

// Leaves the document and the view's rebuilt track at the tested points. Callers must put back the
// points they want, and m_pView must not be null.
std::vector<Problem> CEditGesture::Problems(const CTrackPoints& points, bool bCollisionsOnly)
{
    m_doc.SetPoints(points);
    m_pView->RebuildTrack();
    std::vector<Problem> found;
    for (Problem& p : vantrel::analysis::Analyse(m_doc, CTrackState::Of(m_doc).GetProblems().GetFinder()).problems)
        if (!bCollisionsOnly || p.kind == ProblemKind::Collision)
            found.push_back(std::move(p));
    return found;
}

std::vector<Problem> CEditGesture::NewProblems(const CTrackPoints& points)
{
    if (!IsActive())
        return {};
    const CTrackPoints shown = m_doc.GetPoints();
    const std::vector<Problem> before = Problems(m_start, false);
    std::vector<Problem> added;
    // Each earlier problem accounts for at most one present problem: if one was there before and
    // two now match it, the second is reported as new.
    std::vector<bool> taken(before.size(), false);
    for (Problem& p : Problems(points, false)) {
        bool known = false;
        for (std::size_t i = 0; i < before.size() && !known; i++)
            if (!taken[i] && SameProblem(before[i], p))
                taken[i] = known = true;
        if (!known)
            added.push_back(std::move(p));
    }
    // Both analyses above overwrote the document, so the points shown before the call return and
    // the track is rebuilt from them.
    m_doc.SetPoints(shown);
    m_pView->RebuildTrack();
    return added;
}

void CEditGesture::Show(const CTrackPoints& points)
{
    if (!IsActive())
        return;
    m_doc.SetPoints(points);
    m_carryOffset = {};
    m_doc.UpdateAllViews(nullptr, 0, nullptr);
}

const Problem* CEditGesture::NewCollision(const CTrackPoints& points)
{
    // The starting collisions are analysed once per edit, on first need; later calls cost one
    // analysis each. Begin and Restart clear the flag because m_start changes there.
    if (!m_bClearKnown) {
        m_clearBefore = Collisions(m_start);
        m_bClearKnown = true;
    }
    const std::vector<Problem> now = Collisions(points);
    std::vector<bool> taken(m_clearBefore.size(), false);
    for (const Problem& p : now) {
        bool known = false;
        for (std::size_t i = 0; i < m_clearBefore.size() && !known; i++) {
            if (!taken[i] && SameProblem(m_clearBefore[i], p))
                taken[i] = known = true;
        }
        if (!known) {
            // Copied into a member because `now` dies on return; Tell later reads the same copy
            // for its message.
            m_blocked = p;
            return &m_blocked;
        }
    }
    return nullptr;
}

bool CEditGesture::Update(const CPointMove& move, bool bWalk)
{
    if (!IsActive() || move.nPoint < 0 || move.nPoint >= 24)
        return false;
    const int i = move.nPoint;
    const bool bSnap = CEditorSettings::Get().GetPlacement().bSnap;
    const bool bKeepClear = CEditorSettings::Get().KeepClear();
    // Axes the move doesn't set keep their value from Begin, bits included, since they skip both
    // the snap and the clamp.
    VERTEX target = m_start[static_cast<std::size_t>(i)];
    m_carryOffset = {};
    for (int a = 0; a < 3; a++) {
        if (!move.axes[a])
            continue;
        double v = bSnap ? Snap(move.to[a]) : move.to[a];
        if (bKeepClear && bWalk)
            v = std::clamp(v, -kReach, 400 + kReach);
        Axis(target, a) = Held(v, a);
        // Measured after snapping and both clamps, so the direction point follows the unrounded
        // carry and not the place where the point lands.
        if (move.bCarry)
            m_carryOffset[static_cast<std::size_t>(a)] = move.carry[static_cast<std::size_t>(a)] - Axis(target, a);
    }
    if (!bKeepClear) {
        m_doc.SetPoints(Placed(target, i));
        return true;
    }

    // Keep Track Clear: from where the point last stood clear towards the target.
    if (m_nGoodPoint != i) {
        // m_good outlives a single update, so the next one walks on from the last clear place; a
        // different point starts afresh from its place at Begin.
        m_nGoodPoint = i;
        m_good = m_start[static_cast<std::size_t>(i)];
    }
    // Without bWalk the single step tests only the target, so collisions on the way there are not
    // looked for.
    int steps = 1;
    if (bWalk) {
        for (int a = 0; a < 3; a++) {
            const double d = std::abs(static_cast<double>(Axis(target, a)) - Axis(m_good, a));
            // The longest axis sets the count, so no axis moves more than about a unit per step:
            // distances of 3 and 7.2 give 8 steps. Capping at 1600 before the cast also keeps the
            // value within int.
            steps = std::max(steps, static_cast<int>(std::min(std::ceil(d), 4 * kReach)));
        }
    }
    bool bStopped = false;
    for (int k = 1; k <= steps; k++) {
        // The last step uses the target itself, free of interpolation rounding.
        VERTEX at = target;
        if (k < steps) {
            for (int a = 0; a < 3; a++) {
                // With whole ends the offset is truncated: from 10 to 13 in 7 steps, step 3 gives
                // 3 * 3 / 7 = 1, so 11.
                const double from = Axis(m_good, a), to = Axis(target, a);
                // Whole units stay whole on the way, as the handles move.
                Axis(at, a) = Whole(from) && Whole(to)
                                  ? static_cast<float>(from + static_cast<double>(static_cast<long long>(to - from) * k / steps))
                                  : static_cast<float>(from + (to - from) * k / steps);
            }
        }
        // The walk ends at the first new collision, even if places beyond it would be clear, so a
        // handle can't jump through the road.
        if (NewCollision(Placed(at, i))) {
            bStopped = true;
            break;
        }
        m_good = at;
    }
    // Needed even after a clear walk's end is known, because testing a blocked step leaves that
    // step's points in the document.
    m_doc.SetPoints(Placed(m_good, i));
    Tell(bStopped);
    return !bStopped;
}

bool CEditGesture::UpdateAll(const CTrackPoints& points, bool bKeepLast)
{
    if (!IsActive())
        return false;
    // Taken as given: what a paste may hold is the clipboard's reader's to decide.
    const CTrackPoints last = m_doc.GetPoints();
    const bool bStopped = CEditorSettings::Get().KeepClear() && NewCollision(points) != nullptr;
    // NewCollision has already written the tested points into the document, so a refused update
    // must write the older ones back.
    m_doc.SetPoints(bStopped ? (bKeepLast ? last : m_start) : points);
    m_carryOffset = {};
    Tell(bStopped);
    return !bStopped;
}

bool CEditGesture::HasChanged() const
{
    const CTrackPoints now = m_doc.GetPoints();
    return !SameBits(now.data(), m_start.data(), sizeof now);
}

bool CEditGesture::Commit()
{
    if (!IsActive())
        return false;
    // The edit ends here even when nothing changed; the false return below then leaves the history
    // and the record of the last commit as they were.
    m_pView = nullptr;
    m_nGoodPoint = -1;
    const CTrackPoints now = m_doc.GetPoints();
    if (SameBits(now.data(), m_start.data(), sizeof now))
        return false;
    if (m_bContinuing)
        m_doc.ReplacePointsStep(m_before);
    else
        m_doc.AddPointsStep(m_before);
    m_bCommitted = true;
    m_lastBefore = m_before;
    m_lastAfter = now;
    // Read after the step is added or replaced, so that Begin can compare it with the index it
    // finds.
    m_nLastIndex = m_doc.GetUndoHistory().GetIndex();
    m_doc.UpdateAllViews(nullptr, 0, nullptr);
    return true;
}

void CEditGesture::Cancel()
{
    if (!IsActive())
        return;
    m_pView = nullptr;
    m_nGoodPoint = -1;
    Tell(false);
    // Goes back to this edit's own start, not m_before: cancelling a continued nudge keeps the
    // steps already committed.
    m_doc.SetPoints(m_start);
    m_doc.UpdateAllViews(nullptr, 0, nullptr);
}

void CEditGesture::Restart()
{
    if (!IsActive())
        return;
    m_start = m_before = m_doc.GetPoints();
    // The commit now adds a step of its own, since m_before no longer reaches back to the earlier
    // run.
    m_bContinuing = false;
    m_bClearKnown = false;
    m_nGoodPoint = -1;
}

void CEditGesture::Forget(const CSplinesView* pView)
{
    // Once m_pView is null, a later Commit or Cancel returns at once, so the document keeps the
    // points it has.
    if (m_pView == pView && pView != nullptr)
        m_pView = nullptr;
}

CString CEditGesture::StoppedText(const Problem& p)
{
    CString text;
    text.Format(AfxTranslate("CEditGesture", "Stopped: the road would run into itself at (%s, %s, %s)"),
                vantrel::analysis::ShortNumber(p.position[0]).c_str(), vantrel::analysis::ShortNumber(p.position[1]).c_str(),
                vantrel::analysis::ShortNumber(p.position[2]).c_str());
    return text;
}

void CEditGesture::Tell(bool bStopped)
{
    if (bStopped) {
        CEditorSettings::Get().Notice(StoppedText(m_blocked));
        m_bNoticed = true;
    } else if (m_bNoticed) {
        CEditorSettings::Get().Notice(CString());
        m_bNoticed = false;
    }
}
