// The shortcuts of the track rebuild against the plain definitions, bit for bit: the
// tessellation's shared edge angle against GetEdgePoint, the grid against the pair-by-pair
// tunnel scan on the shared benchmark tracks, and the arrays' storage kept between rebuilds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "references.h"
#include "tracks.h"
#include "view_fixture.h"

namespace {

class FastPath : public ::testing::Test {
protected:
    FastPath() { m_doc.AddView(&m_view); }

    // Checks every cross-section whose three samples the arrays hold against two calls of
    // GetEdgePoint. Cross-section k (1-based) of a segment is centred on the sample before
    // the path point appended with it, q(k - 1), between q(k - 2) and q(k); q(0) is the
    // segment's start. Only the first, which needs q(-1) from beyond the start, is left out.
    // Returns the number of cross-sections checked.
    int CompareWithGetEdgePoint()
    {
        m_view.m_bTunnel = false;
        m_view.RebuildTrack();
        const VERTEX* E = m_doc.m_aEdgeVertices.GetData();
        const VERTEX* C = m_doc.m_aPathPoints.GetData();
        int checked = 0;
        int base = 0; // global index of the segment's first cross-section
        for (int seg = 0; seg < 12; seg++) {
            CSplinePoint p[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
            m_view.GetSegment(seg, p);
            const int nSteps = CSplinesView::GetSegmentSteps(m_view.GetSegmentLength(p[0], p[1], p[2], p[3]));
            auto q = [&](int k) {
                if (k == 0)
                    return p[0];
                const VERTEX& v = C[base + k - 1];
                return CSplinePoint(v.x, v.y, v.z);
            };
            for (int k = 2; k <= nSteps; k++) {
                const int s = base + k - 1;
                const CSplinePoint prev = q(k - 2), cur = q(k - 1), next = q(k);
                const CSplinePoint eMinus = m_view.GetEdgePoint(prev, cur, next, -20);
                const CSplinePoint ePlus = m_view.GetEdgePoint(prev, cur, next, 20);
                const VERTEX expected[4] = {{eMinus.m_fX, eMinus.m_fY, eMinus.m_fZ},
                                            {ePlus.m_fX, ePlus.m_fY, ePlus.m_fZ},
                                            {eMinus.m_fX, 0.0f, eMinus.m_fZ},
                                            {ePlus.m_fX, 0.0f, ePlus.m_fZ}};
                EXPECT_EQ(std::memcmp(&E[4 * s], expected, sizeof expected), 0) << "segment " << seg << " step " << k;
                checked++;
            }
            base += nSteps;
        }
        EXPECT_EQ(base, m_doc.m_nSamples);
        return checked;
    }

    // Runs the grid and the pair-by-pair scan on the same arrays; returns the feet raised.
    int CompareTunnels()
    {
        m_view.m_bTunnel = false;
        m_view.RebuildTrack();
        const int n = m_doc.m_nSamples;
        const std::vector<VERTEX> before(m_doc.m_aEdgeVertices.GetData(), m_doc.m_aEdgeVertices.GetData() + 4 * n);
        vantrel::reference::ClearTunnelsPairwise(m_doc, n);
        const std::vector<VERTEX> pairwise(m_doc.m_aEdgeVertices.GetData(), m_doc.m_aEdgeVertices.GetData() + 4 * n);
        std::memcpy(m_doc.m_aEdgeVertices.GetData(), before.data(), before.size() * sizeof(VERTEX));
        m_view.ClearTunnels(n);
        EXPECT_EQ(std::memcmp(m_doc.m_aEdgeVertices.GetData(), pairwise.data(), pairwise.size() * sizeof(VERTEX)), 0);
        int raised = 0;
        for (size_t k = 0; k < pairwise.size(); k++)
            raised += pairwise[k].y != before[k].y;
        return raised;
    }

    CVantrelDoc m_doc;
    CSplinesView m_view;
};

TEST_F(FastPath, EdgesMatchGetEdgePointOnRandomTracks)
{
    for (unsigned seed = 1; seed <= 60; seed++) {
        SCOPED_TRACE(seed);
        fixtures::MakeTypicalTrack(m_doc, seed);
        EXPECT_GT(CompareWithGetEdgePoint(), 100);

        // Spread far beyond the working volume, below the ground too.
        for (CSplinePoint* p : m_doc.m_pSplinePoints) {
            p->m_fX = p->m_fX * 3.7f - 612.3f;
            p->m_fY = p->m_fY * -2.0f + 17.0f;
            p->m_fZ = p->m_fZ * 2.9f - 401.1f;
        }
        CompareWithGetEdgePoint();

        // Segment 2 runs straight up, so neighbours coincide with the centre in x and z.
        CSplinePoint** P = m_doc.m_pSplinePoints;
        for (int i = 5; i <= 7; i++) {
            P[i]->m_fX = P[4]->m_fX;
            P[i]->m_fZ = P[4]->m_fZ;
            P[i]->m_fY = P[4]->m_fY + 60.0f * static_cast<float>(i - 4);
        }
        CompareWithGetEdgePoint();
    }
    fixtures::MakeLongestTrack(m_doc);
    EXPECT_GT(CompareWithGetEdgePoint(), 9000);
}

// A tall coil of small radius: every window holds samples from many turns at many heights.
std::array<CSplinePoint, 24> Coil()
{
    return fixtures::MakePoints([](int i) {
        const double pi = std::acos(-1.0);
        const int k = i / 2;
        const double a = pi / 2 * k + (i % 2 ? 0.5 : 0.0);
        const double r = i % 2 ? 9.0 : 6.0;
        return CSplinePoint(static_cast<float>(200 + r * std::cos(a)), static_cast<float>(20 + 13 * k + (i % 2)),
                            static_cast<float>(200 + r * std::sin(a)));
    });
}

TEST_F(FastPath, GridMatchesThePairwiseScanOnTheBenchmarkTracks)
{
    fixtures::MakeTypicalTrack(m_doc);
    CompareTunnels();

    fixtures::MakeManyCrossingsTrack(m_doc);
    // The benchmark relies on it: crossings all over the track.
    EXPECT_GT(CompareTunnels(), 200);

    fixtures::MakeLongestTrack(m_doc);
    CompareTunnels();

    fixtures::SetTrackPoints(m_doc, Coil());
    EXPECT_GT(CompareTunnels(), 0);
}

TEST_F(FastPath, LongestFileTrackIsTheZigZagOfTheRangeEnds)
{
    // What the file holds: only the two ends of the 16-bit range.
    for (short w : fixtures::LongestTrackWords())
        EXPECT_TRUE(w == -32768 || w == 32767) << w;
    const std::vector<unsigned char> bytes = fixtures::LongestTrackFile();
    ASSERT_EQ(bytes.size(), 144u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(bytes[6], 0xFF);
    EXPECT_EQ(bytes[7], 0x7F);

    fixtures::MakeLongestTrack(m_doc);
    EXPECT_FLOAT_EQ(m_doc.m_pSplinePoints[0]->m_fX, -32768 / 30.0 + 200);
    EXPECT_FLOAT_EQ(m_doc.m_pSplinePoints[0]->m_fY, 1638.4f);
    m_view.RebuildTrack();
    EXPECT_EQ(m_doc.m_nSamples, 9876);
}

TEST_F(FastPath, RebuildKeepsTheArraysStorage)
{
    fixtures::MakeLongestTrack(m_doc);
    m_view.RebuildTrack();
    const VERTEX* pEdges = m_doc.m_aEdgeVertices.GetData();
    const VERTEX* pPath = m_doc.m_aPathPoints.GetData();
    // Reserved once for the whole track, not grown an eighth at a time.
    EXPECT_EQ(m_doc.m_aEdgeVertices.GetCapacity(), 4 * 9876);

    // A drag over the same track, then a shorter track: no new storage either time.
    m_view.RebuildTrack();
    fixtures::MakeTypicalTrack(m_doc);
    m_view.RebuildTrack();
    EXPECT_EQ(m_doc.m_aEdgeVertices.GetData(), pEdges);
    EXPECT_EQ(m_doc.m_aPathPoints.GetData(), pPath);
    EXPECT_LT(m_doc.m_nSamples, 9876);
    EXPECT_EQ(m_doc.m_aPathPoints.GetSize(), m_doc.m_nSamples);
}

} // namespace
