// The figures of a track body: its points, samples per segment, length, bounds and tunnels.

#include "figures.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "TrackBody.h"

namespace vantrel::analysis {

TrackFigures Measure(const CVantrelDoc& doc)
{
    TrackFigures info{};
    for (int i = 0; i < 24; i++) {
        info.points[i][0] = doc.m_pSplinePoints[i]->m_fX;
        info.points[i][1] = doc.m_pSplinePoints[i]->m_fY;
        info.points[i][2] = doc.m_pSplinePoints[i]->m_fZ;
    }
    // Segment by segment as the rebuild measures them; the body is that of the last rebuild.
    info.length = 0;
    for (int k = 0; k < 12; k++) {
        CSplinePoint p[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        CTrackBody::GetSegment(doc, k, p);
        double len = CTrackBody::GetSegmentLength(p[0], p[1], p[2], p[3]);
        info.segmentSamples[k] = CTrackBody::GetSegmentSteps(len);
        info.length += len;
    }

    info.samples = doc.m_nSamples;
    const int n = doc.m_nSamples;
    for (int a = 0; a < 3; a++) {
        info.bboxMin[a] = std::numeric_limits<float>::infinity();
        info.bboxMax[a] = -std::numeric_limits<float>::infinity();
    }
    auto extend = [&](float x, float y, float z) {
        const float c[3] = {x, y, z};
        for (int a = 0; a < 3; a++) {
            info.bboxMin[a] = std::min(info.bboxMin[a], c[a]);
            info.bboxMax[a] = std::max(info.bboxMax[a], c[a]);
        }
    };
    for (int j = 0; j < 4 * n; j++)
        extend(doc.m_aEdgeVertices[j].x, doc.m_aEdgeVertices[j].y, doc.m_aEdgeVertices[j].z);
    if (n == 0) // no body: the control points are all there is
        for (const auto& p : info.points)
            extend(p[0], p[1], p[2]);

    // A section is raised when its feet left the ground; a place is a run of raised
    // sections, counted around the loop.
    std::vector<bool> raised(static_cast<size_t>(n));
    for (int s = 0; s < n; s++) {
        raised[s] = doc.m_aEdgeVertices[4 * s + 2].y != 0.0f || doc.m_aEdgeVertices[4 * s + 3].y != 0.0f;
        if (raised[s])
            info.raisedSections++;
    }
    for (int s = 0; s < n; s++)
        if (raised[s] && !raised[(s + n - 1) % n])
            info.tunnelPlaces++;
    if (n > 0 && info.raisedSections == n)
        info.tunnelPlaces = 1;
    return info;
}

int SegmentOf(const TrackFigures& figures, int s)
{
    for (int k = 0; k < 12; k++) {
        if (s < figures.segmentSamples[k])
            return k;
        s -= figures.segmentSamples[k];
    }
    return 11;
}

} // namespace vantrel::analysis
