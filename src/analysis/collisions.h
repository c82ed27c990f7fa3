#pragma once
// Where the track runs into itself: pairs of samples whose centres lie inside each other's
// tunnel window but whose heights are too close for the tunnel pass to raise one over the
// other.

#include <vector>

#include "SampleGrid.h"

namespace vantrel::analysis {

// Two samples of the track, a < b.
struct SamplePair {
    int a;
    int b;

    bool operator==(const SamplePair&) const = default;
};

// Samples at least this many places apart around the loop are compared, as in the tunnel
// pass; here the last sample and the first are neighbours.
constexpr int kMinApart = 7;

// A run of earlier samples lo..hi, each colliding with the later sample b.
struct CollisionRun {
    int b;
    int lo;
    int hi;
};

// Colliding pairs joined into places: pairs whose samples are neighbours on both sides
// (around the loop) belong to one place, so a run of consecutive samples on each side where
// two stretches meet is reported once.
//
// Where the joining could go more than one way, the pairs' own order decides: by later
// sample b, then by earlier sample a. A place's first pair in that order fixes which of its
// samples count as its first side (a join across the loop's start reverses the sides, and
// where two such joins disagree the first in that order holds), and its closest pair is the
// first of the least distance in that order. Places come by PlaceOrder.
struct CollisionPlace {
    int first[2];    // each side's run of samples, from first to last around the loop
    int last[2];
    SamplePair at;   // the pair whose centres lie closest in x/z
    int pairs;       // colliding pairs in the place
};

// The order of the places: by the first sample of each side, then by the closest pair (which
// no two places share).
inline bool PlaceOrder(const CollisionPlace& p, const CollisionPlace& q)
{
    if (p.first[0] != q.first[0])
        return p.first[0] < q.first[0];
    if (p.first[1] != q.first[1])
        return p.first[1] < q.first[1];
    return p.at.b != q.at.b ? p.at.b < q.at.b : p.at.a < q.at.a;
}

// Finds the colliding pairs among the centre-line points pP[0..n): at least kMinApart apart
// around the loop, the earlier one inside the later one's tunnel window (the tunnel pass's
// own test, InTunnelWindow), and neither more than 15 above the other. The tunnel grid
// answers only which samples lie above another; pairs at nearly the same height need a
// search of their own, through the same sample grid, so that only samples in the cells of a
// window are compared. The storage is kept for the next call.
class CCollisionFinder {
public:
    // A crowded bucket (more entries than crowded) that a window holds whole is searched by
    // height; the result is the same for any threshold, which the tests compare.
    explicit CCollisionFinder(int crowded = CSampleGrid::kCrowded) : m_crowded(crowded) {}
    // Every pair, by later sample, then by earlier sample.
    const std::vector<SamplePair>& Find(const VERTEX* pP, int n);
    // The places that joining Find's pairs one by one gives, without listing the pairs:
    // where two stretches run along each other at one height there are hundreds of
    // thousands of them, and a drag asks on every mouse move. Each later sample's partners
    // come as runs of consecutive samples, and the places are joined and counted run by run.
    const std::vector<CollisionPlace>& FindPlaces(const VERTEX* pP, int n);
    // The colliding pairs of the last FindPlaces, in all its places.
    long long Pairs() const { return m_nPairs; }
    // The runs of the last FindPlaces, by later sample, each block by its first sample.
    const std::vector<CollisionRun>& Runs() const { return m_runs; }

private:
    void FindRuns(const VERTEX* pP, int n);
    void JoinRuns(const VERTEX* pP, int n);

    int m_crowded;
    CSampleGrid m_grid;
    std::vector<SamplePair> m_pairs;
    std::vector<int> m_band; // one sorted bucket's partners of a sample, in sample order
    std::vector<CollisionRun> m_runs;
    struct Piece {
        int lo, hi;
    };
    std::vector<Piece> m_pieces;  // one block's runs before they are joined
    std::vector<int> m_segments;  // where each bucket's pieces start, and where the last ends
    std::vector<int> m_heads;     // the next piece of each bucket while they are merged
    std::vector<int> m_blockStart;      // per later sample, its first run; n + 1 of them
    std::vector<int> m_parent;          // runs joined into stretches, then places
    std::vector<int> m_stretchOf;       // per run
    std::vector<CollisionPlace> m_places;
    long long m_nPairs = 0;
};

} // namespace vantrel::analysis
