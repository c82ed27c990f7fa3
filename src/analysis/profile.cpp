// The profile: distance, height, slope, radii and clearance of each sample.

#include "profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "collisions.h"
#include "vantrelDoc.h"

namespace vantrel::analysis {

namespace {

struct Vec {
    double x, y, z;
};

Vec Of(const VERTEX& v) { return {v.x, v.y, v.z}; }
Vec Minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vec& a) { return std::sqrt(Dot(a, a)); }
Vec Plan(const Vec& a) { return {a.x, 0.0, a.z}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The radius of the circle through p, q and r (see the header): infinite on a line, 0 where
// the line turns back at q.
double Radius(const Vec& p, const Vec& q, const Vec& r)
{
    const Vec u = Minus(q, p), v = Minus(r, q), w = Minus(r, p);
    const double twiceArea = Length(Cross(u, w));
    if (twiceArea == 0.0)
        return Dot(u, v) < 0.0 ? 0.0 : kInfinite;
    return Length(u) * Length(v) * Length(w) / (2.0 * twiceArea);
}

double Slope(const Vec& p, const Vec& q, const Vec& r)
{
    const double run = Length(Plan(Minus(q, p))) + Length(Plan(Minus(r, q)));
    const double rise = r.y - p.y;
    if (run == 0.0)
        return rise == 0.0 ? 0.0 : std::copysign(kInfinite, rise);
    return 100.0 * rise / run;
}

} // namespace

const TrackProfile& CProfileMaker::Make(const CVantrelDoc& doc, const TrackFigures& figures)
{
    const int n = doc.m_nSamples;
    const VERTEX* pP = doc.m_aPathPoints.GetData();
    std::vector<ProfileSample>& samples = m_profile.samples;
    samples.resize(static_cast<size_t>(n));
    double distance = 0.0;
    for (int i = 0; i < n; i++) {
        const Vec p = Of(pP[(i + n - 1) % n]), q = Of(pP[i]), r = Of(pP[(i + 1) % n]);
        distance += Length(Minus(q, p));
        ProfileSample& s = samples[static_cast<size_t>(i)];
        s.distance = distance;
        s.height = q.y;
        s.slope = Slope(p, q, r);
        s.planRadius = Radius(Plan(p), Plan(q), Plan(r));
        s.radius = Radius(p, q, r);
        s.clearance = kInfinite;
        s.clearanceTo = -1;
    }
    m_profile.length = distance;

    // Point 2k is where the last sample before segment k stands.
    for (int k = 0, first = 0; k < 12; k++) {
        const int sample = std::min(first, n);
        m_profile.segments[k] = {k, 2 * k, sample, sample > 0 ? samples[static_cast<size_t>(sample - 1)].distance : 0.0};
        first += figures.segmentSamples[k];
    }

    FindClearances(pP, n);
    return m_profile;
}

void CProfileMaker::FindClearances(const VERTEX* pP, int n)
{
    if (n < 2 * kMinApart)
        return; // no two samples are that far apart around the loop
    m_grid.Fill(pP, n);
    m_grid.IndexByHeight(m_crowded);
    for (int i = 0; i < n; i++) {
        if (m_grid.BucketOfSample(i) == CSampleGrid::kNone)
            continue;
        const VERTEX& pi = pP[i];
        ProfileSample& s = m_profile.samples[static_cast<size_t>(i)];
        m_grid.ForEachWindowBucket(pi, [&](unsigned b) {
            const CSampleGrid::Bucket& bucket = m_grid.GetBucket(b);
            if (m_grid.SortedByHeight(b) && std::isfinite(pi.y) && m_grid.WindowHolds(b, pi.x, pi.z)) {
                NearestInHeight(b, i, pi.y, n, s.clearance, s.clearanceTo);
                return;
            }
            for (int k = bucket.begin; k < bucket.end; k++) {
                const int j = m_grid.SampleOf(k);
                const int apart = std::abs(i - j);
                if (std::min(apart, n - apart) < kMinApart || !InTunnelWindow(pi, m_grid.Entry(k)))
                    continue;
                const double dy = std::fabs(double(pi.y) - double(pP[j].y));
                if (dy < s.clearance) {
                    s.clearance = dy;
                    s.clearanceTo = j;
                }
            }
        });
    }
}

void CProfileMaker::NearestInHeight(unsigned b, int i, float y, int n, double& clearance, int& to) const
{
    const CSampleGrid::Bucket& bucket = m_grid.GetBucket(b);
    const int* order = m_grid.ByHeight();
    const float* pY = m_grid.Y();
    auto far = [&](int k) {
        const int apart = std::abs(i - m_grid.SampleOf(k));
        return std::min(apart, n - apart) >= kMinApart;
    };
    auto dyOf = [&](int k) { return std::fabs(double(y) - double(pY[k])); };
    // The first entry at or above y; below it, those under y.
    const int* first = order + bucket.begin;
    const int* last = order + bucket.end;
    const int* up = std::lower_bound(first, last, y, [pY](int k, float v) { return pY[k] < v; });
    const int* down = up; // the entries before it, walked downwards
    // Walks a group of one height from g (in sample order within it) for its first entry far
    // enough away; at most 2 * kMinApart - 1 entries are too near.
    auto firstFar = [&](const int* g, const int* gEnd) {
        for (; g != gEnd; ++g)
            if (far(*g))
                return *g;
        return -1;
    };
    double best = std::numeric_limits<double>::infinity();
    int bestK = -1;
    while (up != last || down != first) {
        const double dUp = up != last ? dyOf(*up) : std::numeric_limits<double>::infinity();
        const double dDown = down != first ? dyOf(*(down - 1)) : std::numeric_limits<double>::infinity();
        const double d = std::min(dUp, dDown);
        if (d > best)
            break;
        if (dUp == d) {
            // The group of the height above: forward to its end.
            const float h = pY[*up];
            const int* end = std::upper_bound(up, last, h, [pY](float v, int k) { return v < pY[k]; });
            const int k = firstFar(up, end);
            if (k >= 0 && (d < best || k < bestK)) {
                best = d;
                bestK = k;
            }
            up = end;
        }
        if (dDown == d) {
            // The group of the height below: its entries are in sample order from its start.
            const float h = pY[*(down - 1)];
            const int* start = std::lower_bound(first, down, h, [pY](int k, float v) { return pY[k] < v; });
            const int k = firstFar(start, down);
            if (k >= 0 && (d < best || k < bestK)) {
                best = d;
                bestK = k;
            }
            down = start;
        }
    }
    if (bestK >= 0 && best < clearance) {
        clearance = best;
        to = m_grid.SampleOf(bestK);
    }
}

TrackProfile MakeProfile(const CVantrelDoc& doc, const TrackFigures& figures)
{
    CProfileMaker maker;
    return maker.Make(doc, figures);
}

} // namespace vantrel::analysis
