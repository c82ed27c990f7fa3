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
    } cases[] = {{0, "0"}, {-0.0001, "0"}, {965.68542, "965.685"}, {2.5, "2.5"}, {-3, "-3"}, {1.0 / 0.0, "null"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShortNumber(c.v), c.text) << c.v;
}

} // namespace
