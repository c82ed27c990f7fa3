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
};

// Samples at least this many places apart around the loop are compared, as in the tunnel
// pass; here the last sample and the first are neighbours.
constexpr int kMinApart = 7;

// Finds every colliding pair among the centre-line points pP[0..n), in the order of their
// later samples: at least kMinApart apart around the loop, the earlier one inside the later one's tunnel window (the tunnel pass's
// own test, InTunnelWindow), and neither more than 15 above the other. The tunnel grid
// answers only which samples lie above another; pairs at nearly the same height need a
// search of their own, through the same sample grid, so that only samples in the cells of a
// window are compared. The storage is kept for the next call.
class CCollisionFinder {
public:
    const std::vector<SamplePair>& Find(const VERTEX* pP, int n);

private:
    CSampleGrid m_grid;
    std::vector<unsigned> m_visit; // the buckets around one sample
    std::vector<SamplePair> m_pairs;
};

// Colliding pairs joined into places: pairs whose samples are neighbours on both sides
// (around the loop) belong to one place, so a run of consecutive samples on each side where
// two stretches meet is reported once.
struct CollisionPlace {
    int first[2];    // each side's run of samples, from first to last around the loop
    int last[2];
    SamplePair at;   // the pair whose centres lie closest in x/z
    int pairs;       // colliding pairs in the place
};

std::vector<CollisionPlace> GroupCollisions(const VERTEX* pP, int n, const std::vector<SamplePair>& pairs);

} // namespace vantrel::analysis
