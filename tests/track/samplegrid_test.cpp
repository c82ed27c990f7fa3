// The sample grid that the tunnel pass and the collision finder share: its cells, which
// samples it leaves out, and where each sample lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "SampleGrid.h"

namespace {

TEST(SampleGrid, CellsAreTenWideAndNeverDecrease)
{
    const struct {
        float v;
        int cell;
    } cases[] = {
        {0.0f, 0}, {9.99f, 0}, {10.0f, 1}, {-0.01f, -1}, {-10.0f, -1}, {-10.01f, -2}, {399.9f, 39},
        // Held within an int far out.
        {1e12f, 1073741824}, {-1e12f, -1073741824},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSampleGrid::Cell(c.v), c.cell) << c.v;
    int last = CSampleGrid::Cell(-1e6f);
    for (float v = -1e6f; v < 1e6f; v += 0.37f + std::fabs(v) * 0.01f) {
        const int cell = CSampleGrid::Cell(v);
        ASSERT_GE(cell, last) << v;
        last = cell;
    }
}

// The one window search of the tunnel pass, the collisions and the profile: every sample
// inside a window lies in a bucket it visits, and it visits each bucket once, near the
// origin and far out where floats are coarse (up to five cells a side).
TEST(SampleGrid, WindowVisitsEveryBucketItCoversOnce)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(1.0f, 2.0f), offset(-10.0f, 10.0f);
    int widest = 0;
    for (int e = -4; e <= 30; e++) {
        for (int round = 0; round < 400; round++) {
            const float x = std::ldexp(unit(rng), e) * (round % 2 ? -1.0f : 1.0f);
            const float z = std::ldexp(unit(rng), e / 2) * (round % 3 ? 1.0f : -1.0f);
            const unsigned shift = CSampleGrid::kMaxShift - static_cast<unsigned>(round % 4);
            std::vector<unsigned> visited;
            CSampleGrid::ForEachWindowBucket(x, z, shift, [&](unsigned b) { visited.push_back(b); });
            std::vector<unsigned> once = visited;
            std::sort(once.begin(), once.end());
            ASSERT_EQ(std::unique(once.begin(), once.end()), once.end()) << x << " " << z;
            ASSERT_LE(visited.size(), static_cast<size_t>(CSampleGrid::kMaxWindowCells));
            widest = std::max(widest, CSampleGrid::Cell(x + 10.0f) - CSampleGrid::Cell(x - 10.0f) + 1);
            for (int k = 0; k < 20; k++) {
                const VERTEX centre{x, 0, z}, v{x + offset(rng), 0, z + offset(rng)};
                if (!InTunnelWindow(centre, v))
                    continue;
                const unsigned b = CSampleGrid::BucketOf(CSampleGrid::Cell(v.x), CSampleGrid::Cell(v.z), shift);
                ASSERT_NE(std::find(visited.begin(), visited.end(), b), visited.end()) << v.x << " " << v.z;
            }
        }
    }
    EXPECT_GE(widest, 4); // the sweep reached where floats are coarse
}

// Why a window never meets a bucket twice: cells up to six apart never share one, at any
// bucket count, about the origin (where the low word of a key wraps) and far out.
TEST(SampleGrid, NearCellsNeverShareABucket)
{
    for (int c : {0, -1, 1, 37, -1073741824, 1073741824 - 6}) {
        for (unsigned shift = CSampleGrid::kMaxShift - 12; shift <= CSampleGrid::kMaxShift; shift++) {
            for (int dx = 0; dx <= 6; dx++)
                for (int dz = -6; dz <= 6; dz++) {
                    if (dx == 0 && dz <= 0)
                        continue;
                    EXPECT_NE(CSampleGrid::BucketOf(c, c, shift), CSampleGrid::BucketOf(c + dx, c + dz, shift))
                        << c << " " << shift << " " << dx << " " << dz;
                }
        }
    }
}

TEST(SampleGrid, FillLeavesOutWhatNeverTakesPartAndKeepsSampleOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<VERTEX> p = {
        {5, 0, 5}, {nan, 0, 5}, {5, nan, 5}, {5, 0, -inf}, {7, inf, 3}, {-5, 0, 5}, {1, 2, 9}, {200, 50, 200},
    };
    const bool usable[] = {true, false, false, false, true, true, true, true};
    CSampleGrid grid;
    grid.Fill(p.data(), static_cast<int>(p.size()));
    std::vector<int> seen;
    for (size_t s = 0; s < p.size(); s++) {
        SCOPED_TRACE(s);
        EXPECT_EQ(CSampleGrid::Usable(p[s]), usable[s]);
        const unsigned b = grid.BucketOfSample(static_cast<int>(s));
        if (!usable[s]) {
            EXPECT_EQ(b, CSampleGrid::kNone);
            continue;
        }
        EXPECT_EQ(b, CSampleGrid::BucketOf(CSampleGrid::Cell(p[s].x), CSampleGrid::Cell(p[s].z), grid.Shift()));
        // Its bucket holds it, after every earlier sample of the bucket.
        const CSampleGrid::Bucket& bucket = grid.GetBucket(b);
        int found = -1;
        for (int k = bucket.begin; k < bucket.end; k++) {
            if (k > bucket.begin) {
                EXPECT_LT(grid.SampleOf(k - 1), grid.SampleOf(k));
            }
            if (grid.SampleOf(k) == static_cast<int>(s))
                found = k;
        }
        ASSERT_GE(found, 0);
        EXPECT_EQ(grid.Entry(found).y, p[s].y);
        EXPECT_LE(bucket.minY, p[s].y);
        EXPECT_GE(bucket.maxY, p[s].y);
        seen.push_back(static_cast<int>(s));
    }
    // Samples 0 and 6 share the cell (0, 0); 5 lies in the cell to its left.
    EXPECT_EQ(grid.BucketOfSample(0), grid.BucketOfSample(6));
    EXPECT_EQ(seen.size(), 5u);
}

} // namespace
