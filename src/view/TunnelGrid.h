#pragma once
// CTunnelGrid: finds, among a track's samples, those that pass over another stretch of the
// track, through a grid of cells over x/z instead of testing every pair.

#include <vector>

#include "SplinePoint.h"

// Whether (x, z) lies strictly inside the window x0 < x < x1, z0 < z < z1. A NaN or an
// infinity on either side never does. T is a float, or four lanes of floats for the grid's
// quick test: the pair-by-pair scan and both of the grid's tests share this one definition,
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

// Samples are hashed into cells of 10 x 10 over x/z, one bucket per hash value. A bucket
// may hold several cells; its samples are still tested one by one, so a collision costs time
// and never changes a result. Samples that can never take part in a crossing stay out: a NaN
// or an infinity in x or z never lies inside a window, and a NaN height never differs by more
// than 15. The storage is kept from one call to the next, so a drag that repaints on every
// mouse move allocates nothing here.
class CTunnelGrid {
public:
    // One flag per sample of pP[0..n): 1 where the sample lies more than 15 above another
    // sample at least 7 places before or after it in the array (not around the loop's
    // end) that lies inside its window (InTunnelWindow). Those are the samples whose feet
    // the tunnel pass raises. The flags stay valid until the next call.
    const std::vector<unsigned char>& FindRaised(const VERTEX* pP, int n);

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

    void Prepare(const VERTEX* pP, int n);
    bool AnyCrossing(int kBegin, int kEnd, float x0, float x1, float z0, float z1, float yi, float yiAbove) const;
    static int Cell(float v);
    static unsigned BucketOf(int cx, int cz, unsigned shift);

    unsigned m_shift = 54; // 64 - log2 of the bucket count
    std::vector<Bucket> m_buckets;
    std::vector<unsigned> m_bucketOf; // per sample; kNone when left out
    std::vector<float> m_x, m_y, m_z; // the entries, bucket after bucket
    std::vector<int> m_j;
    std::vector<unsigned char> m_raise; // the result, one flag per sample
};
