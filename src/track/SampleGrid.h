#pragma once
// CSampleGrid: a track's samples hashed into cells of 10 x 10 over x/z, so that a search for
// the samples inside one sample's window looks only at the cells that window covers. The
// tunnel pass and the collision finder both search through it, so they cannot disagree on
// which samples take part or where a sample lies.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "SplinePoint.h"

// Whether (x, z) lies strictly inside the window x0 < x < x1, z0 < z < z1. A NaN or an
// infinity on either side never does. T is a float, or four lanes of floats for the tunnel
// grid's quick test: the pair-by-pair scan and every grid search share this one definition,
// so they cannot drift apart on the window's edges.
template <class T>
inline auto InTunnelWindow(T x0, T x1, T z0, T z1, T x, T z)
{
    return (x0 < x) & (x < x1) & (z0 < z) & (z < z1);
}

// Whether sample j lies strictly inside the 20 x 20 window around sample i, in x and z.
inline bool InTunnelWindow(const VERTEX& pi, const VERTEX& pj)
{
    return InTunnelWindow(pi.x - 10.0f, pi.x + 10.0f, pi.z - 10.0f, pi.z + 10.0f, pj.x, pj.z);
}

// One bucket per hash value. A bucket may hold several cells; its samples are still tested
// one by one, so a collision of the hash costs time and never changes a result. Samples that
// can never lie in a window or differ in height stay out (Usable). The storage is kept from
// one Prepare to the next, so a drag that repaints on every mouse move allocates nothing here.
class CSampleGrid {
public:
    static constexpr unsigned kNone = ~0u;
    // The most cells a window covers: five a side.
    static constexpr int kMaxWindowCells = 25;
    // Buckets with more entries than this are worth sorting by height (IndexByHeight).
    static constexpr int kCrowded = 64;
    // The largest shift, for the fewest buckets (1024); ForEachWindowBucket depends on it.
    static constexpr unsigned kMaxShift = 54;

    // The entries of a bucket run from begin to end; end grows as samples join. The heights
    // are those of the entries so far.
    struct Bucket {
        int begin;
        int end;
        float minY;
        float maxY;
    };

    // The grid's arrays as plain pointers, for a search loop that stores flags (bytes, which
    // may alias anything) and would otherwise reload every vector's data on each store.
    struct Arrays {
        Bucket* buckets;
        const unsigned* bucketOf; // per sample; kNone when left out
        float* x;                 // the entries, bucket after bucket
        float* y;
        float* z;
        int* j; // the sample of each entry
        unsigned shift;
    };

    // About v / 10 rounded down: any rule serves that never decreases as v grows, so that a
    // sample inside a window has a cell between those of the window's ends. Held within
    // +-2^30 so that it fits an int; far out the float spacing exceeds the window anyway.
    static int Cell(float v)
    {
        const float t = std::clamp(v * 0.1f, -1073741824.0f, 1073741824.0f);
        const int c = static_cast<int>(t);
        return c - (t < static_cast<float>(c));
    }
    // A NaN or an infinity in x or z never lies inside a window, and a NaN height never
    // differs by more than 15 nor by 15 or less: such a sample takes part in nothing.
    static bool Usable(const VERTEX& v);
    // Fibonacci hashing of both cell coordinates: the top bits of the product mix all of
    // them, so cells along a line or a diagonal spread over the buckets.
    static unsigned BucketOf(int cx, int cz, unsigned shift)
    {
        const std::uint64_t key =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cz);
        return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> shift);
    }

    // Hashes every sample of pP[0..n) and gives each bucket room for all of its usable
    // samples, empty. The entry arrays carry three slots of padding past the last bucket,
    // for reads four at a time; whatever they hold is never counted.
    void Prepare(const VERTEX* pP, int n);
    // Sample s joins its bucket as the bucket's last entry (nothing when it is left out).
    static void Join(const Arrays& a, int s, const VERTEX& v)
    {
        if (a.bucketOf[s] == kNone)
            return;
        Bucket& bucket = a.buckets[a.bucketOf[s]];
        const int k = bucket.end++;
        a.x[k] = v.x;
        a.y[k] = v.y;
        a.z[k] = v.z;
        a.j[k] = s;
        bucket.minY = std::min(bucket.minY, v.y);
        bucket.maxY = std::max(bucket.maxY, v.y);
    }
    // Prepare, then every sample joins: each bucket's entries in sample order.
    void Fill(const VERTEX* pP, int n);

    // Calls visit(b) for each bucket b whose cells the window around (x, z) covers
    // (InTunnelWindow's: 10 to either side, strictly), row by row in z, then along x. A
    // sample inside the window has a cell between those of the window's ends, since the
    // cell never decreases as a coordinate grows: two or three a side, up to five far out
    // where floats are coarse. Each bucket comes once: two cells at most six apart on
    // either axis give keys whose products with the hash's factor lie at least 2^56 apart
    // around 2^64, more than a bucket's span of 2^shift (shift is kMaxShift or less), so they
    // never share a bucket. Every search of the grid goes through here, so none can miss a
    // cell that another sees.
    template <class Visit>
    static void ForEachWindowBucket(float x, float z, unsigned shift, Visit&& visit)
    {
        const int cx0 = Cell(x - 10.0f), cx1 = Cell(x + 10.0f);
        const int cz0 = Cell(z - 10.0f), cz1 = Cell(z + 10.0f);
        for (int cz = cz0; cz <= cz1; cz++)
            for (int cx = cx0; cx <= cx1; cx++)
                visit(BucketOf(cx, cz, shift));
    }
    template <class Visit>
    void ForEachWindowBucket(const VERTEX& centre, Visit&& visit) const
    {
        ForEachWindowBucket(centre.x, centre.z, m_shift, visit);
    }

    // After Fill: each bucket's extent in x and z, and the entries of each bucket with more
    // than `crowded` of them sorted by height (then by sample), for searches that take a
    // crowded bucket a window holds whole by height instead of one entry after the other (a
    // vertical zig-zag stacks thousands of samples in one cell). A bucket with a height that
    // is not finite is never sorted.
    void IndexByHeight(int crowded);
    struct Box {
        float minX, maxX, minZ, maxZ;
    };
    const Box& BoxOf(unsigned b) const { return m_boxes[b]; }
    // Whether the window around (x, z) (InTunnelWindow's) holds every entry of bucket b.
    bool WindowHolds(unsigned b, float x, float z) const
    {
        const Box& box = m_boxes[b];
        return x - 10.0f < box.minX && box.maxX < x + 10.0f && z - 10.0f < box.minZ && box.maxZ < z + 10.0f;
    }
    bool SortedByHeight(unsigned b) const { return m_sorted[b] != 0; }
    // The entries of a sorted bucket, from its begin to its end, by height.
    const int* ByHeight() const { return m_byHeight.data(); }

    Arrays Data();
    unsigned Shift() const { return m_shift; }
    int BucketCount() const { return static_cast<int>(m_buckets.size()); }
    // Entries and the padding after them.
    int Slots() const { return static_cast<int>(m_x.size()); }
    unsigned BucketOfSample(int s) const { return m_bucketOf[static_cast<size_t>(s)]; }
    const Bucket& GetBucket(unsigned b) const { return m_buckets[b]; }
    VERTEX Entry(int k) const
    {
        const size_t i = static_cast<size_t>(k);
        return VERTEX{m_x[i], m_y[i], m_z[i]};
    }
    int SampleOf(int k) const { return m_j[static_cast<size_t>(k)]; }
    const float* X() const { return m_x.data(); }
    const float* Y() const { return m_y.data(); }
    const float* Z() const { return m_z.data(); }

private:
    unsigned m_shift = kMaxShift; // 64 - log2 of the bucket count
    std::vector<Bucket> m_buckets;
    std::vector<unsigned> m_bucketOf;
    std::vector<float> m_x, m_y, m_z;
    std::vector<int> m_j;
    std::vector<Box> m_boxes;
    std::vector<unsigned char> m_sorted;
    std::vector<int> m_byHeight;
};
