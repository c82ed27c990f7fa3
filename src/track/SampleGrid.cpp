// The sample grid: cells, buckets and the room of each bucket.

#include "SampleGrid.h"

#include <cmath>
#include <limits>

// An infinite height passes, since it can still differ from another by more than 15.
bool CSampleGrid::Usable(const VERTEX& v) { return std::isfinite(v.x) && std::isfinite(v.z) && !std::isnan(v.y); }

// A counting sort's first half: one pass counts each bucket's samples in end, the next turns the
// counts into start positions.
void CSampleGrid::Prepare(const VERTEX* pP, int n)
{
    n = std::max(n, 0);
    size_t nBuckets = 1024;
    m_shift = kMaxShift;
    // Doubling the buckets takes one off the shift, so BucketOf stays below nBuckets: 3000 samples
    // give 4096 buckets and shift 52.
    while (nBuckets < static_cast<size_t>(n)) {
        nBuckets *= 2;
        m_shift--;
    }
    const float inf = std::numeric_limits<float>::infinity();
    m_buckets.assign(nBuckets, Bucket{0, 0, inf, -inf});
    m_bucketOf.resize(static_cast<size_t>(n));
    for (int s = 0; s < n; s++) {
        const VERTEX& v = pP[s];
        const bool usable = Usable(v);
        // Usable is tested first because Cell cannot convert a NaN to int.
        const unsigned b = usable ? BucketOf(Cell(v.x), Cell(v.z), m_shift) : kNone;
        m_bucketOf[static_cast<size_t>(s)] = b;
        if (usable)
            m_buckets[b].end++;
    }
    int nEntries = 0;
    // Counts 2, 0, 3 give begins 0, 2, 2; end returns to begin so that Join can advance it.
    for (Bucket& bucket : m_buckets) {
        bucket.begin = nEntries;
        nEntries += bucket.end;
        bucket.end = bucket.begin;
    }
    const size_t nSlots = static_cast<size_t>(nEntries) + 3;
    m_x.resize(nSlots);
    m_y.resize(nSlots);
    m_z.resize(nSlots);
    m_j.resize(nSlots);
}

void CSampleGrid::Fill(const VERTEX* pP, int n)
{
    Prepare(pP, n);
    // Taken after Prepare, whose resizing may move the arrays.
    const Arrays a = Data();
    for (int s = 0; s < n; s++)
        Join(a, s, pP[s]);
}

CSampleGrid::Arrays CSampleGrid::Data()
{
    return Arrays{m_buckets.data(), m_bucketOf.data(), m_x.data(), m_y.data(), m_z.data(), m_j.data(), m_shift};
}

void CSampleGrid::IndexByHeight(int crowded)
{
    const float inf = std::numeric_limits<float>::infinity();
    const size_t nBuckets = m_buckets.size();
    // An inside-out box makes the first entry set all four sides.
    m_boxes.assign(nBuckets, Box{inf, -inf, inf, -inf});
    m_sorted.assign(nBuckets, 0);
    m_byHeight.resize(m_x.size());
    const float* pY = m_y.data();
    for (size_t b = 0; b < nBuckets; b++) {
        const Bucket& bucket = m_buckets[b];
        Box& box = m_boxes[b];
        bool finite = true;
        for (int k = bucket.begin; k < bucket.end; k++) {
            const size_t e = static_cast<size_t>(k);
            box.minX = std::min(box.minX, m_x[e]);
            box.maxX = std::max(box.maxX, m_x[e]);
            box.minZ = std::min(box.minZ, m_z[e]);
            box.maxZ = std::max(box.maxZ, m_z[e]);
            finite = finite && std::isfinite(m_y[e]);
        }
        // A skipped bucket has its box but no order: its part of m_byHeight is not written, so
        // SortedByHeight must be asked first.
        if (bucket.end - bucket.begin <= crowded || !finite)
            continue;
        m_sorted[b] = 1;
        int* order = m_byHeight.data();
        for (int k = bucket.begin; k < bucket.end; k++)
            order[k] = k;
        // Equal heights fall back to the entry number: heights 5, 3, 5 at entries 10, 11, 12 come
        // out as 11, 10, 12.
        std::sort(order + bucket.begin, order + bucket.end,
                  [pY](int a, int c) { return pY[a] < pY[c] || (pY[a] == pY[c] && a < c); });
    }
}
