#pragma once
// CTunnelGrid: finds, among a track's samples, those that pass over another stretch of the
// track, through the sample grid instead of testing every pair.

#include <vector>

#include "SampleGrid.h"
#include "SegmentCache.h"

// The grid's storage is kept from one call to the next, so a drag that repaints on every
// mouse move allocates nothing here: the view keeps one.
//
// The work stays near linear in the samples however many of them stack up in one cell (a
// vertical zig-zag at one place puts tens of thousands there): a bucket's box decides for
// the whole bucket where it can, a sample lies below another in the window as soon as the
// bucket's lowest entry does, and the entries above a sample come off a heap by height,
// each once.
class CTunnelGrid {
public:
    // One flag per sample of pP[0..n): 1 where the sample lies more than 15 above another
    // sample at least 7 places before or after it in the array (not around the loop's
    // end) that lies inside its window (InTunnelWindow). Those are the samples whose feet
    // the tunnel pass raises. The flags stay valid until the next call.
    const std::vector<unsigned char>& FindRaised(const VERTEX* pP, int n);

    // The caller keeps the grid from one rebuild to the next: the rebuild keeps there the
    // segments' last tessellation too.
    CSegmentCache& Segments() { return m_segments; }

private:
    // Where a bucket's entries lie in x and z so far: a window that holds the whole box
    // holds every entry, one that misses it holds none, and neither needs the entries
    // tested one by one.
    struct Box {
        float minX, maxX, minZ, maxZ;
    };
    // A bucket with more entries than this keeps those not raised yet in a heap by height.
    static constexpr int kCrowded = 32;

    void Join(const CSampleGrid::Arrays& a, int s, const VERTEX& v);
    // Flags every entry of bucket b above yiAbove; the window holds the whole bucket.
    void RaiseAbove(unsigned b, float yiAbove, unsigned char* pRaise);
    bool AnyCrossing(int kBegin, int kEnd, float x0, float x1, float z0, float z1, float yi, float yiAbove) const;

    CSampleGrid m_grid;
    std::vector<Box> m_boxes;  // per bucket
    std::vector<int> m_heapSize; // per bucket: its heap's entries, -1 while it keeps none
    std::vector<int> m_heap;   // the heaps' entries, each bucket's in its own slots
    std::vector<unsigned char> m_raise; // the result, one flag per sample
    CSegmentCache m_segments;
};
