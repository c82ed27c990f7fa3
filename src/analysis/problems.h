#pragma once
// What in a track would trouble a build, as one list of problems: each rule below looks at the
// track body of the last rebuild and adds what it finds. The command-line check prints the
// list; each problem carries its place, its segments and samples, and its words.

#include <string>
#include <vector>

#include "collisions.h"
#include "figures.h"

class CVantrelDoc;

namespace vantrel::analysis {

enum class ProblemKind {
    Collision,    // the road runs into itself, too close in height for a tunnel
    OutOfVolume,  // a control point outside the working volume, 0 to 400 on every axis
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
    double measure; // a collision's height difference, an empty segment's length, a stretch's worst value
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
void FindEmptySegments(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems);
void FindNoWidth(const CVantrelDoc& doc, const TrackFigures& figures, std::vector<Problem>& problems);

// Every rule on the body of the document's last rebuild; the finder's storage serves the
// next call.
TrackAnalysis Analyse(const CVantrelDoc& doc, CCollisionFinder& finder);
// The same with every pair of samples compared one after the other and joined pair by pair:
// the slow reference.
TrackAnalysis AnalysePairwise(const CVantrelDoc& doc);

// A number for a reader: at most three decimals, no trailing zeros, "null" when not finite.
std::string ShortNumber(double v);

} // namespace vantrel::analysis
