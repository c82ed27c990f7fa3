#pragma once
// The references: every pair of samples compared one after the other, and pairs joined one by
// one, written as plainly as the rules read. The libraries find the same through the sample
// grid and run by run; the tests, benchmarks and fuzz targets hold them to these.

#include <vector>

#include "collisions.h"
#include "problems.h"

class CVantrelDoc;

namespace vantrel::reference {

// The tunnel pass of CTrackBody::ClearTunnels, every pair of samples at least 7 apart in the
// array tested in turn.
void ClearTunnelsPairwise(CVantrelDoc& doc, int n);

// Every colliding pair by comparing each sample with every earlier one, as
// CCollisionFinder::Find defines them, in the same order: by later sample, then by earlier.
std::vector<analysis::SamplePair> CollisionPairsPairwise(const VERTEX* pP, int n);

// Joins pairs into places pair by pair, as collisions.h describes: the pairs are taken in
// their documented order (sorted to it first when they come otherwise), and the places come
// by PlaceOrder.
std::vector<analysis::CollisionPlace> GroupCollisions(const VERTEX* pP, int n,
                                                      const std::vector<analysis::SamplePair>& pairs);

// analysis::Analyse with the collisions found by the two above.
analysis::TrackAnalysis AnalysePairwise(const CVantrelDoc& doc);

} // namespace vantrel::reference
