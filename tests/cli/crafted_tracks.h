#pragma once
// Track files made point by point for the tool's tests, with geometry simple enough to work
// out by hand what the tool must report about them.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace crafted {

struct Point {
    double x, y, z;
};

// Block A of a track file. The points must lie on the file's grid (1/30 of a unit in x and z,
// 1/20 in y) so that they load back unchanged: x and z are stored as (c - 200) * 30, y as
// -20 * y, little-endian 16-bit words.
inline std::vector<unsigned char> TrackFileBytes(const std::array<Point, 24>& points)
{
    std::vector<unsigned char> bytes;
    auto word = [&](double v) {
        const long w = std::lround(v);
        bytes.push_back(static_cast<unsigned char>(w & 0xFF));
        bytes.push_back(static_cast<unsigned char>((w >> 8) & 0xFF));
    };
    for (const Point& p : points) {
        word((p.x - 200) * 30);
        word(-p.y * 20);
        word((p.z - 200) * 30);
    }
    return bytes;
}

// A track of straight segments: each of the 12 points on the track has its tangent handle on
// itself, so the arriving handle (its mirror image) is there too, and every segment runs
// straight from its point to the next. The samples of such a segment crowd towards both
// ends (the curve is p0 + (p3 - p0)(3t^2 - 2t^3)), and at every point on the track both
// neighbours of the first sample lie ahead of it, so its two edges lie along the track.
inline std::array<Point, 24> Polygon(const std::array<Point, 12>& corners)
{
    std::array<Point, 24> points{};
    for (size_t k = 0; k < 12; k++)
        points[2 * k] = points[2 * k + 1] = corners[k];
    return points;
}

// The figure eight: two diagonals of the square 100..300 in x and z that cross at (200, 200),
// the first at height yLow, the second at yLow + rise, joined by two straight ramps along
// x = 300 and x = 100. Each diagonal is cut into 62.5, 75 and 62.5 (times the square root of
// 2), so its middle segment (10 samples) has a sample on the crossing, and its neighbours
// along the diagonal lie 15.7 units away: on each diagonal only the crossing sample lies
// inside the other's window. Each ramp is cut into 60, 80 and 60 along z and climbs in
// proportion (3, 4 and 3 tenths of the rise), so it runs straight too.
//
// Samples per segment, one per full 10 units of length: 8 10 8 on a diagonal, 6 8 6 on a
// ramp for any rise below 100; 92 in all. The crossing samples are those that end the first
// half of each middle segment: path points 12 (segment 1) and 58 (segment 7).
inline std::array<Point, 24> FigureEight(double yLow, double rise)
{
    const double a = yLow, b = yLow + rise;
    return Polygon({{
        {100, a, 100},
        {162.5, a, 162.5},
        {237.5, a, 237.5},
        {300, a, 300},
        {300, a + 3 * rise / 10, 240},
        {300, a + 7 * rise / 10, 160},
        {300, b, 100},
        {237.5, b, 162.5},
        {162.5, b, 237.5},
        {100, b, 300},
        {100, b - 3 * rise / 10, 240},
        {100, b - 7 * rise / 10, 160},
    }});
}

// Two stretches at height 20 that cross at a shallow angle at (200, 120): from (100, 100) to
// (300, 140) and from (300, 100) to (100, 140), each cut at x = 150 and 250 (5 10 5
// samples), joined by short legs along x = 300 and x = 100 (three segments of 1 sample each).
// The middle segments hold the crossing samples 9 and 32 (t = 1/2); their neighbours at
// t = 0.4 and 0.6 lie 14.8 further along x, where each meets the other stretch's
// neighbour 5.92 away in z: three pairs (8, 33), (9, 32), (10, 31), one place.
inline std::array<Point, 24> ShallowCrossing()
{
    return Polygon({{
        {100, 20, 100},
        {150, 20, 110},
        {250, 20, 130},
        {300, 20, 140},
        {300, 20, 126},
        {300, 20, 114},
        {300, 20, 100},
        {250, 20, 110},
        {150, 20, 130},
        {100, 20, 140},
        {100, 20, 126},
        {100, 20, 114},
    }});
}

// A flat rectangle at height 20 over 100..300 in x and z, each side cut into 60, 80 and 60:
// 6 8 6 samples a side, 80 in all. Nowhere do two stretches meet.
inline std::array<Point, 12> RectangleCorners()
{
    return {{
        {100, 20, 100},
        {160, 20, 100},
        {240, 20, 100},
        {300, 20, 100},
        {300, 20, 160},
        {300, 20, 240},
        {300, 20, 300},
        {240, 20, 300},
        {160, 20, 300},
        {100, 20, 300},
        {100, 20, 240},
        {100, 20, 160},
    }};
}

// A flat square at height y over the whole working volume in x and z, from 0 to 400, each
// side cut into 123, 154 and 123: 12 15 12 samples a side, 156 in all. Its corners lie on
// the volume's faces, which are inside it.
inline std::array<Point, 12> VolumeSquareCorners(double y)
{
    return {{
        {0, y, 0},
        {123, y, 0},
        {277, y, 0},
        {400, y, 0},
        {400, y, 123},
        {400, y, 277},
        {400, y, 400},
        {277, y, 400},
        {123, y, 400},
        {0, y, 400},
        {0, y, 277},
        {0, y, 123},
    }};
}

// A track that climbs straight up: along x from (100, 20, 100) to (300, 20, 100) in 60, 80
// and 60 (6 8 6 samples, 0 to 19), then up to y = 70 and to y = 120 in two segments of 50
// (5 samples each, 20 to 24 and 25 to 29), and back over the top and down a slope. On the
// climb every sample has both neighbours straight above or below it, so its edges fall
// back to the centre line.
inline std::array<Point, 24> Tower()
{
    return Polygon({{
        {100, 20, 100},
        {160, 20, 100},
        {240, 20, 100},
        {300, 20, 100},
        {300, 70, 100},
        {300, 120, 100},
        {300, 120, 200},
        {300, 120, 300},
        {200, 120, 300},
        {100, 120, 300},
        {100, 70, 200},
        {100, 20, 150},
    }});
}

inline std::string Write(const TempDir& dir, const std::string& name, const std::array<Point, 24>& points)
{
    const std::string path = dir / name;
    TempDir::Write(path, TrackFileBytes(points));
    return path;
}

} // namespace crafted
