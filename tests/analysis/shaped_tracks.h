#pragma once
// Tracks of shapes whose measures can be worked out by hand, set into a document and rebuilt,
// for the profile's and the forces' tests. Their points need not lie on a file's grid.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "TrackBody.h"
#include "crafted_tracks.h"
#include "tracks.h"

namespace shaped {

constexpr double kPi = 3.14159265358979323846;

inline void SetPoints(CVantrelDoc& doc, const std::array<crafted::Point, 24>& points)
{
    fixtures::SetTrackPoints(doc, fixtures::MakePoints([&](int i) {
        const crafted::Point& p = points[static_cast<size_t>(i)];
        return CSplinePoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }));
    CTrackBody::RebuildTrack(doc);
}

// A circle of the radius around (200, 200, 200) in 12 arcs of 30 degrees, each handle 4/3
// tan(7.5 degrees) of the radius along the tangent, the cubic closest to an arc; point 2k at
// the angle k * 30 degrees. Flat, it lies at height 50 and runs from +x towards +z. Upright,
// it stands in the plane z = 200 and runs from +x up: a loop whose top, point 6, is a crest
// of that radius and whose bottom, point 18, a dip.
inline std::array<crafted::Point, 24> Circle(double radius = 100, bool upright = false)
{
    std::array<crafted::Point, 24> points{};
    const double handle = 4.0 / 3.0 * std::tan(kPi / 24) * radius;
    auto at = [&](double across, double along) {
        return upright ? crafted::Point{200 + across, 200 + along, 200} : crafted::Point{200 + across, 50, 200 + along};
    };
    for (int k = 0; k < 12; k++) {
        const double a = k * kPi / 6, c = std::cos(a), s = std::sin(a);
        points[static_cast<size_t>(2 * k)] = at(radius * c, radius * s);
        points[static_cast<size_t>(2 * k + 1)] = at(radius * c - handle * s, radius * s + handle * c);
    }
    return points;
}

inline std::array<crafted::Point, 24> FlatCircle() { return Circle(); }

// Straight segments round a rectangle 40..360 x 100..300. Along z = 100: flat for 60 (6
// samples, 0-5), then a ramp climbing 40 over 200 in x, 20%, in two segments of 10 samples
// (6-15, 16-25), then flat at 60 (26-31). Along z = 300 flat in 6, 14 and 12 samples. Back
// along x = 40 a ramp of 20% comes down from z = 300 to 100 in three segments (10, 5, 5
// samples: 84-93, 94-98, 99-103); 104 samples. A sample's point ends its step, so sample 5
// stands on the corner where the ramp starts, 25 where it ends, 83 where the way down starts
// and 103 on point 0. Started at corner `start`, the track is the same, its samples moved on.
inline std::array<crafted::Point, 24> Ramps(size_t start = 0)
{
    std::array<crafted::Point, 12> corners = {{
        {40, 20, 100},
        {100, 20, 100},
        {200, 40, 100},
        {300, 60, 100},
        {360, 60, 100},
        {360, 60, 200},
        {360, 60, 300},
        {300, 60, 300},
        {160, 60, 300},
        {40, 60, 300},
        {40, 40, 200},
        {40, 30, 150},
    }};
    std::rotate(corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(start), corners.end());
    return crafted::Polygon(corners);
}

} // namespace shaped
