// The search for colliding pairs through the sample grid: every pair (Find) and the runs of
// pairs that FindPlaces joins (collisionplaces.cpp).

#include "collisions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantrel::analysis {

const std::vector<SamplePair>& CCollisionFinder::Find(const VERTEX* pP, int n)
{
    m_pairs.clear();
    if (n < 2 * kMinApart)
        return m_pairs; // no two samples are that far apart around the loop
    m_grid.Fill(pP, n);
    for (int i = 0; i < n; i++) {
        if (m_grid.BucketOfSample(i) == CSampleGrid::kNone)
            continue;
        const VERTEX& pi = pP[i];
        // Neither of the two may lie more than 15 above the other: the tunnel pass would
        // raise it.
        const float yAbove = pi.y + 15.0f;
        const size_t blockBegin = m_pairs.size();
        m_grid.ForEachWindowBucket(pi, [&](unsigned b) {
            const CSampleGrid::Bucket& bucket = m_grid.GetBucket(b);
            // Every entry more than 15 below or above: none can collide with this sample.
            if (bucket.maxY + 15.0f < pi.y || yAbove < bucket.minY)
                return;
            // Entries in sample order: the earlier samples come first.
            for (int k = bucket.begin; k < bucket.end; k++) {
                const int j = m_grid.SampleOf(k);
                if (j > i - kMinApart)
                    break;
                const VERTEX pj = m_grid.Entry(k);
                if (!InTunnelWindow(pi, pj) || pj.y + 15.0f < pi.y || yAbove < pj.y || n - (i - j) < kMinApart)
                    continue;
                m_pairs.push_back({j, i});
            }
        });
        // Bucket by bucket: the partners of one sample sorted.
        std::sort(m_pairs.begin() + static_cast<std::ptrdiff_t>(blockBegin), m_pairs.end(),
                  [](const SamplePair& p, const SamplePair& q) { return p.a < q.a; });
    }
    return m_pairs;
}

namespace {

// Four lanes of the compiler's vector extension: the same single-precision sums and
// comparisons as the one-pair test, four entries of a bucket at a time.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

Float4 Splat(float v) { return Float4{v, v, v, v}; }
Int4 Splat(int v) { return Int4{v, v, v, v}; }

// One bit per lane that holds all ones.
unsigned LaneBits(Int4 m)
{
#if defined(__SSE__)
    return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<Float4>(m)));
#else
    return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
#endif
}

} // namespace

void CCollisionFinder::FindRuns(const VERTEX* pP, int n)
{
    m_runs.clear();
    m_blockStart.assign(static_cast<size_t>(n) + 1, 0);
    if (n < 2 * kMinApart)
        return;
    m_grid.Fill(pP, n);
    m_grid.IndexByHeight(m_crowded);
    if (m_pieces.size() < static_cast<size_t>(n))
        m_pieces.resize(static_cast<size_t>(n));
    m_segments.reserve(64);
    m_heads.reserve(64);
    const CSampleGrid::Arrays g = m_grid.Data();
    const Int4 lane = {0, 1, 2, 3};
    for (int i = 0; i < n; i++) {
        m_blockStart[static_cast<size_t>(i)] = static_cast<int>(m_runs.size());
        // Partners at least kMinApart before i, and as far after i around the loop.
        const int jMin = std::max(0, i - n + kMinApart), jMax = i - kMinApart;
        if (jMax < jMin || g.bucketOf[i] == CSampleGrid::kNone)
            continue;
        const VERTEX& pi = pP[i];
        const float x0 = pi.x - 10.0f, x1 = pi.x + 10.0f, z0 = pi.z - 10.0f, z1 = pi.z + 10.0f;
        const float yAbove = pi.y + 15.0f;
        const Float4 vx0 = Splat(x0), vx1 = Splat(x1), vz0 = Splat(z0), vz1 = Splat(z1);
        const Float4 vy = Splat(pi.y), vyAbove = Splat(yAbove), v15 = Splat(15.0f);
        const Int4 vjMin = Splat(jMin), vjMax = Splat(jMax);
        // Each bucket gives its partners in sample order, as pieces of runs; a run that
        // crosses cells comes in several pieces.
        Piece* pieces = m_pieces.data();
        int nPieces = 0;
        m_segments.clear();
        int segmentStart = 0; // the first piece of the bucket being searched
        auto add = [&](int lo, int hi) {
            if (nPieces > segmentStart && pieces[nPieces - 1].hi + 1 == lo)
                pieces[nPieces - 1].hi = hi;
            else
                pieces[nPieces++] = {lo, hi};
        };
        CSampleGrid::ForEachWindowBucket(pi.x, pi.z, g.shift, [&](unsigned b) {
            const CSampleGrid::Bucket& bucket = g.buckets[b];
            // Every entry more than 15 below or above: none can collide with this sample.
            if (bucket.maxY + 15.0f < pi.y || yAbove < bucket.minY)
                return;
            m_segments.push_back(nPieces);
            segmentStart = nPieces;
            if (m_grid.SortedByHeight(b) && std::isfinite(pi.y) && m_grid.WindowHolds(b, pi.x, pi.z)) {
                // Every entry inside the window: those within 15 in height are one band of
                // the entries sorted by height, found by bisection with the same sums.
                const int* order = m_grid.ByHeight();
                const int* band = std::partition_point(order + bucket.begin, order + bucket.end,
                                                       [&](int k) { return g.y[k] + 15.0f < pi.y; });
                const int* bandEnd = std::partition_point(band, order + bucket.end,
                                                          [&](int k) { return !(yAbove < g.y[k]); });
                m_band.clear();
                for (const int* k = band; k != bandEnd; ++k)
                    if (g.j[*k] >= jMin && g.j[*k] <= jMax)
                        m_band.push_back(g.j[*k]);
                std::sort(m_band.begin(), m_band.end());
                for (int a : m_band)
                    add(a, a);
                return;
            }
            const Int4 vEnd = Splat(bucket.end);
            // The padding after the last bucket makes reads four at a time safe.
            for (int k = bucket.begin; k < bucket.end; k += 4) {
                Float4 x, y, z;
                Int4 j;
                std::memcpy(&x, g.x + k, sizeof x);
                std::memcpy(&y, g.y + k, sizeof y);
                std::memcpy(&z, g.z + k, sizeof z);
                std::memcpy(&j, g.j + k, sizeof j);
                const Int4 hit = (lane + Splat(k) < vEnd) & (j >= vjMin) & (j <= vjMax) &
                                 InTunnelWindow(vx0, vx1, vz0, vz1, x, z) & ~(y + v15 < vy) & ~(vyAbove < y);
                const unsigned bits = LaneBits(hit);
                if (bits == 15 && j[3] - j[0] == 3) {
                    add(j[0], j[3]);
                } else {
                    for (unsigned m = bits; m != 0; m &= m - 1) {
                        const int a = g.j[k + __builtin_ctz(m)];
                        add(a, a);
                    }
                }
                // Entries in sample order: the rest come too late.
                if (g.j[std::min(k + 3, bucket.end - 1)] > jMax)
                    break;
            }
        });
        // Each bucket's pieces are in order: merged by their first samples, and those that
        // overlap or touch made one run.
        m_segments.push_back(nPieces);
        const int nSegments = static_cast<int>(m_segments.size()) - 1;
        m_heads.assign(m_segments.begin(), m_segments.end() - 1);
        int* head = m_heads.data();
        const int* end = m_segments.data() + 1;
        const size_t blockBegin = m_runs.size();
        for (;;) {
            int best = -1;
            for (int k = 0; k < nSegments; k++)
                if (head[k] < end[k] &&
                    (best < 0 || pieces[head[k]].lo < pieces[head[best]].lo))
                    best = k;
            if (best < 0)
                break;
            const Piece piece = pieces[head[best]++];
            if (m_runs.size() > blockBegin && piece.lo <= m_runs.back().hi + 1)
                m_runs.back().hi = std::max(m_runs.back().hi, piece.hi);
            else
                m_runs.push_back({i, piece.lo, piece.hi});
        }
    }
    m_blockStart[static_cast<size_t>(n)] = static_cast<int>(m_runs.size());
}

} // namespace vantrel::analysis
