// Transforms of control points about a centre, and fitting a track into the volume.

#include "Transforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TrackBody.h"
#include "trackformat.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The cosine and sine of an angle in degrees; whole quarter turns exact.
void CosSin(double degrees, double& c, double& s)
{
    // std::remainder is exact and folds the angle into -180..180, so the equality tests are
    // reliable: 270 becomes -90. A half turn can come out with either sign (180 stays 180, 540
    // gives -180), hence both are tested. Without these branches the cosine of 90 degrees would be
    // a tiny non-zero number.
    const double turns = std::remainder(degrees, 360.0);
    if (turns == 0.0) {
        c = 1, s = 0;
    } else if (turns == 90.0) {
        c = 0, s = 1;
    } else if (turns == 180.0 || turns == -180.0) {
        c = -1, s = 0;
    } else if (turns == -90.0) {
        c = 0, s = -1;
    } else {
        c = std::cos(turns * kPi / 180.0);
        s = std::sin(turns * kPi / 180.0);
    }
}

// Works in double and rounds to float once at the end. The result is not clamped; ApplyTransform
// reports points that no longer fit.
VERTEX Transformed(const VERTEX& v, const TrackTransform& t)
{
    double p[3] = {v.x, v.y, v.z};
    const double centre[3] = {t.centre.x, t.centre.y, t.centre.z};
    switch (t.kind) {
    case TrackTransform::Move:
        for (int a = 0; a < 3; a++)
            p[a] += t.offset[a];
        break;
    case TrackTransform::Scale:
        for (int a = 0; a < 3; a++)
            p[a] = centre[a] + (p[a] - centre[a]) * t.factor[a];
        break;
    case TrackTransform::Mirror: {
        const int a = t.axis == TransformAxis::X ? 0 : t.axis == TransformAxis::Y ? 1 : 2;
        // With the centre at 200, a coordinate of 150 becomes 250; the other two axes keep their
        // values.
        p[a] = 2.0 * centre[a] - p[a];
        break;
    }
    case TrackTransform::Rotate: {
        // The two axes that turn, the first toward the second.
        const int from = t.axis == TransformAxis::X ? 1 : 0;
        const int to = t.axis == TransformAxis::Z ? 1 : 2;
        double c = 1, s = 0;
        CosSin(t.degrees, c, s);
        // Both offsets are taken before either coordinate is written, since the second result
        // still needs the old first one. A quarter turn about Y with centre 200 takes x 210, z 200
        // (u = 10, w = 0) to x 200, z 210.
        const double u = p[from] - centre[from], w = p[to] - centre[to];
        p[from] = centre[from] + u * c - w * s;
        p[to] = centre[to] + u * s + w * c;
        break;
    }
    }
    return VERTEX{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// The extent of the road (both edges of every sample in x and z, the centre line in y).
struct Extent {
    double lo[3], hi[3];
};

// Measures the road by rebuilding it in a scratch document with the default switches, so the
// caller's points are untouched. Each call costs a full tessellation.
std::optional<Extent> RoadExtent(const CTrackPoints& points)
{
    CVantrelDoc doc;
    doc.SetPoints(points);
    CTrackBody::RebuildTrack(doc);
    const int n = doc.m_nSamples;
    if (n == 0)
        return std::nullopt;
    Extent e{};
    for (int a = 0; a < 3; a++) {
        e.lo[a] = std::numeric_limits<double>::infinity();
        e.hi[a] = -std::numeric_limits<double>::infinity();
    }
    auto take = [&](int a, double v) {
        e.lo[a] = std::min(e.lo[a], v);
        e.hi[a] = std::max(e.hi[a], v);
    };
    for (int s = 0; s < n; s++) {
        for (int edge = 0; edge < 2; edge++) {
            // Each sample owns four consecutive edge vertices and the first two are read here:
            // sample 3 uses entries 12 and 13.
            const VERTEX& v = doc.m_aEdgeVertices[4 * s + edge];
            take(0, v.x);
            take(2, v.z);
        }
        take(1, doc.m_aPathPoints[s].y);
    }
    // An infinite coordinate is turned away here, and so is an axis with nothing but NaN values,
    // whose bounds never left their infinite start.
    for (int a = 0; a < 3; a++)
        if (!std::isfinite(e.lo[a]) || !std::isfinite(e.hi[a]))
            return std::nullopt;
    return e;
}

TransformResult Move(const CTrackPoints& points, double dx, double dy, double dz)
{
    TrackTransform t;
    t.offset[0] = dx, t.offset[1] = dy, t.offset[2] = dz;
    return ApplyTransform(points, {}, t);
}

} // namespace

// The middle of the box, not the average: x values 0, 0 and 30 give 15. Indices must lie within
// the points, as they are used unchecked.
VERTEX CentreOfPoints(const CTrackPoints& points, const std::vector<int>& which)
{
    double lo[3], hi[3];
    std::fill(lo, lo + 3, std::numeric_limits<double>::infinity());
    std::fill(hi, hi + 3, -std::numeric_limits<double>::infinity());
    auto take = [&](const VERTEX& v) {
        const double p[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; a++) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    };
    if (which.empty())
        for (const VERTEX& v : points)
            take(v);
    for (int i : which)
        take(points[static_cast<size_t>(i)]);
    return VERTEX{static_cast<float>((lo[0] + hi[0]) / 2), static_cast<float>((lo[1] + hi[1]) / 2),
                  static_cast<float>((lo[2] + hi[2]) / 2)};
}

TransformResult ApplyTransform(const CTrackPoints& points, const std::vector<int>& which, const TrackTransform& t)
{
    TransformResult r{points, {}};
    // Walking the points rather than the list keeps `outside` ascending and transforms a point
    // once even if it is listed twice.
    for (int i = 0; i < 24; i++) {
        if (!which.empty() && std::find(which.begin(), which.end(), i) == which.end())
            continue;
        VERTEX& v = r.points[static_cast<size_t>(i)];
        v = Transformed(v, t);
        if (!trackfile::Fits(v))
            r.outside.push_back(i);
    }
    return r;
}

std::optional<TransformResult> CentreInVolume(const CTrackPoints& points)
{
    const std::optional<Extent> e = RoadExtent(points);
    if (!e)
        return std::nullopt;
    // A road spanning 100 to 200 in x has its middle at 150 and moves by +50.
    return Move(points, 200.0 - (e->lo[0] + e->hi[0]) / 2, 0.0, 200.0 - (e->lo[2] + e->hi[2]) / 2);
}

std::optional<TransformResult> FitToVolume(const CTrackPoints& points, double margin)
{
    const double room = 400.0 - 2.0 * margin;
    // Written as a negation so that a NaN margin fails too; a margin of 200 leaves no room.
    if (!(room > 0))
        return std::nullopt;
    CTrackPoints now = points;
    // The road's edges lie a fixed width beside the centre line, so the scale that fits the
    // centre line is a little too large: a few rounds, each on the track as it stands.
    for (int round = 0; round < 8; round++) {
        const std::optional<Extent> e = RoadExtent(now);
        if (!e)
            return std::nullopt;
        const bool inside = e->lo[0] >= margin && e->hi[0] <= 400 - margin && e->lo[2] >= margin &&
                            e->hi[2] <= 400 - margin && e->lo[1] >= margin && e->hi[1] <= 400 - margin;
        // The first round always rescales, even a track already inside, so a small track grows to
        // fill the room.
        if (inside && round > 0) {
            TransformResult r{now, {}};
            // The checks made by the earlier steps were dropped with their results, so the final
            // control points are tested again; a road inside the volume does not settle that for
            // them.
            for (int i = 0; i < 24; i++)
                if (!trackfile::Fits(now[static_cast<size_t>(i)]))
                    r.outside.push_back(i);
            return r;
        }
        // The tightest axis decides: with room 380 and extents of 760 and 190, the factors 0.5 and
        // 2 give 0.5. A flat axis sets no limit, and if all three are flat the factor stays
        // infinite and the fit fails.
        double factor = std::numeric_limits<double>::infinity();
        for (int a = 0; a < 3; a++)
            if (e->hi[a] > e->lo[a])
                factor = std::min(factor, room / (e->hi[a] - e->lo[a]));
        if (!std::isfinite(factor) || !(factor > 0))
            return std::nullopt;
        // A touch under the exact factor, so the floats land inside.
        factor *= round == 0 ? 1.0 : 0.999;
        TrackTransform scale;
        scale.kind = TrackTransform::Scale;
        std::fill(scale.factor, scale.factor + 3, factor);
        scale.centre = VERTEX{static_cast<float>((e->lo[0] + e->hi[0]) / 2), static_cast<float>((e->lo[1] + e->hi[1]) / 2),
                              static_cast<float>((e->lo[2] + e->hi[2]) / 2)};
        now = ApplyTransform(now, {}, scale).points;
        // Then centred: x and z in the middle, heights from margin up.
        const std::optional<Extent> f = RoadExtent(now);
        if (!f)
            return std::nullopt;
        // With margin 10, a lowest height of 4 moves the track up by 6; otherwise a highest of 395
        // moves it down by 5. The floor is tested first.
        const double dy = f->lo[1] < margin ? margin - f->lo[1] : f->hi[1] > 400 - margin ? 400 - margin - f->hi[1] : 0.0;
        now = Move(now, 200.0 - (f->lo[0] + f->hi[0]) / 2, dy, 200.0 - (f->lo[2] + f->hi[2]) / 2).points;
    }
    // The last round's adjustment is never measured again, so a track not found inside by the
    // start of the eighth round ends here.
    return std::nullopt;
}
