#pragma once
// Fixes for the problems of a track: for one problem, the smallest change of the fewest
// control points that removes it without making a new one. Each kind has its own family of
// moves (lift a stretch, bring a point inside, spread a rise, widen a turn), tried on a copy
// of the points from the smallest to the largest, each judged by a rebuild and the whole
// analysis as `check` makes it. The first that removes the problem and adds none wins.

#include <optional>
#include <string>
#include <vector>

#include "forces.h"
#include "profilelimits.h"
#include "vantrelDoc.h"

namespace vantrel::analysis {

// What the analysis judges besides the rules that always hold: the limits of the profile,
// and a design speed with its force limits.
struct FixRules {
    ProfileLimits limits;
    std::optional<DesignSpeed> speed;
    ForceLimits forces;
};

struct TrackFix {
    bool found = false;
    CTrackPoints points{};  // all 24 after the fix; the track's own when none was found
    std::vector<int> moved; // the control points the fix moves, ascending
    std::string words;      // what it does ("lifts points 12, 13, 14, 15 by 2 units"), or why none
};

// The analysis of a track with these points, as `check` makes it: the body rebuilt as a new
// view paints it (tunnels on), then every rule.
TrackAnalysis AnalysePoints(const CTrackPoints& points, const FixRules& rules);

// Whether two problems are the same one before and after a change of the points: the same
// kind and point, a collision between the same two segments, a stretch over a segment in
// common (a change shifts samples, rarely segments).
bool SameProblemAfterChange(const Problem& a, const Problem& b);

// A fix for problem `problem` of `before`, the analysis of `points` under the same rules:
// found when the moves of its kind remove it and leave every other problem one of before's.
TrackFix ProposeFix(const CTrackPoints& points, const TrackAnalysis& before, const Problem& problem,
                    const FixRules& rules);

} // namespace vantrel::analysis
