// The rules of the analysis feeding one list: kinds in order, and each problem's place,
// segments and words.

#include <gtest/gtest.h>

#include "TrackBody.h"
#include "problems.h"
#include "tracks.h"

namespace {

using namespace vantrel::analysis;

TEST(Problems, PointsInOnePlaceGiveTwelveEmptySegments)
{
    CVantrelDoc doc;
    fixtures::SetTrackPoints(doc, fixtures::AllPointsAt(200, 50, 200));
    CTrackBody::RebuildTrack(doc);
    CCollisionFinder finder;
    const TrackAnalysis a = Analyse(doc, finder);
    EXPECT_EQ(a.figures.samples, 0);
    EXPECT_EQ(a.collisionPairs, 0);
    // No body: the bounds are the points'.
    for (int axis = 0; axis < 3; axis++) {
        EXPECT_EQ(a.figures.bboxMin[axis], axis == 1 ? 50.0f : 200.0f);
        EXPECT_EQ(a.figures.bboxMax[axis], a.figures.bboxMin[axis]);
    }
    ASSERT_EQ(a.problems.size(), 12u);
    for (int k = 0; k < 12; k++) {
        const Problem& p = a.problems[static_cast<size_t>(k)];
        EXPECT_EQ(p.kind, ProblemKind::EmptySegment);
        EXPECT_EQ(p.segments[0], k);
        EXPECT_EQ(p.segments[1], -1);
        EXPECT_LT(p.measure, 1e-3); // the Bezier weights' sum rounds
        EXPECT_EQ(p.position[0], 200.0);
        EXPECT_EQ(p.position[1], 50.0);
        EXPECT_EQ(p.words, "segment " + std::to_string(k) + ": no samples, length 0 is under 10");
    }
}

TEST(Problems, KindsComeInOrderWithTheirWords)
{
    CVantrelDoc doc;
    std::array<CSplinePoint, 24> points = fixtures::AllPointsAt(200, 50, 200);
    points[7] = CSplinePoint(401, 50, 200.25f);
    points[8] = CSplinePoint(0, 0, 400); // on the volume's faces: inside
    fixtures::SetTrackPoints(doc, points);
    CTrackBody::RebuildTrack(doc);
    CCollisionFinder finder;
    const TrackAnalysis a = Analyse(doc, finder);
    ASSERT_FALSE(a.problems.empty());
    for (size_t k = 1; k < a.problems.size(); k++)
        EXPECT_LE(a.problems[k - 1].kind, a.problems[k].kind) << k;
    int outside = 0;
    for (const Problem& p : a.problems) {
        if (p.kind == ProblemKind::OutOfVolume) {
            outside++;
            EXPECT_EQ(p.point, 7);
            EXPECT_EQ(p.segments[0], 3);
            EXPECT_EQ(p.position[0], 401.0);
            EXPECT_EQ(p.position[2], 200.25);
            EXPECT_EQ(p.words, "point 7: outside the working volume at (401, 50, 200.25)");
        } else if (p.kind == ProblemKind::EmptySegment) {
            EXPECT_LT(p.measure, 10.0);
            EXPECT_EQ(a.figures.segmentSamples[p.segments[0]], 0);
        } else if (p.kind == ProblemKind::NoWidth) {
            ASSERT_EQ(p.runs, 1);
            EXPECT_EQ(SegmentOf(a.figures, p.samples[0].first), p.segments[0]);
        }
    }
    EXPECT_EQ(outside, 1);
}

TEST(Problems, ShortNumbers)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {{0, "0"},          {-0.0001, "0"}, {965.68542, "965.685"}, {2.5, "2.5"}, {-3, "-3"},
                 {1.0 / 0.0, "null"}, {1e300, "1e+300"}, {-123456789012.0, "-1.235e+11"}, {999999999, "999999999"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShortNumber(c.v), c.text) << c.v;
    // A limit is never 0, however small.
    EXPECT_EQ(LimitNumber(1e-300), "1e-300");
    EXPECT_EQ(LimitNumber(0.0004), "0.0004");
    EXPECT_EQ(LimitNumber(0.0005), "0.001");
    EXPECT_EQ(LimitNumber(12.5), "12.5");
}

// Every limit's value is read by one parser: decimal, finite, above 0, and blanks refused on
// either side alike.
TEST(Problems, LimitValues)
{
    const struct {
        const char* text;
        double value; // 0: refused
    } cases[] = {
        {"5", 5},         {"+5", 5},      {"12.5", 12.5},  {".5", 0.5},  {"5.", 5},     {"1e3", 1000},
        {"2E-2", 0.02},   {"1e-300", 1e-300}, {"1e300", 1e300},
        {"0", 0},         {"-3", 0},      {"+-1", 0},      {"0x10", 0},  {"0X1p3", 0},  {" 5", 0},
        {"5 ", 0},        {"\t5", 0},     {"", 0},         {".", 0},     {"1e", 0},     {"1e+", 0},
        {"inf", 0},       {"nan", 0},     {"1e999", 0},    {"1e-999", 0}, {"5%", 0},    {"1.2.3", 0},
        {"1,5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> v = ParseLimit(c.text);
        if (c.value == 0) {
            EXPECT_FALSE(v.has_value()) << *v;
        } else {
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(*v, c.value);
        }
    }
}

} // namespace
