// Runs of colliding pairs joined into places, in the order collisions.h describes.

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "collisions.h"

namespace vantrel::analysis {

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
