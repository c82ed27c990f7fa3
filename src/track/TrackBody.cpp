// The track body rebuilt on every draw: the 12 Bezier segments sampled into cross-sections,
// their edge points, and the tunnels cut where the track passes over itself.
//
// Saved files hold these numbers, so each rounding to float and each order of evaluation
// below is deliberate; the build keeps the compiler from fusing or reordering them.

#include "TrackBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A full turn as the edge angles have always used it: 2 pi to ten decimals.
constexpr double kFullTurn = 6.2831853072;

// One coordinate of the cubic Bezier at t, formed in double and rounded to float. t2 and t3
// arrive already in the precision the caller wants them in.
float Bezier(double t, double t2, double t3, float c0, float c1, float c2, float c3)
{
    return static_cast<float>((1.0 - t) * (1.0 - t) * (1.0 - t) * c0 + 3.0 * t * (1.0 - t) * (1.0 - t) * c1 +
                              3.0 * t2 * (1.0 - t) * c2 + t3 * c3);
}

CSplinePoint BezierPoint(double t, double t2, double t3, const CSplinePoint& p0, const CSplinePoint& p1,
                         const CSplinePoint& p2, const CSplinePoint& p3)
{
    return CSplinePoint(Bezier(t, t2, t3, p0.m_fX, p1.m_fX, p2.m_fX, p3.m_fX),
                        Bezier(t, t2, t3, p0.m_fY, p1.m_fY, p2.m_fY, p3.m_fY),
                        Bezier(t, t2, t3, p0.m_fZ, p1.m_fZ, p2.m_fZ, p3.m_fZ));
}

void AddCrossSection(CArray<VERTEX, VERTEX>& aEdges, const VERTEX& eMinus, const VERTEX& ePlus)
{
    aEdges.Add(eMinus);
    aEdges.Add(ePlus);
    aEdges.Add(VERTEX{eMinus.x, 0.0f, eMinus.z});
    aEdges.Add(VERTEX{ePlus.x, 0.0f, ePlus.z});
}

// The direction from the centre in which the two edge points lie: the angle, from +x toward
// +z, that halves the angle swept from the next neighbour to the previous one. False when
// neither neighbour gives a direction, and the edges then close on the centre.
bool EdgeAngle(const CSplinePoint& ptPrev, const CSplinePoint& ptCur, const CSplinePoint& ptNext, double& theta)
{
    float ax = ptPrev.m_fX - ptCur.m_fX;
    float az = ptPrev.m_fZ - ptCur.m_fZ;
    float bx = ptNext.m_fX - ptCur.m_fX;
    float bz = ptNext.m_fZ - ptCur.m_fZ;
    double la = std::sqrt(static_cast<double>(ax) * ax + static_cast<double>(az) * az);
    double lb = std::sqrt(static_cast<double>(bx) * bx + static_cast<double>(bz) * bz);

    // Which half-turn each direction lies in; an equal z counts differently for the two.
    bool bPrevNotAbove = ptPrev.m_fZ <= ptCur.m_fZ;
    bool bNextBelow = ptNext.m_fZ < ptCur.m_fZ;

    // A neighbour straight above or below the centre gives no direction. Take the track as
    // running straight through the centre toward the other neighbour.
    if (la == 0.0 && lb == 0.0)
        return false;
    if (la == 0.0) {
        ax = -bx;
        az = -bz;
        la = lb;
        bPrevNotAbove = az <= 0.0f;
    } else if (lb == 0.0) {
        bx = -ax;
        bz = -az;
        lb = la;
        bNextBelow = bz < 0.0f;
    }

    double alpha = std::acos(ax / la);
    if (bPrevNotAbove)
        alpha = kFullTurn - alpha;
    double beta = std::acos(bx / lb);
    if (bNextBelow)
        beta = -beta;

    double delta = alpha - beta;
    if (delta > kFullTurn)
        delta = delta - kFullTurn;
    if (delta < 0.0)
        delta = delta + kFullTurn;
    theta = delta / 2.0 + beta;
    return true;
}

// The edge point at nOffset from the centre, given w * cos(theta) and w * sin(theta): the
// offset multiplies last, and the sums are those of CSplinePoint::Translate(dx, 0, dz).
VERTEX EdgeVertex(const CSplinePoint& ptCur, double wCos, double wSin, int nOffset)
{
    const float dx = static_cast<float>(wCos * nOffset);
    const float dz = static_cast<float>(wSin * nOffset);
    return VERTEX{ptCur.m_fX + dx, ptCur.m_fY + 0.0f, ptCur.m_fZ + dz};
}

// Puts the feet of the seven sections around c at 10 below their road edges.
void RaiseFeet(VERTEX* pE, int n, int c)
{
    for (int k = -3; k <= 3; k++) {
        int s = c + k;
        if (s < 0)
            s += n;
        else if (s >= n)
            s -= n;
        pE[4 * s + 2].y = pE[4 * s + 0].y - 10.0f;
        pE[4 * s + 3].y = pE[4 * s + 1].y - 10.0f;
    }
}

} // namespace

double CTrackBody::GetSegmentLength(CSplinePoint p0, CSplinePoint p1, CSplinePoint p2, CSplinePoint p3)
{
    const double dStep = 1.0 / 30.0;
    float fLength = 0.0f;
    CSplinePoint prev = p0;
    for (int i = 1; i <= 30; i++) {
        // Here t and its powers are floats before they enter the weights.
        const float t = static_cast<float>(i * dStep);
        const float t2 = t * t;
        const float t3 = t2 * t;
        const CSplinePoint cur = BezierPoint(t, t2, t3, p0, p1, p2, p3);

        const float dx = cur.m_fX - prev.m_fX;
        const float dy = cur.m_fY - prev.m_fY;
        const float dz = cur.m_fZ - prev.m_fZ;
        const float h = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        const float d = static_cast<float>(std::sqrt(static_cast<double>(h) * h + static_cast<double>(dz) * dz));
        fLength += d;
        prev = cur;
    }
    return fLength;
}

void CTrackBody::TessellateSegment(CVantrelDoc& doc, int nEdgeAngle, int nSteps, CSplinePoint p0, CSplinePoint p1,
                                   CSplinePoint p2, CSplinePoint p3)
{
    if (nSteps <= 0)
        return;
    CVantrelDoc* pDoc = &doc;
    const double step = 1.0 / nSteps;
    const double w = std::cos(static_cast<double>(nEdgeAngle));

    auto sample = [&](int i) {
        const double t = i * step;
        const double t2 = t * t;
        const double t3 = t2 * t;
        return BezierPoint(t, t2, t3, p0, p1, p2, p3);
    };

    // q(-1) lies on the curve's extension before p0: the first section's previous neighbour.
    CSplinePoint prev = sample(-1);
    CSplinePoint cur = sample(0);
    for (int i = 1; i <= nSteps; i++) {
        const CSplinePoint next = sample(i);
        // GetEdgePoint(prev, cur, next, -20) and (..., 20) in one: both edges lie along the
        // same angle, and the offsets only flip the sign of the last product.
        double theta = 0.0;
        if (EdgeAngle(prev, cur, next, theta)) {
            const double wCos = w * std::cos(theta);
            const double wSin = w * std::sin(theta);
            AddCrossSection(pDoc->m_aEdgeVertices, EdgeVertex(cur, wCos, wSin, -20), EdgeVertex(cur, wCos, wSin, 20));
        } else {
            const VERTEX c{cur.m_fX, cur.m_fY, cur.m_fZ};
            AddCrossSection(pDoc->m_aEdgeVertices, c, c);
        }
        pDoc->m_aPathPoints.Add(VERTEX{next.m_fX, next.m_fY, next.m_fZ});
        prev = cur;
        cur = next;
    }
}

CSplinePoint CTrackBody::GetEdgePoint(int nEdgeAngle, CSplinePoint ptPrev, CSplinePoint ptCur, CSplinePoint ptNext,
                                      int nOffset)
{
    double theta = 0.0;
    if (!EdgeAngle(ptPrev, ptCur, ptNext, theta))
        return ptCur;
    const double w = std::cos(static_cast<double>(nEdgeAngle));
    const float dx = static_cast<float>(w * std::cos(theta) * nOffset);
    const float dz = static_cast<float>(w * std::sin(theta) * nOffset);

    CSplinePoint result = ptCur;
    result.Translate(dx, 0.0f, dz);
    return result;
}

int CTrackBody::UsableSamples(const CVantrelDoc& doc, int n)
{
    return std::max(0, std::min({n, doc.m_aPathPoints.GetSize(), doc.m_aEdgeVertices.GetSize() / 4}));
}

void CTrackBody::RaiseFlagged(CVantrelDoc& doc, int n, const unsigned char* raise)
{
    VERTEX* pE = doc.m_aEdgeVertices.GetData();
    for (int c = 0; c < n; c++)
        if (raise[c])
            RaiseFeet(pE, n, c);
}

void CTrackBody::ClearTunnels(CVantrelDoc& doc, int n, CTunnelGrid& grid)
{
    n = UsableSamples(doc, n);
    if (n < 8)
        return; // no pair is 7 samples apart

    // Each sample above another is flagged once, whatever the number of samples below it.
    // The caller keeps the grid, so that a drag reuses its storage.
    const std::vector<unsigned char>& raise = grid.FindRaised(doc.m_aPathPoints.GetData(), n);
    RaiseFlagged(doc, n, raise.data());
}

void CTrackBody::GetSegment(const CVantrelDoc& doc, int k, CSplinePoint* p)
{
    CSplinePoint* const* P = doc.m_pSplinePoints;
    p[0] = *P[2 * k];
    p[1] = *P[2 * k + 1];
    p[3] = *P[(2 * k + 2) % 24];
    // The handle arriving at p3 is the mirror image of the one leaving it.
    const CSplinePoint& out = *P[(2 * k + 3) % 24];
    const float dx = p[3].m_fX - out.m_fX;
    const float dy = p[3].m_fY - out.m_fY;
    const float dz = p[3].m_fZ - out.m_fZ;
    p[2] = CSplinePoint(p[3].m_fX + dx, p[3].m_fY + dy, p[3].m_fZ + dz);
}

int CTrackBody::GetSegmentSteps(double length)
{
    // One sample per full 10 units of length. A segment whose points a track file can hold
    // is at most about 18,000 units long, far below the cap; the cap only stops a wild
    // point (1e30, an infinity) from asking for billions of samples and overflowing the
    // track's sample count.
    constexpr int kMaxSteps = 4096;
    return std::min(TruncToInt(length) / 10, kMaxSteps);
}

void CTrackBody::RebuildTrack(CVantrelDoc& doc, const TrackSwitches& switches)
{
    CTunnelGrid grid;
    RebuildTrack(doc, switches, grid);
}

void CTrackBody::RebuildTrack(CVantrelDoc& doc, const TrackSwitches& switches, CTunnelGrid& grid)
{
    CVantrelDoc* pDoc = &doc;
    pDoc->m_nSamples = 0;
    // Every mouse move of a drag comes through here: keep the arrays' storage for the next
    // fill instead of giving it back.
    pDoc->m_aEdgeVertices.RemoveAllKeepStorage();
    pDoc->m_aPathPoints.RemoveAllKeepStorage();

    CSplinePoint* const* P = pDoc->m_pSplinePoints;
    // A document that has not been filled yet has no track.
    for (int i = 0; i < 24; i++)
        if (!P[i])
            return;

    // All the segments' lengths first, so that the arrays take the whole track at once.
    CSplinePoint p[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    int steps[12] = {};
    long long nTotal = 0;
    for (int k = 0; k < 12; k++) {
        GetSegment(doc, k, p);
        steps[k] = GetSegmentSteps(GetSegmentLength(p[0], p[1], p[2], p[3]));
        nTotal += std::max(0, steps[k]);
    }
    if (nTotal <= std::numeric_limits<int>::max() / 4) {
        pDoc->m_aEdgeVertices.Reserve(static_cast<int>(4 * nTotal));
        pDoc->m_aPathPoints.Reserve(static_cast<int>(nTotal));
    }

    // Segments whose points did not move since the last rebuild through this grid are
    // copied; the others are sampled and kept for the next one.
    CSegmentCache& cache = grid.Segments();
    for (int k = 0; k < 12; k++) {
        GetSegment(doc, k, p);
        pDoc->m_nSamples += steps[k];
        if (const CSegmentCache::Entry* e = cache.Find(k, p, switches.nEdgeAngle, steps[k])) {
            for (const VERTEX& v : e->edges)
                pDoc->m_aEdgeVertices.Add(v);
            for (const VERTEX& v : e->path)
                pDoc->m_aPathPoints.Add(v);
            continue;
        }
        const int nEdges = pDoc->m_aEdgeVertices.GetSize(), nPath = pDoc->m_aPathPoints.GetSize();
        TessellateSegment(doc, switches.nEdgeAngle, steps[k], p[0], p[1], p[2], p[3]);
        CSegmentCache::Entry& e = cache.Refill(k, p, switches.nEdgeAngle, steps[k]);
        e.edges.assign(pDoc->m_aEdgeVertices.GetData() + nEdges,
                       pDoc->m_aEdgeVertices.GetData() + pDoc->m_aEdgeVertices.GetSize());
        e.path.assign(pDoc->m_aPathPoints.GetData() + nPath,
                      pDoc->m_aPathPoints.GetData() + pDoc->m_aPathPoints.GetSize());
    }

    if (switches.bTunnel)
        ClearTunnels(doc, pDoc->m_nSamples, grid);
}
