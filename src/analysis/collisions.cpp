#include "collisions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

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

namespace {

// Parents by index with path halving; a union keeps the earlier root.
int Root(std::vector<int>& parent, int x)
{
    while (parent[static_cast<size_t>(x)] != x) {
        parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
        x = parent[static_cast<size_t>(x)];
    }
    return x;
}

void Unite(std::vector<int>& parent, int x, int y)
{
    x = Root(parent, x);
    y = Root(parent, y);
    if (x != y)
        parent[static_cast<size_t>(std::max(x, y))] = std::min(x, y);
}

} // namespace

void CCollisionFinder::JoinRuns(const VERTEX* pP, int n)
{
    m_places.clear();
    m_nPairs = 0;
    const int nRuns = static_cast<int>(m_runs.size());
    if (nRuns == 0)
        return;
    auto run = [&](int r) -> const CollisionRun& { return m_runs[static_cast<size_t>(r)]; };
    auto blockBegin = [&](int b) { return m_blockStart[static_cast<size_t>(b)]; };

    // Stretches: runs of neighbouring blocks whose earlier samples come within one, as
    // GroupCollisions joins them. A stretch's samples on each side are one interval, since
    // each join adds a run that touches it on both sides.
    m_parent.resize(static_cast<size_t>(nRuns));
    for (int r = 0; r < nRuns; r++)
        m_parent[static_cast<size_t>(r)] = r;
    for (int b = 1; b < n; b++) {
        int q = blockBegin(b - 1);
        const int qEnd = blockBegin(b);
        for (int r = blockBegin(b); r < blockBegin(b + 1); r++) {
            while (q < qEnd && run(q).hi < run(r).lo - 1)
                q++;
            for (int k = q; k < qEnd && run(k).lo <= run(r).hi + 1; k++)
                Unite(m_parent, k, r);
        }
    }
    struct Stretch {
        int lo, hi, b0, b1; // the earlier samples, the later ones
        long long pairs;
        int place;
        bool flip; // its sides count reversed against its place's first run
    };
    std::vector<Stretch> stretches;
    std::vector<int>& stretchOf = m_stretchOf;
    stretchOf.resize(static_cast<size_t>(nRuns));
    for (int r = 0; r < nRuns; r++) {
        const int root = Root(m_parent, r);
        const CollisionRun& x = run(r);
        if (root == r) {
            stretchOf[static_cast<size_t>(r)] = static_cast<int>(stretches.size());
            stretches.push_back({x.lo, x.hi, x.b, x.b, 0, -1, false});
        } else {
            stretchOf[static_cast<size_t>(r)] = stretchOf[static_cast<size_t>(root)];
        }
        Stretch& s = stretches[static_cast<size_t>(stretchOf[static_cast<size_t>(r)])];
        s.lo = std::min(s.lo, x.lo);
        s.hi = std::max(s.hi, x.hi);
        s.b1 = x.b;
        s.pairs += x.hi - x.lo + 1;
    }

    // Across the loop's start (0, b) meets (b - 1 .. b + 1, n - 1), sides reversed. Those
    // joins come after all others, in the order of the pairs (collisions.h), so that a
    // place whose joins disagree on the sides settles them one way: each join in turn, the
    // first to connect two stretches decides.
    const int nStretches = static_cast<int>(stretches.size());
    std::vector<int> sParent(static_cast<size_t>(nStretches));
    std::vector<unsigned char> sFlip(static_cast<size_t>(nStretches), 0);
    for (int k = 0; k < nStretches; k++)
        sParent[static_cast<size_t>(k)] = k;
    auto findFlip = [&](int k, bool& flip) {
        flip = false;
        while (sParent[static_cast<size_t>(k)] != k) {
            flip ^= sFlip[static_cast<size_t>(k)] != 0;
            k = sParent[static_cast<size_t>(k)];
        }
        return k;
    };
    std::vector<int> lastRuns;
    for (int q = blockBegin(n - 1); q < blockBegin(n); q++)
        lastRuns.push_back(q);
    for (int r = 0; r < nRuns && !lastRuns.empty(); r++) {
        if (run(r).lo != 0)
            continue;
        const int b = run(r).b;
        for (int q : lastRuns) {
            if (run(q).lo > b + 1 || run(q).hi < b - 1)
                continue;
            bool fq, fr;
            const int sq = findFlip(stretchOf[static_cast<size_t>(q)], fq);
            const int sr = findFlip(stretchOf[static_cast<size_t>(r)], fr);
            if (sq == sr)
                continue;
            sParent[static_cast<size_t>(std::max(sq, sr))] = std::min(sq, sr);
            sFlip[static_cast<size_t>(std::max(sq, sr))] = fq ^ fr ^ true;
        }
    }

    // Places, each with the first of its runs in the pairs' order, against which the sides
    // of the others count.
    struct Place {
        int firstRun;
        double distance; // the closest pair so far
        int atRun;
        SamplePair at;
    };
    std::vector<Place> places;
    std::vector<int> placeOfRoot(static_cast<size_t>(nStretches), -1);
    for (int k = 0; k < nStretches; k++) {
        bool flip;
        const int root = findFlip(k, flip);
        Stretch& s = stretches[static_cast<size_t>(k)];
        s.flip = flip;
        if (placeOfRoot[static_cast<size_t>(root)] < 0) {
            placeOfRoot[static_cast<size_t>(root)] = static_cast<int>(places.size());
            places.push_back({-1, std::numeric_limits<double>::infinity(), -1, {0, 0}});
        }
        s.place = placeOfRoot[static_cast<size_t>(root)];
    }
    auto placeOfRun = [&](int r) { return stretches[static_cast<size_t>(stretchOf[static_cast<size_t>(r)])].place; };
    for (int r = 0; r < nRuns; r++) {
        Place& p = places[static_cast<size_t>(placeOfRun(r))];
        if (p.firstRun < 0)
            p.firstRun = r;
    }

    // The closest pair of each place: the first of the least distance, in the runs' order.
    // Nothing after a pair that coincides in x/z comes closer.
    for (int r = 0; r < nRuns; r++) {
        Place& p = places[static_cast<size_t>(placeOfRun(r))];
        const CollisionRun& x = run(r);
        if (p.distance == 0.0 && run(p.atRun).b < x.b)
            continue;
        double best = std::numeric_limits<double>::infinity();
        int at = x.lo;
        for (int a = x.lo; a <= x.hi; a++) {
            const double dx = double(pP[a].x) - pP[x.b].x, dz = double(pP[a].z) - pP[x.b].z;
            if (dx * dx + dz * dz < best) {
                best = dx * dx + dz * dz;
                at = a;
            }
        }
        if (best < p.distance) {
            p.distance = best;
            p.atRun = r;
            p.at = {at, x.b};
        }
    }

    // Each side of a place: the intervals of its stretches, the shortest run around the
    // loop that holds them.
    struct Piece {
        int place, side, lo, hi;
    };
    std::vector<Piece> pieces;
    for (int k = 0; k < nStretches; k++) {
        const Stretch& s = stretches[static_cast<size_t>(k)];
        const Place& p = places[static_cast<size_t>(s.place)];
        const bool firstFlip = stretches[static_cast<size_t>(stretchOf[static_cast<size_t>(p.firstRun)])].flip;
        const int side = s.flip != firstFlip ? 1 : 0;
        pieces.push_back({s.place, side, s.lo, s.hi});
        pieces.push_back({s.place, 1 - side, s.b0, s.b1});
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) {
        return x.place != y.place ? x.place < y.place : x.side != y.side ? x.side < y.side : x.lo < y.lo;
    });
    std::vector<CollisionPlace> out(places.size(), CollisionPlace{{0, 0}, {0, 0}, {0, 0}, 0});
    for (const Stretch& s : stretches)
        out[static_cast<size_t>(s.place)].pairs += static_cast<int>(s.pairs);
    for (size_t begin = 0, end; begin < pieces.size(); begin = end) {
        const int place = pieces[begin].place, side = pieces[begin].side;
        // Merged where they overlap or touch; the widest gap between them, across the
        // loop's start first, is where the run around the loop starts.
        struct Interval {
            int first, last;
        };
        std::vector<Interval> merged;
        for (end = begin; end < pieces.size() && pieces[end].place == place && pieces[end].side == side; end++) {
            if (!merged.empty() && pieces[end].lo <= merged.back().last + 1)
                merged.back().last = std::max(merged.back().last, pieces[end].hi);
            else
                merged.push_back({pieces[end].lo, pieces[end].hi});
        }
        size_t start = 0;
        int widest = merged.front().first + n - merged.back().last;
        for (size_t k = 1; k < merged.size(); k++) {
            if (merged[k].first - merged[k - 1].last > widest) {
                widest = merged[k].first - merged[k - 1].last;
                start = k;
            }
        }
        CollisionPlace& c = out[static_cast<size_t>(place)];
        c.first[side] = merged[start].first;
        c.last[side] = merged[(start + merged.size() - 1) % merged.size()].last;
    }
    for (size_t k = 0; k < places.size(); k++) {
        CollisionPlace& c = out[k];
        c.at = places[k].at;
        m_nPairs += c.pairs;
        if (c.first[1] < c.first[0]) {
            std::swap(c.first[0], c.first[1]);
            std::swap(c.last[0], c.last[1]);
        }
    }
    m_places = std::move(out);
    std::sort(m_places.begin(), m_places.end(), PlaceOrder);
}

const std::vector<CollisionPlace>& CCollisionFinder::FindPlaces(const VERTEX* pP, int n)
{
    FindRuns(pP, n);
    JoinRuns(pP, n);
    return m_places;
}

} // namespace vantrel::analysis
