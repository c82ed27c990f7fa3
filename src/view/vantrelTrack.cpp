// The track body rebuilt on every draw: the 12 Bezier segments sampled into cross-sections,
// their edge points, and the tunnels cut where the track passes over itself.
//
// Saved files hold these numbers, so each rounding to float and each order of evaluation
// below is deliberate; the build keeps the compiler from fusing or reordering them.

#include "vantrelView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A full turn as the edge angles have always used it: 2 pi to ten decimals.
constexpr double kFullTurn = 6.2831853072;

// One coordinate of the cubic Bezier at t, formed in double and rounded to float. t2 and t3
// arrive already in the precision the caller wants them in.
float Bezier(double t, double t2, double t3, float c0, float c1, float c2, float c3)
{
    return static_cast<float>((1.0 - t) * (1.0 - t) * (1.0 - t) * c0 + 3.0 * t * (1.0 - t) * (1.0 - t) * c1 +
                              3.0 * t2 * (1.0 - t) * c2 + t3 * c3);
}

CSplinePoint BezierPoint(double t, double t2, double t3, const CSplinePoint& p0, const CSplinePoint& p1,
                         const CSplinePoint& p2, const CSplinePoint& p3)
{
    return CSplinePoint(Bezier(t, t2, t3, p0.m_fX, p1.m_fX, p2.m_fX, p3.m_fX),
                        Bezier(t, t2, t3, p0.m_fY, p1.m_fY, p2.m_fY, p3.m_fY),
                        Bezier(t, t2, t3, p0.m_fZ, p1.m_fZ, p2.m_fZ, p3.m_fZ));
}

void AddCrossSection(CArray<VERTEX, VERTEX>& aEdges, const VERTEX& eMinus, const VERTEX& ePlus)
{
    aEdges.Add(eMinus);
    aEdges.Add(ePlus);
    aEdges.Add(VERTEX{eMinus.x, 0.0f, eMinus.z});
    aEdges.Add(VERTEX{ePlus.x, 0.0f, ePlus.z});
}

// The direction from the centre in which the two edge points lie: the angle, from +x toward
// +z, that halves the angle swept from the next neighbour to the previous one. False when
// neither neighbour gives a direction, and the edges then close on the centre.
bool EdgeAngle(const CSplinePoint& ptPrev, const CSplinePoint& ptCur, const CSplinePoint& ptNext, double& theta)
{
    float ax = ptPrev.m_fX - ptCur.m_fX;
    float az = ptPrev.m_fZ - ptCur.m_fZ;
    float bx = ptNext.m_fX - ptCur.m_fX;
    float bz = ptNext.m_fZ - ptCur.m_fZ;
    double la = std::sqrt(static_cast<double>(ax) * ax + static_cast<double>(az) * az);
    double lb = std::sqrt(static_cast<double>(bx) * bx + static_cast<double>(bz) * bz);

    // Which half-turn each direction lies in; an equal z counts differently for the two.
    bool bPrevNotAbove = ptPrev.m_fZ <= ptCur.m_fZ;
    bool bNextBelow = ptNext.m_fZ < ptCur.m_fZ;

    // A neighbour straight above or below the centre gives no direction. Take the track as
    // running straight through the centre toward the other neighbour.
    if (la == 0.0 && lb == 0.0)
        return false;
    if (la == 0.0) {
        ax = -bx;
        az = -bz;
        la = lb;
        bPrevNotAbove = az <= 0.0f;
    } else if (lb == 0.0) {
        bx = -ax;
        bz = -az;
        lb = la;
        bNextBelow = bz < 0.0f;
    }

    double alpha = std::acos(ax / la);
    if (bPrevNotAbove)
        alpha = kFullTurn - alpha;
    double beta = std::acos(bx / lb);
    if (bNextBelow)
        beta = -beta;

    double delta = alpha - beta;
    if (delta > kFullTurn)
        delta = delta - kFullTurn;
    if (delta < 0.0)
        delta = delta + kFullTurn;
    theta = delta / 2.0 + beta;
    return true;
}

// The edge point at nOffset from the centre, given w * cos(theta) and w * sin(theta): the
// offset multiplies last, and the sums are those of CSplinePoint::Translate(dx, 0, dz).
VERTEX EdgeVertex(const CSplinePoint& ptCur, double wCos, double wSin, int nOffset)
{
    const float dx = static_cast<float>(wCos * nOffset);
    const float dz = static_cast<float>(wSin * nOffset);
    return VERTEX{ptCur.m_fX + dx, ptCur.m_fY + 0.0f, ptCur.m_fZ + dz};
}

// Puts the feet of the seven sections around c at 10 below their road edges.
void RaiseFeet(VERTEX* pE, int n, int c)
{
    for (int k = -3; k <= 3; k++) {
        int s = c + k;
        if (s < 0)
            s += n;
        else if (s >= n)
            s -= n;
        pE[4 * s + 2].y = pE[4 * s + 0].y - 10.0f;
        pE[4 * s + 3].y = pE[4 * s + 1].y - 10.0f;
    }
}

// Samples that a pass may read: never more than both arrays hold.
int UsableSamples(const CVantrelDoc* pDoc, int n)
{
    return std::max(0, std::min({n, pDoc->m_aPathPoints.GetSize(), pDoc->m_aEdgeVertices.GetSize() / 4}));
}

// Whether sample j lies strictly inside the 20 x 20 window around sample i, in x and z.
// A NaN or an infinity on either side never does.
inline bool InWindow(const VERTEX& pi, const VERTEX& pj)
{
    return pi.x - 10.0f < pj.x && pj.x < pi.x + 10.0f && pi.z - 10.0f < pj.z && pj.z < pi.z + 10.0f;
}

// The tunnel pass through samples hashed into cells of 10 x 10 over x/z, one bucket per
// hash value. A bucket may hold several cells; its samples are still tested one by one, so
// a collision costs time and never changes a result. Samples that can never take part in a
// crossing stay out: a NaN or an infinity in x or z never lies inside a window, and a NaN
// height never differs by more than 15. The storage is kept from one pass to the next, so
// a drag allocates nothing here.
class CTunnelGrid {
public:
    // Marks in pRaise every sample whose feet a pair (i, j), j < i - 6, raises.
    void FindRaised(const VERTEX* pP, int n, unsigned char* pRaise)
    {
        Prepare(pP, n);
        // Plain pointers: the flags are bytes, which may alias anything, and would make the
        // compiler reload every vector's data on each store.
        Bucket* pBuckets = m_buckets.data();
        const unsigned* pBucketOf = m_bucketOf.data();
        float* pX = m_x.data();
        float* pY = m_y.data();
        float* pZ = m_z.data();
        int* pJ = m_j.data();
        const unsigned shift = m_shift;
        for (int i = 7; i < n; i++) {
            // Sample i - 7 joins the grid just before i asks: every entry is then at least
            // 7 samples before i, and a bucket's entries stay in sample order.
            const int jNew = i - 7;
            if (pBucketOf[jNew] != kNone) {
                Bucket& bucket = pBuckets[pBucketOf[jNew]];
                const int k = bucket.end++;
                pX[k] = pP[jNew].x;
                pY[k] = pP[jNew].y;
                pZ[k] = pP[jNew].z;
                pJ[k] = jNew;
                bucket.minY = std::min(bucket.minY, pP[jNew].y);
                bucket.maxY = std::max(bucket.maxY, pP[jNew].y);
            }

            const VERTEX& pi = pP[i];
            if (pBucketOf[i] == kNone)
                continue;
            const float x0 = pi.x - 10.0f, x1 = pi.x + 10.0f, z0 = pi.z - 10.0f, z1 = pi.z + 10.0f;
            const float yi = pi.y, yiAbove = pi.y + 15.0f;
            // A candidate inside the window has a cell between those of the window's ends,
            // since the cell never decreases as the coordinate grows.
            const int cx0 = Cell(x0), cx1 = Cell(x1), cz0 = Cell(z0), cz1 = Cell(z1);
            bool bRaiseI = false;
            for (int cz = cz0; cz <= cz1; cz++) {
                for (int cx = cx0; cx <= cx1; cx++) {
                    const Bucket& bucket = pBuckets[BucketOf(cx, cz, shift)];
                    // Heights all within 15 of this sample's: nothing here can cross it.
                    // Rounding is monotone, so the bucket's extremes bound every sum.
                    if (!(bucket.minY + 15.0f < yi) && !(yiAbove < bucket.maxY))
                        continue;
                    // Most candidates lie outside the window or at nearly the same height:
                    // look for a crossing four at a time first, and raise in a second pass
                    // over the rare bucket that has one.
                    if (!AnyCrossing(bucket.begin, bucket.end, x0, x1, z0, z1, yi, yiAbove))
                        continue;
                    for (int k = bucket.begin; k < bucket.end; k++) {
                        if (!(x0 < pX[k] && pX[k] < x1 && z0 < pZ[k] && pZ[k] < z1))
                            continue;
                        if (pY[k] + 15.0f < yi)
                            bRaiseI = true;
                        if (yiAbove < pY[k])
                            pRaise[pJ[k]] = 1;
                    }
                }
            }
            if (bRaiseI)
                pRaise[i] = 1;
        }
    }

private:
    static constexpr unsigned kNone = ~0u;

    // The entries of a bucket run from begin to end; end grows as samples join. The
    // heights are those of the entries so far.
    struct Bucket {
        int begin;
        int end;
        float minY;
        float maxY;
    };

    // Hashes every sample and gives each bucket room for all of its samples, empty.
    void Prepare(const VERTEX* pP, int n)
    {
        size_t nBuckets = 1024;
        m_shift = 54;
        while (nBuckets < static_cast<size_t>(n)) {
            nBuckets *= 2;
            m_shift--;
        }
        const float inf = std::numeric_limits<float>::infinity();
        m_buckets.assign(nBuckets, Bucket{0, 0, inf, -inf});
        m_bucketOf.resize(static_cast<size_t>(n));
        for (int s = 0; s < n; s++) {
            const VERTEX& v = pP[s];
            const bool usable = std::isfinite(v.x) && std::isfinite(v.z) && !std::isnan(v.y);
            const unsigned b = usable ? BucketOf(Cell(v.x), Cell(v.z), m_shift) : kNone;
            m_bucketOf[static_cast<size_t>(s)] = b;
            if (usable)
                m_buckets[b].end++;
        }
        int nEntries = 0;
        for (Bucket& bucket : m_buckets) {
            bucket.begin = nEntries;
            nEntries += bucket.end;
            bucket.end = bucket.begin;
        }
        // Three entries of padding, read but never counted by AnyCrossing. Whatever the
        // slots hold from before is never counted either.
        const size_t nSlots = static_cast<size_t>(nEntries) + 3;
        m_x.resize(nSlots);
        m_y.resize(nSlots);
        m_z.resize(nSlots);
        m_j.resize(nSlots);
    }

    // Four lanes of the compiler's vector extension: the same single-precision sums and
    // comparisons as the scalar code, whatever the optimisation level.
    typedef float Float4 __attribute__((vector_size(16)));
    typedef int Int4 __attribute__((vector_size(16)));

    static Float4 Splat(float v) { return Float4{v, v, v, v}; }
    static Int4 Splat(int v) { return Int4{v, v, v, v}; }

    // Whether any entry from kBegin to kEnd lies inside the window and more than 15 above
    // or below. Reads up to three slots past kEnd; the arrays are padded for the last
    // bucket.
    bool AnyCrossing(int kBegin, int kEnd, float x0, float x1, float z0, float z1, float yi, float yiAbove) const
    {
        const Float4 vx0 = Splat(x0), vx1 = Splat(x1), vz0 = Splat(z0), vz1 = Splat(z1);
        const Float4 vyi = Splat(yi), vyiAbove = Splat(yiAbove), v15 = Splat(15.0f);
        const Int4 vkEnd = Splat(kEnd);
        const Int4 lane = {0, 1, 2, 3};
        Int4 hit = Splat(0);
        for (int k = kBegin; k < kEnd; k += 4) {
            Float4 x, y, z;
            std::memcpy(&x, m_x.data() + k, sizeof x);
            std::memcpy(&y, m_y.data() + k, sizeof y);
            std::memcpy(&z, m_z.data() + k, sizeof z);
            const Int4 near = (lane + Splat(k) < vkEnd) & (vx0 < x) & (x < vx1) & (vz0 < z) & (z < vz1);
            hit |= near & ((y + v15 < vyi) | (vyiAbove < y));
        }
        return (hit[0] | hit[1] | hit[2] | hit[3]) != 0;
    }

    // About v / 10 rounded down: any rule serves that never decreases as v grows. Held
    // within +-2^30 so that it fits an int; far out the float spacing exceeds the window
    // anyway.
    static int Cell(float v)
    {
        const float t = std::clamp(v * 0.1f, -1073741824.0f, 1073741824.0f);
        const int c = static_cast<int>(t);
        return c - (t < static_cast<float>(c));
    }

    // Fibonacci hashing of both cell coordinates: the top bits of the product mix all of
    // them, so cells along a line or a diagonal spread over the buckets.
    static unsigned BucketOf(int cx, int cz, unsigned shift)
    {
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
                                  static_cast<std::uint32_t>(cz);
        return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> shift);
    }

    unsigned m_shift = 54; // 64 - log2 of the bucket count
    std::vector<Bucket> m_buckets;
    std::vector<unsigned> m_bucketOf; // per sample; kNone when left out
    std::vector<float> m_x, m_y, m_z; // the entries, bucket after bucket
    std::vector<int> m_j;
};

} // namespace

double CSplinesView::GetSegmentLength(CSplinePoint p0, CSplinePoint p1, CSplinePoint p2, CSplinePoint p3)
{
    const double dStep = 1.0 / 30.0;
    float fLength = 0.0f;
    CSplinePoint prev = p0;
    for (int i = 1; i <= 30; i++) {
        // Here t and its powers are floats before they enter the weights.
        const float t = static_cast<float>(i * dStep);
        const float t2 = t * t;
        const float t3 = t2 * t;
        const CSplinePoint cur = BezierPoint(t, t2, t3, p0, p1, p2, p3);

        const float dx = cur.m_fX - prev.m_fX;
        const float dy = cur.m_fY - prev.m_fY;
        const float dz = cur.m_fZ - prev.m_fZ;
        const float h = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        const float d = static_cast<float>(std::sqrt(static_cast<double>(h) * h + static_cast<double>(dz) * dz));
        fLength += d;
        prev = cur;
    }
    return fLength;
}

void CSplinesView::TessellateSegment(int nSteps, CSplinePoint p0, CSplinePoint p1, CSplinePoint p2,
                                     CSplinePoint p3)
{
    if (nSteps <= 0)
        return;
    CVantrelDoc* pDoc = GetDocument();
    const double step = 1.0 / nSteps;
    const double w = std::cos(static_cast<double>(m_nEdgeAngle));

    auto sample = [&](int i) {
        const double t = i * step;
        const double t2 = t * t;
        const double t3 = t2 * t;
        return BezierPoint(t, t2, t3, p0, p1, p2, p3);
    };

    // q(-1) lies on the curve's extension before p0: the first section's previous neighbour.
    CSplinePoint prev = sample(-1);
    CSplinePoint cur = sample(0);
    for (int i = 1; i <= nSteps; i++) {
        const CSplinePoint next = sample(i);
        // GetEdgePoint(prev, cur, next, -20) and (..., 20) in one: both edges lie along the
        // same angle, and the offsets only flip the sign of the last product.
        double theta = 0.0;
        if (EdgeAngle(prev, cur, next, theta)) {
            const double wCos = w * std::cos(theta);
            const double wSin = w * std::sin(theta);
            AddCrossSection(pDoc->m_aEdgeVertices, EdgeVertex(cur, wCos, wSin, -20), EdgeVertex(cur, wCos, wSin, 20));
        } else {
            const VERTEX c{cur.m_fX, cur.m_fY, cur.m_fZ};
            AddCrossSection(pDoc->m_aEdgeVertices, c, c);
        }
        pDoc->m_aPathPoints.Add(VERTEX{next.m_fX, next.m_fY, next.m_fZ});
        prev = cur;
        cur = next;
    }
}

CSplinePoint CSplinesView::GetEdgePoint(CSplinePoint ptPrev, CSplinePoint ptCur, CSplinePoint ptNext, int nOffset)
{
    double theta = 0.0;
    if (!EdgeAngle(ptPrev, ptCur, ptNext, theta))
        return ptCur;
    const double w = std::cos(static_cast<double>(m_nEdgeAngle));
    const float dx = static_cast<float>(w * std::cos(theta) * nOffset);
    const float dz = static_cast<float>(w * std::sin(theta) * nOffset);

    CSplinePoint result = ptCur;
    result.Translate(dx, 0.0f, dz);
    return result;
}

void CSplinesView::ClearTunnelsPairwise(int n)
{
    CVantrelDoc* pDoc = GetDocument();
    n = UsableSamples(pDoc, n);
    const VERTEX* pP = pDoc->m_aPathPoints.GetData();
    VERTEX* pE = pDoc->m_aEdgeVertices.GetData();

    for (int i = 0; i < n; i++) {
        for (int j = 0; j < i - 6; j++) {
            if (!InWindow(pP[i], pP[j]))
                continue;
            if (pP[j].y + 15.0f < pP[i].y)
                RaiseFeet(pE, n, i);
            if (pP[i].y + 15.0f < pP[j].y)
                RaiseFeet(pE, n, j);
        }
    }
}

void CSplinesView::ClearTunnels(int n)
{
    CVantrelDoc* pDoc = GetDocument();
    n = UsableSamples(pDoc, n);
    const VERTEX* pP = pDoc->m_aPathPoints.GetData();
    VERTEX* pE = pDoc->m_aEdgeVertices.GetData();
    if (n < 8)
        return; // no pair is 7 samples apart

    // Same pairs as the pairwise scan, found through the grid. Raising is idempotent and
    // depends only on the road corners, so each upper sample is marked and raised once.
    // One UI thread repaints; the storage outlives the call so that a drag reuses it.
    static thread_local CTunnelGrid grid;
    static thread_local std::vector<unsigned char> raise;
    raise.assign(static_cast<size_t>(n), 0);
    grid.FindRaised(pP, n, raise.data());
    for (int c = 0; c < n; c++)
        if (raise[static_cast<size_t>(c)])
            RaiseFeet(pE, n, c);
}

void CSplinesView::GetSegment(int k, CSplinePoint* p) const
{
    CSplinePoint* const* P = GetDocument()->m_pSplinePoints;
    p[0] = *P[2 * k];
    p[1] = *P[2 * k + 1];
    p[3] = *P[(2 * k + 2) % 24];
    // The handle arriving at p3 is the mirror image of the one leaving it.
    const CSplinePoint& out = *P[(2 * k + 3) % 24];
    const float dx = p[3].m_fX - out.m_fX;
    const float dy = p[3].m_fY - out.m_fY;
    const float dz = p[3].m_fZ - out.m_fZ;
    p[2] = CSplinePoint(p[3].m_fX + dx, p[3].m_fY + dy, p[3].m_fZ + dz);
}

int CSplinesView::GetSegmentSteps(double length)
{
    // One sample per full 10 units of length. A segment whose points a track file can hold
    // is at most about 18,000 units long, far below the cap; the cap only stops a wild
    // point (1e30, an infinity) from asking for billions of samples and overflowing the
    // track's sample count.
    constexpr int kMaxSteps = 4096;
    return std::min(TruncToInt(length) / 10, kMaxSteps);
}

void CSplinesView::RebuildTrack()
{
    CVantrelDoc* pDoc = GetDocument();
    pDoc->m_nSamples = 0;
    // Every mouse move of a drag comes through here: keep the arrays' storage for the next
    // fill instead of giving it back.
    pDoc->m_aEdgeVertices.RemoveAllKeepStorage();
    pDoc->m_aPathPoints.RemoveAllKeepStorage();

    CSplinePoint* const* P = pDoc->m_pSplinePoints;
    // A document that has not been filled yet has no track.
    for (int i = 0; i < 24; i++)
        if (!P[i])
            return;

    // All the segments' lengths first, so that the arrays take the whole track at once.
    CSplinePoint p[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    int steps[12] = {};
    long long nTotal = 0;
    for (int k = 0; k < 12; k++) {
        GetSegment(k, p);
        steps[k] = GetSegmentSteps(GetSegmentLength(p[0], p[1], p[2], p[3]));
        nTotal += std::max(0, steps[k]);
    }
    if (nTotal <= std::numeric_limits<int>::max() / 4) {
        pDoc->m_aEdgeVertices.Reserve(static_cast<int>(4 * nTotal));
        pDoc->m_aPathPoints.Reserve(static_cast<int>(nTotal));
    }

    for (int k = 0; k < 12; k++) {
        GetSegment(k, p);
        pDoc->m_nSamples += steps[k];
        TessellateSegment(steps[k], p[0], p[1], p[2], p[3]);
    }

    if (m_bTunnel)
        ClearTunnels(pDoc->m_nSamples);
}
