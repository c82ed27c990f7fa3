// Edit > Centre in Volume and Edit > Fit to Volume: the whole track placed as one edit.

#include "TrackBody.h"
#include "Transforms.h"
#include "app_fixture.h"
#include "crafted_tracks.h"

namespace {

using ShapingTest = AppTest;

std::array<crafted::Point, 24> Shifted(std::array<crafted::Point, 24> points, double dx, double dz)
{
    for (crafted::Point& p : points) {
        p.x += dx;
        p.z += dz;
    }
    return points;
}

bool Same(const CTrackPoints& a, const CTrackPoints& b)
{
    for (size_t i = 0; i < 24; i++)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    return true;
}

// Both road edges of every sample, in x and z, within lo..hi.
bool RoadWithin(const CTrackPoints& points, float lo, float hi)
{
    CVantrelDoc doc;
    doc.SetPoints(points);
    CTrackBody::RebuildTrack(doc);
    for (int s = 0; s < doc.m_nSamples; s++)
        for (int edge = 0; edge < 2; edge++) {
            const VERTEX& e = doc.m_aEdgeVertices[4 * s + edge];
            if (!(e.x >= lo && e.x <= hi && e.z >= lo && e.z <= hi))
                return false;
        }
    return doc.m_nSamples > 0;
}

struct PlaceCase {
    const char* name;
    std::array<crafted::Point, 24> points;
    const char* item;
};

TEST_F(ShapingTest, EachPlacesTheRoadInsideAsOneStepThatUndoGivesBackBitForBit)
{
    const PlaceCase cases[] = {
        // The flat circle off in a corner (x 0..200, z 210..410), its road past two sides.
        {"centre", Shifted(crafted::FlatCircle(), -100, 110), "Centre in &Volume"},
        // A circle of radius 300: past every side.
        {"fit", crafted::Circle(300), "&Fit to Volume"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = crafted::Write(m_dir, std::string(c.name) + ".trk", c.points);
        ASSERT_TRUE(Start({path.c_str()}));
        CSplinesView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        // The items follow the road of the track as drawn.
        Window()->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pView->GetDocument()->m_nSamples > 0; }));
        CVantrelDoc* pDoc = pView->GetDocument();
        const CTrackPoints before = pDoc->GetPoints();
        ASSERT_FALSE(RoadWithin(before, 0, 400));

        Choose("&Edit", c.item);
        const CTrackPoints after = pDoc->GetPoints();
        EXPECT_EQ(pDoc->GetUndoHistory().GetCount(), 1);
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_TRUE(RoadWithin(after, 0, 400));
        if (std::string(c.name) == "centre") {
            const VERTEX centre = CentreOfPoints(after, {});
            EXPECT_NEAR(centre.x, 200, 1e-3);
            EXPECT_NEAR(centre.z, 200, 1e-3);
            for (size_t i = 0; i < 24; i++)
                EXPECT_EQ(after[i].y, before[i].y) << i; // heights kept
        } else {
            EXPECT_TRUE(RoadWithin(after, 20, 380));
        }

        Choose("&Edit", "&Undo\tCtrl+Z");
        EXPECT_TRUE(Same(pDoc->GetPoints(), before));
        Stop();
    }
}

TEST_F(ShapingTest, ATrackWithoutARoadLeavesBothItemsOff)
{
    std::array<crafted::Point, 24> heap;
    heap.fill({200, 50, 200});
    const std::string path = crafted::Write(m_dir, "heap.trk", heap);
    ASSERT_TRUE(Start({path.c_str()}));
    EXPECT_FALSE(Item("&Edit", "Centre in &Volume")->isEnabled());
    EXPECT_FALSE(Item("&Edit", "&Fit to Volume")->isEnabled());
}

} // namespace
