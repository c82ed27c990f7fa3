#pragma once
// Limits on the profile of a track (profile.h): the steepest slope, the tightest radius and
// the least clearance a designer allows. Where the profile crosses a limit, each stretch of
// consecutive samples past it is a problem in the analysis' list, after the other rules.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "problems.h"
#include "profile.h"

namespace vantrel::analysis {

// Each limit applies when it holds a value. A sample is past a limit when its slope's size
// is above maxSlope (percent), when its 3-D radius is below minRadius (the 3-D radius holds
// the turn and the bend over a crest alike), or when its clearance is below minClearance,
// each by more than kLimitTolerance of the limit. A value on the limit passes.
struct ProfileLimits {
    std::optional<double> maxSlope;
    std::optional<double> minRadius;
    std::optional<double> minClearance;

    bool Any() const { return maxSlope || minRadius || minClearance; }
};

// How far past a limit, as a part of it, a value still counts as on it: one part in 10,000.
// The samples are single-precision floats, which hold a coordinate to about one part in 16
// million; measured over chords a few units long, that grows to about one part in a million
// in a slope or a radius (a ramp of exactly 20% measures 20.00003%), far inside this.
constexpr double kLimitTolerance = 1e-4;

// Whether a sample is past each limit as the problems judge it, tolerance included: for
// graphs that shade what is past, so that they agree with the list of problems.
bool SlopePast(const ProfileSample& s, double maxSlope);
bool RadiusPast(const ProfileSample& s, double minRadius);
bool ClearancePast(const ProfileSample& s, double minClearance);

// The clearance limit a designer starts from: the height difference above which the tunnel
// pass raises a stretch over another.
constexpr double kDefaultMinClearance = 15.0;

// Adds one problem per stretch past each limit: first the slopes, then the radii, then the
// clearances, each in order along the track by the stretch's first sample. A stretch that
// runs over the loop's start (past at the last sample and at sample 0) is one, from its
// first sample round to its last. Its position is the centre point of its worst sample, its
// measure that sample's value (a slope keeps its sign), its segments those of its first and
// last samples (the second -1 when they are the same).
void FindLimitStretches(const TrackFigures& figures, const TrackProfile& profile, const VERTEX* pP,
                        const ProfileLimits& limits, std::vector<Problem>& problems);

// A run of consecutive samples past a limit, and its worst sample.
struct Stretch {
    int first;
    int last;
    int worst;
};

// The stretches of n samples around the loop where past(s) holds, in order by their first
// sample; one that runs over the loop's start (past at the last sample and at sample 0) is
// one, from its first sample round to its last. Its worst sample is the first one of the
// largest excess(s).
std::vector<Stretch> FindStretches(int n, const std::function<bool(int)>& past, const std::function<double(int)>& excess);

// A stretch as a problem of the kind, without its words and measure: its position the point
// of its worst sample, its segments those of its first and last samples (the second -1 when
// they are the same).
Problem StretchProblem(ProblemKind kind, const Stretch& stretch, const TrackFigures& figures, const VERTEX* pP);

// Every rule of Analyse(doc, finder), then the stretches past the limits. With no limit
// given it is Analyse(doc, finder), problem for problem.
TrackAnalysis Analyse(const CVantrelDoc& doc, CCollisionFinder& finder, const ProfileLimits& limits);

// A slope for a reader: "12.5%", "-3%", "vertical up" or "vertical down".
std::string SlopeText(double slope);

} // namespace vantrel::analysis
