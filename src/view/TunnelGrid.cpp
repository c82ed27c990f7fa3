// The tunnel grid: the samples of a track hashed into cells over x/z, so that each sample
// is only tested against those near it.

#include "TunnelGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Four lanes of the compiler's vector extension: the same single-precision sums and
// comparisons as the scalar code, whatever the optimisation level.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

Float4 Splat(float v) { return Float4{v, v, v, v}; }
Int4 Splat(int v) { return Int4{v, v, v, v}; }

} // namespace

const std::vector<unsigned char>& CTunnelGrid::FindRaised(const VERTEX* pP, int n)
{
    n = std::max(n, 0);
    m_raise.assign(static_cast<size_t>(n), 0);
    Prepare(pP, n);
    // Plain pointers: the flags are bytes, which may alias anything, and would make the
    // compiler reload every vector's data on each store.
    unsigned char* pRaise = m_raise.data();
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
                    if (!InTunnelWindow(x0, x1, z0, z1, pX[k], pZ[k]))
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
    return m_raise;
}

// Hashes every sample and gives each bucket room for all of its samples, empty.
void CTunnelGrid::Prepare(const VERTEX* pP, int n)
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

// Whether any entry from kBegin to kEnd lies inside the window and more than 15 above or
// below. Reads up to three slots past kEnd; the arrays are padded for the last bucket.
bool CTunnelGrid::AnyCrossing(int kBegin, int kEnd, float x0, float x1, float z0, float z1, float yi,
                              float yiAbove) const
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
        const Int4 near = (lane + Splat(k) < vkEnd) & InTunnelWindow(vx0, vx1, vz0, vz1, x, z);
        hit |= near & ((y + v15 < vyi) | (vyiAbove < y));
    }
    return (hit[0] | hit[1] | hit[2] | hit[3]) != 0;
}

// About v / 10 rounded down: any rule serves that never decreases as v grows. Held within
// +-2^30 so that it fits an int; far out the float spacing exceeds the window anyway.
int CTunnelGrid::Cell(float v)
{
    const float t = std::clamp(v * 0.1f, -1073741824.0f, 1073741824.0f);
    const int c = static_cast<int>(t);
    return c - (t < static_cast<float>(c));
}

// Fibonacci hashing of both cell coordinates: the top bits of the product mix all of them,
// so cells along a line or a diagonal spread over the buckets.
unsigned CTunnelGrid::BucketOf(int cx, int cz, unsigned shift)
{
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cz);
    return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> shift);
}
