// A document's problem lists, shared by its views.

#include "vantrelProblems.h"

#include "editorsettings.h"
#include "forces.h"

#include <cmath>
#include <cstring>
#include <limits>

using vantrel::analysis::Problem;
using vantrel::analysis::ProblemKind;

namespace {

// A collision that moved less than this (in track units) between two lists is the same one,
// whatever segments its closest samples now belong to.
constexpr double kSamePlace = 30.0;

// A NaN or infinite result becomes the largest finite double, so a problem with a broken position
// is never within kSamePlace of another, yet still compares below the infinity that CarryIds
// starts from.
double Distance(const Problem& a, const Problem& b)
{
    const double dx = a.position[0] - b.position[0];
    const double dy = a.position[1] - b.position[1];
    const double dz = a.position[2] - b.position[2];
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    return std::isfinite(d) ? d : std::numeric_limits<double>::max();
}

// The pair has no order: segments 3 and 9 match 9 and 3.
bool SameSegments(const Problem& a, const Problem& b)
{
    return (a.segments[0] == b.segments[0] && a.segments[1] == b.segments[1]) ||
           (a.segments[0] == b.segments[1] && a.segments[1] == b.segments[0]);
}

bool SameSwitches(const TrackSwitches& a, const TrackSwitches& b)
{
    return a.nEdgeAngle == b.nEdgeAngle && a.bTunnel == b.bTunnel;
}

// Get and Latest return references, so the empty list they fall back on has to outlive the call.
const std::vector<ShownProblem> kNone;

} // namespace

// Decides whether two problems from successive lists are one and the same, so that CarryIds can
// keep its id. Kinds must agree first; what else must agree depends on the kind.
bool SameProblem(const Problem& a, const Problem& b)
{
    if (a.kind != b.kind)
        return false;
    // A stretch past a limit or outside the volume grows and shrinks at its ends while a
    // point is dragged.
    if (vantrel::analysis::IsStretchKind(a.kind))
        return a.segments[0] == b.segments[0] || Distance(a, b) < kSamePlace;
    switch (a.kind) {
    case ProblemKind::Collision:
        return SameSegments(a, b) || Distance(a, b) < kSamePlace;
    case ProblemKind::OutOfVolume:
        return a.point == b.point;
    case ProblemKind::EmptySegment:
    case ProblemKind::NoWidth:
        return a.segments[0] == b.segments[0];
    default:
        break;
    }
    return false;
}

// Each new problem, in list order, takes the id of the nearest old one that SameProblem accepts
// and no earlier problem has taken. With old collisions 7 and 8 on the same segments, 20 and 5
// units away, the new one gets 8; a second one can then only get 7, and a third draws a fresh id
// from nNextId.
std::vector<ShownProblem> CarryIds(const std::vector<ShownProblem>& last, const std::vector<Problem>& now, int& nNextId)
{
    std::vector<ShownProblem> next;
    next.reserve(now.size());
    std::vector<bool> taken(last.size(), false);
    for (const Problem& p : now) {
        int best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < last.size(); i++) {
            if (taken[i] || !SameProblem(last[i].problem, p))
                continue;
            const double d = Distance(last[i].problem, p);
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        if (best >= 0)
            taken[static_cast<std::size_t>(best)] = true;
        // The counter advances only when nothing matched.
        next.push_back({p, best >= 0 ? last[static_cast<std::size_t>(best)].id : nNextId++});
    }
    return next;
}

// The pointer goes into m_entries, so adding an entry may invalidate it.
CTrackProblems::Entry* CTrackProblems::FindEntry(const TrackSwitches& sw)
{
    for (Entry& e : m_entries)
        if (SameSwitches(e.sw, sw))
            return &e;
    return nullptr;
}

// Returns true when the track was analysed again, false when the entry for these switches still
// holds for the same points and limits. Either way that entry becomes the one Latest gives.
bool CTrackProblems::Update(const CVantrelDoc& doc, const TrackSwitches& sw)
{
    const CTrackPoints points = doc.GetPoints();
    const CEditorSettings& settings = CEditorSettings::Get();
    Entry* pEntry = FindEntry(sw);
    // Bytes, not floats: a NaN point equals itself here, so it is analysed once.
    if (pEntry && pEntry->nLimits == settings.GetLimitsGeneration() &&
        std::memcmp(pEntry->points.data(), points.data(), sizeof(CTrackPoints)) == 0) {
        // Kept as an index, which stays good when m_entries grows and moves its elements.
        m_nLatest = static_cast<std::size_t>(pEntry - m_entries.data());
        return false;
    }
    if (pEntry == nullptr) {
        m_entries.push_back(Entry{sw, points, settings.GetLimitsGeneration(), {}});
        pEntry = &m_entries.back();
    }
    pEntry->points = points;
    pEntry->nLimits = settings.GetLimitsGeneration();
    const vantrel::analysis::TrackAnalysis analysis = vantrel::analysis::Analyse(
        doc, m_finder, settings.GetLimits(), settings.GetDesignSpeed(), settings.GetForceLimits());

    // The entry's previous list is read before it is replaced; a new entry has an empty one, so
    // all its problems get new ids.
    pEntry->list = CarryIds(pEntry->list, analysis.problems, m_nNextId);
    m_nLatest = static_cast<std::size_t>(pEntry - m_entries.data());
    m_nGeneration++;
    return true;
}

const std::vector<ShownProblem>& CTrackProblems::Get(const TrackSwitches& sw) const
{
    for (const Entry& e : m_entries)
        if (SameSwitches(e.sw, sw))
            return e.list;
    return kNone;
}

const std::vector<ShownProblem>& CTrackProblems::Latest() const
{
    // The bounds check covers a call before the first Update, when there are no entries.
    return m_nLatest < m_entries.size() ? m_entries[m_nLatest].list : kNone;
}
