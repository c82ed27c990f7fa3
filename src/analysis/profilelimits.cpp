// The stretches of a track past the limits of its profile, as problems.

#include "profilelimits.h"

#include <cmath>

#include "vantrelDoc.h"

namespace vantrel::analysis {

namespace {

std::string Triple(const double* v)
{
    return ShortNumber(v[0]) + ", " + ShortNumber(v[1]) + ", " + ShortNumber(v[2]);
}

// How far past the limit a sample is, larger for worse; negative or zero when it passes.
using Excess = double (*)(const ProfileSample& s, double limit);

// The sign is dropped, so a descent counts like a climb: -25 against a limit of 20 gives 5. A
// vertical slope gives +infinity, which is past any finite limit.
double SlopeExcess(const ProfileSample& s, double limit) { return std::fabs(s.slope) - limit; }
// Radii and clearances past the limit go towards 0: the smaller, the worse.
double RadiusExcess(const ProfileSample& s, double limit) { return limit - s.radius; }
// A sample with no track above or below has an infinite clearance, which makes this -infinity, so
// it passes.
double ClearanceExcess(const ProfileSample& s, double limit) { return limit - s.clearance; }

bool Past(Excess excess, const ProfileSample& s, double limit)
{
    return excess(s, limit) > kLimitTolerance * std::fabs(limit);
}

std::string Words(ProblemKind kind, const Problem& p, const ProfileSample& worst, double limit)
{
    // The position and segments of p have to be set before this, as both texts are made from them.
    const std::string where = StretchPlace(p);
    const std::string at = " at (" + Triple(p.position) + ")";
    switch (kind) {
    case ProblemKind::SteepSlope:
        return where + "slope " + SlopeText(worst.slope) + at + ", steeper than " + LimitNumber(limit) + "%";
    case ProblemKind::TightTurn:
        return where + "radius " + ShortNumber(worst.radius) + at + ", tighter than " + LimitNumber(limit);
    default:
        return where + "clearance " + ShortNumber(worst.clearance) + at + ", less than " + LimitNumber(limit);
    }
}

void AddStretches(ProblemKind kind, Excess excess, double limit, const TrackFigures& figures,
                  const TrackProfile& profile, const VERTEX* pP, std::vector<Problem>& problems)
{
    // The two questions differ: `past` allows for the tolerance and decides which samples belong
    // to a stretch, while `by` is the plain excess and only ranks them.
    auto by = [&](int s) { return excess(profile.samples[static_cast<size_t>(s)], limit); };
    auto past = [&](int s) { return Past(excess, profile.samples[static_cast<size_t>(s)], limit); };
    for (const Stretch& stretch : FindStretches(static_cast<int>(profile.samples.size()), past, by)) {
        const ProfileSample& w = profile.samples[static_cast<size_t>(stretch.worst)];
        Problem p = StretchProblem(kind, stretch, figures, pP);
        // The value comes from the sample, not from its excess, so a worst slope of -25% is kept
        // as -25.
        p.measure = kind == ProblemKind::SteepSlope ? w.slope
                    : kind == ProblemKind::TightTurn ? w.radius
                                                      : w.clearance;
        p.words = Words(kind, p, w, limit);
        problems.push_back(std::move(p));
    }
}

} // namespace

bool SlopePast(const ProfileSample& s, double maxSlope) { return Past(SlopeExcess, s, maxSlope); }
bool RadiusPast(const ProfileSample& s, double minRadius) { return Past(RadiusExcess, s, minRadius); }
bool ClearancePast(const ProfileSample& s, double minClearance) { return Past(ClearanceExcess, s, minClearance); }

std::vector<Stretch> FindStretches(int n, const std::function<bool(int)>& past, const std::function<double(int)>& excess)
{
    std::vector<Stretch> stretches;
    for (const SampleRun& run : StretchesAroundLoop(n, past)) {
        Stretch stretch{run.first, run.last, run.first};
        double worst = excess(run.first);
        // The first sample is already in `worst`, so a run of one sample skips the loop. The step
        // wraps: with n = 100, a run from 98 to 1 visits 99, 0 and 1. Both ends must lie in
        // 0..n-1, or the loop would not end.
        for (int s = run.first; s != run.last;) {
            s = (s + 1) % n;
            // Strictly greater, so that the earliest sample wins a tie.
            if (const double e = excess(s); e > worst) {
                worst = e;
                stretch.worst = s;
            }
        }
        stretches.push_back(stretch);
    }
    return stretches;
}

Problem StretchProblem(ProblemKind kind, const Stretch& stretch, const TrackFigures& figures, const VERTEX* pP)
{
    const VERTEX& w = pP[stretch.worst];
    Problem p{kind, {w.x, w.y, w.z}, {-1, -1}, {{stretch.first, stretch.last}, {0, 0}}, 1, -1, 0.0, 0, {}};
    p.segments[0] = SegmentOf(figures, stretch.first);
    const int lastSegment = SegmentOf(figures, stretch.last);
    // Only the two ends are compared. A stretch from segment 3 through 4 to 5 records 3 and 5, and
    // one over the loop's start can record a higher number first.
    if (lastSegment != p.segments[0])
        p.segments[1] = lastSegment;
    return p;
}

std::string SlopeText(double slope)
{
    // Infinity has no useful figure, so only its sign is put into words.
    if (std::isinf(slope))
        return slope > 0 ? "vertical up" : "vertical down";
    return ShortNumber(slope) + "%";
}

void FindLimitStretches(const TrackFigures& figures, const TrackProfile& profile, const VERTEX* pP,
                        const ProfileLimits& limits, std::vector<Problem>& problems)
{
    // This tests whether a limit is given, not its value, so a limit of 0 still applies. The order
    // of the three calls is the order of the problems in the list.
    if (limits.maxSlope)
        AddStretches(ProblemKind::SteepSlope, SlopeExcess, *limits.maxSlope, figures, profile, pP, problems);
    if (limits.minRadius)
        AddStretches(ProblemKind::TightTurn, RadiusExcess, *limits.minRadius, figures, profile, pP, problems);
    if (limits.minClearance)
        AddStretches(ProblemKind::LowClearance, ClearanceExcess, *limits.minClearance, figures, profile, pP,
                     problems);
}

TrackAnalysis Analyse(const CVantrelDoc& doc, CCollisionFinder& finder, const ProfileLimits& limits)
{
    TrackAnalysis analysis = Analyse(doc, finder);
    // The profile is made only when a limit needs it. It is a temporary that lasts until the call
    // returns, which is enough because the problems hold copies of its values.
    if (limits.Any())
        FindLimitStretches(analysis.figures, MakeProfile(doc, analysis.figures), doc.m_aPathPoints.GetData(), limits,
                           analysis.problems);
    return analysis;
}

} // namespace vantrel::analysis
