// The sample grid that the tunnel pass and the collision finder share: its cells, which
// samples it leaves out, and where each sample lands.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
