// The collision finder against a plain loop over every pair, and the joining of pairs into
// places, across the loop's start too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "collisions.h"
#include "references.h"

namespace {

using namespace vantrel::analysis;
using namespace vantrel::reference;

// Every pair at least 7 apart around the loop whose later sample's window holds the earlier
// one, with neither more than 15 above the other, written out. A sample with a NaN anywhere
// has no place and collides with nothing.
std::vector<std::pair<int, int>> EveryPair(const std::vector<VERTEX>& p)
{
    const int n = static_cast<int>(p.size());
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < n; i++)
        for (int j = 0; j + 7 <= i; j++) {
            const VERTEX& a = p[static_cast<size_t>(j)];
            const VERTEX& b = p[static_cast<size_t>(i)];
            const bool inside = b.x - 10.0f < a.x && a.x < b.x + 10.0f && b.z - 10.0f < a.z && a.z < b.z + 10.0f;
            if (std::isnan(a.y) || std::isnan(b.y))
                continue;
            if (inside && !(a.y + 15.0f < b.y) && !(b.y + 15.0f < a.y) && n - (i - j) >= 7)
                pairs.push_back({j, i});
        }
    return pairs;
}

std::vector<std::pair<int, int>> Sorted(const std::vector<SamplePair>& found)
{
    std::vector<std::pair<int, int>> pairs;
    for (const SamplePair& p : found)
        pairs.push_back({p.a, p.b});
    std::sort(pairs.begin(), pairs.end(), [](auto& x, auto& y) { return x.second != y.second ? x.second < y.second : x.first < y.first; });
    return pairs;
}

// Crowded clouds on a coarse lattice, so that samples sit on window edges and exactly 15
// apart; some left out for a NaN or an infinity. One finder serves every cloud, largest
// first, so that each finds storage holding the last one's samples.
TEST(CollisionFinder, AgreesWithEveryPairOnCrowdedClouds)
{
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> cell(0, 23), height(0, 8), odd(0, 40);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CCollisionFinder finder;
    int withPairs = 0;
    for (int n : {2500, 900, 60, 14, 13, 1}) {
        for (float spacing : {2.5f, 5.0f}) {
            SCOPED_TRACE(testing::Message() << n << " samples, spacing " << spacing);
            std::vector<VERTEX> p;
            for (int s = 0; s < n; s++) {
                VERTEX v{-30.0f + spacing * cell(rng), 7.5f * height(rng), 180.0f + spacing * cell(rng)};
                const int o = odd(rng);
                if (o == 0)
                    v.x = nan;
                else if (o == 1)
                    v.z = inf;
                else if (o == 2)
                    v.y = nan;
                p.push_back(v);
            }
            const auto expected = EveryPair(p);
            EXPECT_EQ(Sorted(finder.Find(p.data(), n)), expected);
            withPairs += !expected.empty();
        }
    }
    EXPECT_GE(withPairs, 6);
}

struct PlaceCase {
    const char* name;
    int n;
    std::vector<SamplePair> pairs;
    std::vector<std::vector<int>> places; // first0, last0, first1, last1, pairs
};

TEST(CollisionPlaces, NeighbouringPairsMakeOnePlace)
{
    const PlaceCase cases[] = {
        {"one pair", 40, {{5, 20}}, {{5, 5, 20, 20, 1}}},
        {"runs on both sides", 40, {{3, 20}, {4, 20}, {4, 21}}, {{3, 4, 20, 21, 3}}},
        {"a crossing the other way", 40, {{10, 30}, {11, 29}, {12, 28}}, {{10, 12, 28, 30, 3}}},
        {"two places", 40, {{3, 20}, {12, 30}}, {{3, 3, 20, 20, 1}, {12, 12, 30, 30, 1}}},
        // Sample 39 lies beside 0: (0, 20) and (20, 39) are neighbours with their sides reversed.
        {"across the loop's start", 40, {{0, 20}, {20, 39}}, {{20, 20, 39, 0, 2}}},
    };
    std::vector<VERTEX> p(40, VERTEX{0, 0, 0});
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CollisionPlace> places = GroupCollisions(p.data(), c.n, c.pairs);
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t k = 0; k < places.size(); k++) {
            const CollisionPlace& got = places[k];
            EXPECT_EQ((std::vector<int>{got.first[0], got.last[0], got.first[1], got.last[1], got.pairs}), c.places[k]);
        }
    }
}

} // namespace
