// The rules of the analysis: collisions, control points outside the working volume,
// segments without samples and samples without road width.

#include "problems.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "TrackBody.h"

namespace vantrel::analysis {

namespace {

std::string Triple(double x, double y, double z)
{
    return ShortNumber(x) + ", " + ShortNumber(y) + ", " + ShortNumber(z);
}

std::string Run(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

// Stands for the overshoot of a NaN edge: it outranks every finite one, and ShortNumber prints it
// as "null".
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Sets only kind and position. The -1 in segments and point and the 0 in runs mean "none", so a
// rule fills in just the fields it has.
Problem Make(ProblemKind kind, double x, double y, double z)
{
    Problem p{kind, {x, y, z}, {-1, -1}, {{0, 0}, {0, 0}}, 0, -1, 0.0, 0, {}};
    return p;
}

} // namespace

// Reads segments and samples[0], so a rule must set them before it builds its words.
std::string StretchPlace(const Problem& p)
{
    const std::string where = p.segments[1] < 0 ? "segment " + std::to_string(p.segments[0])
                                                : "segments " + std::to_string(p.segments[0]) + "-" +
                                                      std::to_string(p.segments[1]);
    return where + " (samples " + Run(p.samples[0].first, p.samples[0].last) + "): ";
}

std::string LimitNumber(double v)
{
    // A limit is never 0: one too small for three decimals keeps its digits.
    if (const double a = std::fabs(v); a != 0 && a < 0.0005) {
        // 0.0004 would come out of "%.3f" as 0.000 and be trimmed to "0"; here it stays "0.0004".
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4g", v);
        return buf;
    }
    return ShortNumber(v);
}

// Checks the shape by hand first, then lets from_chars convert. The scan is needed because
// from_chars by itself also takes a minus sign, inf and nan.
std::optional<double> ParseLimit(std::string_view text)
{
    // Decimal only: digits with at most one point, then an optional exponent; no sign but
    // an optional '+', no blanks, no hexadecimal, no inf or nan.
    std::size_t i = text.starts_with('+') ? 1 : 0;
    // from_chars refuses a leading '+', so the conversion starts behind it.
    const std::size_t start = i;
    std::size_t nDigits = 0;
    bool bPoint = false;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !bPoint)); i++) {
        bPoint = bPoint || text[i] == '.';
        nDigits += text[i] != '.';
    }
    // Turns away an empty text, "+" and "." alone.
    if (nDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            i++;
        const std::size_t exponent = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            i++;
        // An 'e' needs at least one digit after it: "1e" and "1e+" are refused.
        if (i == exponent)
            return std::nullopt;
    }
    // Whatever the scan could not use, such as a second point or a trailing blank, refuses the
    // whole text.
    if (i != text.size())
        return std::nullopt;
    double v = 0;
    const auto [pEnd, ec] = std::from_chars(text.data() + start, text.data() + text.size(), v);
    // "1e999" has a valid shape but is out of range, and "0" is valid but not above 0; both end
    // here.
    if (ec != std::errc() || pEnd != text.data() + text.size() || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

std::string ShortNumber(double v)
{
    if (!std::isfinite(v))
        return "null";
    char buf[64];
    // Past what three decimals say well, four significant digits with an exponent: 1e+300
    // fits a line.
    if (std::fabs(v) >= 1e9) {
        std::snprintf(buf, sizeof buf, "%.4g", v);
        return buf;
    }
    // Below 1e9 this takes at most 15 characters, sign included, so the buffer is ample.
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // The point stops the trimming, so zeros of the whole part survive: "100.000" becomes "100."
    // and then "100", "12.500" becomes "12.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    // A small negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
    return s == "-0" ? "0" : s;
}

// The places hold indices into pP, so pP must be the same points they were found on.
void AddCollisionPlaces(const VERTEX* pP, const TrackFigures& figures, const std::vector<CollisionPlace>& places,
                        std::vector<Problem>& problems)
{
    for (const CollisionPlace& place : places) {
        const VERTEX& a = pP[place.at.a];
        const VERTEX& b = pP[place.at.b];
        Problem p = Make(ProblemKind::Collision, (double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2,
                         (double(a.z) + b.z) / 2);
        p.segments[0] = SegmentOf(figures, place.at.a);
        p.segments[1] = SegmentOf(figures, place.at.b);
        p.runs = 2;
        for (int s = 0; s < 2; s++)
            p.samples[s] = {place.first[s], place.last[s]};
        // Height only, not the distance in space: centres at heights 10 and 14 give 4, however far
        // apart they are in plan.
        p.measure = std::fabs(double(a.y) - b.y);
        p.pairs = place.pairs;
        p.words = "segments " + std::to_string(p.segments[0]) + " / " + std::to_string(p.segments[1]) +
                  " (samples " + Run(place.first[0], place.last[0]) + " / " + Run(place.first[1], place.last[1]) +
                  "): collision at (" + Triple(p.position[0], p.position[1], p.position[2]) +
                  "), height difference " + ShortNumber(p.measure);
        problems.push_back(std::move(p));
    }
}

void FindOtherProblems(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems)
{
    FindPointsOutside(figures, problems);
    FindRoadOutside(doc, figures, problems);
    FindEmptySegments(doc, figures, problems);
    FindNoWidth(doc, figures, problems);
}

// The pair count is read from the finder after FindPlaces has run; keep the two calls in this
// order.
int FindCollisions(const CVantrelDoc& doc, const TrackFigures& figures, CCollisionFinder& finder,
                   std::vector<Problem>& problems)
{
    const VERTEX* pP = doc.m_aPathPoints.GetData();
    AddCollisionPlaces(pP, figures, finder.FindPlaces(pP, doc.m_nSamples), problems);
    return static_cast<int>(finder.Pairs());
}

void FindPointsOutside(const TrackFigures& figures, std::vector<Problem>& problems)
{
    for (int i = 0; i < 24; i++) {
        const float* pt = figures.points[i];
        // Both bounds count as inside. A NaN coordinate fails the comparisons and so counts as
        // outside.
        bool inside = true;
        for (int axis = 0; axis < 3; axis++)
            inside = inside && pt[axis] >= 0.0f && pt[axis] <= 400.0f;
        if (inside)
            continue;
        Problem p = Make(ProblemKind::OutOfVolume, pt[0], pt[1], pt[2]);
        p.point = i;
        // Points 2k and 2k + 1 belong to segment k: point 7 gives segment 3.
        p.segments[0] = i / 2;
        p.words = "point " + std::to_string(i) + ": outside the working volume at (" + Triple(pt[0], pt[1], pt[2]) +
                  ")";
        problems.push_back(std::move(p));
    }
}

// Groups the samples into stretches first, then walks each stretch once more for its farthest edge
// point, which gives the position and the measure.
void FindRoadOutside(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems)
{
    const int n = doc.m_nSamples;
    const VERTEX* pE = doc.m_aEdgeVertices.GetData();
    // How far a road edge lies outside 0..400 in x and z; 0 inside, a NaN counts as out.
    auto beyond = [](float v) { return v >= 0.0f && v <= 400.0f ? 0.0 : std::isnan(v) ? kInfinity : v < 0.0f ? -double(v) : double(v) - 400.0; };
    auto outside = [&](int s, int edge) {
        // Each sample has four vertices in the edge array; the first two are the road's edges.
        const VERTEX& e = pE[4 * s + edge];
        // The larger overshoot of the two axes, not the diagonal: x = -3 with z = 405 gives 5.
        return std::max(beyond(e.x), beyond(e.z));
    };
    auto past = [&](int s) { return outside(s, 0) > 0.0 || outside(s, 1) > 0.0; };
    for (const SampleRun& run : StretchesAroundLoop(n, past)) {
        // The edge point farthest out.
        int worstSample = run.first, worstEdge = 0;
        double worst = -1.0;
        // A stretch may run over the loop's start, so s wraps: with n = 100, the run 97-2 visits
        // 97, 98, 99, 0, 1, 2. k bounds the walk to one lap.
        for (int s = run.first, k = 0; k < n; s = (s + 1) % n, k++) {
            for (int edge = 0; edge < 2; edge++) {
                // Strictly greater, so the first of equally distant points is kept.
                if (outside(s, edge) > worst) {
                    worst = outside(s, edge);
                    worstSample = s;
                    worstEdge = edge;
                }
            }
            // Tested after the edges, so that the last sample is looked at too.
            if (s == run.last)
                break;
        }
        const VERTEX& e = pE[4 * worstSample + worstEdge];
        Problem p = Make(ProblemKind::RoadOutside, e.x, e.y, e.z);
        p.segments[0] = SegmentOf(figures, run.first);
        const int lastSegment = SegmentOf(figures, run.last);
        // The second segment stays -1 within one segment. Over the loop's start it can be the
        // smaller number, as in "segments 11-0".
        if (lastSegment != p.segments[0])
            p.segments[1] = lastSegment;
        p.runs = 1;
        p.samples[0] = run;
        p.measure = worst;
        p.words = StretchPlace(p) + "road outside the working volume at (" + Triple(e.x, e.y, e.z) + "), " +
                  ShortNumber(worst) + " beyond it";
        problems.push_back(std::move(p));
    }
}

void FindEmptySegments(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems)
{
    CSplinePoint seg[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int k = 0; k < 12; k++) {
        if (figures.segmentSamples[k] != 0)
            continue;
        // Fills seg with the segment's four points; the first serves as the position and all four
        // give the length.
        CTrackBody::GetSegment(doc, k, seg);
        Problem p = Make(ProblemKind::EmptySegment, seg[0].m_fX, seg[0].m_fY, seg[0].m_fZ);
        p.segments[0] = k;
        p.measure = CTrackBody::GetSegmentLength(seg[0], seg[1], seg[2], seg[3]);
        p.words = "segment " + std::to_string(k) + ": no samples, length " + ShortNumber(p.measure) + " is under 10";
        problems.push_back(std::move(p));
    }
}

void FindNoWidth(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems)
{
    // A cross-section whose two road edges coincide: both neighbours of its sample lie on it
    // in x/z, and the edges fell back to the centre line. Consecutive ones of a segment are
    // one run.
    const int n = doc.m_nSamples;
    const VERTEX* pE = doc.m_aEdgeVertices.GetData();
    std::vector<SampleRun> runs;
    // segmentStart is the first sample of segment k, and both only move forward as s grows.
    for (int s = 0, segmentStart = 0, k = 0; s < n; s++) {
        // A loop, not a single step, because segments without samples must be skipped: with counts
        // 5, 0, 4, sample 5 moves k from 0 to 2. The bound 11 keeps k on the last segment.
        while (k < 11 && s >= segmentStart + figures.segmentSamples[k])
            segmentStart += figures.segmentSamples[k++];
        // An exact comparison in x/z; height plays no part.
        const bool flat = pE[4 * s].x == pE[4 * s + 1].x && pE[4 * s].z == pE[4 * s + 1].z;
        if (!flat)
            continue;
        // Extends the last run only from the sample directly before and within the same segment.
        // Runs do not join over the loop's start: samples n - 1 and 0 give two problems.
        if (!runs.empty() && runs.back().last == s - 1 && s != segmentStart)
            runs.back().last = s;
        else
            runs.push_back({s, s});
    }
    for (const SampleRun& run : runs) {
        const VERTEX& c = pE[4 * run.first];
        Problem p = Make(ProblemKind::NoWidth, c.x, c.y, c.z);
        p.segments[0] = SegmentOf(figures, run.first);
        p.runs = 1;
        p.samples[0] = run;
        p.words = "segment " + std::to_string(p.segments[0]) + " (samples " + Run(run.first, run.last) +
                  "): no road width, neighbouring samples coincide";
        problems.push_back(std::move(p));
    }
}

TrackAnalysis Analyse(const CVantrelDoc& doc, CCollisionFinder& finder)
{
    TrackAnalysis analysis;
    // The figures come first, since the rules read segment sample counts and control points from
    // them.
    analysis.figures = Measure(doc);
    analysis.collisionPairs = FindCollisions(doc, analysis.figures, finder, analysis.problems);
    FindOtherProblems(doc, analysis.figures, analysis.problems);
    return analysis;
}

} // namespace vantrel::analysis
