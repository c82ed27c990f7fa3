// The forces on a car at a design speed on tracks whose curvature is known by hand, the
// stretches past their limits, the largest speed within them, and the curvature combs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "forces.h"
#include "profile.h"
#include "shaped_tracks.h"

namespace {

using namespace vantrel::analysis;
using namespace shaped;

constexpr double g = kGravity;

double MetresPerSecond(double kmh) { return kmh / 3.6; }

struct Shaped {
    CVantrelDoc doc;
    TrackFigures figures;
    TrackProfile profile;
    std::vector<SampleCurvature> curvatures;

    explicit Shaped(const std::array<crafted::Point, 24>& points)
    {
        SetPoints(doc, points);
        figures = Measure(doc);
        profile = MakeProfile(doc, figures);
        curvatures = Curvatures(doc);
    }
    int Samples() const { return static_cast<int>(curvatures.size()); }
    // The sample that stands where segment k starts, on point 2k.
    int AtStart(int k) const { return profile.segments[k].sample - 1; }
    const VERTEX& Point(int s) const { return doc.m_aPathPoints.GetData()[s]; }
    std::vector<Problem> Stretches(const DesignSpeed& speed, const ForceLimits& limits) const
    {
        std::vector<Problem> problems;
        FindForceStretches(figures, Forces(curvatures, speed), doc.m_aPathPoints.GetData(), speed, limits, problems);
        return problems;
    }
};

TEST(Forces, FlatCirclePullsSidewaysAndKeepsOneG)
{
    const Shaped circle(FlatCircle());
    ASSERT_GT(circle.Samples(), 50);
    // A radius of 100 units is 50 m at 2 units a metre, 100 m at 1.
    for (const double kmh : {0.0, 60.0, 140.0})
        for (const double scale : {kDefaultUnitsPerMetre, 1.0}) {
            const double v = MetresPerSecond(kmh), metres = 100 / scale;
            for (int s = 0; s < circle.Samples(); s++) {
                const SampleForces f = ForcesAt(circle.curvatures[static_cast<size_t>(s)], {kmh, scale});
                EXPECT_NEAR(f.sideways, v * v / (metres * g), 1e-3 * v * v / (metres * g)) << kmh << " " << s;
                // The same as the profile's plan radius gives, which is that of the samples.
                const double planRadius = circle.profile.samples[static_cast<size_t>(s)].planRadius / scale;
                EXPECT_NEAR(f.sideways, v * v / (planRadius * g), 1e-9) << s;
                EXPECT_EQ(f.vertical, 1.0) << s;
            }
        }
    // 100 km/h on a 100 m circle: 27.78^2 / 980.665.
    EXPECT_NEAR(ForcesAt(circle.curvatures[0], {100, 1}).sideways, 0.7868, 1e-3);
}

TEST(Forces, CrestLightensAndDipPresses)
{
    // The loop's top is a crest of radius 80, its bottom a dip; nothing turns sideways.
    const double radius = 80;
    const Shaped loop(Circle(radius, true));
    const int top = loop.AtStart(3), bottom = loop.AtStart(9);
    ASSERT_NEAR(loop.Point(top).y, 200 + radius, 1e-3);
    ASSERT_NEAR(loop.Point(bottom).y, 200 - radius, 1e-3);
    for (const double kmh : {50.0, 100.0}) {
        const double v = MetresPerSecond(kmh), metres = radius / kDefaultUnitsPerMetre;
        const SampleForces crest = ForcesAt(loop.curvatures[static_cast<size_t>(top)], {kmh});
        const SampleForces dip = ForcesAt(loop.curvatures[static_cast<size_t>(bottom)], {kmh});
        EXPECT_NEAR(crest.vertical, 1 - v * v / (metres * g), 2e-3 * v * v / (metres * g)) << kmh;
        EXPECT_NEAR(dip.vertical, 1 + v * v / (metres * g), 2e-3 * v * v / (metres * g)) << kmh;
        // The top's circle is the profile's 3-D one.
        const double r = loop.profile.samples[static_cast<size_t>(top)].radius / kDefaultUnitsPerMetre;
        EXPECT_NEAR(crest.vertical, 1 - v * v / (r * g), 1e-9);
        EXPECT_NEAR(crest.sideways, 0.0, 1e-9);
        EXPECT_NEAR(dip.sideways, 0.0, 1e-9);
    }
    // Up the loop's sides the track runs straight up: 1 g and nothing sideways there.
    const SampleForces side = ForcesAt(loop.curvatures[static_cast<size_t>(loop.AtStart(6))], {100});
    EXPECT_NEAR(side.vertical, 1.0, 1e-9);
    EXPECT_NEAR(side.sideways, 0.0, 1e-9);
}

TEST(Forces, StraightRampKeepsOneGAndNothingSideways)
{
    // Up to the points' float rounding, which the short steps at a segment's ends make
    // felt: 1e-5 of a unit over steps of 0.3 bends the ramp at 1e-4 / unit.
    const Shaped ramps(Ramps());
    for (int s : {7, 10, 15, 20, 24, 85, 95, 101}) {
        const SampleForces f = ForcesAt(ramps.curvatures[static_cast<size_t>(s)], {100});
        EXPECT_NEAR(f.vertical, 1.0, 1e-4) << s;
        EXPECT_NEAR(f.sideways, 0.0, 1e-4) << s;
    }
    // The ramp's foot bends the road up in 3-D, its top over: pressed, then lightened, and
    // neither pulls sideways.
    const SampleForces foot = ForcesAt(ramps.curvatures[5], {60}), top = ForcesAt(ramps.curvatures[25], {60});
    EXPECT_GT(foot.vertical, 1.0);
    EXPECT_LT(top.vertical, 1.0);
    EXPECT_NEAR(foot.sideways, 0.0, 1e-9);
    EXPECT_NEAR(top.sideways, 0.0, 1e-9);
}

TEST(Forces, TurningStraightBackThrowsTheCarOffAtAnySpeed)
{
    SampleCurvature back{};
    back.rise = -kInfinite;
    back.sideways = kInfinite;
    EXPECT_EQ(ForcesAt(back, {0}).vertical, 1.0);
    EXPECT_EQ(ForcesAt(back, {0}).sideways, 0.0);
    EXPECT_EQ(ForcesAt(back, {10}).vertical, -kInfinite);
    EXPECT_EQ(LargestSpeed({back}, 2, {}), 0.0);
    // The tower climbs straight up, its corners turn within a sample: never a NaN.
    const Shaped tower(crafted::Tower());
    for (const SampleCurvature& c : tower.curvatures) {
        const SampleForces f = ForcesAt(c, {80});
        EXPECT_FALSE(std::isnan(f.vertical) || std::isnan(f.sideways) || std::isnan(c.plan) || std::isnan(c.vertical));
    }
}

TEST(Forces, LargestSpeedWithinTheLimits)
{
    const Shaped circle(FlatCircle());
    const double metres = 100 / kDefaultUnitsPerMetre;
    // A flat circle never lifts the car: with no sideways limit no speed is too fast.
    EXPECT_EQ(LargestSpeed(circle.curvatures, kDefaultUnitsPerMetre, {}), kInfinite);
    // sqrt(G g R), the circle's radius in metres.
    for (const double G : {0.5, 1.2}) {
        const std::optional<double> v = LargestSpeed(circle.curvatures, kDefaultUnitsPerMetre, {G, {}, {}});
        ASSERT_TRUE(v);
        EXPECT_NEAR(*v / 3.6, std::sqrt(G * g * metres), 1e-3 * std::sqrt(G * g * metres)) << G;
        // There the worst sample is right on the limit.
        double most = 0;
        for (const SampleForces& f : Forces(circle.curvatures, {*v}))
            most = std::max(most, f.sideways);
        EXPECT_NEAR(most, G, 1e-9);
        // A quarter of the units a metre, four times the radius: twice the speed.
        EXPECT_NEAR(*LargestSpeed(circle.curvatures, kDefaultUnitsPerMetre / 4, {G, {}, {}}), 2 * *v, 1e-9);
    }

    // The loop leaves the road over its top at sqrt(g R), keeps 0.5 g there up to
    // sqrt(0.5 g R), and its dip keeps under 1.25 g up to sqrt(0.25 g R).
    const double radius = 80;
    const Shaped loop(Circle(radius, true));
    const double top = 1 / loop.curvatures[static_cast<size_t>(loop.AtStart(3))].rise; // -R, in units
    ASSERT_NEAR(top, -radius, 0.1);
    const double R = -top / kDefaultUnitsPerMetre;
    const struct {
        ForceLimits limits;
        double speed; // m/s
    } rows[] = {
        {{}, std::sqrt(g * R)},
        {{{}, 0.5, {}}, std::sqrt(0.5 * g * R)},
        {{{}, {}, 1.25}, std::sqrt(0.25 * g * R)},
        {{{}, 1.0, {}}, 0.0},
    };
    for (const auto& row : rows) {
        const std::optional<double> v = LargestSpeed(loop.curvatures, kDefaultUnitsPerMetre, row.limits);
        ASSERT_TRUE(v);
        EXPECT_NEAR(*v / 3.6, row.speed, 1e-3 * row.speed + 1e-12);
    }
    // No speed gives a flat sample more than 1 g or less.
    EXPECT_FALSE(LargestSpeed(circle.curvatures, 2, {{}, 1.1, {}}));
    EXPECT_FALSE(LargestSpeed(circle.curvatures, 2, {{}, {}, 0.9}));
}

TEST(Forces, StretchesPastTheLimitsInTheirOwnWords)
{
    const double radius = 80;
    const Shaped loop(Circle(radius, true));
    // At 100 km/h over a 40 m crest: 1 - 27.78^2 / (40 g) = -0.97 g at the very top.
    const std::vector<Problem> off = loop.Stretches({100}, {});
    ASSERT_EQ(off.size(), 1u);
    const Problem& p = off[0];
    EXPECT_EQ(p.kind, ProblemKind::LowVerticalForce);
    EXPECT_LE(p.samples[0].first, loop.AtStart(3));
    EXPECT_GE(p.samples[0].last, loop.AtStart(3));
    EXPECT_NEAR(p.measure, 1 - 27.778 * 27.778 / (40 * g), 5e-3);
    EXPECT_NEAR(p.position[1], 200 + radius, 1e-3);
    EXPECT_EQ(p.words, "segments " + std::to_string(p.segments[0]) + "-" + std::to_string(p.segments[1]) +
                           " (samples " + std::to_string(p.samples[0].first) + "-" +
                           std::to_string(p.samples[0].last) + "): a crest at 100 km/h lifts the car off the road (" +
                           ForceText(p.measure) + ")");
    EXPECT_EQ(ForceText(-0.9695), "-0.97 g");

    // Slower, the car only goes light, and only past a least force: 1 - 16.67^2 / (40 g) =
    // 0.29 g; the dip presses 1.71 g, and nothing turns sideways.
    EXPECT_TRUE(loop.Stretches({60}, {}).empty());
    const std::vector<Problem> found = loop.Stretches({60}, {0.1, 0.8, 1.5});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, ProblemKind::LowVerticalForce);
    EXPECT_NE(found[0].words.find("): a crest at 60 km/h leaves the car light (0.29 g, less than 0.8 g)"),
              std::string::npos)
        << found[0].words;
    EXPECT_EQ(found[1].kind, ProblemKind::HighVerticalForce);
    EXPECT_NE(found[1].words.find("): a dip at 60 km/h presses the car down (1.71 g, more than 1.5 g)"),
              std::string::npos)
        << found[1].words;

    // A flat circle pulls sideways all round: one stretch, 16.67^2 / (50 g) = 0.57 g.
    const Shaped circle(FlatCircle());
    const std::vector<Problem> turn = circle.Stretches({60}, {0.5, {}, {}});
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0].kind, ProblemKind::SidewaysForce);
    EXPECT_EQ(turn[0].words, "segments 0-11 (samples 0-" + std::to_string(circle.Samples() - 1) +
                                 "): a turn at 60 km/h pulls the car sideways (0.57 g, more than 0.5 g)");
    EXPECT_TRUE(circle.Stretches({60}, {0.6, {}, {}}).empty());
}

double Length(const CombLine& line)
{
    return std::hypot(line.to[0] - line.from[0], line.to[1] - line.from[1], line.to[2] - line.from[2]);
}

// How far the comb's end lies beyond its start, away from the point c.
double Outwards(const CombLine& line, double cx, double cy, double cz)
{
    return std::hypot(line.to[0] - cx, line.to[1] - cy, line.to[2] - cz) -
           std::hypot(line.from[0] - cx, line.from[1] - cy, line.from[2] - cz);
}

TEST(Comb, ItsLengthIsTheScaleTimesTheCurvatureOutsideTheBend)
{
    const double scale = 500;
    const Shaped circle(FlatCircle());
    for (int s = 0; s < circle.Samples(); s += 7) {
        const SampleCurvature& c = circle.curvatures[static_cast<size_t>(s)];
        const CombLine top = CombAt(circle.Point(s), c, CombPlane::Top, scale, kInfinite);
        EXPECT_NEAR(Length(top), scale / 100, 5e-3) << s;
        EXPECT_NEAR(Outwards(top, 200, 50, 200), scale / 100, 5e-3) << s;
        // The same as the profile's plan radius gives.
        EXPECT_NEAR(Length(top), scale / circle.profile.samples[static_cast<size_t>(s)].planRadius, 1e-9);
        // Level all round: no comb in the Front view.
        EXPECT_NEAR(Length(CombAt(circle.Point(s), c, CombPlane::Front, scale, kInfinite)), 0.0, 1e-9);
    }
    EXPECT_NEAR(CombScale(circle.curvatures, CombPlane::Top, 20), 20 * 100, 2);
    EXPECT_EQ(CombScale(circle.curvatures, CombPlane::Front, 20), 0.0);

    // The loop in the Front view: out over the crest, under the dip, away from its centre at
    // the sides; in plan it runs to and fro on a line.
    const Shaped loop(Circle(80, true));
    for (const int s : {loop.AtStart(3), loop.AtStart(6), loop.AtStart(9), loop.Samples() - 1}) {
        const SampleCurvature& c = loop.curvatures[static_cast<size_t>(s)];
        const CombLine front = CombAt(loop.Point(s), c, CombPlane::Front, scale, kInfinite);
        EXPECT_NEAR(Length(front), scale / 80, 1e-2) << s;
        EXPECT_NEAR(Outwards(front, 200, 200, 200), scale / 80, 1e-2) << s;
    }
    EXPECT_NEAR(Length(CombAt(loop.Point(loop.AtStart(3)), loop.curvatures[static_cast<size_t>(loop.AtStart(3))],
                              CombPlane::Top, scale, kInfinite)),
                0.0, 1e-9);

    // Where the ramp meets the flat, the curvature jumps from nothing to 1/18.5 and back.
    const Shaped ramps(Ramps());
    auto front = [&](int s) {
        return Length(CombAt(ramps.Point(s), ramps.curvatures[static_cast<size_t>(s)], CombPlane::Front, scale, 50));
    };
    EXPECT_NEAR(front(4), 0.0, 1e-3);
    EXPECT_NEAR(front(5), scale / ramps.profile.samples[5].radius, 1e-6);
    EXPECT_NEAR(front(6), 0.0, 1e-2);
    // An infinite curvature, where the track turns straight back, draws the longest line.
    SampleCurvature back{};
    back.plan = kInfinite;
    back.planNormal[0] = 1;
    EXPECT_EQ(Length(CombAt(ramps.Point(0), back, CombPlane::Top, scale, 50)), 50.0);
}

} // namespace
