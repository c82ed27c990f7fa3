#pragma once
// What changed between two versions of a track: the points that moved, the figures that
// changed and the problems that appeared or went away, as `diff` prints them.

#include <string>
#include <vector>

#include "problems.h"

namespace vantrel::cli {

struct PointMove {
    int point;
    float from[3];
    float to[3];
    // to - from in the file's steps (1/30 of a unit in x and z, 1/20 in y), which both lie
    // on when they come from track files: exact where the floats' difference is not.
    double delta[3];
};

struct TrackDiff {
    std::vector<PointMove> moves;
    // Problems of A that B lacks and of B that A lacks, in check's words, each in its own
    // track's order. A problem of one kind on the same point and segments, on the same
    // samples or at the same place, is the same one in both, though it moved a little.
    std::vector<std::string> problemsGone;
    std::vector<std::string> problemsNew;
    bool Equal() const { return moves.empty(); }
};

TrackDiff DiffTracks(const analysis::TrackAnalysis& a, const analysis::TrackAnalysis& b);

// Nothing when the points are equal; else a line a moved point, a line a changed figure, a
// line a problem gone or new.
std::string DiffText(const analysis::TrackAnalysis& a, const analysis::TrackAnalysis& b, const TrackDiff& diff);
// One JSON object on one line, also when the points are equal.
std::string DiffJson(const std::string& fileA, const std::string& fileB, const analysis::TrackAnalysis& a,
                     const analysis::TrackAnalysis& b, const TrackDiff& diff);

} // namespace vantrel::cli
