#pragma once
// CTunnelGrid: finds, among a track's samples, those that pass over another stretch of the
// track, through the sample grid instead of testing every pair.

#include <vector>

#include "SampleGrid.h"
#include "SegmentCache.h"

// The grid's storage is kept from one call to the next, so a drag that repaints on every
// mouse move allocates nothing here: the view keeps one.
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
    bool AnyCrossing(int kBegin, int kEnd, float x0, float x1, float z0, float z1, float yi, float yiAbove) const;

    CSampleGrid m_grid;
    std::vector<unsigned char> m_raise; // the result, one flag per sample
    CSegmentCache m_segments;
};
