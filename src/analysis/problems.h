#pragma once
// What in a track would trouble a build, as one list of problems: each rule below looks at the
// track body of the last rebuild and adds what it finds. The command-line check prints the
// list; each problem carries its place, its segments and samples, and its words.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collisions.h"
#include "figures.h"

class CVantrelDoc;

namespace vantrel::analysis {

enum class ProblemKind {
    Collision,    // the road runs into itself, too close in height for a tunnel
    OutOfVolume,  // a control point outside the working volume, 0 to 400 on every axis
    RoadOutside,  // a stretch of samples whose road edges leave 0 to 400 in x or z
    EmptySegment, // a segment shorter than 10, without samples
    NoWidth,      // cross-sections whose neighbouring samples coincide with them in x/z
    // A stretch of samples past a limit of the profile (profilelimits.h), found only when asked.
    SteepSlope,   // steeper than the steepest slope allowed
    TightTurn,    // a radius tighter than the tightest allowed
    LowClearance, // less room above or below than the least clearance allowed
    // A stretch past a limit of the forces at a design speed (forces.h), found only when asked.
    SidewaysForce,     // a turn pulls harder sideways than allowed
    LowVerticalForce,  // a crest leaves the car lighter than allowed, or lifts it off the road
    HighVerticalForce, // a dip presses the car down harder than allowed
};

// A problem over a stretch of samples (a limit, a force, road outside the volume): it grows
// and shrinks at its ends when a point moves and stays the same problem.
constexpr bool IsStretchKind(ProblemKind kind)
{
    switch (kind) {
    case ProblemKind::RoadOutside:
    case ProblemKind::SteepSlope:
    case ProblemKind::TightTurn:
    case ProblemKind::LowClearance:
    case ProblemKind::SidewaysForce:
    case ProblemKind::LowVerticalForce:
    case ProblemKind::HighVerticalForce:
        return true;
    case ProblemKind::Collision:
    case ProblemKind::OutOfVolume:
    case ProblemKind::EmptySegment:
    case ProblemKind::NoWidth:
        return false;
    }
    return false;
}

struct SampleRun {
    int first;
    int last;
};

struct Problem {
    ProblemKind kind;
    // Where it is: halfway between a collision's two closest centres, the point outside,
    // an empty segment's start, the centre of a run's first cross-section.
    double position[3];
    int segments[2];      // the second is -1 unless the problem joins two segments
    SampleRun samples[2]; // runs of samples, as many as runs says
    int runs;
    int point;      // the control point outside the volume, else -1
    // A collision's height difference, an empty segment's length, a stretch's worst value,
    // how far the road's edge lies outside the volume at its farthest.
    double measure;
    int pairs;      // a collision's colliding pairs of samples
    std::string words; // as `check` prints it after the file's name
};

struct TrackAnalysis {
    TrackFigures figures;
    int collisionPairs = 0;
    std::vector<Problem> problems; // collisions, points outside, empty segments, no width
};

// The rules, each adding its problems to the list in order along the track.
// Returns the colliding pairs of samples that the places hold.
int FindCollisions(const CVantrelDoc& doc, const TrackFigures& figures, CCollisionFinder& finder,
                   std::vector<Problem>& problems);
void FindPointsOutside(const TrackFigures& figures, std::vector<Problem>& problems);
// One problem per stretch of consecutive samples (around the loop) with a road edge outside
// 0 to 400 in x or z: its position the edge point farthest out, its measure how far.
void FindRoadOutside(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems);
void FindEmptySegments(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems);
void FindNoWidth(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems);
// The problems of collision places found on the centre-line points pP.
void AddCollisionPlaces(const VERTEX* pP, const TrackFigures& figures, const std::vector<CollisionPlace>& places,
                        std::vector<Problem>& problems);
// Every rule after the collisions, in Analyse's order.
void FindOtherProblems(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems);

// Every rule on the body of the document's last rebuild; the finder's storage serves the
// next call.
TrackAnalysis Analyse(const CVantrelDoc& doc, CCollisionFinder& finder);

// The stretches of consecutive samples among n where past(s) holds, in order of their first
// samples. A stretch over the loop's start (past at the last sample and at sample 0) is one,
// from its first sample round to its last; when every sample is past, the one stretch runs
// from 0 to n - 1.
template <class Past>
std::vector<SampleRun> StretchesAroundLoop(int n, Past&& past)
{
    std::vector<SampleRun> runs;
    bool all = n > 0;
    for (int s = 0; s < n && all; s++)
        all = past(s);
    for (int first = 0; first < n; first++) {
        if (!past(first) || (!all && past((first + n - 1) % n)) || (all && first > 0))
            continue;
        int last = first, count = 1;
        while (count < n && past((last + 1) % n)) {
            last = (last + 1) % n;
            count++;
        }
        runs.push_back({first, last});
    }
    return runs;
}

// "segment 3" or, when a stretch ends in another, "segments 3-5", and the samples:
// "segment 3 (samples 40-52): ".
std::string StretchPlace(const Problem& p);

// A number for a reader: at most three decimals, no trailing zeros, "null" when not finite;
// from 1e9 on four significant digits with an exponent ("1e+300").
std::string ShortNumber(double v);
// A limit's value for a reader: as ShortNumber, but one too small for three decimals keeps
// four significant digits ("1e-300", never "0").
std::string LimitNumber(double v);
// The one parser of every limit's value (check, plan, the settings): a decimal number, with
// an optional '+', a point and an exponent, finite and above 0; no blanks on either side, no
// hexadecimal, no inf or nan. Nothing for anything else.
std::optional<double> ParseLimit(std::string_view text);

} // namespace vantrel::analysis
