// Fitting the track to an outline.
//
// The track's segment k runs from point 2k through its handle 2k+1 and the mirror image of
// handle 2k+3 about point 2k+2 to point 2k+2. Written with the 12 points A_k on the track and
// the 12 handles H_k, a place at parameter t of segment k is
//     b0 A_k + b1 H_k + (2 b2 + b3) A_k+1 - b2 H_k+1
// with the Bernstein weights b of t: linear in the 24 unknowns once every sample of the
// outline has its segment and its t. So the fit is two nested problems:
// - inner: for given parameters, the points by linear least squares (the normal equations,
//   4 x 4 blocks per sample, solved by Eigen's LDLT), then each sample's parameter moved to
//   the nearest place of its stretch of the track (Newton steps), a few times over;
// - outer: where the 12 points fall along the outline, as 12 numbers (where the first falls,
//   and the logarithms of the stretches' lengths), chosen by Eigen's Levenberg-Marquardt
//   minimiser on the distances that the inner fit leaves, from a few starts that share the
//   points out by length and by turning.
// Parameters move along the outline only, never jump to another stretch of it: where the
// outline crosses itself each stretch keeps its own samples.

#include "trackfit.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel::fit {

namespace {

using Vec3 = Eigen::Vector3d;
using Unknowns = Eigen::Matrix<double, 24, 3>; // rows: A_0..A_11, then H_0..H_11

constexpr int kSegments = 12;
constexpr int kFitSamples = 600;
constexpr int kOutlineSamples = 2000;
constexpr int kTrackSamplesPerSegment = 200;
constexpr int kInnerRounds = 4;
// Places a segment along which the track is held to the outline.
constexpr int kTrackChecks = 8;

// n places spread evenly along the closed polyline by length.
std::vector<Vec3> Resample(const std::vector<Vec3>& p, int n)
{
    const size_t m = p.size();
    std::vector<double> at(m + 1, 0.0);
    for (size_t i = 0; i < m; i++)
        at[i + 1] = at[i] + (p[(i + 1) % m] - p[i]).norm();
    const double length = at[m];
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(n));
    size_t side = 0;
    for (int j = 0; j < n; j++) {
        const double s = length * j / n;
        while (side + 1 < m && at[side + 1] <= s)
            side++;
        const double len = at[side + 1] - at[side];
        const double t = len > 0 ? (s - at[side]) / len : 0;
        out.push_back(p[side] + t * (p[(side + 1) % m] - p[side]));
    }
    return out;
}

// Segment and t of a global parameter.
void Split(double u, int& k, double& t)
{
    const double f = std::floor(u);
    t = u - f;
    const long long whole = static_cast<long long>(f);
    k = static_cast<int>(((whole % kSegments) + kSegments) % kSegments);
}

// The weights of A_k, H_k, A_k+1, H_k+1 at t, and their first and second derivatives.
struct Weights {
    double w[4], d[4], dd[4];
};

Weights WeightsAt(double t)
{
    const double u = 1 - t;
    const double b[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
    const double db[4] = {-3 * u * u, 3 * u * u - 6 * t * u, 6 * t * u - 3 * t * t, 3 * t * t};
    const double ddb[4] = {6 * u, -12 * u + 6 * t, 6 * u - 12 * t, 6 * t};
    Weights r;
    const double* src[3] = {b, db, ddb};
    double* dst[3] = {r.w, r.d, r.dd};
    for (int i = 0; i < 3; i++) {
        dst[i][0] = src[i][0];
        dst[i][1] = src[i][1];
        dst[i][2] = 2 * src[i][2] + src[i][3];
        dst[i][3] = -src[i][2];
    }
    return r;
}

void Rows(int k, int rows[4])
{
    const int next = (k + 1) % kSegments;
    rows[0] = k;
    rows[1] = kSegments + k;
    rows[2] = next;
    rows[3] = kSegments + next;
}

double DistanceToSegmentSquared(const Vec3& p, const Vec3& a, const Vec3& b)
{
    const Vec3 ab = b - a;
    const double len2 = ab.squaredNorm();
    const double t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0, 1.0) : 0.0;
    return (a + t * ab - p).squaredNorm();
}

// The distance from p to the closed polyline.
double DistanceToPolyline(const Vec3& p, const std::vector<Vec3>& line)
{
    double best = std::numeric_limits<double>::infinity();
    const size_t n = line.size();
    for (size_t i = 0; i < n; i++)
        best = std::min(best, DistanceToSegmentSquared(p, line[i], line[(i + 1) % n]));
    return std::sqrt(best);
}

// The samples of the outline (about their centroid) and the fit to them.
class CFit {
public:
    explicit CFit(std::vector<Vec3> samples) : m_q(std::move(samples))
    {
        const size_t n = m_q.size();
        m_at.resize(n + 1, 0.0);
        for (size_t i = 0; i < n; i++)
            m_at[i + 1] = m_at[i] + (m_q[(i + 1) % n] - m_q[i]).norm();
        m_length = m_at[n];
    }

    int Count() const { return static_cast<int>(m_q.size()); }
    double Length() const { return m_length; }
    const std::vector<Vec3>& Samples() const { return m_q; }

    // The outer parameters: x(0) where the first point falls, in twelfths of the length;
    // x(k), k >= 1, the logarithm of stretch k's length over stretch 0's.
    Eigen::VectorXd ParamsFromBreaks(const std::vector<double>& breaks) const
    {
        Eigen::VectorXd x(kSegments);
        x(0) = breaks[0] * kSegments / m_length;
        const double first = breaks[1] - breaks[0];
        for (int k = 1; k < kSegments; k++) {
            const double end = k + 1 < kSegments ? breaks[static_cast<size_t>(k) + 1] : breaks[0] + m_length;
            x(k) = std::log((end - breaks[static_cast<size_t>(k)]) / first);
        }
        return x;
    }

    // Each sample's parameter when the points fall as x says, t by length within a stretch.
    void Assign(const Eigen::VectorXd& x, std::vector<double>& u) const
    {
        double gaps[kSegments];
        double sum = 0;
        for (int k = 0; k < kSegments; k++) {
            gaps[k] = std::exp(std::clamp(k == 0 ? 0.0 : x(k), -30.0, 30.0));
            sum += gaps[k];
        }
        double starts[kSegments + 1];
        starts[0] = 0;
        for (int k = 0; k < kSegments; k++)
            starts[k + 1] = starts[k] + gaps[k] / sum * m_length;
        const double offset = x(0) * m_length / kSegments;
        u.resize(m_q.size());
        for (size_t j = 0; j < m_q.size(); j++) {
            double s = std::fmod(m_at[j] - offset, m_length);
            if (s < 0)
                s += m_length;
            const int k = std::clamp(static_cast<int>(std::upper_bound(starts, starts + kSegments + 1, s) - starts) - 1, 0,
                                     kSegments - 1);
            const double len = starts[k + 1] - starts[k];
            u[j] = k + (len > 0 ? std::clamp((s - starts[k]) / len, 0.0, 1.0) : 0.0);
        }
    }

    // The points closest to the samples at these parameters.
    Unknowns Solve(const std::vector<double>& u) const
    {
        Eigen::Matrix<double, 24, 24> normal = Eigen::Matrix<double, 24, 24>::Zero();
        Unknowns rhs = Unknowns::Zero();
        for (size_t j = 0; j < m_q.size(); j++) {
            int k;
            double t;
            Split(u[j], k, t);
            int rows[4];
            Rows(k, rows);
            const Weights w = WeightsAt(t);
            for (int a = 0; a < 4; a++) {
                for (int b = 0; b < 4; b++)
                    normal(rows[a], rows[b]) += w.w[a] * w.w[b];
                rhs.row(rows[a]) += w.w[a] * m_q[j].transpose();
            }
        }
        // A stretch without samples leaves its points free: a touch of damping holds them.
        const double ridge = 1e-10 * std::max(1.0, normal.trace() / 24);
        normal.diagonal().array() += ridge;
        return normal.ldlt().solve(rhs);
    }

    static Vec3 At(const Unknowns& X, double u, Vec3* d1 = nullptr, Vec3* d2 = nullptr)
    {
        int k;
        double t;
        Split(u, k, t);
        int rows[4];
        Rows(k, rows);
        const Weights w = WeightsAt(t);
        Vec3 p = Vec3::Zero(), a = Vec3::Zero(), b = Vec3::Zero();
        for (int i = 0; i < 4; i++) {
            const Vec3 c = X.row(rows[i]).transpose();
            p += w.w[i] * c;
            a += w.d[i] * c;
            b += w.dd[i] * c;
        }
        if (d1)
            *d1 = a;
        if (d2)
            *d2 = b;
        return p;
    }

    // Each parameter moved toward the nearest place of the track about it.
    void Project(const Unknowns& X, std::vector<double>& u, int steps) const
    {
        for (size_t j = 0; j < m_q.size(); j++) {
            for (int s = 0; s < steps; s++) {
                Vec3 d1, d2;
                const Vec3 r = At(X, u[j], &d1, &d2) - m_q[j];
                const double g = r.dot(d1);
                double h = d1.squaredNorm() + r.dot(d2);
                if (!(h > 1e-12 * d1.squaredNorm()))
                    h = d1.squaredNorm() + 1e-12;
                u[j] -= std::clamp(g / h, -0.25, 0.25);
            }
        }
    }

    // The whole inner fit for outer parameters x.
    Unknowns Run(const Eigen::VectorXd& x, std::vector<double>& u, int rounds) const
    {
        Assign(x, u);
        Unknowns X = Solve(u);
        for (int r = 0; r < rounds; r++) {
            Project(X, u, 2);
            X = Solve(u);
        }
        Project(X, u, 2);
        return X;
    }

    // How many numbers Residuals gives.
    int Values() const { return 3 * Count() + kSegments * kTrackChecks; }

    // From each sample to the track, then from places along the track to the outline: a
    // loop of the track that no sample pulls on counts too.
    void Residuals(const Unknowns& X, const std::vector<double>& u, Eigen::VectorXd& r) const
    {
        r.resize(Values());
        for (size_t j = 0; j < m_q.size(); j++)
            r.segment<3>(3 * static_cast<Eigen::Index>(j)) = At(X, u[j]) - m_q[j];
        const double weight = std::sqrt(static_cast<double>(Count()) / (kSegments * kTrackChecks));
        for (int i = 0; i < kSegments * kTrackChecks; i++)
            r(3 * Count() + i) = weight * DistanceToPolyline(At(X, (i + 0.5) / kTrackChecks), m_q);
    }

    // Where the 12 points fall at the start: evenly by a measure that is part length and
    // part turning (bTurning), shifted by phase twelfths.
    std::vector<double> Breaks(double turningShare, double phase) const
    {
        const size_t n = m_q.size();
        std::vector<double> measure(n + 1, 0.0);
        double turning = 0;
        std::vector<double> turn(n, 0.0);
        for (size_t j = 0; j < n; j++) {
            const Vec3 a = m_q[j] - m_q[(j + n - 1) % n], b = m_q[(j + 1) % n] - m_q[j];
            const double c = a.norm() * b.norm();
            turn[j] = c > 0 ? std::acos(std::clamp(a.dot(b) / c, -1.0, 1.0)) : 0;
            turning += turn[j];
        }
        for (size_t j = 0; j < n; j++) {
            const double byLength = (m_at[j + 1] - m_at[j]) / m_length;
            const double byTurning = turning > 0 ? (turn[j] + turn[(j + 1) % n]) / 2 / turning : byLength;
            measure[j + 1] = measure[j] + (1 - turningShare) * byLength + turningShare * byTurning;
        }
        std::vector<double> breaks;
        size_t j = 0;
        for (int k = 0; k < kSegments; k++) {
            const double target = (k + phase) / kSegments * measure[n];
            while (j + 1 < n && measure[j + 1] <= target)
                j++;
            const double span = measure[j + 1] - measure[j];
            const double t = span > 0 ? (target - measure[j]) / span : 0;
            breaks.push_back(m_at[j] + t * (m_at[j + 1] - m_at[j]));
        }
        // Strictly increasing, however the turning bunches up.
        const double least = 1e-3 * m_length / kSegments;
        for (int k = 1; k < kSegments; k++)
            breaks[static_cast<size_t>(k)] = std::max(breaks[static_cast<size_t>(k)], breaks[static_cast<size_t>(k) - 1] + least);
        return breaks;
    }

private:
    std::vector<Vec3> m_q;
    std::vector<double> m_at; // length along the outline at each sample, and the whole
    double m_length = 0;
};

// The outer problem for Eigen's minimiser.
struct CBreakFunctor : Eigen::DenseFunctor<double> {
    CBreakFunctor(const CFit* pFit) : Eigen::DenseFunctor<double>(kSegments, pFit->Values()), m_pFit(pFit) {}

    int operator()(const InputType& x, ValueType& fvec) const
    {
        std::vector<double> u;
        const Unknowns X = m_pFit->Run(x, u, kInnerRounds);
        m_pFit->Residuals(X, u, fvec);
        return 0;
    }

    const CFit* m_pFit;
};

Vec3 ToVec(const VERTEX& v) { return {v.x, v.y, v.z}; }

} // namespace

VERTEX TrackPointAt(const CTrackPoints& P, double u)
{
    int k;
    double t;
    Split(u, k, t);
    const Vec3 p0 = ToVec(P[static_cast<size_t>(2 * k)]);
    const Vec3 p1 = ToVec(P[static_cast<size_t>(2 * k + 1)]);
    const Vec3 p3 = ToVec(P[static_cast<size_t>((2 * k + 2) % 24)]);
    const Vec3 p2 = 2 * p3 - ToVec(P[static_cast<size_t>((2 * k + 3) % 24)]);
    const double s = 1 - t;
    const Vec3 q = s * s * s * p0 + 3 * t * s * s * p1 + 3 * t * t * s * p2 + t * t * t * p3;
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z())};
}

void MeasureDeviation(const std::vector<VERTEX>& outline, const CTrackPoints& points, double& largest, double& mean)
{
    std::vector<Vec3> track, line;
    for (int i = 0; i < kSegments * kTrackSamplesPerSegment; i++)
        track.push_back(ToVec(TrackPointAt(points, static_cast<double>(i) / kTrackSamplesPerSegment)));
    for (const VERTEX& v : outline)
        line.push_back(ToVec(v));
    largest = 0;
    double sum = 0;
    for (const Vec3& p : line) {
        const double d = DistanceToPolyline(p, track);
        sum += d;
        largest = std::max(largest, d);
    }
    mean = line.empty() ? 0 : sum / static_cast<double>(line.size());
    // The other way too: a loop of the track that the outline does not have.
    for (const Vec3& p : track)
        largest = std::max(largest, DistanceToPolyline(p, line));
}

bool FitTrack(const Outline& outline, const FitOptions& options, FitResult& result, std::string& error)
{
    result = FitResult();
    if (!(options.margin >= 0 && options.margin <= 150)) {
        error = "the margin must be from 0 to 150 units";
        return false;
    }
    if (options.flatHeight && !(*options.flatHeight >= 0 && *options.flatHeight <= 400)) {
        error = "the height must be from 0 to 400 units";
        return false;
    }
    if (options.unitsPerMetre && !(std::isfinite(*options.unitsPerMetre) && *options.unitsPerMetre > 0)) {
        error = "the scale must be a finite number above 0";
        return false;
    }
    if (outline.points.size() < 3) {
        error = "too few places for an outline";
        return false;
    }
    double xMin = outline.points[0].x, xMax = xMin, zMin = outline.points[0].z, zMax = zMin;
    double yMin = outline.points[0].y, yMax = yMin;
    for (const OutlinePoint& p : outline.points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    const double across = std::max(xMax - xMin, zMax - zMin);
    const double room = 400 - 2 * options.margin;
    if (!(across > 0) || !std::isfinite(across)) {
        error = "the outline has no extent";
        return false;
    }
    const double s = options.unitsPerMetre ? *options.unitsPerMetre : room / across;
    if (!(s > 0) || !std::isfinite(s) || across * s > room * (1 + 1e-9)) {
        error = "at " + std::to_string(s) + " units per metre the outline is " + std::to_string(std::lround(across * s)) +
                " units across; the volume holds " + std::to_string(std::lround(room)) + " inside the margin";
        return false;
    }
    // Heights: flat, or the file's scaled from the default height up, squeezed when they
    // would reach past the margin at the top.
    const bool fromFile = outline.bHeights && !options.flatHeight;
    const double base = options.flatHeight ? *options.flatHeight : kDefaultHeight;
    double ys = s;
    const double top = 400 - options.margin;
    if (fromFile && (yMax - yMin) * s > top - base) {
        ys = (yMax - yMin) > 0 ? std::max(0.0, top - base) / (yMax - yMin) : s;
        result.bHeightsSqueezed = true;
    }
    const double cx = (xMin + xMax) / 2, cz = (zMin + zMax) / 2;
    std::vector<Vec3> placed;
    placed.reserve(outline.points.size());
    for (const OutlinePoint& p : outline.points)
        placed.push_back({200 + (p.x - cx) * s, fromFile ? base + (p.y - yMin) * ys : base, 200 + (p.z - cz) * s});

    // The fit about the outline's centre, where the damping of empty stretches pulls to.
    const std::vector<Vec3> dense = Resample(placed, kOutlineSamples);
    std::vector<Vec3> samples = Resample(placed, kFitSamples);
    Vec3 centre = Vec3::Zero();
    for (const Vec3& q : samples)
        centre += q;
    centre /= static_cast<double>(samples.size());
    for (Vec3& q : samples)
        q -= centre;
    const CFit fit(std::move(samples));

    Eigen::VectorXd best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const double share : {0.0, 0.5}) {
        for (const double phase : {0.0, 0.5}) {
            Eigen::VectorXd x = fit.ParamsFromBreaks(fit.Breaks(share, phase));
            CBreakFunctor functor(&fit);
            Eigen::NumericalDiff<CBreakFunctor> diff(functor);
            Eigen::LevenbergMarquardt<Eigen::NumericalDiff<CBreakFunctor>> lm(diff);
            lm.setMaxfev(60 * kSegments);
            lm.minimize(x);
            Eigen::VectorXd r;
            functor(x, r);
            const double cost = r.squaredNorm();
            if (std::isfinite(cost) && cost < bestCost) {
                bestCost = cost;
                best = x;
            }
        }
    }
    if (best.size() == 0) {
        error = "the fit failed: the outline gave no finite track";
        return false;
    }
    std::vector<double> u;
    const Unknowns X = fit.Run(best, u, 4 * kInnerRounds);
    for (int k = 0; k < kSegments; k++) {
        const Vec3 a = X.row(k).transpose() + centre, h = X.row(kSegments + k).transpose() + centre;
        result.points[static_cast<size_t>(2 * k)] = {static_cast<float>(a.x()), static_cast<float>(a.y()), static_cast<float>(a.z())};
        result.points[static_cast<size_t>(2 * k + 1)] = {static_cast<float>(h.x()), static_cast<float>(h.y()), static_cast<float>(h.z())};
    }
    for (VERTEX& v : result.points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "the fit failed: the outline gave no finite track";
            return false;
        }
        if (!fromFile)
            v.y = static_cast<float>(base); // exactly flat, not flat to rounding
    }
    for (const Vec3& q : dense)
        result.outline.push_back({static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z())});
    result.scale = s;
    result.size = across * s;
    result.bHeightsFromFile = fromFile;
    MeasureDeviation(result.outline, result.points, result.largest, result.mean);
    return true;
}

} // namespace vantrel::fit
