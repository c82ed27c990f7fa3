// The tunnel grid on its own: which samples it flags, on hand-placed samples and against
// a plain loop over every pair, and its storage reused from a larger call.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "TunnelGrid.h"

namespace {

// n samples 100 apart in x and z, all at height 50: nothing crosses yet.
std::vector<VERTEX> Spread(int n)
{
    std::vector<VERTEX> p;
    for (int s = 0; s < n; s++)
        p.push_back(VERTEX{1000.0f + 100.0f * s, 50.0f, 1000.0f + 100.0f * s});
    return p;
}

std::set<int> Flagged(const std::vector<unsigned char>& flags)
{
    std::set<int> s;
    for (size_t k = 0; k < flags.size(); k++) {
        EXPECT_LE(flags[k], 1) << k;
        if (flags[k])
            s.insert(static_cast<int>(k));
    }
    return s;
}

// Every pair at least 7 apart, written out: the upper one of a pair inside the window
// and more than 15 apart in height is flagged.
std::set<int> EveryPair(const std::vector<VERTEX>& p)
{
    std::set<int> s;
    for (size_t i = 0; i < p.size(); i++)
        for (size_t j = 0; j + 7 <= i; j++) {
            const bool inside = p[i].x - 10.0f < p[j].x && p[j].x < p[i].x + 10.0f && p[i].z - 10.0f < p[j].z &&
                                p[j].z < p[i].z + 10.0f;
            if (inside && p[j].y + 15.0f < p[i].y)
                s.insert(static_cast<int>(i));
            if (inside && p[i].y + 15.0f < p[j].y)
                s.insert(static_cast<int>(j));
        }
    return s;
}

struct Moved {
    int s;
    VERTEX v;
};

struct GridCase {
    const char* name;
    int n;
    std::vector<Moved> moves;
    std::set<int> flagged;
};

TEST(TunnelGrid, FlagsTheUpperSampleOfEachCrossing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const GridCase cases[] = {
        {"first and last of 8, 7 apart", 8, {{0, {500, 80, 500}}, {7, {505, 50, 495}}}, {0}},
        {"first and last of 8, last above", 8, {{0, {500, 50, 500}}, {7, {505, 80, 495}}}, {7}},
        {"6 apart", 8, {{1, {500, 80, 500}}, {7, {505, 50, 495}}}, {}},
        {"7 apart in the middle of 30", 30, {{10, {500, 50, 500}}, {17, {500, 65.5f, 500}}}, {17}},
        {"exactly 15 higher", 30, {{10, {500, 50, 500}}, {17, {500, 65, 500}}}, {}},
        {"ends of a long array, the loop does not wrap", 30, {{0, {500, 50, 500}}, {29, {500, 90, 500}}}, {29}},
        {"4 apart around the loop's end, 26 in the array", 30, {{1, {500, 50, 500}}, {27, {500, 90, 500}}}, {27}},
        {"negative coordinates", 30, {{3, {-4000, -50, -7000}}, {20, {-4009.9f, 50, -6990.1f}}}, {20}},
        // A sample in the window's cell but on its edge, beside a true crossing in the same
        // cell: the quick test lets the cell through, and the edge must still keep it out.
        {"on the low x edge beside a crossing", 20, {{15, {1000, 100, 1000}}, {0, {995, 50, 1000}}, {1, {990, 200, 1000}}}, {15}},
        {"on the low z edge beside a crossing", 20, {{15, {1000, 100, 1000}}, {0, {1000, 50, 995}}, {1, {1000, 200, 990}}}, {15}},
        {"just inside the low x edge", 20, {{15, {1000, 100, 1000}}, {0, {995, 50, 1000}}, {1, {990.0001f, 200, 1000}}}, {1, 15}},
        {"on the high edges", 20, {{15, {1000, 100, 1000}}, {0, {1010, 50, 1000}}, {1, {1000, 200, 1010}}}, {}},
        {"a NaN height never crosses", 20, {{15, {1000, nan, 1000}}, {0, {1000, 50, 1000}}, {8, {1000, 200, 1000}}}, {8}},
        {"an infinite x never lies in a window", 20, {{15, {inf, 100, 1000}}, {0, {inf, 50, 1000}}}, {}},
        {"far from the origin", 20, {{15, {1e6f, 100, -1e6f}}, {0, {1e6f + 5, 50, -1e6f}}}, {15}},
        // Out where the cells are held in range, a float's step exceeds the window.
        {"beyond the cells' range", 20, {{15, {1e12f, 100, -1e12f}}, {0, {1e12f, 50, -1e12f}}}, {}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VERTEX> p = Spread(c.n);
        for (const Moved& m : c.moves)
            p[static_cast<size_t>(m.s)] = m.v;
        CTunnelGrid grid;
        const std::vector<unsigned char>& flags = grid.FindRaised(p.data(), c.n);
        ASSERT_EQ(flags.size(), static_cast<size_t>(c.n));
        EXPECT_EQ(Flagged(flags), c.flagged);
        EXPECT_EQ(EveryPair(p), c.flagged); // the table itself is right
    }
}

TEST(TunnelGrid, NoSamplesNoFlags)
{
    CTunnelGrid grid;
    EXPECT_TRUE(grid.FindRaised(nullptr, 0).empty());
    EXPECT_TRUE(grid.FindRaised(nullptr, -3).empty());
}

// Crowded clouds on a coarse lattice: many samples share a cell, sit exactly on window
// edges and exactly 15 apart in height. One grid serves every call, largest first, so that
// each call finds the slots holding the last one's samples.
TEST(TunnelGrid, AgreesWithEveryPairOnCrowdedClouds)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> cell(0, 31), height(0, 12);
    CTunnelGrid grid;
    int withFlags = 0;
    for (int n : {3000, 1500, 700, 64, 9, 8, 7, 1}) {
        for (float spacing : {2.5f, 5.0f, 0.625f}) {
            SCOPED_TRACE(testing::Message() << n << " samples, spacing " << spacing);
            std::vector<VERTEX> p;
            for (int s = 0; s < n; s++)
                p.push_back(VERTEX{-40.0f + spacing * cell(rng), 5.0f * height(rng), 300.0f + spacing * cell(rng)});
            const std::set<int> expected = EveryPair(p);
            EXPECT_EQ(Flagged(grid.FindRaised(p.data(), n)), expected);
            withFlags += !expected.empty();
        }
    }
    EXPECT_GE(withFlags, 9);
}

// Vertical zig-zags stacked at one place, as a pasted track of +-60,000 puts tens of
// thousands of samples in one cell: the crowded bucket's heap, and beside it stacks a few
// units off that a window holds only in part.
TEST(TunnelGrid, AgreesWithEveryPairOnStackedZigZags)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> spot(0, 2), jitter(-3, 3);
    const VERTEX spots[] = {{200, 0, 200}, {200.5f, 0, 200}, {209.75f, 0, 203}};
    for (int stacks : {1, 3}) {
        for (int period : {40, 400, 2500}) {
            SCOPED_TRACE(testing::Message() << stacks << " stacks, period " << period);
            std::vector<VERTEX> p;
            for (int s = 0; s < 2500; s++) {
                VERTEX v = spots[stacks == 1 ? 0 : spot(rng)];
                const int phase = s % period;
                v.y = 30.0f * static_cast<float>(std::min(phase, period - phase) + jitter(rng));
                p.push_back(v);
            }
            CTunnelGrid grid;
            const std::set<int> expected = EveryPair(p);
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(Flagged(grid.FindRaised(p.data(), static_cast<int>(p.size()))), expected);
        }
    }
}

} // namespace
