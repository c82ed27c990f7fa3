#pragma once
// CTrackBody: the track body rebuilt from a document's 24 points: the 12 Bezier segments
// sampled into cross-sections, their edge points, and the tunnels cut where the track passes
// over itself. It fills the document's arrays (m_aEdgeVertices, m_aPathPoints, m_nSamples),
// which saved files hold, so every number comes out bit for bit as the editor has always
// made it. The editor's view calls it on each repaint, the command-line tool directly.

#include "TunnelGrid.h"
#include "vantrelDoc.h"

// The display switches of a view that the body depends on, as a new view has them.
struct TrackSwitches {
    int nEdgeAngle = -45; // the road's half-width is 20 * cos(nEdgeAngle), in radians
    bool bTunnel = true;  // cut the tunnels
};

class CTrackBody {
public:
    // Length of one segment, summed over 30 chords in float.
    static double GetSegmentLength(CSplinePoint p0, CSplinePoint p1, CSplinePoint p2, CSplinePoint p3);
    // Appends nSteps cross-sections (4 edge vertices each) and path points of one segment.
    static void TessellateSegment(CVantrelDoc& doc, int nEdgeAngle, int nSteps, CSplinePoint p0, CSplinePoint p1,
                                  CSplinePoint p2, CSplinePoint p3);
    static CSplinePoint GetEdgePoint(int nEdgeAngle, CSplinePoint ptPrev, CSplinePoint ptCur, CSplinePoint ptNext,
                                     int nOffset);
    // Raises the feet of the seven sections around every sample that passes more than 15
    // over another at least 7 samples away, found through the grid.
    static void ClearTunnels(CVantrelDoc& doc, int n, CTunnelGrid& grid);
    // The samples of the first n that both arrays hold: the tunnel pass reads no more.
    static int UsableSamples(const CVantrelDoc& doc, int n);
    // Raises the feet of the seven sections around each sample c < n whose flag raise[c] is
    // set (n as UsableSamples gives it). Raising depends only on the road edges, never on
    // another raise, so the order does not matter.
    static void RaiseFlagged(CVantrelDoc& doc, int n, const unsigned char* raise);
    // The whole rebuild: empty the document's arrays, tessellate the 12 segments and, with
    // the tunnel switch on, clear the tunnels. The grid's storage serves the next call.
    static void RebuildTrack(CVantrelDoc& doc, const TrackSwitches& switches, CTunnelGrid& grid);
    // The same with a grid of its own, for a caller that rebuilds once.
    static void RebuildTrack(CVantrelDoc& doc, const TrackSwitches& switches = {});
    // Segment k (0..11) of the closed track: p[0] = P[2k], p[1] = P[2k+1], p[2] the mirror
    // image of P[2k+3] about p[3] = P[2k+2]. The document's points must all be there.
    static void GetSegment(const CVantrelDoc& doc, int k, CSplinePoint* p);
    // Samples of a segment of that length.
    static int GetSegmentSteps(double length);
};
