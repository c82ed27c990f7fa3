// The preview's camera as plain arithmetic: each expectation worked out by hand from the
// geometry (a 45 degree field of view; at distance 241.42 half the view's height is 100).

#include <gtest/gtest.h>

#include <cmath>

#include "camera.h"
#include "project3d.h"

using namespace vantrel::preview;

namespace {

constexpr double kTol = 1e-6;
constexpr double kHalfHeight100 = 241.4213562373095; // 100 / tan(22.5 degrees)

void ExpectNear(Vec3 actual, Vec3 expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

CPreviewCamera FrontAtOrigin(double distance)
{
    CPreviewCamera camera;
    camera.SetPreset(CameraPreset::Front);
    camera.m_target = {0, 0, 0};
    camera.m_dDistance = distance;
    return camera;
}

} // namespace

TEST(PreviewCamera, OrbitTurnsTheEyeAboutTheTarget)
{
    struct Case {
        double yaw, pitch;
        Vec3 eye;
        double wantYaw, wantPitch;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 100}, 0, 0},
        {90, 0, {100, 0, 0}, 90, 0},
        {-90, 0, {-100, 0, 0}, 270, 0},      // the yaw wraps into 0..360
        {0, 90, {0, 100, 0}, 0, 90},         // straight above
        {0, 200, {0, 100, 0}, 0, 90},        // stops there
        {0, -45, {0, -70.71067811865476, 70.71067811865476}, 0, -45},
        {450, 0, {100, 0, 0}, 90, 0},
    };
    for (const Case& c : cases) {
        CPreviewCamera camera = FrontAtOrigin(100);
        camera.Orbit(c.yaw, c.pitch);
        SCOPED_TRACE(testing::Message() << "orbit " << c.yaw << ", " << c.pitch);
        EXPECT_NEAR(camera.m_dYaw, c.wantYaw, kTol);
        EXPECT_NEAR(camera.m_dPitch, c.wantPitch, kTol);
        ExpectNear(camera.Eye(), c.eye);
        EXPECT_NEAR(Length(camera.Eye() - camera.m_target), 100, kTol);
    }
}

TEST(PreviewCamera, PresetsLookFromTheirSide)
{
    struct Case {
        CameraPreset preset;
        Vec3 towardsEye, right, up;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {CameraPreset::Front, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {CameraPreset::Top, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {CameraPreset::Side, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        // The fixed 3D view turns 45 degrees about y and 225 about x: it looks down the
        // diagonal from above, x and z running off to the right and left.
        {CameraPreset::ThreeD, {0.5, h, 0.5}, {h, 0, -h}, {-0.5, h, -0.5}},
    };
    for (const Case& c : cases) {
        CPreviewCamera camera;
        camera.SetPreset(c.preset);
        SCOPED_TRACE(static_cast<int>(c.preset));
        ExpectNear(camera.Forward() * -1, c.towardsEye);
        ExpectNear(camera.Right(), c.right);
        ExpectNear(camera.Up(), c.up);
    }
}

// The 3D preset and the editor's 3D view share one projection: the direction the camera
// looks along lands on one spot of the view, and its right and up run right and up there.
TEST(PreviewCamera, ThreeDPresetLooksAlongTheThreeDViewsProjection)
{
    CPreviewCamera camera;
    camera.SetPreset(CameraPreset::ThreeD);
    auto screen = [](Vec3 v) {
        return vantrel::Project3DView(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
    };
    // Within what the view's 3.14 for pi leaves.
    const auto along = screen(camera.Forward());
    EXPECT_NEAR(along.x, 0, 1e-3);
    EXPECT_NEAR(along.y, 0, 1e-3);
    const auto right = screen(camera.Right());
    EXPECT_NEAR(right.x, 0.5, 1e-3);
    EXPECT_NEAR(right.y, 0, 1e-3);
    const auto up = screen(camera.Up());
    EXPECT_NEAR(up.x, 0, 1e-3);
    EXPECT_NEAR(up.y, -0.5, 1e-3); // the view's y runs down
}

TEST(PreviewCamera, ProjectsOntoTheViewport)
{
    const CPreviewCamera camera = FrontAtOrigin(kHalfHeight100);
    struct Case {
        Vec3 point;
        double x, y;
    };
    // 200 x 200 pixels: the target's plane spans -100..100 both ways.
    const Case cases[] = {
        {{0, 0, 0}, 100, 100}, {{100, 0, 0}, 200, 100}, {{0, 50, 0}, 100, 50}, {{-50, -100, 0}, 50, 200},
        // Half way to the eye everything lies twice as far from the middle.
        {{25, 0, kHalfHeight100 / 2}, 150, 100},
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        ASSERT_TRUE(camera.Project(c.point, 200, 200, &x, &y));
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
    double x, y;
    EXPECT_FALSE(camera.Project({0, 0, 2 * kHalfHeight100}, 200, 200, &x, &y)) << "behind the eye";
}

TEST(PreviewCamera, PanMovesTheSceneWithThePointer)
{
    // One unit per pixel at the target.
    struct Case {
        double dx, dy;
        Vec3 target;
    };
    const Case cases[] = {{10, 0, {-10, 0, 0}}, {0, 10, {0, 10, 0}}, {-4, -6, {4, -6, 0}}};
    for (const Case& c : cases) {
        CPreviewCamera camera = FrontAtOrigin(kHalfHeight100);
        camera.Pan(c.dx, c.dy, 200);
        ExpectNear(camera.m_target, c.target);
        EXPECT_NEAR(camera.m_dDistance, kHalfHeight100, kTol);
    }
    CPreviewCamera top;
    top.SetPreset(CameraPreset::Top);
    top.m_target = {200, 0, 200};
    top.m_dDistance = kHalfHeight100;
    top.Pan(0, 10, 200); // from above, screen up is -z
    ExpectNear(top.m_target, {200, 0, 190});
}

TEST(PreviewCamera, ZoomKeepsThePointUnderThePointer)
{
    struct Case {
        double factor, x, y;
        Vec3 target;
        double distance;
    };
    const Case cases[] = {
        {0.5, 100, 100, {0, 0, 0}, kHalfHeight100 / 2},  // in the middle: straight in
        {0.5, 200, 100, {50, 0, 0}, kHalfHeight100 / 2}, // right edge: the point (100, 0, 0)
        {2.0, 200, 100, {-100, 0, 0}, kHalfHeight100 * 2},
        {0.5, 0, 0, {-50, 50, 0}, kHalfHeight100 / 2},   // top-left corner (-100, 100, 0)
    };
    for (const Case& c : cases) {
        CPreviewCamera camera = FrontAtOrigin(kHalfHeight100);
        double bx = 0, by = 0;
        const Vec3 under = camera.m_target + camera.Right() * ((2 * c.x / 200 - 1) * 100) +
                           camera.Up() * ((1 - 2 * c.y / 200) * 100);
        camera.ZoomToward(c.factor, c.x, c.y, 200, 200);
        ExpectNear(camera.m_target, c.target);
        EXPECT_NEAR(camera.m_dDistance, c.distance, kTol);
        ASSERT_TRUE(camera.Project(under, 200, 200, &bx, &by));
        EXPECT_NEAR(bx, c.x, 1e-6);
        EXPECT_NEAR(by, c.y, 1e-6);
    }
    // The distance stays within its limits.
    CPreviewCamera camera = FrontAtOrigin(2);
    camera.ZoomToward(0.01, 100, 100, 200, 200);
    EXPECT_EQ(camera.m_dDistance, CPreviewCamera::kMinDistance);
    camera.ZoomToward(1e9, 100, 100, 200, 200);
    EXPECT_EQ(camera.m_dDistance, CPreviewCamera::kMaxDistance);
}

TEST(PreviewCamera, FitFramesTheWholeBox)
{
    // The square 100..300 in x and z: its bounding sphere has radius 141.42.
    struct Case {
        double aspect, distance;
    };
    const Case cases[] = {{1.0, 369.5518130045147}, {2.0, 369.5518130045147}, {0.5, 697.3336145488007}};
    for (const Case& c : cases) {
        CPreviewCamera camera;
        camera.SetPreset(CameraPreset::ThreeD);
        camera.Fit({100, 0, 100}, {300, 0, 300}, c.aspect);
        ExpectNear(camera.m_target, {200, 0, 200});
        EXPECT_NEAR(camera.m_dDistance, c.distance, 1e-6);
    }
}

TEST(PreviewRide, TravelsAlongACircleAndLoops)
{
    // A regular octagon of radius 100 around (200, 50, 200): each side 2 * 100 * sin(22.5
    // degrees) = 76.537, the loop 612.293.
    const double side = 76.53668647301795;
    std::vector<Vec3> octagon;
    for (int i = 0; i < 8; i++) {
        const double a = 2 * 3.14159265358979323846 * i / 8;
        octagon.push_back({200 + 100 * std::cos(a), 50, 200 + 100 * std::sin(a)});
    }
    CRide ride;
    ride.SetPath(octagon);
    EXPECT_NEAR(ride.PathLength(), 612.2934917841436, 1e-9);
    struct Case {
        double s;
        Vec3 at;
    };
    const Case cases[] = {
        {0, octagon[0]},
        {2 * side, octagon[2]},
        {1.5 * side, (octagon[1] + octagon[2]) * 0.5},
        {8 * side + side, octagon[1]},  // round once more
        {-side, octagon[7]},            // and back
        {7.5 * side, (octagon[7] + octagon[0]) * 0.5}, // the step that closes the loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        ExpectNear(ride.PointAt(c.s), c.at, 1e-9);
    }

    ride.m_dHeight = 5;
    ride.m_dLookAhead = side;
    ride.m_dDistance = 0;
    const CameraPose pose = ride.Pose();
    ExpectNear(pose.eye, octagon[0] + Vec3{0, 5, 0}, 1e-9);
    ExpectNear(pose.target, octagon[1] + Vec3{0, 2.5, 0}, 1e-9);

    // At 80 a second, 10 seconds go round once and 188.7 further.
    ride.m_dSpeed = 80;
    ride.Advance(10);
    EXPECT_NEAR(ride.m_dDistance, 800 - 612.2934917841436, 1e-9);
}

TEST(PreviewRide, SpeedDoublesAndHalvesWithinLimits)
{
    CRide ride;
    ride.m_dSpeed = 80;
    ride.Faster();
    EXPECT_EQ(ride.m_dSpeed, 160);
    ride.Slower();
    ride.Slower();
    EXPECT_EQ(ride.m_dSpeed, 40);
    for (int i = 0; i < 20; i++)
        ride.Faster();
    EXPECT_EQ(ride.m_dSpeed, CRide::kMaxSpeed);
    for (int i = 0; i < 20; i++)
        ride.Slower();
    EXPECT_EQ(ride.m_dSpeed, CRide::kMinSpeed);
}

TEST(PreviewRide, WithoutAPathStaysPut)
{
    CRide ride;
    ride.Advance(5);
    EXPECT_EQ(ride.m_dDistance, 0);
    ride.SetPath({{1, 2, 3}});
    ExpectNear(ride.PointAt(10), {1, 2, 3});
    const CameraPose pose = ride.Pose();
    EXPECT_GT(Length(pose.target - pose.eye), 0) << "still something to look at";
}
