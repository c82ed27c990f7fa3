#include "collisions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "TunnelGrid.h"

namespace vantrel::cli {

namespace {

// About v / 10 rounded down: any rule serves that never decreases as v grows. Held within
// +-2^30 so that it fits an int.
int Cell(float v)
{
    const float t = std::clamp(v * 0.1f, -1073741824.0f, 1073741824.0f);
    const int c = static_cast<int>(t);
    return c - (t < static_cast<float>(c));
}

bool Usable(const VERTEX& v) { return std::isfinite(v.x) && std::isfinite(v.z) && !std::isnan(v.y); }

} // namespace

unsigned CCollisionFinder::BucketOfCell(int cx, int cz) const
{
    // Fibonacci hashing of both cell coordinates: the top bits of the product mix all of them.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cz);
    return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
}

void CCollisionFinder::Prepare(const VERTEX* pP, int n)
{
    size_t nBuckets = 1024;
    m_shift = 54;
    while (nBuckets < static_cast<size_t>(n)) {
        nBuckets *= 2;
        m_shift--;
    }
    m_begin.assign(nBuckets + 1, 0);
    m_bucketOf.resize(static_cast<size_t>(n));
    for (int s = 0; s < n; s++) {
        const VERTEX& v = pP[s];
        const unsigned b = Usable(v) ? BucketOfCell(Cell(v.x), Cell(v.z)) : kNone;
        m_bucketOf[static_cast<size_t>(s)] = b;
        if (b != kNone)
            m_begin[b + 1]++;
    }
    for (size_t b = 0; b < nBuckets; b++)
        m_begin[b + 1] += m_begin[b];
    const size_t nEntries = static_cast<size_t>(m_begin[nBuckets]);
    m_x.resize(nEntries);
    m_y.resize(nEntries);
    m_z.resize(nEntries);
    m_j.resize(nEntries);
    std::vector<int> next(m_begin.begin(), m_begin.end() - 1);
    for (int s = 0; s < n; s++) {
        const unsigned b = m_bucketOf[static_cast<size_t>(s)];
        if (b == kNone)
            continue;
        const size_t k = static_cast<size_t>(next[b]++);
        m_x[k] = pP[s].x;
        m_y[k] = pP[s].y;
        m_z[k] = pP[s].z;
        m_j[k] = s;
    }
}

const std::vector<SamplePair>& CCollisionFinder::Find(const VERTEX* pP, int n)
{
    m_pairs.clear();
    if (n < 2 * kMinApart)
        return m_pairs; // no two samples are that far apart around the loop
    Prepare(pP, n);
    for (int i = 0; i < n; i++) {
        if (m_bucketOf[static_cast<size_t>(i)] == kNone)
            continue;
        const VERTEX& pi = pP[i];
        const float x0 = pi.x - 10.0f, x1 = pi.x + 10.0f, z0 = pi.z - 10.0f, z1 = pi.z + 10.0f;
        // A sample inside the window has a cell between those of the window's ends (two or
        // three a side, a few more far out where floats are coarse); cells that share a
        // bucket search it once.
        m_visit.clear();
        for (int cz = Cell(z0); cz <= Cell(z1); cz++)
            for (int cx = Cell(x0); cx <= Cell(x1); cx++)
                m_visit.push_back(BucketOfCell(cx, cz));
        std::sort(m_visit.begin(), m_visit.end());
        m_visit.erase(std::unique(m_visit.begin(), m_visit.end()), m_visit.end());
        for (unsigned bucket : m_visit) {
            // Entries in sample order: the earlier samples come first.
            const int kEnd = m_begin[bucket + 1];
            for (int k = m_begin[bucket]; k < kEnd && m_j[static_cast<size_t>(k)] < i; k++) {
                const int j = m_j[static_cast<size_t>(k)];
                if (i - j < kMinApart || n - (i - j) < kMinApart)
                    continue;
                const VERTEX pj{m_x[static_cast<size_t>(k)], m_y[static_cast<size_t>(k)], m_z[static_cast<size_t>(k)]};
                if (!InTunnelWindow(pi, pj))
                    continue;
                // The tunnel pass raises one of the two only when it lies more than 15 above.
                if (pj.y + 15.0f < pi.y || pi.y + 15.0f < pj.y)
                    continue;
                m_pairs.push_back({j, i});
            }
        }
    }
    std::sort(m_pairs.begin(), m_pairs.end(),
              [](const SamplePair& p, const SamplePair& q) { return p.a != q.a ? p.a < q.a : p.b < q.b; });
    return m_pairs;
}

namespace {

// The shortest run around the loop of n samples that holds every sample of the set: it
// starts after the widest gap between them.
void CoveringRun(std::vector<int> samples, int n, int& first, int& last)
{
    std::sort(samples.begin(), samples.end());
    samples.erase(std::unique(samples.begin(), samples.end()), samples.end());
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
    auto key = [n](int a, int b) {
        if (a > b)
            std::swap(a, b);
        return static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(b);
    };
    // Each pair, and whether a place has taken it yet.
    std::unordered_map<std::uint64_t, bool> taken;
    taken.reserve(pairs.size());
    for (const SamplePair& p : pairs)
        taken.emplace(key(p.a, p.b), false);

    std::vector<CollisionPlace> places;
    std::deque<SamplePair> queue;
    std::vector<int> sides[2];
    for (const SamplePair& start : pairs) {
        bool& startTaken = taken[key(start.a, start.b)];
        if (startTaken)
            continue;
        startTaken = true;
        // A walk over the neighbouring pairs, each kept with its sides in the order of the
        // start pair's, so that a place across the loop's start keeps its two sides apart.
        CollisionPlace place{{0, 0}, {0, 0}, start, 0};
        double closest = std::numeric_limits<double>::infinity();
        sides[0].clear();
        sides[1].clear();
        queue.assign(1, start);
        while (!queue.empty()) {
            const SamplePair p = queue.front();
            queue.pop_front();
            place.pairs++;
            sides[0].push_back(p.a);
            sides[1].push_back(p.b);
            const double dx = double(pP[p.a].x) - pP[p.b].x, dz = double(pP[p.a].z) - pP[p.b].z;
            if (dx * dx + dz * dz < closest) {
                closest = dx * dx + dz * dz;
                place.at = {std::min(p.a, p.b), std::max(p.a, p.b)};
            }
            for (int da = -1; da <= 1; da++) {
                for (int db = -1; db <= 1; db++) {
                    const int a = (p.a + da + n) % n, b = (p.b + db + n) % n;
                    auto it = taken.find(key(a, b));
                    if (it == taken.end() || it->second)
                        continue;
                    it->second = true;
                    queue.push_back({a, b});
                }
            }
        }
        for (int s = 0; s < 2; s++)
            CoveringRun(sides[s], n, place.first[s], place.last[s]);
        if (place.first[1] < place.first[0]) {
            std::swap(place.first[0], place.first[1]);
            std::swap(place.last[0], place.last[1]);
        }
        places.push_back(place);
    }
    std::sort(places.begin(), places.end(), [](const CollisionPlace& p, const CollisionPlace& q) {
        return p.first[0] != q.first[0] ? p.first[0] < q.first[0] : p.first[1] < q.first[1];
    });
    return places;
}

} // namespace vantrel::cli
