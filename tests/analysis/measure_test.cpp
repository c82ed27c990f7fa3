// Measurements on a straight ramp and a circle, worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "TrackBody.h"
#include "crafted_tracks.h"
#include "measure.h"

namespace {

using namespace vantrel::analysis;

TEST(Measure, PlanStraightHeightAndAlongTheTrackAsWorkedOutByHand)
{
    // Two places on a ramp of 20% that climbs 60 over 300 in x: plan 300, height 60.
    const Measurement ramp = MeasureBetween({}, {{100, 20, 100}}, {{400, 80, 100}});
    EXPECT_DOUBLE_EQ(ramp.plan, 300);
    EXPECT_DOUBLE_EQ(ramp.straight, std::sqrt(300.0 * 300.0 + 60.0 * 60.0));
    EXPECT_DOUBLE_EQ(ramp.height, 60);
    EXPECT_FALSE(ramp.along);
    EXPECT_EQ(MeasurementText(ramp), "plan 300, straight 305.941, height +60");

    // On the flat circle of radius 100, a quarter of the way round: along about pi * 50 (the
    // chords fall a little short of the arc), a straight line of 100 * sqrt(2); back the
    // other way three quarters.
    CVantrelDoc doc;
    const auto circle = crafted::Circle();
    CTrackPoints points{};
    for (size_t i = 0; i < 24; i++)
        points[i] = VERTEX{static_cast<float>(circle[i].x), static_cast<float>(circle[i].y),
                           static_cast<float>(circle[i].z)};
    doc.SetPoints(points);
    CTrackBody::RebuildTrack(doc);
    const TrackProfile profile = MakeProfile(doc, Measure(doc));
    // The last samples of segments 2 and 5 stand on points 6 and 12: 90 and 180 degrees on.
    const int quarter = profile.segments[3].sample - 1, half = profile.segments[6].sample - 1;
    const MeasurePlace a{doc.m_aPathPoints[quarter], quarter}, b{doc.m_aPathPoints[half], half};
    const Measurement m = MeasureBetween(profile, a, b);
    EXPECT_NEAR(m.straight, 100 * std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(m.plan, m.straight, 1e-9);
    EXPECT_EQ(m.height, 0);
    ASSERT_TRUE(m.along);
    EXPECT_NEAR(*m.along, M_PI * 50, 0.5);
    EXPECT_LT(*m.along, M_PI * 50);
    const Measurement back = MeasureBetween(profile, b, a);
    ASSERT_TRUE(back.along);
    EXPECT_NEAR(*m.along + *back.along, profile.length, 1e-9);
}

} // namespace
