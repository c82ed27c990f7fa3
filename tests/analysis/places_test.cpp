// The places found run by run against the same places joined pair by pair: from the pairs
// of the grid search (what check has always printed) and from a plain loop over every pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TrackBody.h"
#include "crafted_tracks.h"
#include "problems.h"
#include "references.h"
#include "tracks.h"

namespace {

using namespace vantrel::analysis;
using namespace vantrel::reference;

std::vector<std::vector<int>> Fields(const std::vector<CollisionPlace>& places)
{
    std::vector<std::vector<int>> v;
    for (const CollisionPlace& p : places)
        v.push_back({p.first[0], p.last[0], p.first[1], p.last[1], p.at.a, p.at.b, p.pairs});
    return v;
}

std::vector<std::string> Words(const TrackAnalysis& a)
{
    std::vector<std::string> v;
    for (const Problem& p : a.problems)
        v.push_back(p.words);
    return v;
}

std::array<CSplinePoint, 24> FromCrafted(const std::array<crafted::Point, 24>& points)
{
    return fixtures::MakePoints([&](int i) {
        const crafted::Point& p = points[static_cast<size_t>(i)];
        return CSplinePoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    });
}

// Points in a box of the given size around the middle of the volume, heights within
// `rise`: small boxes crowd the track onto itself, so that places cross the loop's start,
// meet several times and hold samples at equal distances.
std::array<CSplinePoint, 24> Crowded(std::mt19937& rng, float size, float rise)
{
    std::uniform_real_distribution<float> xz(200 - size / 2, 200 + size / 2), y(30, 30 + rise);
    return fixtures::MakePoints([&](int) { return CSplinePoint(xz(rng), y(rng), xz(rng)); });
}

struct TrackCase {
    std::string name;
    std::array<CSplinePoint, 24> points;
};

std::vector<TrackCase> Tracks()
{
    std::vector<TrackCase> cases = {
        {"figure eight at one height", FromCrafted(crafted::FigureEight(20, 0))},
        {"figure eight 16 apart", FromCrafted(crafted::FigureEight(20, 16))},
        {"figure eight 15 apart", FromCrafted(crafted::FigureEight(20, 15))},
        {"figure eight 15 apart, the other strand on top", FromCrafted(crafted::FigureEight(35, -15))},
        {"shallow crossing", FromCrafted(crafted::ShallowCrossing())},
        {"crossings", fixtures::ManyCrossingsPoints()},
    };
    CVantrelDoc doc;
    for (unsigned seed : {1u, 2u, 3u, 7u, 11u, 19u}) {
        fixtures::MakeTypicalTrack(doc, seed);
        cases.push_back({"typical, seed " + std::to_string(seed),
                         fixtures::MakePoints([&](int i) { return *doc.m_pSplinePoints[i]; })});
    }
    // Vertical zig-zags: thousands of samples stacked in one cell, searched by height where a
    // window holds the cell whole; one stack drifts across cells and past windows' edges.
    for (const float drift : {0.0f, 4.5f, 15.0f}) {
        cases.push_back({"stacked, drift " + std::to_string(static_cast<int>(drift * 10)) + " tenths", fixtures::MakePoints([&](int i) {
                             return CSplinePoint(200.0f + (i == 5 ? drift : 0.0f), (i / 2) % 2 ? 2000.0f : -2000.0f,
                                                 200.0f + drift * static_cast<float>(i % 3));
                         })});
    }
    std::mt19937 rng(4242);
    for (int k = 0; k < 24; k++) {
        const float size = k % 3 == 0 ? 40.0f : k % 3 == 1 ? 120.0f : 300.0f;
        cases.push_back({"crowded " + std::to_string(k), Crowded(rng, size, k % 2 ? 10.0f : 60.0f)});
    }
    return cases;
}

// Places, pair counts and the words of check, on tracks from one place to hundreds, with
// places across the loop's start and places that meet themselves.
TEST(CollisionPlaces, RunByRunAsPairByPairOnTracks)
{
    CCollisionFinder finder, gridFinder;
    int withPlaces = 0, acrossStart = 0;
    for (const TrackCase& c : Tracks()) {
        SCOPED_TRACE(c.name);
        CVantrelDoc doc;
        fixtures::SetTrackPoints(doc, c.points);
        CTrackBody::RebuildTrack(doc);
        const int n = doc.m_nSamples;
        const VERTEX* pP = doc.m_aPathPoints.GetData();

        const std::vector<SamplePair>& pairs = gridFinder.Find(pP, n);
        const auto places = Fields(finder.FindPlaces(pP, n));
        EXPECT_EQ(places, Fields(GroupCollisions(pP, n, pairs)));
        EXPECT_EQ(finder.Pairs(), static_cast<long long>(pairs.size()));
        EXPECT_EQ(finder.Pairs(), static_cast<long long>(CollisionPairsPairwise(pP, n).size()));

        const TrackAnalysis fast = Analyse(doc, finder);
        const TrackAnalysis literal = AnalysePairwise(doc);
        EXPECT_EQ(Words(fast), Words(literal));
        EXPECT_EQ(fast.collisionPairs, literal.collisionPairs);

        withPlaces += !places.empty();
        for (const auto& p : places)
            acrossStart += p[0] > p[1] || p[2] > p[3];
    }
    // The table must reach what it is for.
    EXPECT_GE(withPlaces, 20);
    EXPECT_GE(acrossStart, 3);
}

// The longest track: one place of 401,214 pairs, which the runs count without listing.
TEST(CollisionPlaces, LongestTrackAsPairByPair)
{
    CVantrelDoc doc;
    fixtures::MakeLongestTrack(doc);
    CTrackBody::RebuildTrack(doc);
    CCollisionFinder finder;
    const TrackAnalysis fast = Analyse(doc, finder);
    const TrackAnalysis literal = AnalysePairwise(doc);
    EXPECT_EQ(fast.collisionPairs, 401214);
    EXPECT_EQ(literal.collisionPairs, 401214);
    EXPECT_EQ(Words(fast), Words(literal));
    EXPECT_LT(finder.Runs().size(), 60000u);
}

// Clouds of samples on a coarse lattice: ties in distance everywhere, runs cut by samples
// left out for a NaN or an infinity. The places must be those of the pairs, ties settled by
// the pairs' order whatever order the pairs come in.
TEST(CollisionPlaces, RunByRunAsPairByPairOnCrowdedClouds)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> cell(0, 11), height(0, 5), odd(0, 60);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CCollisionFinder finder, gridFinder;
    int withPlaces = 0;
    for (int n : {400, 120, 40, 14, 13}) {
        for (int round = 0; round < 4; round++) {
            SCOPED_TRACE(testing::Message() << n << " samples, round " << round);
            std::vector<VERTEX> p;
            for (int s = 0; s < n; s++) {
                VERTEX v{100.0f + 5.0f * cell(rng), 7.5f * height(rng), 100.0f + 5.0f * cell(rng)};
                if (odd(rng) == 0)
                    v.y = nan;
                p.push_back(v);
            }
            const auto places = Fields(finder.FindPlaces(p.data(), n));
            std::vector<SamplePair> pairs = CollisionPairsPairwise(p.data(), n);
            EXPECT_EQ(gridFinder.Find(p.data(), n), pairs);
            EXPECT_EQ(places, Fields(GroupCollisions(p.data(), n, pairs)));
            EXPECT_EQ(finder.Pairs(), static_cast<long long>(pairs.size()));
            // Shuffled, the pairs join into the same places.
            std::shuffle(pairs.begin(), pairs.end(), rng);
            EXPECT_EQ(places, Fields(GroupCollisions(p.data(), n, pairs)));
            withPlaces += !places.empty();
        }
    }
    EXPECT_GE(withPlaces, 12);
}

} // namespace
