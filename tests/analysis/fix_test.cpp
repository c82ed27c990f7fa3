// Fixes proposed for one problem: found where a small move of a few points removes it without
// a new one, and then the check is clean; none where no move of its kind serves.

#include <gtest/gtest.h>

#include <algorithm>

#include "crafted_tracks.h"
#include "fix.h"

namespace {

using namespace vantrel::analysis;

CTrackPoints Points(const std::array<crafted::Point, 24>& points)
{
    CTrackPoints out{};
    for (size_t i = 0; i < 24; i++)
        out[i] = VERTEX{static_cast<float>(points[i].x), static_cast<float>(points[i].y), static_cast<float>(points[i].z)};
    return out;
}

// The points a fix changed, by comparing their values.
std::vector<int> Changed(const CTrackPoints& a, const CTrackPoints& b)
{
    std::vector<int> changed;
    for (int i = 0; i < 24; i++) {
        const VERTEX &p = a[static_cast<size_t>(i)], &q = b[static_cast<size_t>(i)];
        if (p.x != q.x || p.y != q.y || p.z != q.z)
            changed.push_back(i);
    }
    return changed;
}

struct FixCase {
    const char* name;
    CTrackPoints points;
    FixRules rules;
    ProblemKind kind;     // the first problem, which the fix removes with every other
    const char* words;    // what the fix says it does
    bool clean;           // no problem left after it
};

FixRules MaxSlope(double percent)
{
    FixRules rules;
    rules.limits.maxSlope = percent;
    return rules;
}

// The flat circle at height 50 with points at another height.
CTrackPoints CircleWithPointsAt(std::initializer_list<int> moved, float y)
{
    CTrackPoints points = Points(crafted::Circle());
    for (int i : moved)
        points[static_cast<size_t>(i)].y = y;
    return points;
}

TEST(Fix, ASmallMoveOfAFewPointsRemovesTheProblemAndMakesNoNewOne)
{
    const FixCase cases[] = {
        // The crossing 14 apart: the upper stretch's segments lifted by 2 give 16.
        {"figure eight 14 apart", Points(crafted::FigureEight(100, 14)), {}, ProblemKind::Collision,
         "lifts points 14, 15, 16 and 17 by 2 units", true},
        // At the top of the volume: a lift would put points outside, so the lower one goes down.
        {"figure eight 14 apart under the top", Points(crafted::FigureEight(386, 14)), {}, ProblemKind::Collision,
         "lowers points 2, 3, 4 and 5 by 2 units", true},
        // Its handle, outside too, goes with it.
        {"an on-track point outside", CircleWithPointsAt({0, 1}, -1), {}, ProblemKind::OutOfVolume,
         "moves points 0 and 1 inside the volume", true},
        {"a handle outside", CircleWithPointsAt({1}, -20), {}, ProblemKind::OutOfVolume,
         "moves point 1 inside the volume", true},
        {"a ramp of 30% under a limit of 25%", Points(crafted::Ramps(30)), MaxSlope(25), ProblemKind::SteepSlope,
         "", false},
    };
    for (const FixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TrackAnalysis before = AnalysePoints(c.points, c.rules);
        ASSERT_FALSE(before.problems.empty());
        ASSERT_EQ(before.problems[0].kind, c.kind);
        const TrackFix fix = ProposeFix(c.points, before, before.problems[0], c.rules);
        ASSERT_TRUE(fix.found) << fix.words;
        if (*c.words) {
            EXPECT_EQ(fix.words, c.words);
        }
        EXPECT_EQ(Changed(c.points, fix.points), fix.moved);
        const TrackAnalysis after = AnalysePoints(fix.points, c.rules);
        EXPECT_EQ(after.problems.empty(), c.clean);
        for (const Problem& q : after.problems) {
            EXPECT_FALSE(SameProblemAfterChange(q, before.problems[0])) << q.words;
            EXPECT_TRUE(std::any_of(before.problems.begin() + 1, before.problems.end(),
                                    [&](const Problem& p) { return SameProblemAfterChange(p, q); }))
                << q.words;
        }
    }
}

TEST(Fix, NoneWhereNoMoveOfItsKindServesAndThePointsStay)
{
    // Every point in one place: twelve empty segments, which no small move mends.
    CTrackPoints points{};
    points.fill(VERTEX{200, 50, 200});
    const TrackAnalysis before = AnalysePoints(points, {});
    ASSERT_FALSE(before.problems.empty());
    const TrackFix fix = ProposeFix(points, before, before.problems[0], {});
    EXPECT_FALSE(fix.found);
    EXPECT_EQ(fix.words, "no fix of a few points found");
    EXPECT_TRUE(fix.moved.empty());
    EXPECT_TRUE(Changed(points, fix.points).empty());
}

TEST(Fix, TheSameProblemAfterAChangeIsJudgedByKindPointAndSegments)
{
    Problem a{};
    a.kind = ProblemKind::Collision;
    a.segments[0] = 2;
    a.segments[1] = 7;
    a.point = -1;
    Problem b = a;
    b.segments[0] = 7;
    b.segments[1] = 2;
    EXPECT_TRUE(SameProblemAfterChange(a, b));
    b.segments[1] = 3; // shares segment 7 only: another crossing
    EXPECT_FALSE(SameProblemAfterChange(a, b));
    Problem slope = a;
    slope.kind = ProblemKind::SteepSlope;
    slope.segments[1] = 4; // 2 to 4
    Problem later = slope;
    later.segments[0] = 4;
    later.segments[1] = -1;
    EXPECT_TRUE(SameProblemAfterChange(slope, later));
    later.segments[0] = 5;
    EXPECT_FALSE(SameProblemAfterChange(slope, later));
    later.kind = ProblemKind::TightTurn;
    later.segments[0] = 3;
    EXPECT_FALSE(SameProblemAfterChange(slope, later));
}

} // namespace
