// The view's rebuild members: the track body under this view's display switches, on its
// document, with the view's own tunnel grid so that a drag allocates nothing.

#include "TrackBody.h"
#include "vantrelView.h"

double CSplinesView::GetSegmentLength(CSplinePoint p0, CSplinePoint p1, CSplinePoint p2, CSplinePoint p3)
{
    return CTrackBody::GetSegmentLength(p0, p1, p2, p3);
}

void CSplinesView::TessellateSegment(int nSteps, CSplinePoint p0, CSplinePoint p1, CSplinePoint p2,
                                     CSplinePoint p3)
{
    CTrackBody::TessellateSegment(*GetDocument(), m_nEdgeAngle, nSteps, p0, p1, p2, p3);
}

CSplinePoint CSplinesView::GetEdgePoint(CSplinePoint ptPrev, CSplinePoint ptCur, CSplinePoint ptNext, int nOffset)
{
    return CTrackBody::GetEdgePoint(m_nEdgeAngle, ptPrev, ptCur, ptNext, nOffset);
}

void CSplinesView::ClearTunnels(int n) { CTrackBody::ClearTunnels(*GetDocument(), n, m_tunnelGrid); }

void CSplinesView::RebuildTrack()
{
    CTrackBody::RebuildTrack(*GetDocument(), TrackSwitches{m_nEdgeAngle, m_bTunnel}, m_tunnelGrid);
}

void CSplinesView::GetSegment(int k, CSplinePoint* p) const { CTrackBody::GetSegment(*GetDocument(), k, p); }

int CSplinesView::GetSegmentSteps(double length) { return CTrackBody::GetSegmentSteps(length); }
