// The reference images' placement and the text kept beside a track.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "referenceimage.h"
#include "temp_dir.h"

namespace {

using Pair = CReferencePlacement::Pair;

// Two places typed for two pixels give a placement through both; every other pixel follows
// the same turn and scale (image rows run downward, units upward).
TEST(ReferencePlacement, TwoPlacesPinTheImage)
{
    struct Case {
        const char* name;
        Pair first, second;
        double px, py;  // a third pixel
        double ux, uy;  // where it must land
    };
    const Case cases[] = {
        // 5 units a pixel, unturned: pixel (10, 4) is 10 to the right and 4 rows down.
        {"unturned", {0, 0, 100, 300}, {20, 0, 200, 300}, 10, 4, 150, 280},
        // A quarter turn: the image's rows (downward) run along +x in units.
        {"quarter turn", {0, 0, 100, 100}, {0, 10, 120, 100}, 5, 0, 100, 110},
        // Half a unit a pixel, placed by a diagonal.
        {"diagonal", {10, 10, 0, 0}, {30, 50, 10, -20}, 20, 30, 5, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placement = CReferencePlacement::FromTwoPoints(c.first, c.second);
        ASSERT_TRUE(placement.has_value());
        for (const Pair& p : {c.first, c.second, Pair{c.px, c.py, c.ux, c.uy}}) {
            double ux = 0, uy = 0;
            placement->ToUnits(p.px, p.py, ux, uy);
            EXPECT_NEAR(ux, p.ux, 1e-9);
            EXPECT_NEAR(uy, p.uy, 1e-9);
        }
    }
}

TEST(ReferencePlacement, RefusesWhatPlacesNothing)
{
    const double nan = std::nan("");
    EXPECT_FALSE(CReferencePlacement::FromTwoPoints({5, 5, 0, 0}, {5, 5, 10, 10})) << "one pixel twice";
    EXPECT_FALSE(CReferencePlacement::FromTwoPoints({0, 0, 7, 7}, {9, 9, 7, 7})) << "one place twice";
    EXPECT_FALSE(CReferencePlacement::FromTwoPoints({0, 0, nan, 0}, {9, 9, 7, 7}));
    EXPECT_FALSE(CReferencePlacement::FromScale(0, 0, 0));
    EXPECT_FALSE(CReferencePlacement::FromScale(-1, 0, 0));
    EXPECT_FALSE(CReferencePlacement::FromScale(1, INFINITY, 0));
    const auto scaled = CReferencePlacement::FromScale(2, 10, 390);
    ASSERT_TRUE(scaled);
    double ux = 0, uy = 0;
    scaled->ToUnits(3, 4, ux, uy);
    EXPECT_DOUBLE_EQ(ux, 16);
    EXPECT_DOUBLE_EQ(uy, 382);
}

// Kept beside the track: an image in the track's folder by a relative path (they travel
// together), one elsewhere by its full path; the placement back bit for bit.
TEST(ReferenceImagesText, TravelsWithTheTrack)
{
    CReferenceImages images;
    CReferenceImage front;
    front.m_strPath = "/home/me/tracks/pictures/circuit.png";
    front.m_placement = *CReferencePlacement::FromTwoPoints({0.5, 0.5, 100, 300}, {19.5, 7.5, 201.3, 255.1});
    front.m_nOpacity = 35;
    CReferenceImage top;
    top.m_strPath = "/srv/maps/area map.jpg";
    top.m_placement = *CReferencePlacement::FromScale(0.25, 10, 390);
    images.SetImage(CReferenceImages::front, front);
    images.SetImage(CReferenceImages::top, top);
    images.m_bShown = false;
    images.m_bPrint = true;

    const std::string text = images.ToText("/home/me/tracks/oval.trk");
    EXPECT_NE(text.find("image=pictures/circuit.png\n"), std::string::npos) << text;
    EXPECT_NE(text.find("image=/srv/maps/area map.jpg\n"), std::string::npos) << text;

    // Moved with its pictures to another folder.
    CReferenceImages back;
    ASSERT_TRUE(back.FromText(text, "/mnt/stick/oval.trk"));
    EXPECT_EQ(back.ForView(CReferenceImages::front)->m_strPath, "/mnt/stick/pictures/circuit.png");
    EXPECT_EQ(back.ForView(CReferenceImages::top)->m_strPath, "/srv/maps/area map.jpg");
    EXPECT_EQ(back.ForView(CReferenceImages::front)->m_placement, front.m_placement);
    EXPECT_EQ(back.ForView(CReferenceImages::top)->m_placement, top.m_placement);
    EXPECT_EQ(back.ForView(CReferenceImages::front)->m_nOpacity, 35);
    EXPECT_FALSE(back.m_bShown);
    EXPECT_TRUE(back.m_bPrint);
    EXPECT_EQ(back.ForView(2), nullptr) << "the 3D view has none";
}

TEST(ReferenceImagesText, RefusesTextThatIsNotTheirs)
{
    for (const char* text : {"", "shown=1\n", "[reference]\n[front]\nplacement=1 0 nan 0\n",
                             "[reference]\n[top]\nplacement=0 0 0 0\n", "[reference]\n[front]\nopacity=half\n",
                             "[reference]\njust words\n"}) {
        SCOPED_TRACE(text);
        CReferenceImages images;
        CReferenceImage kept;
        kept.m_strPath = "/a.png";
        images.SetImage(CReferenceImages::front, kept);
        EXPECT_FALSE(images.FromText(text, "/t/x.trk"));
        EXPECT_EQ(images.ForView(CReferenceImages::front)->m_strPath, "/a.png") << "left as they were";
    }
}

// Nothing to keep: no file is made, and one made before goes.
TEST(ReferenceImagesFile, StoredOnlyWhileThereIsSomethingToKeep)
{
    TempDir dir;
    const std::string track = dir / "t.trk";
    std::string error;
    CReferenceImages images;
    ASSERT_TRUE(images.Store(track, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(CReferenceImages::FilePath(track)));
    CReferenceImage image;
    image.m_strPath = dir / "p.png";
    images.SetImage(CReferenceImages::top, image);
    ASSERT_TRUE(images.Store(track, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir / "t.trk.reference"));
    images.SetImage(CReferenceImages::top, CReferenceImage());
    ASSERT_TRUE(images.Store(track, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "t.trk.reference"));
}

} // namespace
