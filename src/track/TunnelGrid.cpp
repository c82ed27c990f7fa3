// The tunnel grid: each sample tested, through the sample grid, only against those near it.

#include "TunnelGrid.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Four lanes of the compiler's vector extension: the same single-precision sums and
// comparisons as the scalar code, whatever the optimisation level.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

Float4 Splat(float v) { return Float4{v, v, v, v}; }
Int4 Splat(int v) { return Int4{v, v, v, v}; }

// Entries by height, for a heap whose top is the highest.
struct Lower {
    const float* y;
    bool operator()(int a, int b) const { return y[a] < y[b]; }
};

} // namespace

const std::vector<unsigned char>& CTunnelGrid::FindRaised(const VERTEX* pP, int n)
{
    n = std::max(n, 0);
    m_raise.assign(static_cast<size_t>(n), 0);
    m_grid.Prepare(pP, n);
    const float inf = std::numeric_limits<float>::infinity();
    m_boxes.assign(static_cast<size_t>(m_grid.BucketCount()), Box{inf, -inf, inf, -inf});
    m_heapSize.assign(static_cast<size_t>(m_grid.BucketCount()), -1);
    m_heap.resize(static_cast<size_t>(m_grid.Slots()));
    // Plain pointers: the flags are bytes, which may alias anything, and would make the
    // compiler reload every vector's data on each store.
    unsigned char* pRaise = m_raise.data();
    const CSampleGrid::Arrays a = m_grid.Data();
    const CSampleGrid::Bucket* pBuckets = a.buckets;
    const Box* pBoxes = m_boxes.data();
    const unsigned* pBucketOf = a.bucketOf;
    const float* pY = a.y;
    const int* pJ = a.j;
    const float* pX = a.x;
    const float* pZ = a.z;
    const unsigned shift = a.shift;
    for (int i = 7; i < n; i++) {
        // Sample i - 7 joins the grid just before i asks: every entry is then at least
        // 7 samples before i, and a bucket's entries stay in sample order.
        Join(a, i - 7, pP[i - 7]);

        const VERTEX& pi = pP[i];
        if (pBucketOf[i] == CSampleGrid::kNone)
            continue;
        const float x0 = pi.x - 10.0f, x1 = pi.x + 10.0f, z0 = pi.z - 10.0f, z1 = pi.z + 10.0f;
        const float yi = pi.y, yiAbove = pi.y + 15.0f;
        bool bRaiseI = false;
        CSampleGrid::ForEachWindowBucket(pi.x, pi.z, shift, [&](unsigned b) {
            const CSampleGrid::Bucket& bucket = pBuckets[b];
            // Heights all within 15 of this sample's: nothing here can cross it.
            // Rounding is monotone, so the bucket's extremes bound every sum.
            const bool below = bucket.minY + 15.0f < yi, above = yiAbove < bucket.maxY;
            if (!below && !above)
                return;
            const Box& box = pBoxes[b];
            if (!(x0 < box.maxX) || !(box.minX < x1) || !(z0 < box.maxZ) || !(box.minZ < z1))
                return; // no entry inside the window
            if (x0 < box.minX && box.maxX < x1 && z0 < box.minZ && box.maxZ < z1) {
                // Every entry inside: the lowest lies more than 15 below or none does.
                bRaiseI = bRaiseI || below;
                if (above)
                    RaiseAbove(b, yiAbove, pRaise);
                return;
            }
            // Most candidates lie outside the window or at nearly the same height:
            // look for a crossing four at a time first, and raise in a second pass
            // over the rare bucket that has one.
            if (!AnyCrossing(bucket.begin, bucket.end, x0, x1, z0, z1, yi, yiAbove))
                return;
            for (int k = bucket.begin; k < bucket.end; k++) {
                if (!InTunnelWindow(x0, x1, z0, z1, pX[k], pZ[k]))
                    continue;
                if (pY[k] + 15.0f < yi)
                    bRaiseI = true;
                if (yiAbove < pY[k])
                    pRaise[pJ[k]] = 1;
            }
        });
        if (bRaiseI)
            pRaise[i] = 1;
    }
    return m_raise;
}

void CTunnelGrid::Join(const CSampleGrid::Arrays& a, int s, const VERTEX& v)
{
    const unsigned b = a.bucketOf[s];
    if (b == CSampleGrid::kNone)
        return;
    const int k = a.buckets[b].end;
    CSampleGrid::Join(a, s, v);
    Box& box = m_boxes[b];
    box.minX = std::min(box.minX, v.x);
    box.maxX = std::max(box.maxX, v.x);
    box.minZ = std::min(box.minZ, v.z);
    box.maxZ = std::max(box.maxZ, v.z);
    int& size = m_heapSize[b];
    if (size >= 0) {
        int* heap = m_heap.data() + a.buckets[b].begin;
        heap[size++] = k;
        std::push_heap(heap, heap + size, Lower{a.y});
    }
}

void CTunnelGrid::RaiseAbove(unsigned b, float yiAbove, unsigned char* pRaise)
{
    const CSampleGrid::Bucket& bucket = m_grid.GetBucket(b);
    const float* pY = m_grid.Y();
    int& size = m_heapSize[b];
    int* heap = m_heap.data() + bucket.begin;
    if (size < 0) {
        if (bucket.end - bucket.begin <= kCrowded) {
            for (int k = bucket.begin; k < bucket.end; k++)
                if (yiAbove < pY[k])
                    pRaise[m_grid.SampleOf(k)] = 1;
            return;
        }
        // Crowded: from now on its entries not yet raised wait in a heap, highest first.
        // A bucket holds at most as many as its slots, so the heap fits in them.
        size = 0;
        for (int k = bucket.begin; k < bucket.end; k++)
            if (!pRaise[m_grid.SampleOf(k)])
                heap[size++] = k;
        std::make_heap(heap, heap + size, Lower{pY});
    }
    // Each entry comes off once: raised, it never needs raising again.
    while (size > 0 && yiAbove < pY[heap[0]]) {
        pRaise[m_grid.SampleOf(heap[0])] = 1;
        std::pop_heap(heap, heap + size, Lower{pY});
        size--;
    }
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
        std::memcpy(&x, m_grid.X() + k, sizeof x);
        std::memcpy(&y, m_grid.Y() + k, sizeof y);
        std::memcpy(&z, m_grid.Z() + k, sizeof z);
        const Int4 near = (lane + Splat(k) < vkEnd) & InTunnelWindow(vx0, vx1, vz0, vz1, x, z);
        hit |= near & ((y + v15 < vyi) | (vyiAbove < y));
    }
    return (hit[0] | hit[1] | hit[2] | hit[3]) != 0;
}
