#pragma once
// A measurement between two places a designer picks in a Front or Top view: in plan, in a
// straight line in 3-D, in height, and along the track when both lie on it.

#include <optional>
#include <string>

#include "SplinePoint.h"
#include "profile.h"

namespace vantrel::analysis {

// A place: where it is, and the sample it lies on when it was taken on the track (-1 off it).
struct MeasurePlace {
    VERTEX at;
    int sample = -1;
};

struct Measurement {
    double plan;     // in x/z
    double straight; // in 3-D
    double height;   // b's height less a's
    // Along the centre line in the direction of travel from a to b, when both lie on samples.
    std::optional<double> along;
};

Measurement MeasureBetween(const TrackProfile& profile, const MeasurePlace& a, const MeasurePlace& b);

// "plan 120.5, straight 130.25, height +12, along the track 180.75" (no "along" when it has none).
std::string MeasurementText(const Measurement& m);

} // namespace vantrel::analysis
