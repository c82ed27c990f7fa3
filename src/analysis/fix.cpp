// Fixes for the problems of a track: families of moves tried from the smallest.

#include "fix.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "TrackBody.h"
#include "profile.h"

namespace vantrel::analysis {

namespace {

// The largest move a fix tries, in units, and its step: beyond this it is no longer a small
// change of a few points but a redesign.
constexpr int kMaxMove = 60;

// The on-track point that starts segment k (its direction handle is the next point).
int OnTrack(int segment) { return 2 * ((segment % 12 + 12) % 12); }

// The segments a problem covers, in order along the track: a stretch from its first to its
// last, a collision both of its own.
std::vector<int> SegmentsOf(const Problem& p)
{
    std::vector<int> segments;
    if (p.kind == ProblemKind::Collision) {
        segments.push_back(p.segments[0]);
        if (p.segments[1] >= 0 && p.segments[1] != p.segments[0])
            segments.push_back(p.segments[1]);
        return segments;
    }
    const int last = p.segments[1] < 0 ? p.segments[0] : p.segments[1];
    for (int s = p.segments[0];; s = (s + 1) % 12) {
        segments.push_back(s);
        if (s == last || segments.size() == 12)
            break;
    }
    return segments;
}

bool ShareSegment(const Problem& a, const Problem& b)
{
    const std::vector<int> sa = SegmentsOf(a), sb = SegmentsOf(b);
    return std::any_of(sa.begin(), sa.end(), [&](int s) { return std::find(sb.begin(), sb.end(), s) != sb.end(); });
}

// The on-track points that shape the segments from first to last (both ends of each), in
// order, without repeats.
std::vector<int> OnTrackPoints(int first, int last)
{
    std::vector<int> points;
    for (int s = first;; s = (s + 1) % 12) {
        if (std::find(points.begin(), points.end(), OnTrack(s)) == points.end())
            points.push_back(OnTrack(s));
        if (s == last) {
            if (std::find(points.begin(), points.end(), OnTrack(s + 1)) == points.end())
                points.push_back(OnTrack(s + 1));
            break;
        }
    }
    return points;
}

// The segments of one run of samples.
std::vector<int> RunPoints(const TrackFigures& figures, const SampleRun& run)
{
    return OnTrackPoints(SegmentOf(figures, run.first), SegmentOf(figures, run.last));
}

// The on-track points and their handles, ascending.
std::vector<int> WithHandles(const std::vector<int>& onTrack)
{
    std::set<int> all;
    for (int p : onTrack) {
        all.insert(p);
        all.insert(p + 1);
    }
    return {all.begin(), all.end()};
}

std::string PointList(const std::vector<int>& points)
{
    std::string out;
    for (size_t i = 0; i < points.size(); i++)
        out += (i == 0 ? "" : i + 1 == points.size() ? " and " : ", ") + std::to_string(points[i]);
    return (points.size() == 1 ? "point " : "points ") + out;
}

std::string Units(int n) { return std::to_string(n) + (n == 1 ? " unit" : " units"); }

// A candidate: the points it gives and what it does.
struct Move {
    CTrackPoints points;
    std::vector<int> moved;
    std::string words;
};

// Moves the on-track points (each with its handle) by d.
Move Shift(const CTrackPoints& from, const std::vector<int>& onTrack, float dx, float dy, float dz)
{
    Move m{from, WithHandles(onTrack), {}};
    for (int p : m.moved) {
        m.points[static_cast<size_t>(p)].x += dx;
        m.points[static_cast<size_t>(p)].y += dy;
        m.points[static_cast<size_t>(p)].z += dz;
    }
    return m;
}

// Tries the moves one after the other until one removes the problem and adds none.
class CFixSearch {
public:
    CFixSearch(const TrackAnalysis& before, const Problem& problem, const FixRules& rules)
        : m_before(before), m_problem(problem), m_rules(rules)
    {
    }

    // Whether the move is the fix; the first that is stays.
    bool Try(Move move)
    {
        if (m_fix.found)
            return true;
        const TrackAnalysis after = AnalysePoints(move.points, m_rules);
        for (const Problem& q : after.problems) {
            if (SameProblemAfterChange(q, m_problem))
                return false;
            const bool known = std::any_of(m_before.problems.begin(), m_before.problems.end(),
                                           [&](const Problem& p) { return SameProblemAfterChange(p, q); });
            if (!known)
                return false;
        }
        m_fix.found = true;
        m_fix.points = move.points;
        m_fix.moved = std::move(move.moved);
        m_fix.words = std::move(move.words);
        return true;
    }

    TrackFix Result(const CTrackPoints& points)
    {
        if (!m_fix.found) {
            m_fix.points = points;
            m_fix.words = "no fix of a few points found";
        }
        return m_fix;
    }

private:
    const TrackAnalysis& m_before;
    const Problem& m_problem;
    const FixRules& m_rules;
    TrackFix m_fix;
};

// The mean height of a run of samples.
double MeanHeight(const CVantrelDoc& doc, const SampleRun& run)
{
    const int n = doc.m_nSamples;
    double sum = 0.0;
    int count = 0;
    for (int s = run.first;; s = (s + 1) % n) {
        sum += doc.m_aPathPoints[s].y;
        count++;
        if (s == run.last || count == n)
            break;
    }
    return count ? sum / count : 0.0;
}

// Lift one stretch or lower the other, by one unit more each time.
void FixCollision(CFixSearch& search, const CTrackPoints& points, const Problem& p)
{
    CVantrelDoc doc;
    doc.SetPoints(points);
    CTrackBody::RebuildTrack(doc);
    const TrackFigures figures = Measure(doc);
    const int upper = MeanHeight(doc, p.samples[0]) >= MeanHeight(doc, p.samples[1]) ? 0 : 1;
    const std::vector<int> lift = RunPoints(figures, p.samples[upper]);
    const std::vector<int> lower = RunPoints(figures, p.samples[1 - upper]);
    const int first = std::max(1, static_cast<int>(std::floor(15.0 - std::fabs(p.measure))) + 1);
    for (int d = first; d <= kMaxMove; d++) {
        Move up = Shift(points, lift, 0, static_cast<float>(d), 0);
        up.words = "lifts " + PointList(up.moved) + " by " + Units(d);
        if (search.Try(std::move(up)))
            return;
        Move down = Shift(points, lower, 0, static_cast<float>(-d), 0);
        down.words = "lowers " + PointList(down.moved) + " by " + Units(d);
        if (search.Try(std::move(down)))
            return;
    }
}

// Brings the point inside, with its handle when it is on the track, a little further in
// each time so that the road's edges come inside too.
void FixPointOutside(CFixSearch& search, const CTrackPoints& points, const Problem& p)
{
    const int i = p.point;
    const VERTEX& at = points[static_cast<size_t>(i)];
    for (int margin = 0; margin <= 30; margin += 5) {
        const float lo = static_cast<float>(margin), hi = static_cast<float>(400 - margin);
        auto inside = [&](float v) { return std::isnan(v) ? 200.0f : std::clamp(v, lo, hi); };
        const float dx = inside(at.x) - at.x, dy = inside(at.y) - at.y, dz = inside(at.z) - at.z;
        Move m{points, {i}, {}};
        if (i % 2 == 0) {
            m = Shift(points, {i}, dx, dy, dz);
        } else {
            m.points[static_cast<size_t>(i)] = VERTEX{at.x + dx, at.y + dy, at.z + dz};
        }
        m.words = "moves " + PointList(m.moved) + " inside the volume";
        if (search.Try(std::move(m)))
            return;
    }
}

// Moves the stretch's points toward the middle of the volume in x and z.
void FixRoadOutside(CFixSearch& search, const CTrackPoints& points, const TrackFigures& figures, const Problem& p)
{
    const std::vector<int> onTrack = RunPoints(figures, p.samples[0]);
    const float sx = p.position[0] < 0 ? 1.0f : p.position[0] > 400 ? -1.0f : 0.0f;
    const float sz = p.position[2] < 0 ? 1.0f : p.position[2] > 400 ? -1.0f : 0.0f;
    for (int d = 1; d <= kMaxMove; d++) {
        Move m = Shift(points, onTrack, sx * static_cast<float>(d), 0, sz * static_cast<float>(d));
        m.words = "moves " + PointList(m.moved) + " " + Units(d) + " toward the middle";
        if (search.Try(std::move(m)))
            return;
    }
}

// Spreads the rise: the stretch's on-track points and their neighbours on either side move
// in height toward the line between the points beyond them, and their handles toward the
// level, by a growing part.
void FixRise(CFixSearch& search, const CTrackPoints& points, const TrackFigures& figures, const Problem& p)
{
    const int first = SegmentOf(figures, p.samples[0].first), last = SegmentOf(figures, p.samples[0].last);
    const std::vector<int> onTrack = OnTrackPoints((first + 11) % 12, (last + 1) % 12);
    const size_t count = onTrack.size();
    if (count < 3 || count >= 12)
        return;
    // The points beyond, which stay: the rise is spread between them.
    const float from = points[static_cast<size_t>(onTrack.front())].y;
    const float to = points[static_cast<size_t>(onTrack.back())].y;
    for (int tenth = 1; tenth <= 10; tenth++) {
        const float t = static_cast<float>(tenth) / 10.0f;
        Move m{points, {}, {}};
        for (size_t k = 1; k + 1 < count; k++) {
            const size_t i = static_cast<size_t>(onTrack[k]);
            const float line = from + (to - from) * static_cast<float>(k) / static_cast<float>(count - 1);
            const float y = points[i].y + (line - points[i].y) * t;
            const float handle = y + (points[i + 1].y - points[i].y) * (1.0f - t);
            if (y != points[i].y)
                m.moved.push_back(static_cast<int>(i));
            if (handle != points[i + 1].y)
                m.moved.push_back(static_cast<int>(i) + 1);
            m.points[i].y = y;
            m.points[i + 1].y = handle;
        }
        if (m.moved.empty())
            continue;
        std::sort(m.moved.begin(), m.moved.end());
        m.words = "spreads the rise over " + PointList(m.moved) + " (" + std::to_string(tenth * 10) + "%)";
        if (search.Try(std::move(m)))
            return;
    }
}

// Widens the turn: the stretch's on-track points move away from the centre of the circle
// through its worst sample and its neighbours, in plan or in 3-D.
void FixTurn(CFixSearch& search, const CTrackPoints& points, const Problem& p, bool plan)
{
    CVantrelDoc doc;
    doc.SetPoints(points);
    CTrackBody::RebuildTrack(doc);
    const int n = doc.m_nSamples;
    if (n < 3)
        return;
    const TrackFigures figures = Measure(doc);
    // The worst sample is the one at the problem's position.
    int worst = p.samples[0].first;
    double nearest = INFINITY;
    for (int s = p.samples[0].first;; s = (s + 1) % n) {
        const VERTEX& v = doc.m_aPathPoints[s];
        const double d = std::hypot(v.x - p.position[0], v.y - p.position[1], v.z - p.position[2]);
        if (d < nearest) {
            nearest = d;
            worst = s;
        }
        if (s == p.samples[0].last)
            break;
    }
    // The centre of the turn lies inside it: from the worst sample toward the middle of its
    // two neighbours.
    const VERTEX a = doc.m_aPathPoints[(worst + n - 1) % n], b = doc.m_aPathPoints[worst],
                 c = doc.m_aPathPoints[(worst + 1) % n];
    double ix = (a.x + c.x) / 2 - b.x, iy = plan ? 0.0 : (a.y + c.y) / 2 - b.y, iz = (a.z + c.z) / 2 - b.z;
    const double len = std::sqrt(ix * ix + iy * iy + iz * iz);
    if (!(len > 0))
        return;
    ix /= len, iy /= len, iz /= len;
    const std::vector<int> onTrack = RunPoints(figures, p.samples[0]);
    for (int d = 1; d <= kMaxMove; d++) {
        const double s = -d; // away from the centre
        Move m = Shift(points, onTrack, static_cast<float>(s * ix), static_cast<float>(s * iy),
                       static_cast<float>(s * iz));
        m.words = "widens the turn: moves " + PointList(m.moved) + " " + Units(d) + " outward";
        if (search.Try(std::move(m)))
            return;
    }
}

// Lifts or lowers the stretch until its room above or below is enough.
void FixClearance(CFixSearch& search, const CTrackPoints& points, const TrackFigures& figures, const Problem& p)
{
    const std::vector<int> onTrack = RunPoints(figures, p.samples[0]);
    for (int d = 1; d <= kMaxMove; d++) {
        for (const int sign : {1, -1}) {
            Move m = Shift(points, onTrack, 0, static_cast<float>(sign * d), 0);
            m.words = (sign > 0 ? "lifts " : "lowers ") + PointList(m.moved) + " by " + Units(d);
            if (search.Try(std::move(m)))
                return;
        }
    }
}

} // namespace

TrackAnalysis AnalysePoints(const CTrackPoints& points, const FixRules& rules)
{
    CVantrelDoc doc;
    doc.SetPoints(points);
    CTrackBody::RebuildTrack(doc);
    CCollisionFinder finder;
    return Analyse(doc, finder, rules.limits, rules.speed, rules.forces);
}

bool SameProblemAfterChange(const Problem& a, const Problem& b)
{
    if (a.kind != b.kind || a.point != b.point)
        return false;
    if (a.kind == ProblemKind::OutOfVolume)
        return true;
    // A collision is between the same two segments; a stretch overlaps.
    if (a.kind == ProblemKind::Collision)
        return std::minmax(a.segments[0], a.segments[1]) == std::minmax(b.segments[0], b.segments[1]);
    return ShareSegment(a, b);
}

TrackFix ProposeFix(const CTrackPoints& points, const TrackAnalysis& before, const Problem& problem,
                    const FixRules& rules)
{
    CFixSearch search(before, problem, rules);
    const TrackFigures& figures = before.figures;
    switch (problem.kind) {
    case ProblemKind::Collision:
        FixCollision(search, points, problem);
        break;
    case ProblemKind::OutOfVolume:
        FixPointOutside(search, points, problem);
        break;
    case ProblemKind::RoadOutside:
        FixRoadOutside(search, points, figures, problem);
        break;
    case ProblemKind::SteepSlope:
    case ProblemKind::LowVerticalForce:
    case ProblemKind::HighVerticalForce:
        FixRise(search, points, figures, problem);
        break;
    case ProblemKind::TightTurn:
        FixTurn(search, points, problem, false);
        break;
    case ProblemKind::SidewaysForce:
        FixTurn(search, points, problem, true);
        break;
    case ProblemKind::LowClearance:
        FixClearance(search, points, figures, problem);
        break;
    case ProblemKind::EmptySegment:
    case ProblemKind::NoWidth:
        break;
    }
    return search.Result(points);
}

} // namespace vantrel::analysis
