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

double SlopeExcess(const ProfileSample& s, double limit) { return std::fabs(s.slope) - limit; }
// Radii and clearances past the limit go towards 0: the smaller, the worse.
double RadiusExcess(const ProfileSample& s, double limit) { return limit - s.radius; }
double ClearanceExcess(const ProfileSample& s, double limit) { return limit - s.clearance; }

bool Past(Excess excess, const ProfileSample& s, double limit)
{
    return excess(s, limit) > kLimitTolerance * std::fabs(limit);
}

std::string Words(ProblemKind kind, const Problem& p, const ProfileSample& worst, double limit)
{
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
    const int n = static_cast<int>(profile.samples.size());
    auto past = [&](int s) { return Past(excess, profile.samples[static_cast<size_t>(s)], limit); };
    for (const SampleRun& run : StretchesAroundLoop(n, past)) {
        const int first = run.first, last = run.last;
        int worst = first;
        for (int s = first; s != last;) {
            s = (s + 1) % n;
            if (excess(profile.samples[static_cast<size_t>(s)], limit) >
                excess(profile.samples[static_cast<size_t>(worst)], limit))
                worst = s;
        }
        const ProfileSample& w = profile.samples[static_cast<size_t>(worst)];
        Problem p{kind, {pP[worst].x, pP[worst].y, pP[worst].z}, {-1, -1}, {{first, last}, {0, 0}}, 1, -1, 0.0, 0, {}};
        p.segments[0] = SegmentOf(figures, first);
        const int lastSegment = SegmentOf(figures, last);
        if (lastSegment != p.segments[0])
            p.segments[1] = lastSegment;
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

std::string SlopeText(double slope)
{
    if (std::isinf(slope))
        return slope > 0 ? "vertical up" : "vertical down";
    return ShortNumber(slope) + "%";
}

void FindLimitStretches(const TrackFigures& figures, const TrackProfile& profile, const VERTEX* pP,
                        const ProfileLimits& limits, std::vector<Problem>& problems)
{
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
    if (limits.Any())
        FindLimitStretches(analysis.figures, MakeProfile(doc, analysis.figures), doc.m_aPathPoints.GetData(), limits,
                           analysis.problems);
    return analysis;
}

} // namespace vantrel::analysis
