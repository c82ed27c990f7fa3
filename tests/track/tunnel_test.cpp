#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>

#include "TrackBody.h"
#include "references.h"
#include "tracks.h"

namespace {

struct ClearFn {
    const char* name;
    void (*pfn)(CVantrelDoc&, int);
};

// A grid of its own for each call: the grid's tests try its storage reused.
void ClearThroughGrid(CVantrelDoc& doc, int n)
{
    CTunnelGrid grid;
    CTrackBody::ClearTunnels(doc, n, grid);
}
void PrintTo(const ClearFn& f, std::ostream* os) { *os << f.name; }

// Both ways of clearing tunnels must pass every case here.
class TunnelTest : public ::testing::TestWithParam<ClearFn> {
protected:
    // n samples far apart from one another (100 in x and in z), each with its own road
    // heights, some below 10 so that raised feet go below the ground.
    void MakeSamples(int n)
    {
        m_doc.m_aPathPoints.RemoveAll();
        m_doc.m_aEdgeVertices.RemoveAll();
        for (int s = 0; s < n; s++) {
            const float c = 1000.0f + 100.0f * s;
            m_doc.m_aPathPoints.Add(VERTEX{c, 50, c});
            m_doc.m_aEdgeVertices.Add(VERTEX{c - 5, 3.0f + s, c});
            m_doc.m_aEdgeVertices.Add(VERTEX{c + 5, 4.5f + s, c});
            m_doc.m_aEdgeVertices.Add(VERTEX{c - 5, 0, c});
            m_doc.m_aEdgeVertices.Add(VERTEX{c + 5, 0, c});
        }
        m_doc.m_nSamples = n;
    }

    // Sample j next to sample i, offset in x and z, with i higher by dy.
    void Place(int i, int j, float dx, float dz, float yi, float yj)
    {
        VERTEX& pi = m_doc.m_aPathPoints[i];
        VERTEX& pj = m_doc.m_aPathPoints[j];
        pj.x = pi.x + dx;
        pj.z = pi.z + dz;
        pi.y = yi;
        pj.y = yj;
    }

    void Clear(int n) { GetParam().pfn(m_doc, n); }

    void ExpectRaised(const std::set<int>& sections)
    {
        const int n = m_doc.m_aPathPoints.GetSize();
        for (int s = 0; s < n; s++) {
            SCOPED_TRACE(s);
            const VERTEX* e = &m_doc.m_aEdgeVertices[4 * s];
            if (sections.count(s)) {
                EXPECT_EQ(e[2].y, e[0].y - 10.0f);
                EXPECT_EQ(e[3].y, e[1].y - 10.0f);
            } else {
                EXPECT_EQ(e[2].y, 0.0f);
                EXPECT_EQ(e[3].y, 0.0f);
            }
            // Nothing else moves.
            EXPECT_EQ(e[2].x, e[0].x);
            EXPECT_EQ(e[3].x, e[1].x);
        }
    }

    CVantrelDoc m_doc;
};

const float kJustAbove65 = std::nextafter(65.0f, 100.0f);

struct CrossCase {
    const char* name;
    int i, j;
    float dx, dz, yi, yj;
    std::set<int> raised;
};

TEST_P(TunnelTest, WindowHeightAndWrapAround)
{
    const std::set<int> none;
    const std::set<int> aroundI = {12, 13, 14, 15, 16, 17, 18};
    const std::set<int> aroundJ = {2, 3, 4, 5, 6, 7, 8};
    const CrossCase cases[] = {
        {"inside the window", 15, 5, 9.99f, 9.99f, 80, 50, aroundI},
        {"inside the window, other corner", 15, 5, -9.99f, -9.99f, 80, 50, aroundI},
        {"10 apart in x", 15, 5, 10, 0, 80, 50, none},
        {"10 apart in z", 15, 5, 0, -10, 80, 50, none},
        {"9.99 in x, 10 in z", 15, 5, 9.99f, 10, 80, 50, none},
        {"height difference of 15", 15, 5, 0, 0, 65, 50, none},
        {"earlier sample 15 higher", 15, 5, 0, 0, 50, 65, none},
        {"just above 15", 15, 5, 0, 0, kJustAbove65, 50, aroundI},
        {"earlier sample just above 15 higher", 15, 5, 0, 0, 50, kJustAbove65, aroundJ},
        {"y plays no part in the window", 15, 5, 0, 0, 5000, -5000, aroundI},
        {"6 samples apart", 15, 9, 0, 0, 80, 0, none},
        {"7 samples apart", 15, 8, 0, 0, 80, 0, {12, 13, 14, 15, 16, 17, 18}},
        {"around the last sample", 19, 1, 1, 1, 80, 50, {16, 17, 18, 19, 0, 1, 2}},
        {"around sample 1", 19, 1, 1, 1, 50, 80, {18, 19, 0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeSamples(20);
        Place(c.i, c.j, c.dx, c.dz, c.yi, c.yj);
        Clear(20);
        ExpectRaised(c.raised);
    }
}

// The shortest tracks: with 8 samples the first and the last are 7 apart and may cross,
// raising the sections around the upper one across the loop's end; with 7 nothing can.
TEST_P(TunnelTest, ShortestTracks)
{
    MakeSamples(7);
    for (int s = 0; s < 7; s++)
        Place(0, s, 0, 0, 0, 100.0f * s);
    Clear(7);
    ExpectRaised({});

    MakeSamples(8);
    Place(7, 0, 1, 1, 80, 50);
    Clear(8);
    ExpectRaised({4, 5, 6, 7, 0, 1, 2});

    MakeSamples(8);
    Place(7, 0, 1, 1, 50, 80);
    Clear(8);
    ExpectRaised({5, 6, 7, 0, 1, 2, 3});
}

TEST_P(TunnelTest, CountBeyondTheArraysIsCut)
{
    MakeSamples(20);
    Place(15, 5, 0, 0, 80, 50);
    Clear(1000);
    ExpectRaised({12, 13, 14, 15, 16, 17, 18});
}

INSTANTIATE_TEST_SUITE_P(Clear, TunnelTest,
                         ::testing::Values(ClearFn{"Grid", &ClearThroughGrid},
                                           ClearFn{"Pairwise", &vantrel::reference::ClearTunnelsPairwise}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid against the pair-by-pair scan, bit for bit, on whole tracks.
class GridAgreement : public ::testing::Test {
protected:
    // Rebuilds without tunnels, then runs both clearances on the same arrays. Returns the
    // number of feet raised.
    int Compare()
    {
        CTrackBody::RebuildTrack(m_doc, kNoTunnels);
        return CompareOnArrays();
    }

    int CompareOnArrays()
    {
        const int n = m_doc.m_nSamples;
        const std::vector<VERTEX> before(m_doc.m_aEdgeVertices.GetData(), m_doc.m_aEdgeVertices.GetData() + 4 * n);
        vantrel::reference::ClearTunnelsPairwise(m_doc, n);
        const std::vector<VERTEX> pairwise(m_doc.m_aEdgeVertices.GetData(), m_doc.m_aEdgeVertices.GetData() + 4 * n);
        std::memcpy(m_doc.m_aEdgeVertices.GetData(), before.data(), before.size() * sizeof(VERTEX));
        CTrackBody::ClearTunnels(m_doc, n, m_grid);
        EXPECT_EQ(std::memcmp(m_doc.m_aEdgeVertices.GetData(), pairwise.data(), pairwise.size() * sizeof(VERTEX)), 0);
        int raised = 0;
        for (size_t k = 0; k < pairwise.size(); k++)
            raised += std::memcmp(&pairwise[k], &before[k], sizeof(VERTEX)) != 0;
        return raised;
    }

    void ForEachPoint(const std::function<void(CSplinePoint&)>& f)
    {
        for (CSplinePoint* p : m_doc.m_pSplinePoints)
            f(*p);
    }

    static constexpr TrackSwitches kNoTunnels{-45, false};
    CVantrelDoc m_doc;
    CTunnelGrid m_grid;
};

TEST_F(GridAgreement, RandomTracks)
{
    int withRaised = 0, tracks = 0;
    for (unsigned seed = 1; seed <= 150; seed++) {
        SCOPED_TRACE(seed);
        crt::srand(seed);
        ASSERT_TRUE(m_doc.OnNewDocument());
        withRaised += Compare() > 0;
        tracks++;

        // Steeper: the same plan with four times the heights.
        ForEachPoint([](CSplinePoint& p) { p.m_fY *= 4; });
        Compare();

        // Flat: crossings everywhere, all at one height.
        ForEachPoint([](CSplinePoint& p) { p.m_fY = 100; });
        EXPECT_EQ(Compare(), 0);

        // Positions on a coarse lattice, so that samples sit exactly on window and
        // height boundaries.
        ForEachPoint([seed](CSplinePoint& p) { p.m_fY = static_cast<float>(seed % 7) * p.m_fX; });
        CTrackBody::RebuildTrack(m_doc, kNoTunnels);
        for (int s = 0; s < m_doc.m_nSamples; s++) {
            VERTEX& v = m_doc.m_aPathPoints[s];
            v.x = 2.5f * std::round(v.x / 2.5f);
            v.y = 5.0f * std::round(v.y / 5.0f);
            v.z = 2.5f * std::round(v.z / 2.5f);
        }
        CompareOnArrays();
    }
    // Most random tracks pass over themselves somewhere.
    EXPECT_GT(withRaised, tracks / 2);
}

// A figure of eight whose two stretches cross at the centre, h apart in height.
std::array<CSplinePoint, 24> FigureEight(double h)
{
    const double pi = std::acos(-1.0);
    const double dt = 2 * pi / 12 / 3; // handle length per unit of speed
    std::array<CSplinePoint, 24> pts = fixtures::AllPointsAt(0, 0, 0);
    for (int k = 0; k < 12; k++) {
        const double s = 2 * pi * k / 12;
        const double x = 200 + 150 * std::sin(s), z = 200 + 150 * std::sin(s) * std::cos(s);
        const double y = 100 + h / 2 * std::cos(s);
        const double vx = 150 * std::cos(s), vz = 150 * std::cos(2 * s), vy = -h / 2 * std::sin(s);
        pts[static_cast<size_t>(2 * k)] = CSplinePoint(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        pts[static_cast<size_t>(2 * k + 1)] = CSplinePoint(static_cast<float>(x + vx * dt), static_cast<float>(y + vy * dt),
                                                           static_cast<float>(z + vz * dt));
    }
    return pts;
}

TEST_F(GridAgreement, CrossingsAtVariousHeights)
{
    for (double h : {0.0, 5.0, 14.0, 15.0, 15.5, 16.0, 20.0, 40.0, 100.0, 300.0, -40.0}) {
        SCOPED_TRACE(h);
        fixtures::SetTrackPoints(m_doc, FigureEight(h));
        const int raised = Compare();
        if (std::fabs(h) <= 15) {
            EXPECT_EQ(raised, 0);
        }
        if (std::fabs(h) >= 40) {
            EXPECT_GT(raised, 0);
        }
    }
}

TEST_F(GridAgreement, NonFiniteAndHugeCoordinates)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float odd[] = {nan, inf, -inf, big, -big, 1e30f, -1e30f, 1e6f, 3e8f};
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        crt::srand(seed);
        ASSERT_TRUE(m_doc.OnNewDocument());
        CTrackBody::RebuildTrack(m_doc, kNoTunnels);
        const int n = m_doc.m_nSamples;
        for (int k = 0; k < 12; k++) {
            VERTEX& v = m_doc.m_aPathPoints[(crt::rand() % n)];
            const float value = odd[crt::rand() % 9];
            switch (crt::rand() % 3) {
            case 0: v.x = value; break;
            case 1: v.y = value; break;
            default: v.z = value; break;
            }
        }
        // Two samples far out but within a window of each other, with a grid that has
        // to take large cells.
        m_doc.m_aPathPoints[0] = VERTEX{1e6f, 900, 1e6f};
        m_doc.m_aPathPoints[n - 1] = VERTEX{1e6f + 5, 0, 1e6f};
        CompareOnArrays();
    }
    // Nothing finite at all.
    for (int s = 0; s < m_doc.m_nSamples; s++)
        m_doc.m_aPathPoints[s] = VERTEX{nan, 0, inf};
    EXPECT_EQ(CompareOnArrays(), 0);
}

} // namespace
