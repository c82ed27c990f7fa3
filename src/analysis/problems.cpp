// The rules of the analysis: collisions, control points outside the working volume,
// segments without samples and samples without road width.

#include "problems.h"

#include <cctype>
#include <charconv>

#include <cmath>
#include <cstdio>

#include "TrackBody.h"

namespace vantrel::analysis {

namespace {

std::string Triple(double x, double y, double z)
{
    return ShortNumber(x) + ", " + ShortNumber(y) + ", " + ShortNumber(z);
}

std::string Run(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

Problem Make(ProblemKind kind, double x, double y, double z)
{
    Problem p{kind, {x, y, z}, {-1, -1}, {{0, 0}, {0, 0}}, 0, -1, 0.0, 0, {}};
    return p;
}

} // namespace

std::string LimitNumber(double v)
{
    // A limit is never 0: one too small for three decimals keeps its digits.
    if (const double a = std::fabs(v); a != 0 && a < 0.0005) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4g", v);
        return buf;
    }
    return ShortNumber(v);
}

std::optional<double> ParseLimit(std::string_view text)
{
    // Decimal only: digits with at most one point, then an optional exponent; no sign but
    // an optional '+', no blanks, no hexadecimal, no inf or nan.
    std::size_t i = text.starts_with('+') ? 1 : 0;
    const std::size_t start = i;
    std::size_t nDigits = 0;
    bool bPoint = false;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !bPoint)); i++) {
        bPoint = bPoint || text[i] == '.';
        nDigits += text[i] != '.';
    }
    if (nDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            i++;
        const std::size_t exponent = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            i++;
        if (i == exponent)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double v = 0;
    const auto [pEnd, ec] = std::from_chars(text.data() + start, text.data() + text.size(), v);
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
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

namespace {

void AddCollisions(const VERTEX* pP, const TrackFigures& figures, const std::vector<CollisionPlace>& places,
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
        p.measure = std::fabs(double(a.y) - b.y);
        p.pairs = place.pairs;
        p.words = "segments " + std::to_string(p.segments[0]) + " / " + std::to_string(p.segments[1]) +
                  " (samples " + Run(place.first[0], place.last[0]) + " / " + Run(place.first[1], place.last[1]) +
                  "): collision at (" + Triple(p.position[0], p.position[1], p.position[2]) +
                  "), height difference " + ShortNumber(p.measure);
        problems.push_back(std::move(p));
    }
}

void AddOtherRules(const CVantrelDoc& doc, TrackAnalysis& analysis)
{
    FindPointsOutside(analysis.figures, analysis.problems);
    FindEmptySegments(doc, analysis.figures, analysis.problems);
    FindNoWidth(doc, analysis.figures, analysis.problems);
}

} // namespace

int FindCollisions(const CVantrelDoc& doc, const TrackFigures& figures, CCollisionFinder& finder,
                   std::vector<Problem>& problems)
{
    const VERTEX* pP = doc.m_aPathPoints.GetData();
    AddCollisions(pP, figures, finder.FindPlaces(pP, doc.m_nSamples), problems);
    return static_cast<int>(finder.Pairs());
}

void FindPointsOutside(const TrackFigures& figures, std::vector<Problem>& problems)
{
    for (int i = 0; i < 24; i++) {
        const float* pt = figures.points[i];
        bool inside = true;
        for (int axis = 0; axis < 3; axis++)
            inside = inside && pt[axis] >= 0.0f && pt[axis] <= 400.0f;
        if (inside)
            continue;
        Problem p = Make(ProblemKind::OutOfVolume, pt[0], pt[1], pt[2]);
        p.point = i;
        p.segments[0] = i / 2;
        p.words = "point " + std::to_string(i) + ": outside the working volume at (" + Triple(pt[0], pt[1], pt[2]) +
                  ")";
        problems.push_back(std::move(p));
    }
}

void FindEmptySegments(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems)
{
    CSplinePoint seg[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int k = 0; k < 12; k++) {
        if (figures.segmentSamples[k] != 0)
            continue;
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
    for (int s = 0, segmentStart = 0, k = 0; s < n; s++) {
        while (k < 11 && s >= segmentStart + figures.segmentSamples[k])
            segmentStart += figures.segmentSamples[k++];
        const bool flat = pE[4 * s].x == pE[4 * s + 1].x && pE[4 * s].z == pE[4 * s + 1].z;
        if (!flat)
            continue;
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
    analysis.figures = Measure(doc);
    analysis.collisionPairs = FindCollisions(doc, analysis.figures, finder, analysis.problems);
    AddOtherRules(doc, analysis);
    return analysis;
}

TrackAnalysis AnalysePairwise(const CVantrelDoc& doc)
{
    TrackAnalysis analysis;
    analysis.figures = Measure(doc);
    const int n = doc.m_nSamples;
    const VERTEX* pP = doc.m_aPathPoints.GetData();
    const std::vector<SamplePair> pairs = CollisionPairsPairwise(pP, n);
    analysis.collisionPairs = static_cast<int>(pairs.size());
    AddCollisions(pP, analysis.figures, GroupCollisions(pP, n, pairs), analysis.problems);
    AddOtherRules(doc, analysis);
    return analysis;
}

} // namespace vantrel::analysis
