/*
 * Checks the building of a track from the bottom up: length and sampling of one Bezier segment,
 * the edge points beside a centre, then whole rebuilds of closed loops of 24 control points.
 * Expected values come from hand-worked numbers, from the geometry of a circle, or from a
 * pair-by-pair reference for the tunnels. Each sample owns one path point and four consecutive
 * edge vertices, so sample s starts at edge vertex 4 * s. Whole-track tests must fill the control
 * points before rebuilding, because a document without them yields an empty track.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TrackBody.h"
#include "references.h"
#include "tracks.h"

namespace {

// Half the track's width: 20 * cos(-45 rad), rounded to float.
constexpr float kHalf = 10.5064402f;

// The edge angle of every view.
constexpr int kAngle = -45;

// GoogleTest constructs this anew for each test, so the arrays start out empty and the switches at
// their defaults.
class TrackTest : public ::testing::Test {
protected:
    CVantrelDoc m_doc;
    TrackSwitches m_switches;
};

// The four control points of one Bezier segment, with its expected length and the whole steps of
// 10 units that fit into it.
struct LengthCase {
    CSplinePoint p0, p1, p2, p3;
    double length;
    double tolerance;
    int nSteps;
};

TEST_F(TrackTest, SegmentLengthAndStepCount)
{
    const LengthCase cases[] = {
        {{0, 50, 0}, {100, 50, 0}, {200, 50, 0}, {300, 50, 0}, 300.0, 1e-4, 30},
        {{0, 0, 0}, {0, 0, 100}, {100, 0, 200}, {200, 0, 200}, 309.7378, 5e-5, 30},
        {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}, 0.0, 1e-4, 0},
    };
    for (const auto& c : cases) {
        const double len = CTrackBody::GetSegmentLength(c.p0, c.p1, c.p2, c.p3);
        EXPECT_NEAR(len, c.length, c.tolerance);
        // Both the cast and the division cut off: 309.7378 becomes 309, then 30 steps. Coinciding
        // points give length 0 and so no step.
        EXPECT_EQ(TruncToInt(len) / 10, c.nSteps);
    }
}

TEST_F(TrackTest, TessellateThreeStepsOfAStraightSegment)
{
    CTrackBody::TessellateSegment(m_doc, kAngle, 3, {0, 50, 0}, {100, 50, 0}, {200, 50, 0}, {300, 50, 0});
    ASSERT_EQ(m_doc.m_aEdgeVertices.GetSize(), 12);
    ASSERT_EQ(m_doc.m_aPathPoints.GetSize(), 3);
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        // A section's order is minus edge, plus edge, then the foot under each at height 0.
        const VERTEX* e = &m_doc.m_aEdgeVertices[4 * k];
        const float ys[4] = {50, 50, 0, 0};
        const float zs[4] = {-kHalf, kHalf, -kHalf, kHalf};
        for (int c = 0; c < 4; c++) {
            // Section k lies at the start of its step, x = 0, 100, 200. The tolerance only
            // forgives a residue near 0, as floats near 100 are about 7.6e-6 apart.
            EXPECT_NEAR(e[c].x, 100.0 * k, 1e-9);
            EXPECT_EQ(e[c].y, ys[c]);
            EXPECT_FLOAT_EQ(e[c].z, zs[c]);
        }
        const VERTEX& p = m_doc.m_aPathPoints[k];
        // The path point lies at the end of the same step, x = 100, 200, 300, one step ahead of
        // the section with the same index.
        EXPECT_EQ(p.x, 100.0f * (k + 1));
        EXPECT_EQ(p.y, 50.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(TrackTest, TessellationAppendsAfterWhatIsThere)
{
    // Zero steps must append nothing.
    CTrackBody::TessellateSegment(m_doc, kAngle, 0, {0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0});
    EXPECT_EQ(m_doc.m_aEdgeVertices.GetSize(), 0);
    CTrackBody::TessellateSegment(m_doc, kAngle, 3, {0, 50, 0}, {100, 50, 0}, {200, 50, 0}, {300, 50, 0});
    // A copy, not a reference: the next call appends and may move the array's storage.
    const VERTEX first = m_doc.m_aEdgeVertices[0];
    CTrackBody::TessellateSegment(m_doc, kAngle, 2, {300, 50, 0}, {300, 50, 100}, {300, 50, 200}, {300, 50, 300});
    // 3 + 2 steps make 5 path points and 4 * 5 = 20 edge vertices. Vertex 13 is 4 * 3 + 1, the
    // plus edge of the second segment's first section.
    ASSERT_EQ(m_doc.m_aEdgeVertices.GetSize(), 20);
    ASSERT_EQ(m_doc.m_aPathPoints.GetSize(), 5);
    EXPECT_EQ(m_doc.m_aEdgeVertices[0].z, first.z);
    // The second segment heads along +z: its plus edge lies at -x.
    EXPECT_FLOAT_EQ(m_doc.m_aEdgeVertices[13].x, 300 - kHalf);
    EXPECT_EQ(m_doc.m_aPathPoints[4].z, 300.0f);
    EXPECT_EQ(m_doc.m_nSamples, 0); // the caller counts
}

// The sign of nOffset picks the side of the track; x, y and z are the expected edge point.
struct EdgeCase {
    const char* name;
    CSplinePoint prev, cur, next;
    int nOffset;
    float x, y, z;
};

TEST_F(TrackTest, EdgePoints)
{
    // In a bend the edge lies on the bisector, still kHalf from the centre: 10.5064402 / sqrt(2) =
    // 7.4291749 in x and in z.
    const EdgeCase cases[] = {
        {"along +x, plus side", {-1, 5, 0}, {0, 5, 0}, {1, 5, 0}, 20, 0, 5, kHalf},
        {"along +x, minus side", {-1, 5, 0}, {0, 5, 0}, {1, 5, 0}, -20, 0, 5, -kHalf},
        {"along +z", {0, 5, -1}, {0, 5, 0}, {0, 5, 1}, 20, -kHalf, 5, 0},
        {"right-angled bend", {-1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 20, -7.4291749f, 0, 7.4291749f},
        {"right-angled bend the other way", {-1, 0, 0}, {0, 0, 0}, {0, 0, -1}, 20, 7.4291749f, 0, 7.4291749f},
        {"height of the centre only", {-1, 90, 0}, {0, 5, 0}, {1, -30, 0}, 20, 0, 5, kHalf},
        // A neighbour straight above or below: the track runs on through the centre.
        {"previous above the centre", {0, 90, 0}, {0, 5, 0}, {1, 5, 0}, 20, 0, 5, kHalf},
        {"next below the centre", {-1, 5, 0}, {0, 5, 0}, {0, -40, 0}, -20, 0, 5, -kHalf},
        {"previous on the centre, along +z", {0, 5, 0}, {0, 5, 0}, {0, 5, 1}, 20, -kHalf, 5, 0},
        {"next on the centre, along -z", {0, 5, 1}, {0, 5, 0}, {0, 9, 0}, 20, kHalf, 5, 0},
        {"previous on the centre, along -z", {0, 9, 0}, {0, 5, 0}, {0, 5, -1}, 20, kHalf, 5, 0},
        // Both: the edges close on the centre.
        {"vertical stretch", {3, 0, 4}, {3, 5, 4}, {3, 10, 4}, 20, 3, 5, 4},
        {"all three coincide", {3, 5, 4}, {3, 5, 4}, {3, 5, 4}, -20, 3, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSplinePoint e = CTrackBody::GetEdgePoint(kAngle, c.prev, c.cur, c.next, c.nOffset);
        // The tolerance is relative, with a small floor for expected values of 0, where a relative
        // one would vanish.
        EXPECT_NEAR(e.m_fX, c.x, std::fabs(c.x) * 1e-6 + 1e-9);
        EXPECT_EQ(e.m_fY, c.y);
        EXPECT_NEAR(e.m_fZ, c.z, std::fabs(c.z) * 1e-6 + 1e-9);
    }
}

// A circle of radius 150 about (200, 200) in x/z, as 12 Bezier arcs, run counterclockwise
// (from +x toward +z). The leaving handles are tangent and of the classic circle length.
std::array<CSplinePoint, 24> CircleTrack(float y)
{
    const double pi = std::acos(-1.0);
    // The length is 4/3 * tan(a / 4) times the radius for an arc of angle a = pi / 6, here about
    // 26.33. Point 0 is then (350, 200) in x/z and its handle (350, 226.33).
    const double handle = 150.0 * 4.0 / 3.0 * std::tan(pi / 24.0);
    std::array<CSplinePoint, 24> pts = fixtures::AllPointsAt(0, 0, 0);
    for (int k = 0; k < 12; k++) {
        const double s = 2 * pi * k / 12;
        const double x = 200 + 150 * std::cos(s), z = 200 + 150 * std::sin(s);
        pts[static_cast<size_t>(2 * k)] = CSplinePoint(static_cast<float>(x), y, static_cast<float>(z));
        pts[static_cast<size_t>(2 * k + 1)] = CSplinePoint(static_cast<float>(x - handle * std::sin(s)), y,
                                                           static_cast<float>(z + handle * std::cos(s)));
    }
    return pts;
}

double Radius(const VERTEX& v) { return std::hypot(v.x - 200.0, v.z - 200.0); }

TEST_F(TrackTest, RebuildFormsTheClosedTrackFromMirroredHandles)
{
    // Only leaving handles are stored. The arriving handle of a segment has to be the next point's
    // leaving handle mirrored about that point, or the samples would stray from the circle.
    fixtures::SetTrackPoints(m_doc, CircleTrack(50));
    CTrackBody::RebuildTrack(m_doc, m_switches);

    // Each arc is 150 * pi / 6 = 78.5 long: 7 samples.
    ASSERT_EQ(m_doc.m_nSamples, 84);
    ASSERT_EQ(m_doc.m_aPathPoints.GetSize(), 84);
    ASSERT_EQ(m_doc.m_aEdgeVertices.GetSize(), 4 * 84);
    for (int s = 0; s < 84; s++) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(Radius(m_doc.m_aPathPoints[s]), 150, 0.1);
        const VERTEX* e = &m_doc.m_aEdgeVertices[4 * s];
        // Turning the direction of travel toward +z puts the plus edge inside.
        EXPECT_NEAR(Radius(e[0]), 150 + kHalf, 0.1);
        EXPECT_NEAR(Radius(e[1]), 150 - kHalf, 0.1);
        // On a circle the bisector is radial, also for the first section of a segment,
        // whose previous neighbour lies on the curve's extension.
        const double cx = (e[0].x + e[1].x) / 2.0 - 200, cz = (e[0].z + e[1].z) / 2.0 - 200;
        // The cross product over the length of (cx, cz) is the plus edge's distance from the line
        // through the circle's centre and the section's middle. The radius checks hardly notice a
        // slightly twisted section; this limit of 0.05 on a half width of 10.5 allows about 0.27
        // degrees.
        const double across = ((e[1].x - 200) * cz - (e[1].z - 200) * cx) / std::hypot(cx, cz);
        EXPECT_NEAR(across, 0, 0.05);
        EXPECT_EQ(e[0].y, 50.0f);
        EXPECT_EQ(e[1].y, 50.0f);
        EXPECT_EQ(e[2].y, 0.0f); // no crossing, no raised feet
        EXPECT_EQ(e[3].y, 0.0f);
    }
    // The last sample of segment k is the point where segment k + 1 starts.
    for (int k = 0; k < 12; k++) {
        const VERTEX& end = m_doc.m_aPathPoints[7 * k + 6];
        // The remainder closes the loop: for k = 11, sample 83 must meet point 24 % 24 = 0.
        const CSplinePoint& p = *m_doc.m_pSplinePoints[(2 * k + 2) % 24];
        EXPECT_NEAR(end.x, p.m_fX, 1e-3);
        EXPECT_NEAR(end.z, p.m_fZ, 1e-3);
    }
}

TEST_F(TrackTest, RebuildStartsAfreshAndClearsTunnelsOnlyWhenSwitchedOn)
{
    // A fixed seed gives the same random track on every run.
    crt::srand(7);
    ASSERT_TRUE(m_doc.OnNewDocument());
    m_switches.bTunnel = false;
    CTrackBody::RebuildTrack(m_doc, m_switches);
    const int n = m_doc.m_nSamples;
    ASSERT_GT(n, 8);
    ASSERT_EQ(m_doc.m_aEdgeVertices.GetSize(), 4 * n);
    ASSERT_EQ(m_doc.m_aPathPoints.GetSize(), n);
    for (int s = 0; s < n; s++) {
        EXPECT_EQ(m_doc.m_aEdgeVertices[4 * s + 2].y, 0.0f);
        EXPECT_EQ(m_doc.m_aEdgeVertices[4 * s + 3].y, 0.0f);
    }
    // The reference raises feet in the document's own arrays, so its result is copied out before
    // the next rebuild replaces them.
    vantrel::reference::ClearTunnelsPairwise(m_doc, n);
    const std::vector<VERTEX> cleared(m_doc.m_aEdgeVertices.GetData(), m_doc.m_aEdgeVertices.GetData() + 4 * n);

    m_switches.bTunnel = true;
    CTrackBody::RebuildTrack(m_doc, m_switches);
    ASSERT_EQ(m_doc.m_nSamples, n);
    // The document was already filled, so a rebuild that appended would leave 8 * n vertices here.
    ASSERT_EQ(m_doc.m_aEdgeVertices.GetSize(), 4 * n);
    int raised = 0;
    for (int s = 0; s < 4 * n; s++) {
        EXPECT_EQ(m_doc.m_aEdgeVertices[s].y, cleared[static_cast<size_t>(s)].y) << s;
        // Counts feet off the ground; vertices 0 and 1 of a section are road edges and are left
        // out.
        raised += m_doc.m_aEdgeVertices[s].y != 0.0f && s % 4 >= 2;
    }
    // Without a raised foot the comparison above would also pass if no tunnel were ever cleared.
    EXPECT_GT(raised, 0);
}

TEST_F(TrackTest, StretchesThatRunStraightUpGiveFiniteEdges)
{
    // Tall vertical stretches, handles on their points and whole segments that collapse.
    std::array<CSplinePoint, 24> pts = CircleTrack(50);
    // Points 4 and 6 lie at heights 20 and 200 over one spot. Handle 5 is at 110, and handle 7 at
    // 290 mirrors to 110 as well, so this segment runs straight up.
    for (int i : {4, 5, 6, 7})
        pts[static_cast<size_t>(i)] = CSplinePoint(100, 20.0f + 90.0f * (i - 4), 100);
    pts[11] = pts[10];
    pts[15] = pts[14];
    // Points 14, 16 and 18 and their handles now coincide, so the two segments between them have
    // length 0.
    pts[16] = pts[17] = pts[18] = pts[19] = pts[14];
    fixtures::SetTrackPoints(m_doc, pts);
    CTrackBody::RebuildTrack(m_doc, m_switches);
    // An empty track would make the loop below pass without checking a vertex.
    ASSERT_GT(m_doc.m_nSamples, 0);
    for (int s = 0; s < m_doc.m_aEdgeVertices.GetSize(); s++) {
        const VERTEX& v = m_doc.m_aEdgeVertices[s];
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << s;
    }
}

TEST_F(TrackTest, UnfilledDocumentHasNoTrack)
{
    // Leftovers of an earlier track: the rebuild has to clear them even though there are no
    // control points to build from.
    m_doc.m_nSamples = 5;
    m_doc.m_aPathPoints.Add(VERTEX{1, 2, 3});
    CTrackBody::RebuildTrack(m_doc, m_switches);
    EXPECT_EQ(m_doc.m_nSamples, 0);
    EXPECT_EQ(m_doc.m_aPathPoints.GetSize(), 0);
    EXPECT_EQ(m_doc.m_aEdgeVertices.GetSize(), 0);
}

} // namespace
