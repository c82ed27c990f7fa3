#pragma once
// Tracks of shapes whose measures can be worked out by hand, set into a document and rebuilt,
// for the profile's and the forces' tests. Their points need not lie on a file's grid.

#include <array>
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

using crafted::Circle;
using crafted::FlatCircle;

// The ramps of 20% round a rectangle (crafted::Ramps).
inline std::array<crafted::Point, 24> Ramps(size_t start = 0) { return crafted::Ramps(20, start); }

} // namespace shaped
