// The rules of the analysis feeding one list: kinds in order, and each problem's place,
// segments and words.

#include <gtest/gtest.h>

#include <cmath>

#include "TrackBody.h"
#include "crafted_tracks.h"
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

// The flat rectangle with its left side moved from x = 100 to `x`: along that side the road
// reaches 10.506 (20 cos 45, the half width) further out.
std::vector<Problem> RoadOutside(double x, TrackFigures& figures)
{
    auto corners = crafted::RectangleCorners();
    for (size_t k : {0, 9, 10, 11})
        corners[k].x = x;
    const auto points = crafted::Polygon(corners);
    CVantrelDoc doc;
    fixtures::SetTrackPoints(doc, fixtures::MakePoints([&](int i) {
        const crafted::Point& p = points[static_cast<size_t>(i)];
        return CSplinePoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }));
    CTrackBody::RebuildTrack(doc);
    figures = Measure(doc);
    std::vector<Problem> found;
    FindRoadOutside(doc, figures, found);
    return found;
}

TEST(Problems, RoadOutsideTheVolumeIsAStretchToItsFarthestEdge)
{
    const double halfWidth = 20 * std::cos(45.0);
    TrackFigures figures;
    // Every point inside; the road along x = 5 leaves the volume by 5.506 (segments 9 to
    // 11, samples 79 to 97), except at the cross-sections that lie along the track (84 and
    // 92), and at sample 0, whose cross-section lies along the next side, from (5, 100).
    const std::vector<Problem> found = RoadOutside(5, figures);
    ASSERT_EQ(figures.samples, 98);
    const struct {
        int first, last, segment0, segment1;
    } stretches[] = {{79, 83, 9, -1}, {85, 91, 10, -1}, {93, 0, 11, 0}};
    ASSERT_EQ(found.size(), 3u);
    for (size_t k = 0; k < 3; k++) {
        const Problem& p = found[k];
        EXPECT_EQ(p.kind, ProblemKind::RoadOutside);
        EXPECT_EQ(p.samples[0].first, stretches[k].first);
        EXPECT_EQ(p.samples[0].last, stretches[k].last);
        EXPECT_EQ(p.segments[0], stretches[k].segment0);
        EXPECT_EQ(p.segments[1], stretches[k].segment1);
        EXPECT_NEAR(p.measure, halfWidth - 5, 1e-4);
        EXPECT_NEAR(p.position[0], 5 - halfWidth, 1e-4);
    }
    EXPECT_EQ(found[0].words, "segment 9 (samples 79-83): road outside the working volume at (-5.506, 20, 295.556), "
                              "5.506 beyond it");
    EXPECT_EQ(found[2].words.substr(0, 32), "segments 11-0 (samples 93-0): ro");

    // A road edge just inside the face passes; the rectangle's own road (89.5 to 310.5) too.
    EXPECT_TRUE(RoadOutside(halfWidth + 0.01, figures).empty());
    EXPECT_TRUE(RoadOutside(100, figures).empty());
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
