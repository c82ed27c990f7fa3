// The profile of crafted tracks whose measures can be worked out by hand, and the stretches
// past its limits as problems.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "TrackBody.h"
#include "crafted_tracks.h"
#include "shaped_tracks.h"
#include "profile.h"
#include "profilelimits.h"
#include "tracks.h"

namespace {

using namespace vantrel::analysis;
using namespace shaped;

TEST(Profile, FlatCircleHasNoSlopeAndOneRadius)
{
    CVantrelDoc doc;
    SetPoints(doc, FlatCircle());
    const TrackProfile profile = MakeProfile(doc, Measure(doc));
    ASSERT_GT(profile.samples.size(), 50u);
    for (const ProfileSample& s : profile.samples) {
        EXPECT_EQ(s.slope, 0.0);
        EXPECT_NEAR(s.planRadius, 100.0, 0.1);
        EXPECT_NEAR(s.radius, 100.0, 0.1);
        EXPECT_EQ(s.clearance, kInfinite);
        EXPECT_EQ(s.clearanceTo, -1);
        EXPECT_FLOAT_EQ(s.height, 50.0f);
    }
    // Chords a tenth of the radius fall short of the arc by under a thousandth.
    EXPECT_NEAR(profile.length, 200 * kPi, 0.6);
    EXPECT_NEAR(profile.samples.back().distance, profile.length, 1e-9);
    // Twelve arcs alike.
    for (int k = 0; k < 12; k++) {
        EXPECT_EQ(profile.segments[k].point, 2 * k);
        EXPECT_NEAR(profile.segments[k].distance, k * profile.length / 12, 1e-3) << k;
    }
}

TEST(Profile, RampsHaveTheirSlopeAndABendOnlyIn3D)
{
    CVantrelDoc doc;
    SetPoints(doc, Ramps());
    const TrackFigures figures = Measure(doc);
    ASSERT_EQ(figures.samples, 104);
    const TrackProfile profile = MakeProfile(doc, figures);
    auto at = [&](int s) { return profile.samples[static_cast<size_t>(s)]; };
    for (int s = 6; s <= 24; s++)
        EXPECT_NEAR(at(s).slope, 20.0, 1e-3) << s;
    for (int s = 84; s <= 102; s++)
        EXPECT_NEAR(at(s).slope, -20.0, 1e-3) << s;
    for (int s : {0, 1, 26, 30, 32, 70})
        EXPECT_NEAR(at(s).slope, 0.0, 1e-3) << s;
    // On the corner at the ramp's foot: 0.56 up over 4.44 flat and 2.8 in plan, 7.7%.
    EXPECT_NEAR(at(5).slope, 100 * 0.56 / (60.0 / 13.5 + 2.8), 1e-3);

    // Along z = 100 nothing turns in plan. The corner bends the road upwards, through the
    // point 4.444 back on the flat and the one 2.856 up the ramp: a circle of radius 18.53.
    for (int s = 0; s <= 30; s++)
        EXPECT_GT(at(s).planRadius, 1e6) << s;
    EXPECT_NEAR(at(5).radius, 18.526, 0.01);
    EXPECT_NEAR(at(25).radius, 18.526, 0.01);
    // A right angle in plan at (360, 100): sample 31 on the corner, its neighbours 4.44 away.
    // A right angle in plan at (360, 100): sample 31 on the corner, 4.444 after the one
    // before it and 2.8 before the one after, whose chord is the circle's diameter.
    EXPECT_NEAR(at(31).planRadius, std::hypot(60.0 / 13.5, 2.8) / 2, 1e-3);

    // The length: 820 in plan, the ramps 2% longer (sqrt(1.04)), less what the chords cut
    // off at the corners.
    EXPECT_EQ(profile.segments[0].distance, 0.0);
    EXPECT_NEAR(profile.segments[1].distance, 60.0, 1e-3);
    EXPECT_NEAR(profile.segments[3].distance, 60 + 200 * std::sqrt(1.04), 1e-3);
    EXPECT_EQ(profile.segments[3].sample, 26);
}

// Samples stacked in one cell are searched by height, not one by one: the clearances and
// the samples they are measured to are those of the scan in sample order, for stacks a window
// holds whole (the climbs and descents pass the same heights: entries tie), stacks that drift
// across cells or past a window's edge, and tracks with nothing stacked.
TEST(Profile, ClearancesOfStackedSamplesAreThoseOfTheScanOneByOne)
{
    const float heights[] = {-2000.0f, 2000.0f};
    struct Case {
        const char* name;
        std::array<CSplinePoint, 24> points;
    };
    auto zigzag = [&](float drift) {
        return fixtures::MakePoints([&](int i) {
            return CSplinePoint(200.0f + (i == 5 ? drift : 0.0f), heights[(i / 2) % 2],
                                200.0f + drift * static_cast<float>(i % 3));
        });
    };
    CVantrelDoc typical;
    fixtures::MakeTypicalTrack(typical);
    const Case cases[] = {
        {"one place", zigzag(0)},
        {"drifting across cells", zigzag(4.5f)},
        {"drifting past windows", zigzag(15.0f)},
        {"typical", fixtures::MakePoints([&](int i) { return *typical.m_pSplinePoints[i]; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVantrelDoc doc;
        fixtures::SetTrackPoints(doc, c.points);
        CTrackBody::RebuildTrack(doc);
        const TrackFigures figures = Measure(doc);
        CProfileMaker byHeight, oneByOne(std::numeric_limits<int>::max());
        const TrackProfile& a = byHeight.Make(doc, figures);
        const TrackProfile& b = oneByOne.Make(doc, figures);
        ASSERT_EQ(a.samples.size(), b.samples.size());
        int measured = 0;
        for (size_t s = 0; s < a.samples.size(); s++) {
            ASSERT_EQ(a.samples[s].clearance, b.samples[s].clearance) << s;
            ASSERT_EQ(a.samples[s].clearanceTo, b.samples[s].clearanceTo) << s;
            measured += a.samples[s].clearanceTo >= 0;
        }
        EXPECT_GT(measured, 0);
    }
}

// The figure eights of the check table: the crossing samples 12 and 58 meet with the rise
// between them, and nowhere else does one part pass over another.
TEST(Profile, ClearanceAtTheFigureEightsCrossing)
{
    for (double rise : {0.0, 14.0, 20.0, 40.0}) {
        CVantrelDoc doc;
        SetPoints(doc, crafted::FigureEight(20, rise));
        const TrackProfile profile = MakeProfile(doc, Measure(doc));
        ASSERT_EQ(profile.samples.size(), 92u);
        for (int s = 0; s < 92; s++) {
            const ProfileSample& p = profile.samples[static_cast<size_t>(s)];
            if (s == 12 || s == 58) {
                EXPECT_EQ(p.clearance, rise) << s;
                EXPECT_EQ(p.clearanceTo, 70 - s) << s;
            } else {
                EXPECT_EQ(p.clearance, kInfinite) << rise << " " << s;
            }
        }
    }
}

TEST(Profile, NoSamplesNoDivisionByZero)
{
    CVantrelDoc doc;
    fixtures::SetTrackPoints(doc, fixtures::AllPointsAt(200, 50, 200));
    CTrackBody::RebuildTrack(doc);
    const TrackProfile profile = MakeProfile(doc, Measure(doc));
    EXPECT_TRUE(profile.samples.empty());
    EXPECT_EQ(profile.length, 0.0);
    for (const ProfileMark& m : profile.segments) {
        EXPECT_EQ(m.distance, 0.0);
        EXPECT_EQ(m.sample, 0);
    }
}

TEST(Profile, StraightUpIsVerticalAndTurningBackIsRadiusZero)
{
    // The tower climbs straight up at x = 300: its samples have neighbours above and below.
    CVantrelDoc doc;
    SetPoints(doc, crafted::Tower());
    const TrackProfile profile = MakeProfile(doc, Measure(doc));
    for (int s = 20; s <= 28; s++) {
        EXPECT_EQ(profile.samples[static_cast<size_t>(s)].slope, kInfinite) << s;
        EXPECT_EQ(profile.samples[static_cast<size_t>(s)].planRadius, kInfinite) << s;
    }
    for (const ProfileSample& s : profile.samples) {
        EXPECT_FALSE(std::isnan(s.slope));
        EXPECT_FALSE(std::isnan(s.planRadius));
        EXPECT_FALSE(std::isnan(s.radius));
    }
}

std::vector<Problem> Stretches(const std::array<crafted::Point, 24>& points, const ProfileLimits& limits)
{
    CVantrelDoc doc;
    SetPoints(doc, points);
    CCollisionFinder finder;
    const TrackAnalysis plain = Analyse(doc, finder);
    TrackAnalysis limited = Analyse(doc, finder, limits);
    // The other rules come first, untouched.
    EXPECT_GE(limited.problems.size(), plain.problems.size());
    for (size_t k = 0; k < plain.problems.size(); k++)
        EXPECT_EQ(limited.problems[k].words, plain.problems[k].words);
    return {limited.problems.begin() + static_cast<std::ptrdiff_t>(plain.problems.size()), limited.problems.end()};
}

std::string At(const Problem& p)
{
    return "(" + ShortNumber(p.position[0]) + ", " + ShortNumber(p.position[1]) + ", " + ShortNumber(p.position[2]) +
           ")";
}

TEST(Limits, SteepRampsAreStretchesInOrder)
{
    const std::vector<Problem> found = Stretches(Ramps(), {15.0, {}, {}});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, ProblemKind::SteepSlope);
    EXPECT_EQ(found[0].samples[0].first, 6);
    EXPECT_EQ(found[0].samples[0].last, 24);
    EXPECT_NEAR(found[0].measure, 20.0, 1e-3);
    EXPECT_EQ(found[0].words, "segments 1-2 (samples 6-24): slope 20% at " + At(found[0]) + ", steeper than 15%");
    EXPECT_EQ(found[1].segments[0], 9);
    EXPECT_EQ(found[1].segments[1], 11);
    EXPECT_NEAR(found[1].measure, -20.0, 1e-3);
    EXPECT_EQ(found[1].words, "segments 9-11 (samples 84-102): slope -20% at " + At(found[1]) + ", steeper than 15%");

    // Nothing past 25%.
    EXPECT_TRUE(Stretches(Ramps(), {25.0, {}, {}}).empty());

    // Started at (40, 40, 200), the way down runs over the loop's start: segments 11, 0 and
    // 1, samples 94 round to 8, after the way up (16-34).
    const std::vector<Problem> turned = Stretches(Ramps(10), {15.0, {}, {}});
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0].samples[0].first, 16);
    EXPECT_EQ(turned[1].words, "segments 11-1 (samples 94-8): slope -20% at " + At(turned[1]) + ", steeper than 15%");
}

// A value on a limit passes, though the float samples measure it a hair past; a hair more
// (a tenth of a percent) past and it is a problem again.
TEST(Limits, AValueOnTheLimitPasses)
{
    // The flat rectangle's corners: neighbours 40/9 away along each side, so the circle
    // through the three has the diagonal between them as its diameter.
    const double corner = 20 * std::sqrt(2.0) / 9;
    const auto rectangle = crafted::Polygon(crafted::RectangleCorners());
    const struct {
        const char* name;
        std::array<crafted::Point, 24> points;
        ProfileLimits onLimit, pastLimit;
        size_t past; // stretches past the tighter limit
    } rows[] = {
        {"ramps of exactly 10%", crafted::Ramps(10), {10.0, {}, {}}, {9.99, {}, {}}, 2},
        {"ramps of exactly 15%", crafted::Ramps(15), {15.0, {}, {}}, {14.985, {}, {}}, 2},
        {"ramps of exactly 20%", crafted::Ramps(20), {20.0, {}, {}}, {19.98, {}, {}}, 2},
        {"radius on the limit", rectangle, {{}, corner, {}}, {{}, corner * 1.001, {}}, 4},
        {"clearance on the limit", crafted::FigureEight(20, 20), {{}, {}, 20.0}, {{}, {}, 20.02}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Stretches(row.points, row.onLimit).empty());
        EXPECT_EQ(Stretches(row.points, row.pastLimit).size(), row.past);
    }
}

TEST(Limits, ClearanceBelowTheLimitOnBothStrands)
{
    const std::vector<Problem> found = Stretches(crafted::FigureEight(20, 20), {{}, {}, 25.0});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, ProblemKind::LowClearance);
    EXPECT_EQ(found[0].words, "segment 1 (samples 12-12): clearance 20 at (200, 20, 200), less than 25");
    EXPECT_EQ(found[1].words, "segment 7 (samples 58-58): clearance 20 at (200, 40, 200), less than 25");
    EXPECT_EQ(found[1].measure, 20.0);
    EXPECT_EQ(found[1].segments[1], -1);
    EXPECT_TRUE(Stretches(crafted::FigureEight(20, 20), {{}, {}, 20.0}).empty());
}

TEST(Limits, TightBendsAndAStretchOverTheLoopsStart)
{
    // The bends of the ramps (18.5) and the right angles in plan, never the straights.
    std::vector<int> crests;
    for (const Problem& p : Stretches(Ramps(), {{}, 19.0, {}})) {
        EXPECT_EQ(p.kind, ProblemKind::TightTurn);
        EXPECT_LT(p.measure, 19.0);
        if (p.samples[0].first == p.samples[0].last && std::fabs(p.measure - 18.526) < 0.01)
            crests.push_back(p.samples[0].first);
    }
    // The foot and the crest of the way up are flat in plan: only their 3-D radius is tight.
    EXPECT_NE(std::find(crests.begin(), crests.end(), 5), crests.end());
    EXPECT_NE(std::find(crests.begin(), crests.end(), 25), crests.end());
    // A flat circle is tighter everywhere than 101: one stretch round the whole loop.
    const std::vector<Problem> all = Stretches(FlatCircle(), {{}, 101.0, {}});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].samples[0].first, 0);
    EXPECT_GT(all[0].samples[0].last, 50);
    EXPECT_EQ(all[0].segments[0], 0);
    EXPECT_EQ(all[0].segments[1], 11);
}

} // namespace

