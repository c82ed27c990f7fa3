#include "collisions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace vantrel::analysis {

namespace {

// The buckets whose cells a sample's window covers, each once, in the order the searches
// visit them: a sample inside the window has a cell between those of the window's ends (two
// or three a side, a few more far out where floats are coarse).
void VisitList(const VERTEX& pi, unsigned shift, std::vector<unsigned>& visit)
{
    const float x0 = pi.x - 10.0f, x1 = pi.x + 10.0f, z0 = pi.z - 10.0f, z1 = pi.z + 10.0f;
    visit.clear();
    for (int cz = CSampleGrid::Cell(z0); cz <= CSampleGrid::Cell(z1); cz++) {
        for (int cx = CSampleGrid::Cell(x0); cx <= CSampleGrid::Cell(x1); cx++) {
            const unsigned bucket = CSampleGrid::BucketOf(cx, cz, shift);
            if (std::find(visit.begin(), visit.end(), bucket) == visit.end())
                visit.push_back(bucket);
        }
    }
}

} // namespace

const std::vector<SamplePair>& CCollisionFinder::Find(const VERTEX* pP, int n)
{
    m_pairs.clear();
    if (n < 2 * kMinApart)
        return m_pairs; // no two samples are that far apart around the loop
    m_grid.Fill(pP, n);
    const unsigned shift = m_grid.Shift();
    for (int i = 0; i < n; i++) {
        if (m_grid.BucketOfSample(i) == CSampleGrid::kNone)
            continue;
        const VERTEX& pi = pP[i];
        VisitList(pi, shift, m_visit);
        // Neither of the two may lie more than 15 above the other: the tunnel pass would
        // raise it.
        const float yAbove = pi.y + 15.0f;
        for (unsigned b : m_visit) {
            const CSampleGrid::Bucket& bucket = m_grid.GetBucket(b);
            // Every entry more than 15 below or above: none can collide with this sample.
            if (bucket.maxY + 15.0f < pi.y || yAbove < bucket.minY)
                continue;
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
        }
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
        // crosses cells comes in several pieces. Two cells that share a bucket give the
        // same pieces twice, which the join below takes once.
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
        const int cx0 = CSampleGrid::Cell(x0), cx1 = CSampleGrid::Cell(x1);
        for (int cz = CSampleGrid::Cell(z0); cz <= CSampleGrid::Cell(z1); cz++) {
            for (int cx = cx0; cx <= cx1; cx++) {
                const CSampleGrid::Bucket& bucket = g.buckets[CSampleGrid::BucketOf(cx, cz, g.shift)];
                // Every entry more than 15 below or above: none can collide with this sample.
                if (bucket.maxY + 15.0f < pi.y || yAbove < bucket.minY)
                    continue;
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
            }
        }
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

long long CCollisionFinder::PairRank(const VERTEX* pP, int a, int b)
{
    VisitList(pP[b], m_grid.Shift(), m_visit);
    const auto at = std::find(m_visit.begin(), m_visit.end(), m_grid.BucketOfSample(a));
    return (static_cast<long long>(at - m_visit.begin()) << 32) + a;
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
    // joins come after all others and in GroupCollisions' order, so that a place whose
    // joins disagree on the sides settles them as it does: each join in turn, the first to
    // connect two stretches decides.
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
    bool anySeam = false;
    for (int r = 0; r < nRuns && !lastRuns.empty(); r++) {
        if (run(r).lo != 0)
            continue;
        if (!anySeam && lastRuns.size() > 1) {
            std::vector<long long> rank;
            for (int q : lastRuns)
                rank.push_back(PairRank(pP, run(q).lo, n - 1));
            std::vector<int> order(lastRuns.size());
            for (size_t k = 0; k < order.size(); k++)
                order[k] = static_cast<int>(k);
            std::sort(order.begin(), order.end(), [&](int x, int y) { return rank[static_cast<size_t>(x)] < rank[static_cast<size_t>(y)]; });
            std::vector<int> sorted;
            for (int k : order)
                sorted.push_back(lastRuns[static_cast<size_t>(k)]);
            lastRuns = sorted;
        }
        anySeam = true;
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

    // Places, each with the first of its runs in GroupCollisions' order: the earliest
    // block, and in it the run whose first pair the search lists first.
    struct Place {
        int firstRun;
        long long firstRank;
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
            places.push_back({-1, 0, std::numeric_limits<double>::infinity(), -1, {0, 0}});
        }
        s.place = placeOfRoot[static_cast<size_t>(root)];
    }
    auto placeOfRun = [&](int r) { return stretches[static_cast<size_t>(stretchOf[static_cast<size_t>(r)])].place; };
    for (int r = 0; r < nRuns; r++) {
        Place& p = places[static_cast<size_t>(placeOfRun(r))];
        if (p.firstRun < 0) {
            p.firstRun = r;
            continue;
        }
        if (run(p.firstRun).b != run(r).b)
            continue;
        // A second run of the place in its first block: the search's order decides.
        if (p.firstRank == 0)
            p.firstRank = PairRank(pP, run(p.firstRun).lo, run(r).b) + 1;
        const long long rank = PairRank(pP, run(r).lo, run(r).b) + 1;
        if (rank < p.firstRank) {
            p.firstRun = r;
            p.firstRank = rank;
        }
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
        bool take = best < p.distance;
        if (!take && best == p.distance && run(p.atRun).b == x.b)
            take = PairRank(pP, x.lo, x.b) < PairRank(pP, run(p.atRun).lo, x.b);
        if (take) {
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
    // In GroupCollisions' order before its sort, so that places it cannot tell apart come
    // out as they do there.
    std::vector<int> order(places.size());
    for (size_t k = 0; k < order.size(); k++)
        order[k] = static_cast<int>(k);
    auto firstKey = [&](int k) {
        const Place& p = places[static_cast<size_t>(k)];
        return std::pair<int, long long>(run(p.firstRun).b, p.firstRank != 0 ? p.firstRank : PairRank(pP, run(p.firstRun).lo, run(p.firstRun).b) + 1);
    };
    std::vector<std::pair<int, long long>> keys;
    for (size_t k = 0; k < order.size(); k++)
        keys.push_back(firstKey(static_cast<int>(k)));
    std::sort(order.begin(), order.end(), [&](int x, int y) { return keys[static_cast<size_t>(x)] < keys[static_cast<size_t>(y)]; });
    for (int k : order)
        m_places.push_back(out[static_cast<size_t>(k)]);
    std::sort(m_places.begin(), m_places.end(), [](const CollisionPlace& p, const CollisionPlace& q) {
        return p.first[0] != q.first[0] ? p.first[0] < q.first[0] : p.first[1] < q.first[1];
    });
}

const std::vector<CollisionPlace>& CCollisionFinder::FindPlaces(const VERTEX* pP, int n)
{
    FindRuns(pP, n);
    JoinRuns(pP, n);
    return m_places;
}

std::vector<SamplePair> CollisionPairsPairwise(const VERTEX* pP, int n)
{
    std::vector<SamplePair> pairs;
    for (int i = 0; i < n; i++) {
        if (!CSampleGrid::Usable(pP[i]))
            continue;
        for (int j = std::max(0, i - n + kMinApart); j <= i - kMinApart; j++) {
            if (!CSampleGrid::Usable(pP[j]) || !InTunnelWindow(pP[i], pP[j]))
                continue;
            if (pP[j].y + 15.0f < pP[i].y || pP[i].y + 15.0f < pP[j].y)
                continue;
            pairs.push_back({j, i});
        }
    }
    return pairs;
}

namespace {

// Joins pairs into places, with each pair's sides kept in the order of its place's first
// pair: a place that runs across the loop's start may hold (3, 40) and (38, n - 1), where
// sample n - 1 lies beside 0 and 38 beside 40, and the second pair's sides count reversed.
class CPlaceSets {
public:
    // A new piece, a place of its own so far.
    int Add()
    {
        m_parent.push_back(static_cast<int>(m_parent.size()));
        m_flip.push_back(0);
        return m_parent.back();
    }
    // The place of pair k, and whether k's sides count reversed against it.
    int Find(int k, bool& flip)
    {
        flip = false;
        int root = k;
        while (m_parent[static_cast<size_t>(root)] != root) {
            flip ^= m_flip[static_cast<size_t>(root)] != 0;
            root = m_parent[static_cast<size_t>(root)];
        }
        // Point the path straight at its root, each with its flip against the root.
        bool f = flip;
        while (m_parent[static_cast<size_t>(k)] != root) {
            const int up = m_parent[static_cast<size_t>(k)];
            const bool fUp = f ^ (m_flip[static_cast<size_t>(k)] != 0);
            m_parent[static_cast<size_t>(k)] = root;
            m_flip[static_cast<size_t>(k)] = f;
            k = up;
            f = fUp;
        }
        return root;
    }
    // Pairs p and q are neighbours; flip says whether their sides correspond reversed.
    void Join(int p, int q, bool flip)
    {
        bool fp, fq;
        const int rp = Find(p, fp), rq = Find(q, fq);
        if (rp == rq)
            return;
        // The later root goes under the earlier, so a place's root is its first pair.
        const int lo = std::min(rp, rq), hi = std::max(rp, rq);
        m_parent[static_cast<size_t>(hi)] = lo;
        m_flip[static_cast<size_t>(hi)] = fp ^ fq ^ flip;
    }

private:
    std::vector<int> m_parent;
    std::vector<unsigned char> m_flip;
};

// The shortest run around the loop of n samples that holds every sample of the sorted set:
// it starts after the widest gap between them.
void CoveringRun(const std::vector<int>& samples, int n, int& first, int& last)
{
    const size_t m = samples.size();
    size_t start = 0;
    int widest = samples[0] + n - samples[m - 1]; // the gap across the loop's start
    for (size_t k = 1; k < m; k++) {
        if (samples[k] - samples[k - 1] > widest) {
            widest = samples[k] - samples[k - 1];
            start = k;
        }
    }
    first = samples[start];
    last = samples[(start + m - 1) % m];
}

} // namespace

std::vector<CollisionPlace> GroupCollisions(const VERTEX* pP, int n, const std::vector<SamplePair>& pairs)
{
    std::vector<CollisionPlace> places;
    if (pairs.empty())
        return places;
    const auto byLater = [](const SamplePair& p, const SamplePair& q) { return p.b < q.b; };
    if (!std::is_sorted(pairs.begin(), pairs.end(), byLater)) {
        std::vector<SamplePair> sorted(pairs);
        std::stable_sort(sorted.begin(), sorted.end(), byLater);
        return GroupCollisions(pP, n, sorted);
    }

    // Within a block (the pairs of one later sample b), pairs of consecutive earlier samples
    // form a run, and a run is one piece of a place: (a, b) and (a + 1, b) are neighbours.
    // Runs of neighbouring blocks join when their earlier samples come within one; two
    // samples at least 7 apart stay in order when each moves by one, so that is every
    // neighbour inside the loop. One step across the loop's start joins (0, b) to
    // (b - 1 .. b + 1, n - 1), sides reversed.
    //
    // A block's runs are found by their earlier samples: runAt[a] where blockOf[a] is b.
    // Block b - 1 stays marked while block b is looked at, and block n - 1 throughout.
    struct Marks {
        std::vector<int> runAt, blockOf;
        explicit Marks(int n)
            : runAt(static_cast<size_t>(n)), blockOf(static_cast<size_t>(n), std::numeric_limits<int>::min())
        {
        }
        int Run(int a, int b) const
        {
            return a >= 0 && a < static_cast<int>(runAt.size()) && blockOf[static_cast<size_t>(a)] == b
                       ? runAt[static_cast<size_t>(a)]
                       : -1;
        }
        bool Has(int a, int b) const
        {
            return a >= 0 && a < static_cast<int>(blockOf.size()) && blockOf[static_cast<size_t>(a)] == b;
        }
    };
    struct Run {
        int b, lo, hi;      // pairs (lo .. hi, b)
        SamplePair closest; // in x/z
        double distance;
    };
    std::vector<Run> runs;
    CPlaceSets sets;
    Marks marks[2] = {Marks(n), Marks(n)};
    std::vector<int> lastBlockRuns; // the runs of block n - 1
    for (size_t begin = 0, end; begin < pairs.size(); begin = end) {
        const int b = pairs[begin].b;
        for (end = begin; end < pairs.size() && pairs[end].b == b; end++) {
        }
        Marks& cur = marks[b % 2];
        const Marks& prev = marks[(b + 1) % 2];
        for (size_t k = begin; k < end; k++)
            cur.blockOf[static_cast<size_t>(pairs[k].a)] = b;
        for (size_t k = begin; k < end; k++) {
            const int lo = pairs[k].a;
            if (cur.Has(lo - 1, b))
                continue; // not the start of its run
            const int r = sets.Add();
            Run run{b, lo, lo, {lo, b}, std::numeric_limits<double>::infinity()};
            for (int a = lo; cur.Has(a, b); a++) {
                run.hi = a;
                cur.runAt[static_cast<size_t>(a)] = r;
                const double dx = double(pP[a].x) - pP[b].x, dz = double(pP[a].z) - pP[b].z;
                if (dx * dx + dz * dz < run.distance) {
                    run.distance = dx * dx + dz * dz;
                    run.closest = {a, b};
                }
            }
            runs.push_back(run);
            if (b == n - 1)
                lastBlockRuns.push_back(r);
            // The runs of the block before that come within one of this one.
            int joined = -1;
            for (int a = lo - 1; a <= run.hi + 1; a++) {
                const int q = prev.Run(a, b - 1);
                if (q >= 0 && q != joined) {
                    joined = q;
                    sets.Join(q, r, false);
                }
            }
        }
    }
    for (size_t r = 0; r < runs.size(); r++) {
        if (runs[r].lo != 0)
            continue;
        for (int q : lastBlockRuns)
            if (runs[static_cast<size_t>(q)].lo <= runs[r].b + 1 && runs[static_cast<size_t>(q)].hi >= runs[r].b - 1)
                sets.Join(q, static_cast<int>(r), true);
    }

    // Each place gathers its runs: pairs, closest pair, and each side's samples once
    // (stamped with the place), which sorted give the side's run around the loop.
    std::vector<int> placeOf(runs.size(), -1);
    std::vector<std::vector<int>> sides[2];
    std::vector<double> closest;
    std::vector<int> stamp[2] = {std::vector<int>(static_cast<size_t>(n), -1),
                                 std::vector<int>(static_cast<size_t>(n), -1)};
    for (size_t r = 0; r < runs.size(); r++) {
        bool flip;
        const size_t root = static_cast<size_t>(sets.Find(static_cast<int>(r), flip));
        if (placeOf[root] < 0) {
            placeOf[root] = static_cast<int>(places.size());
            places.push_back(CollisionPlace{{0, 0}, {0, 0}, runs[r].closest, 0});
            closest.push_back(std::numeric_limits<double>::infinity());
            sides[0].emplace_back();
            sides[1].emplace_back();
        }
        const int p = placeOf[root];
        const Run& run = runs[r];
        CollisionPlace& place = places[static_cast<size_t>(p)];
        place.pairs += run.hi - run.lo + 1;
        if (run.distance < closest[static_cast<size_t>(p)]) {
            closest[static_cast<size_t>(p)] = run.distance;
            place.at = run.closest;
        }
        // The earlier samples lo .. hi on one side, the later sample b on the other.
        const int runSide = flip ? 1 : 0;
        auto add = [&](int side, int sample) {
            if (stamp[side][static_cast<size_t>(sample)] != p) {
                stamp[side][static_cast<size_t>(sample)] = p;
                sides[side][static_cast<size_t>(p)].push_back(sample);
            }
        };
        for (int a = run.lo; a <= run.hi; a++)
            add(runSide, a);
        add(1 - runSide, run.b);
    }
    for (size_t p = 0; p < places.size(); p++) {
        CollisionPlace& place = places[p];
        for (int s = 0; s < 2; s++) {
            std::vector<int>& samples = sides[s][p];
            std::sort(samples.begin(), samples.end());
            CoveringRun(samples, n, place.first[s], place.last[s]);
        }
        if (place.first[1] < place.first[0]) {
            std::swap(place.first[0], place.first[1]);
            std::swap(place.last[0], place.last[1]);
        }
    }
    std::sort(places.begin(), places.end(), [](const CollisionPlace& p, const CollisionPlace& q) {
        return p.first[0] != q.first[0] ? p.first[0] < q.first[0] : p.first[1] < q.first[1];
    });
    return places;
}

} // namespace vantrel::analysis
