// Transforms of control points about a centre, worked out by hand, and fitting into the volume.

#include <gtest/gtest.h>

#include <cmath>

#include "TrackBody.h"
#include "Transforms.h"
#include "crafted_tracks.h"

namespace {

CTrackPoints Points(const std::array<crafted::Point, 24>& points)
{
    CTrackPoints out{};
    for (size_t i = 0; i < 24; i++)
        out[i] = VERTEX{static_cast<float>(points[i].x), static_cast<float>(points[i].y), static_cast<float>(points[i].z)};
    return out;
}

bool Same(const VERTEX& a, const VERTEX& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TrackTransform Rotate(TransformAxis axis, double degrees)
{
    TrackTransform t;
    t.kind = TrackTransform::Rotate;
    t.axis = axis;
    t.degrees = degrees;
    return t;
}

TEST(Transforms, EachKindMovesTheChosenPointsAsWorkedOutByHandAndNoOther)
{
    TrackTransform move;
    move.offset[0] = 1.5, move.offset[1] = -2, move.offset[2] = 0.25;
    TrackTransform scale;
    scale.kind = TrackTransform::Scale;
    scale.factor[0] = 2, scale.factor[1] = 3, scale.factor[2] = 0.5;
    TrackTransform mirror;
    mirror.kind = TrackTransform::Mirror;
    mirror.axis = TransformAxis::X;
    struct Case {
        const char* name;
        TrackTransform t;
        VERTEX expected; // where (300, 250, 220) goes about the volume's centre
    };
    const Case cases[] = {
        {"move", move, {301.5f, 248, 220.25f}},
        {"a quarter turn about the vertical", Rotate(TransformAxis::Y, 90), {180, 250, 300}},
        {"a quarter turn back", Rotate(TransformAxis::Y, -90), {220, 250, 100}},
        {"a half turn about x", Rotate(TransformAxis::X, 180), {300, 150, 180}},
        {"a quarter turn about z", Rotate(TransformAxis::Z, 90), {150, 300, 220}},
        {"scale per axis", scale, {400, 350, 210}},
        {"mirror in x", mirror, {100, 250, 220}},
    };
    CTrackPoints points = Points(crafted::Circle());
    points[5] = VERTEX{300, 250, 220};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TransformResult r = ApplyTransform(points, {5, 8}, c.t);
        EXPECT_TRUE(Same(r.points[5], c.expected))
            << r.points[5].x << " " << r.points[5].y << " " << r.points[5].z;
        EXPECT_FALSE(Same(r.points[8], points[8]));
        for (size_t i = 0; i < 24; i++) {
            if (i != 5 && i != 8) {
                EXPECT_TRUE(Same(r.points[i], points[i])) << i;
            }
        }
        EXPECT_TRUE(r.outside.empty());
    }
}

TEST(Transforms, FourQuarterTurnsGiveTheTrackBackBitForBitAndAHugeScaleNamesThePointsOutside)
{
    // Coordinates in eighths: every turn's result is a float again.
    const CTrackPoints points = Points(crafted::FigureEight(100, 14));
    CTrackPoints turned = points;
    for (int k = 0; k < 4; k++)
        turned = ApplyTransform(turned, {}, Rotate(TransformAxis::Y, 90)).points;
    for (size_t i = 0; i < 24; i++) {
        EXPECT_TRUE(Same(turned[i], points[i])) << i;
    }

    TrackTransform scale;
    scale.kind = TrackTransform::Scale;
    std::fill(scale.factor, scale.factor + 3, 100.0);
    const TransformResult r = ApplyTransform(points, {}, scale);
    EXPECT_EQ(r.outside.size(), 24u); // no point lies within 17 of the centre in every axis
    const VERTEX centre = CentreOfPoints(points, {});
    EXPECT_FLOAT_EQ(centre.x, 200);
    EXPECT_FLOAT_EQ(centre.z, 200);
}

// Both road edges of every sample in x and z, and each centre in y, within [lo, hi].
void ExpectRoadWithin(const CTrackPoints& points, double lo, double hi)
{
    CVantrelDoc doc;
    doc.SetPoints(points);
    CTrackBody::RebuildTrack(doc);
    ASSERT_GT(doc.m_nSamples, 0);
    for (int s = 0; s < doc.m_nSamples; s++) {
        for (int edge = 0; edge < 2; edge++) {
            const VERTEX& e = doc.m_aEdgeVertices[4 * s + edge];
            EXPECT_TRUE(e.x >= lo && e.x <= hi && e.z >= lo && e.z <= hi) << s << ": " << e.x << ", " << e.z;
        }
        EXPECT_TRUE(doc.m_aPathPoints[s].y >= lo && doc.m_aPathPoints[s].y <= hi) << s;
    }
}

TEST(Transforms, FitToVolumePutsEveryRoadEdgeInsideTheMarginAndCentreInVolumeCentres)
{
    // A circle of radius 300: far past every side.
    const CTrackPoints big = Points(crafted::Circle(300));
    const std::optional<TransformResult> fit = FitToVolume(big, 20);
    ASSERT_TRUE(fit);
    EXPECT_TRUE(fit->outside.empty());
    ExpectRoadWithin(fit->points, 20, 380);

    // The flat circle moved off to one corner comes back to the middle, its height kept.
    TrackTransform move;
    move.offset[0] = -60, move.offset[2] = 70;
    const CTrackPoints off = ApplyTransform(Points(crafted::Circle()), {}, move).points;
    const std::optional<TransformResult> centred = CentreInVolume(off);
    ASSERT_TRUE(centred);
    const VERTEX c = CentreOfPoints(centred->points, {});
    EXPECT_NEAR(c.x, 200, 1e-3);
    EXPECT_NEAR(c.z, 200, 1e-3);
    EXPECT_EQ(centred->points[0].y, 50);

    // No samples: nothing to fit.
    CTrackPoints heap{};
    heap.fill(VERTEX{200, 50, 200});
    EXPECT_FALSE(FitToVolume(heap, 20));
    EXPECT_FALSE(CentreInVolume(heap));
}

} // namespace
