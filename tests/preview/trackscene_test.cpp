// The scene the preview draws, without OpenGL: which surfaces get which colour, the marks,
// and the surroundings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "preview_points.h"
#include "trackscene.h"

using namespace vantrel::preview;

namespace {

bool HasColor(const SceneVertex& v, const float* color) { return std::memcmp(v.color, color, sizeof v.color) == 0; }

size_t CountColor(const std::vector<SceneVertex>& vertices, const float* color)
{
    return size_t(std::count_if(vertices.begin(), vertices.end(), [&](const SceneVertex& v) { return HasColor(v, color); }));
}

} // namespace

TEST(TrackScene, FigureEightWithATunnelShowsItsRaisedSectionAndNoMarks)
{
    CTrackSceneBuilder builder;
    const TrackScene scene = builder.Build(PreviewPoints(crafted::FigureEight(20, 40)));
    ASSERT_TRUE(scene.bHasBody);
    EXPECT_EQ(scene.centreLine.size(), 92u); // one point per sample
    EXPECT_GT(CountColor(scene.triangles, colors::kRoad), 0u);
    EXPECT_GT(CountColor(scene.triangles, colors::kSide), 0u);
    // The tunnel pass raises the feet of the seven sections around the crossing of the lower
    // diagonal, whose sides there must stand out.
    const size_t raised = CountColor(scene.triangles, colors::kRaisedSide);
    EXPECT_GT(raised, 0u);
    for (const SceneVertex& v : scene.triangles) {
        // Three raised sections each way and the steps to their neighbours, 15.7 apart, 14 wide.
        if (HasColor(v, colors::kRaisedSide)) {
            EXPECT_LT(std::hypot(v.position[0] - 200, v.position[2] - 200), 4 * 15.7 + 14 + 1);
        }
    }
    EXPECT_TRUE(builder.GetCollisions().empty());
    EXPECT_EQ(CountColor(scene.lines, colors::kMark), 0u);
    // The body's bounds: the diagonals span 100..300, the road 14 wider each side at most.
    EXPECT_GE(scene.boundsMin.x, 80);
    EXPECT_LE(scene.boundsMax.x, 320);
    EXPECT_NEAR(scene.boundsMax.y, 60, 0.01);
}

TEST(TrackScene, CollisionIsMarkedWhereTheRoadRunsIntoItself)
{
    CTrackSceneBuilder builder;
    const TrackScene scene = builder.Build(PreviewPoints(crafted::FigureEight(20, 0)));
    ASSERT_EQ(builder.GetCollisions().size(), 1u);
    const Vec3 at = builder.GetCollisions()[0];
    EXPECT_NEAR(at.x, 200, 1e-3);
    EXPECT_NEAR(at.y, 20, 1e-3);
    EXPECT_NEAR(at.z, 200, 1e-3);
    // A post and a cross: four lines, each two vertices, the post standing on the place.
    EXPECT_EQ(CountColor(scene.lines, colors::kMark), 8u);
    const auto post = std::find_if(scene.lines.begin(), scene.lines.end(),
                                   [](const SceneVertex& v) { return HasColor(v, colors::kMark); });
    EXPECT_FLOAT_EQ(post->position[1], 20);
    EXPECT_EQ(CountColor(scene.triangles, colors::kRaisedSide), 0u) << "no tunnel at one height";
}

TEST(TrackScene, ATrackWithoutBodyStillHasItsSurroundings)
{
    CTrackPoints points{};
    for (VERTEX& p : points)
        p = {200, 50, 200};
    CTrackSceneBuilder builder;
    const TrackScene scene = builder.Build(points);
    EXPECT_FALSE(scene.bHasBody);
    EXPECT_TRUE(scene.centreLine.empty());
    // The ground is two triangles; its grid 21 lines each way, the outline 8 more lines.
    EXPECT_EQ(scene.triangles.size(), 6u);
    EXPECT_EQ(CountColor(scene.lines, colors::kGrid), 2u * 42);
    EXPECT_EQ(CountColor(scene.lines, colors::kOutline), 2u * 8);
    // The volume frames an empty scene.
    EXPECT_EQ(scene.boundsMax.x, 400);
}

TEST(TrackScene, ABuilderFollowsTheNewPoints)
{
    // The same builder, points moved: the scene is that of the new points alone.
    CTrackSceneBuilder builder;
    builder.Build(PreviewPoints(crafted::FigureEight(20, 0)));
    const TrackScene scene = builder.Build(PreviewPoints(crafted::FigureEight(60, 40)));
    EXPECT_TRUE(builder.GetCollisions().empty());
    EXPECT_NEAR(scene.boundsMax.y, 100, 0.01);
    EXPECT_EQ(CountColor(scene.lines, colors::kMark), 0u);
}

// The problem chosen in the Problems panel: its pin twice the size, standing for the pin of
// the same place; marked again, the scene keeps everything but the marks.
TEST(TrackScene, TheChosenPlaceHasTheLargerPin)
{
    CTrackSceneBuilder builder;
    TrackScene scene = builder.Build(PreviewPoints(crafted::FigureEight(20, 0)));
    const std::vector<SceneVertex> unmarked(scene.lines.begin(), scene.lines.begin() + long(scene.marksFrom));
    const Vec3 collision = builder.GetCollisions().at(0);
    // The height of the pins' posts, from their lowest to their highest mark vertex.
    auto posts = [&scene] {
        std::vector<float> tops;
        for (std::size_t i = scene.marksFrom; i < scene.lines.size(); i += 8)
            tops.push_back(scene.lines[i + 1].position[1] - scene.lines[i].position[1]);
        return tops;
    };
    struct Case {
        const char* name;
        std::vector<Vec3> places;
        std::optional<Vec3> chosen;
        std::vector<float> posts; // in the order drawn, the chosen last
    };
    const Case cases[] = {
        {"none chosen", {collision}, std::nullopt, {25}},
        {"the collision chosen, found a little apart", {collision}, collision + Vec3{12, 0, 5}, {50}},
        {"another place chosen", {collision}, Vec3{20, 30, 40}, {25, 50}},
        {"chosen with no pin", {}, Vec3{20, 30, 40}, {50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMarks(scene, c.places, c.chosen);
        EXPECT_EQ(posts(), c.posts);
        EXPECT_EQ(CountColor(scene.lines, colors::kMark), 8 * c.posts.size());
        ASSERT_GE(scene.lines.size(), unmarked.size());
        EXPECT_EQ(std::memcmp(scene.lines.data(), unmarked.data(), unmarked.size() * sizeof(SceneVertex)), 0);
        if (c.chosen) {
            EXPECT_FLOAT_EQ(scene.lines[scene.lines.size() - 8].position[0], float(c.chosen->x));
        }
    }
}
