// The forces on a car at a design speed, the stretches past their limits, the largest speed
// within them, and the curvature combs.

#include "forces.h"

#include <algorithm>
#include <cmath>

#include "vantrelDoc.h"

namespace vantrel::analysis {

namespace {

struct Vec {
    double x, y, z;
};

Vec Of(const VERTEX& v) { return {v.x, v.y, v.z}; }
Vec Plan(const Vec& a) { return {a.x, 0.0, a.z}; }
Vec Minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Times(const Vec& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Of length 1, or 0 where a is.
Vec Unit(const Vec& a)
{
    const double length = std::sqrt(Dot(a, a));
    return length > 0.0 ? Times(a, 1.0 / length) : Vec{0.0, 0.0, 0.0};
}
// Across the plan's direction of travel d, always on one hand of it.
Vec Across(const Vec& d) { return Unit({d.z, 0.0, -d.x}); }
void Store(const Vec& a, double* to)
{
    to[0] = a.x;
    to[1] = a.y;
    to[2] = a.z;
}

// The circle through p, q and r, at q: its curvature vector k (to the centre, of size
// 1/radius; 0 on a line or where the track turns straight back) and the direction of travel
// t, along the circle (0 where p, q and r coincide).
struct Circle {
    Vec k;
    Vec t;
    bool turnsBack;
};

Circle CircleAt(const Vec& p, const Vec& q, const Vec& r)
{
    const Vec a = Minus(p, q), b = Minus(r, q), w = Cross(a, b);
    const double w2 = Dot(w, w);
    if (w2 == 0.0) {
        // Both neighbours on one side of q on a line: the track turns straight back.
        if (Dot(a, b) > 0.0)
            return {{0.0, 0.0, 0.0}, Unit(Minus(q, p)), true};
        return {{0.0, 0.0, 0.0}, Unit(Minus(r, p)), false};
    }
    // The circle's centre, from q: (|a|^2 b - |b|^2 a) x (a x b) / (2 |a x b|^2).
    const Vec centre = Times(Cross(Minus(Times(b, Dot(a, a)), Times(a, Dot(b, b))), w), 0.5 / w2);
    const Vec k = Times(centre, 1.0 / Dot(centre, centre));
    // The tangent at q: the chord from p to r, less its part towards the centre.
    const Vec chord = Minus(r, p), in = Unit(k);
    return {k, Unit(Minus(chord, Times(in, Dot(chord, in)))), false};
}

SampleCurvature CurvatureAt(const Vec& p, const Vec& q, const Vec& r)
{
    SampleCurvature s{};
    const Vec up{0.0, 1.0, 0.0};

    const Circle plan = CircleAt(Plan(p), Plan(q), Plan(r));
    if (plan.t.x == 0.0 && plan.t.z == 0.0) {
        Store({1.0, 0.0, 0.0}, s.planNormal);
    } else {
        const Vec n = Across(plan.t);
        Store(n, s.planNormal);
        s.plan = plan.turnsBack ? kInfinite : Dot(plan.k, n);
    }

    const Circle path = CircleAt(p, q, r);
    Store(up, s.verticalNormal);
    if (path.turnsBack) {
        s.rise = -kInfinite;
        s.sideways = kInfinite;
        s.vertical = kInfinite;
        return s;
    }
    const Vec& k = path.k;
    const Vec& t = path.t;
    s.rise = k.y;
    const double level = 1.0 - t.y * t.y; // the square of the size of t's plan part
    if (level > 1e-12) {
        const Vec nv = Unit(Minus(up, Times(t, t.y)));
        Store(nv, s.verticalNormal);
        s.vertical = Dot(k, nv);
        s.sideways = std::fabs(Dot(k, Across(t)));
    } else {
        // Straight up or down: the vertical plane through t is the circle's own.
        Vec nv = Unit(k);
        if (nv.y < 0.0)
            nv = Times(nv, -1.0);
        if (Dot(nv, nv) > 0.0)
            Store(nv, s.verticalNormal);
        s.vertical = Dot(k, nv);
    }
    return s;
}

std::string Place(const Problem& p, const char* what, const DesignSpeed& speed)
{
    return StretchPlace(p) + "a " + what + " at " + ShortNumber(speed.kmh) + " km/h ";
}

} // namespace

std::vector<SampleCurvature> Curvatures(const VERTEX* pP, int n)
{
    std::vector<SampleCurvature> curvatures(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; i++)
        curvatures[static_cast<size_t>(i)] = CurvatureAt(Of(pP[(i + n - 1) % n]), Of(pP[i]), Of(pP[(i + 1) % n]));
    return curvatures;
}

std::vector<SampleCurvature> Curvatures(const CVantrelDoc& doc)
{
    return Curvatures(doc.m_aPathPoints.GetData(), doc.m_nSamples);
}

SampleForces ForcesAt(const SampleCurvature& c, const DesignSpeed& speed)
{
    const double v = speed.kmh / 3.6; // m/s
    if (v == 0.0)
        return {0.0, 1.0}; // standing, even where the curvature is infinite
    // Per unit of the track, the curvature is unitsPerMetre times that per metre.
    const double f = v * v * speed.unitsPerMetre / kGravity;
    return {c.sideways * f, 1.0 + c.rise * f};
}

std::vector<SampleForces> Forces(const std::vector<SampleCurvature>& curvatures, const DesignSpeed& speed)
{
    std::vector<SampleForces> forces;
    forces.reserve(curvatures.size());
    for (const SampleCurvature& c : curvatures)
        forces.push_back(ForcesAt(c, speed));
    return forces;
}

std::string ForceText(double g)
{
    if (std::isinf(g))
        return g > 0 ? "inf g" : "-inf g";
    return ShortNumber(std::round(g * 100.0) / 100.0) + " g";
}

bool SidewaysPast(const SampleForces& f, const ForceLimits& limits)
{
    return limits.maxSideways && f.sideways > *limits.maxSideways;
}

bool LowVerticalPast(const SampleForces& f, const ForceLimits& limits)
{
    return f.vertical <= 0.0 || (limits.minVertical && f.vertical < *limits.minVertical);
}

bool HighVerticalPast(const SampleForces& f, const ForceLimits& limits)
{
    return limits.maxVertical && f.vertical > *limits.maxVertical;
}

void FindForceStretches(const TrackFigures& figures, const std::vector<SampleForces>& forces, const VERTEX* pP,
                        const DesignSpeed& speed, const ForceLimits& limits, std::vector<Problem>& problems)
{
    const int n = static_cast<int>(forces.size());
    auto at = [&](int s) { return forces[static_cast<size_t>(s)]; };
    // Words for a stretch whose worst force is g.
    using Words = std::string (*)(const Problem& p, const DesignSpeed& speed, double g, double limit);
    auto add = [&](ProblemKind kind, const std::function<double(int)>& force, const std::function<bool(int)>& past,
                   double sign, double limit, Words words) {
        for (const Stretch& stretch : FindStretches(n, past, [&](int s) { return sign * force(s); })) {
            Problem p = StretchProblem(kind, stretch, figures, pP);
            p.measure = force(stretch.worst);
            p.words = words(p, speed, p.measure, limit);
            problems.push_back(std::move(p));
        }
    };

    if (const std::optional<double> most = limits.maxSideways) {
        add(
            ProblemKind::SidewaysForce, [&](int s) { return at(s).sideways; },
            [&](int s) { return SidewaysPast(at(s), limits); }, 1.0, *most,
            [](const Problem& p, const DesignSpeed& v, double g, double limit) {
                return Place(p, "turn", v) + "pulls the car sideways (" + ForceText(g) + ", more than " +
                       ForceText(limit) + ")";
            });
    }
    // Leaving the road is past whether a least force is given or not.
    const double least = limits.minVertical.value_or(0.0);
    add(
        ProblemKind::LowVerticalForce, [&](int s) { return at(s).vertical; },
        [&](int s) { return LowVerticalPast(at(s), limits); }, -1.0, least,
        [](const Problem& p, const DesignSpeed& v, double g, double limit) {
            if (g <= 0.0)
                return Place(p, "crest", v) + "lifts the car off the road (" + ForceText(g) + ")";
            return Place(p, "crest", v) + "leaves the car light (" + ForceText(g) + ", less than " +
                   ForceText(limit) + ")";
        });
    if (const std::optional<double> most = limits.maxVertical) {
        add(
            ProblemKind::HighVerticalForce, [&](int s) { return at(s).vertical; },
            [&](int s) { return HighVerticalPast(at(s), limits); }, 1.0, *most,
            [](const Problem& p, const DesignSpeed& v, double g, double limit) {
                return Place(p, "dip", v) + "presses the car down (" + ForceText(g) + ", more than " +
                       ForceText(limit) + ")";
            });
    }
}

TrackAnalysis Analyse(const CVantrelDoc& doc, CCollisionFinder& finder, const ProfileLimits& limits,
                      const std::optional<DesignSpeed>& speed, const ForceLimits& forceLimits)
{
    TrackAnalysis analysis = Analyse(doc, finder, limits);
    if (speed)
        FindForceStretches(analysis.figures, Forces(Curvatures(doc), *speed), doc.m_aPathPoints.GetData(), *speed,
                           forceLimits, analysis.problems);
    return analysis;
}

std::optional<double> LargestSpeed(const std::vector<SampleCurvature>& curvatures, double unitsPerMetre,
                                   const ForceLimits& limits)
{
    // Each sample keeps within the limits for the squares of the speed (m^2/s^2) in an
    // interval: a bend bounds them from above; a least vertical force above 1 g bounds a
    // dip's from below, a largest below 1 g a crest's. The track keeps within them on the
    // intervals' intersection.
    double lo = 0.0, hi = kInfinite;
    bool some = true; // no sample's interval is empty
    const double least = limits.minVertical.value_or(0.0);
    for (const SampleCurvature& c : curvatures) {
        const double side = c.sideways * unitsPerMetre, rise = c.rise * unitsPerMetre; // per metre
        if (limits.maxSideways && side > 0.0)
            hi = std::min(hi, *limits.maxSideways * kGravity / side);
        // 1 + v^2 rise / g against the least force (0, leaving the road, without one).
        if (rise < 0.0 && least <= 1.0)
            hi = std::min(hi, (1.0 - least) * kGravity / -rise);
        else if (rise > 0.0 && least > 1.0)
            lo = std::max(lo, (least - 1.0) * kGravity / rise);
        else if (least > 1.0)
            some = false;
        if (const std::optional<double> most = limits.maxVertical) {
            if (rise > 0.0 && *most >= 1.0)
                hi = std::min(hi, (*most - 1.0) * kGravity / rise);
            else if (rise < 0.0 && *most < 1.0)
                lo = std::max(lo, (1.0 - *most) * kGravity / -rise);
            else if (*most < 1.0)
                some = false;
        }
    }
    if (!some || lo > hi)
        return std::nullopt;
    return std::sqrt(hi) * 3.6;
}

std::string LargestSpeedText(const std::optional<double>& kmh, const ForceLimits& limits)
{
    const std::string within = limits.Any() ? "stays within the force limits" : "stays on the road";
    if (!kmh)
        return within + " at no speed";
    if (std::isinf(*kmh))
        return within + " at any speed";
    return within + " up to " + std::to_string(static_cast<long long>(std::floor(*kmh))) + " km/h";
}

CombLine CombAt(const VERTEX& p, const SampleCurvature& c, CombPlane plane, double scale, double maxLength)
{
    const bool top = plane == CombPlane::Top;
    const double curvature = top ? c.plan : c.vertical;
    const double* normal = top ? c.planNormal : c.verticalNormal;
    double length = std::isinf(curvature) ? (scale > 0.0 ? maxLength : 0.0) : scale * std::fabs(curvature);
    length = std::min(length, maxLength);
    // On the outside of the bend: away from the normal where the track bends towards it.
    const double along = curvature > 0.0 ? -length : length;
    CombLine line{{p.x, p.y, p.z}, {}};
    for (int a = 0; a < 3; a++)
        line.to[a] = line.from[a] + along * normal[a];
    return line;
}

double CombScale(const std::vector<SampleCurvature>& curvatures, CombPlane plane, double longest)
{
    double most = 0.0;
    for (const SampleCurvature& c : curvatures) {
        const double size = std::fabs(plane == CombPlane::Top ? c.plan : c.vertical);
        if (std::isfinite(size))
            most = std::max(most, size);
    }
    return most > 0.0 ? longest / most : 0.0;
}

} // namespace vantrel::analysis
