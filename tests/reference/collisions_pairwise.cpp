// Collisions pair by pair: every pair compared, then joined one by one.

#include <algorithm>
#include <limits>

#include "references.h"
#include "vantrelDoc.h"

namespace vantrel::reference {

using analysis::CollisionPlace;
using analysis::kMinApart;
using analysis::SamplePair;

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
    const auto inOrder = [](const SamplePair& p, const SamplePair& q) { return p.b != q.b ? p.b < q.b : p.a < q.a; };
    if (!std::is_sorted(pairs.begin(), pairs.end(), inOrder)) {
        std::vector<SamplePair> sorted(pairs);
        std::sort(sorted.begin(), sorted.end(), inOrder);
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
    std::sort(places.begin(), places.end(), analysis::PlaceOrder);
    return places;
}

analysis::TrackAnalysis AnalysePairwise(const CVantrelDoc& doc)
{
    analysis::TrackAnalysis a;
    a.figures = analysis::Measure(doc);
    const int n = doc.m_nSamples;
    const VERTEX* pP = doc.m_aPathPoints.GetData();
    const std::vector<SamplePair> pairs = CollisionPairsPairwise(pP, n);
    a.collisionPairs = static_cast<int>(pairs.size());
    analysis::AddCollisionPlaces(pP, a.figures, GroupCollisions(pP, n, pairs), a.problems);
    analysis::FindOtherProblems(doc, a.figures, a.problems);
    return a;
}

} // namespace vantrel::reference
