#pragma once
// `check`: the findings about one track.

#include <string>
#include <vector>

#include "cli.h"
#include "collisions.h"

namespace vantrel::cli {

struct Collision {
    CollisionPlace place;
    int segment[2];      // the segments of the place's closest pair
    double position[3];  // halfway between its two centres
    double heightDifference;
};

struct EmptySegment {
    int segment;
    double length;
};

struct SampleRun {
    int first;
    int last;
};

struct CheckReport {
    TrackInfo info;
    int collisionPairs = 0;
    std::vector<Collision> collisions;
    std::vector<int> outside;           // control points outside the working volume
    std::vector<EmptySegment> empty;    // segments of no samples
    std::vector<SampleRun> noWidth;     // cross-sections whose edges fell back to the centre

    int Problems() const
    {
        return static_cast<int>(collisions.size() + outside.size() + empty.size() + noWidth.size());
    }
};

// The track body of the last rebuild, checked.
CheckReport CheckTrack(Track& track, CCollisionFinder& finder);
std::string CheckText(const std::string& file, const CheckReport& report);
std::string CheckJson(const std::string& file, const CheckReport& report);

} // namespace vantrel::cli
