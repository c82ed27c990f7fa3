// The curvature comb of the Front and Top views: teeth as long as the scale times the
// curvature, across the track on the outside of the bend, in device pixels whatever the zoom.

#include <gtest/gtest.h>

#include <cmath>

#include "TrackBody.h"
#include "crafted_tracks.h"
#include "view_fixture.h"

namespace {

std::array<CSplinePoint, 24> Points(const std::array<crafted::Point, 24>& crafted)
{
    return fixtures::MakePoints([&](int i) {
        const crafted::Point& p = crafted[size_t(i)];
        return CSplinePoint(float(p.x), float(p.y), float(p.z));
    });
}

// Circles of radius 100 about (200, 200) in the view's plane (the flat one at height 50 in
// the Top view, the upright loop in the Front view): every tooth is scale / 100 pixels long
// and points away from the centre, at any zoom; a flat circle has no vertical curvature.
TEST(CurvatureComb, TeethOnACircleAreScaleOverRPixelsLongAndPointOutwards)
{
    struct Case {
        const char* name;
        bool upright;
        int view; // 0 Front, 1 Top
        CSplinesView::CCombMapping map;
        double length; // at a scale of 1000
    };
    const Case cases[] = {
        {"flat circle, Top, a pixel a unit", false, 1, {0, 0, 1, 1}, 10},
        {"flat circle, Top, zoomed and moved", false, 1, {-30, 12, 2.5, 2.5}, 10},
        {"loop, Front", true, 0, {0, 0, 1, 1}, 10},
        {"loop, Front, zoomed", true, 0, {5, -7, 0.75, 0.75}, 10},
        {"flat circle, Front", false, 0, {0, 0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTrackWithViews track(Points(crafted::Circle(100, c.upright)));
        CSplinesView& view = track.View();
        view.n_mView = c.view;
        CTrackBody::RebuildTrack(track.m_doc, TrackSwitches{});
        const auto teeth = view.CombTeeth(c.map, 1000, 1e9);
        ASSERT_EQ(teeth.size(), size_t(track.m_doc.m_nSamples));
        ASSERT_GT(teeth.size(), 20u);
        // The centre, (200, 200) in the plane, is picture unit (200, 400 - 200).
        const double cx = c.map.ox + 200 * c.map.sx, cy = c.map.oy + 200 * c.map.sy;
        for (size_t i = 0; i < teeth.size(); i++) {
            const auto& t = teeth[i];
            const double length = std::hypot(t.x1 - t.x0, t.y1 - t.y0);
            // The cubics stand for the arcs to a part in a thousand or so; sampled, a few.
            EXPECT_NEAR(length, c.length, 0.03 * c.length + 1e-9) << "sample " << i;
            EXPECT_NEAR(std::hypot(t.x1 - cx, t.y1 - cy) - std::hypot(t.x0 - cx, t.y0 - cy), length, 0.05)
                << "sample " << i;
        }
    }
}

} // namespace
