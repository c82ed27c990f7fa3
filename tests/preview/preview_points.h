#pragma once
// The crafted shapes as the 24 points a document holds.

#include "crafted_tracks.h"
#include "vantrelDoc.h"

inline CTrackPoints PreviewPoints(const std::array<crafted::Point, 24>& points)
{
    CTrackPoints out{};
    for (size_t i = 0; i < 24; i++)
        out[i] = {float(points[i].x), float(points[i].y), float(points[i].z)};
    return out;
}
