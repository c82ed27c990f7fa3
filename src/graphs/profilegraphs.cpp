/*
 * Lays out a track profile as a stack of graphs on a CSheet. PaintProfileGraphs has MakeGraphs
 * describe each graph as a title, a scale and functions of a sample index, lets AddForceGraphs
 * append two more when there is one force per sample, and hands each description to PaintGraph
 * with its own strip of the plot. The functions hold references to the samples and forces, so the
 * descriptions must not outlive either; they live for one call of PaintProfileGraphs.
 */
#include "profilegraphs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QCoreApplication>

#include "scales.h"

namespace vantrel::graphs {

namespace {

using analysis::ProfileSample;

const QColor kGridColor(200, 200, 200);
const QColor kSecondColor(120, 120, 120);
const QColor kPointColor(200, 0, 0);
const QColor kLimitColor(200, 0, 0);

// Room around the graphs: values on the left, limit values on the right, a title above
// each, and under the last the point numbers and the distances.
constexpr double kLeft = 12, kRight = 10, kTop = 4, kBottom = 6, kGap = 7;

// Each function takes a sample's index.
struct Graph {
    QString name;
    // Ends of the scale. hi must be above lo, since PaintGraph divides by their difference; values
    // outside are drawn on the nearer edge.
    double lo, hi;
    std::function<double(int)> value;
    std::function<double(int)> second; // drawn thin and grey, or empty
    std::vector<double> limits;        // lines at these values
    std::function<bool(int)> past;     // a sample past a limit
    bool gapsAtInfinity = false; // leave infinite values out, rather than running along an edge
};

// A measure of the samples as a graph's function of an index.
std::function<double(int)> Of(const analysis::TrackProfile& profile, double (*measure)(const ProfileSample&))
{
    // Holds the samples by reference and does not check i, which must be a valid index. Only
    // lambdas without captures convert to the measure pointer.
    return [&samples = profile.samples, measure](int i) { return measure(samples[size_t(i)]); };
}

std::function<bool(int)> PastOf(const analysis::TrackProfile& profile, bool (*past)(const ProfileSample&, double),
                                double limit)
{
    // The limit is copied, so the ProfileLimits it came from need not outlive the function.
    return [&samples = profile.samples, past, limit](int i) { return past(samples[size_t(i)], limit); };
}

std::vector<Graph> MakeGraphs(const analysis::TrackProfile& profile, const analysis::ProfileLimits& L)
{
    const auto& samples = profile.samples;
    // Widens the two starting ends to take in each finite value; infinite and NaN values are
    // passed over, so one straight or vertical stretch cannot blow up the scale.
    auto range = [&](auto value, double floorLo, double floorHi) {
        double lo = floorLo, hi = floorHi;
        for (const auto& s : samples) {
            const double v = value(s);
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        return std::pair(lo, hi);
    };
    std::vector<Graph> graphs;
    {
        // The ends start reversed, so the first finite height replaces both. If there is none they
        // stay reversed, and the next test makes them 0.
        auto [lo, hi] = range([](const ProfileSample& s) { return s.height; }, 1e300, -1e300);
        if (lo > hi)
            lo = hi = 0;
        // Counting the span as at least 10 keeps a nearly level track from being magnified into
        // hills.
        const double step = NiceAtLeast(std::max(hi - lo, 10.0) / 4);
        // Both ends fall on multiples of step: heights 3 to 47 give a step of 20 and a scale of 0
        // to 60. A level track at 20 has a step of 5 and both ends at 20, so the max raises the
        // top to 25.
        graphs.push_back({QCoreApplication::translate("CProfileGraphs", "Height"), std::floor(lo / step) * step,
                          std::max(std::ceil(hi / step) * step, std::floor(lo / step) * step + step),
                          Of(profile, [](const ProfileSample& s) { return s.height; }), {}, {}, {}});
    }
    {
        // The absolute value makes the scale symmetrical about 0. With a limit of 12 and gentler
        // slopes, hi is 15 and the scale runs from -20 to 20, which leaves both limit lines
        // inside.
        auto [lo, hi] = range([](const ProfileSample& s) { return std::abs(s.slope); }, 0, L.maxSlope ? *L.maxSlope * 1.25 : 10);
        // Vertical stretches would flatten the rest: the scale stops at twice the limit or 100.
        const double top = NiceAtLeast(std::clamp(hi, 10.0, std::max(100.0, L.maxSlope ? *L.maxSlope * 2 : 0)));
        Graph g{QCoreApplication::translate("CProfileGraphs", "Slope, percent"), -top, top, Of(profile, [](const ProfileSample& s) { return s.slope; }),
                {}, {}, {}};
        if (L.maxSlope) {
            g.limits = {*L.maxSlope, -*L.maxSlope};
            g.past = PastOf(profile, analysis::SlopePast, *L.maxSlope);
        }
        graphs.push_back(g);
    }
    {
        // The top comes from the limit, not the samples: a limit of 150 gives 450, rounded up to
        // 500. Without one NiceAtLeast(0) returns 1 and the 200 wins. Infinite radii run along the
        // top edge.
        const double top = std::max(200.0, NiceAtLeast(L.minRadius ? *L.minRadius * 3 : 0));
        Graph g{QCoreApplication::translate("CProfileGraphs", "Radius in 3-D (grey: in plan), inf above the top"), 0, top,
                Of(profile, [](const ProfileSample& s) { return s.radius; }),
                Of(profile, [](const ProfileSample& s) { return s.planRadius; }), {}, {}};
        if (L.minRadius) {
            g.limits = {*L.minRadius};
            g.past = PastOf(profile, analysis::RadiusPast, *L.minRadius);
        }
        graphs.push_back(g);
    }
    {
        auto [lo, hi] = range([](const ProfileSample& s) { return s.clearance; }, 0,
                              L.minClearance ? *L.minClearance * 2 : 20);
        (void)lo;
        // One very large clearance would squash the small ones that matter, so hi is capped at 100
        // or four times the limit before rounding. The scale itself starts at 0.
        const double top = NiceAtLeast(std::min(hi, std::max(100.0, L.minClearance ? *L.minClearance * 4 : 0)));
        Graph g{QCoreApplication::translate("CProfileGraphs", "Clearance above or below (none where no other part passes)"), 0, top,
                Of(profile, [](const ProfileSample& s) { return s.clearance; }), {}, {}, {}};
        g.gapsAtInfinity = true;
        if (L.minClearance) {
            g.limits = {*L.minClearance};
            g.past = PastOf(profile, analysis::ClearancePast, *L.minClearance);
        }
        graphs.push_back(g);
    }
    return graphs;
}

// The lowest and highest finite values of f over the n samples, and the floors given.
std::pair<double, double> FiniteRange(int n, const std::function<double(int)>& f, double lo, double hi)
{
    for (int i = 0; i < n; i++) {
        const double v = f(i);
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return {lo, hi};
}

// The sideways and the vertical force in g at the design speed, with their limits; the
// vertical graph always shows 0 g, below which the car has left the road.
void AddForceGraphs(std::vector<Graph>& graphs, const ProfileForces& F)
{
    const int n = static_cast<int>(F.forces.size());
    const analysis::ForceLimits& L = F.limits;
    // Refers to the caller's forces, and the graphs' functions below keep copies of this lambda,
    // so F.forces must outlive the graphs.
    auto at = [&forces = F.forces](int i) { return forces[size_t(i)]; };
    {
        const std::function<double(int)> value = [at](int i) { return at(i).sideways; };
        const double hi = FiniteRange(n, value, 0, L.maxSideways ? *L.maxSideways * 1.25 : 1).second;
        // With a limit of 2 and smaller forces, hi is 2.5, a quarter of it rounds up to a step of
        // 1, and the top becomes 3.
        const double step = NiceAtLeast(hi / 4);
        Graph g{QCoreApplication::translate("CProfileGraphs", "Sideways force, g"), 0, std::max(step, std::ceil(hi / step) * step), value, {}, {}, {}};
        if (L.maxSideways)
            g.limits = {*L.maxSideways};
        // L is captured by copy. The test is set even without a limit, which leaves that case to
        // SidewaysPast.
        g.past = [at, L](int i) { return analysis::SidewaysPast(at(i), L); };
        graphs.push_back(g);
    }
    {
        const std::function<double(int)> value = [at](int i) { return at(i).vertical; };
        // The half g below the lower of 0 and the limit keeps that line off the bottom edge.
        // Without limits and with forces near 1 the range is -0.5 to 2, the step 1 and the scale
        // -1 to 2.
        auto [lo, hi] = FiniteRange(n, value, std::min(0.0, L.minVertical.value_or(0.0)) - 0.5,
                                    std::max(2.0, L.maxVertical.value_or(0.0) * 1.25));
        const double step = NiceAtLeast((hi - lo) / 4);
        Graph g{QCoreApplication::translate("CProfileGraphs", "Vertical force, g (at or below 0 the car leaves the road)"), std::floor(lo / step) * step,
                std::ceil(hi / step) * step, value, {}, {0.0}, {}};
        if (L.minVertical)
            g.limits.push_back(*L.minVertical);
        if (L.maxVertical)
            g.limits.push_back(*L.maxVertical);
        g.past = [at, L](int i) { return analysis::LowVerticalPast(at(i), L) || analysis::HighVerticalPast(at(i), L); };
        graphs.push_back(g);
    }
}

// Paints from back to front: shading, ticks, segment marks, limit lines, curves, then frame and
// title. Shading drawn later would cover the lines.
void PaintGraph(CSheet& sheet, const analysis::TrackProfile& profile, const Graph& g, const QRectF& area,
                bool distanceLabels)
{
    const auto& samples = profile.samples;
    // Keeps X from dividing by zero on a track without length.
    const double length = std::max(profile.length, 1e-9);
    const int n = static_cast<int>(samples.size());
    auto X = [&](double d) { return area.left() + d / length * area.width(); };
    // Sheet coordinates grow downwards, hence the subtraction from the bottom. The clamp puts
    // infinite values on an edge but lets NaN through, so curve has to drop NaN first.
    auto Y = [&](double v) { return area.bottom() - (std::clamp(v, g.lo, g.hi) - g.lo) / (g.hi - g.lo) * area.height(); };
    const QFont small = sheet.Font(6.5);

    // The stretches past a limit, each in one piece (no seams between samples): from
    // halfway to the sample before its first to halfway past its last.
    if (g.past) {
        // With samples at 0, 10, 20 and 30 of which the second and third are past, the shade runs
        // from mid(0) = 5 to mid(2) = 25. Indices off either end give the track's start and end.
        auto mid = [&](int i) {
            return i < 0 ? 0.0 : i + 1 >= n ? length : (samples[size_t(i)].distance + samples[size_t(i + 1)].distance) / 2;
        };
        for (int i = 0; i < n; i++) {
            if (!g.past(i))
                continue;
            int last = i;
            while (last + 1 < n && g.past(last + 1))
                last++;
            sheet.Fill(QRectF(QPointF(X(mid(i - 1)), area.top()), QPointF(X(mid(last)), area.bottom())), kPastColor);
            // Resumes after the stretch, so it is filled once.
            i = last;
        }
    }
    // Value ticks.
    const double step = NiceAtLeast((g.hi - g.lo) / 4);
    for (double v : Ticks(g.lo, g.hi, step)) {
        // The pen is set anew in each pass because TextAt leaves the painter's pen in the text
        // colour.
        sheet.Pen(kGridColor, 0.1);
        sheet.Line(QPointF(area.left(), Y(v)), QPointF(area.right(), Y(v)));
        sheet.TextAt(QPointF(area.left() - 1, Y(v)), Qt::AlignRight, Number(v), small);
    }
    // Segment boundaries, with the number of the point each starts at.
    for (const auto& mark : profile.segments) {
        const double x = X(mark.distance);
        sheet.Pen(kSecondColor, 0.1, Qt::DotLine);
        sheet.Line(QPointF(x, area.top()), QPointF(x, area.bottom()));
        sheet.TextAt(QPointF(x, area.bottom() + 1.6), Qt::AlignHCenter, QString::number(mark.point), small, kPointColor);
    }
    for (double limit : g.limits) {
        sheet.Pen(kLimitColor, 0.25, Qt::DashLine);
        sheet.Line(QPointF(area.left(), Y(limit)), QPointF(area.right(), Y(limit)));
        sheet.TextAt(QPointF(area.right() + 0.5, Y(limit)), Qt::AlignLeft,
                     QString::fromStdString(analysis::LimitNumber(limit)), small, kLimitColor);
    }
    // Draws the values as polylines, broken wherever a value is left out, in the pen the caller
    // has set.
    auto curve = [&](const std::function<double(int)>& value) {
        std::vector<QPointF> run;
        auto flush = [&] {
            if (run.size() > 1)
                sheet.Polyline(run, false);
            run.clear();
        };
        for (int i = 0; i < n; i++) {
            const double v = value(i);
            if (std::isnan(v) || (g.gapsAtInfinity && std::isinf(v))) {
                flush();
                continue;
            }
            run.push_back(QPointF(X(samples[size_t(i)].distance), Y(v)));
        }
        flush();
        // A lone sample (a clearance at one crossing) still shows.
        auto shown = [&](int i) { return i >= 0 && i < n && std::isfinite(value(i)); };
        // flush drops runs of one point, so these get a dot. Neighbours beyond the first or last
        // sample count as not shown, which covers a lone sample at either end.
        if (g.gapsAtInfinity)
            for (int i = 0; i < n; i++)
                if (shown(i) && !shown(i - 1) && !shown(i + 1))
                    sheet.Circle(QPointF(X(samples[size_t(i)].distance), Y(value(i))), 0.3);
    };
    // The clip also trims the width of a curve running along an edge. It has to end before the
    // title and distances, which lie outside the area.
    sheet.Clip(area);
    if (g.second) {
        sheet.Pen(kSecondColor, 0.15);
        curve(g.second);
    }
    sheet.Pen(Qt::black, 0.3);
    curve(g.value);
    sheet.NoClip();
    sheet.Pen(Qt::black, 0.2);
    sheet.Rect(area);
    sheet.TextAt(QPointF(area.left() + 1, area.top() - 2), Qt::AlignLeft, g.name, sheet.Font(8, true));
    // Tests profile.length, since length has been raised above 0. A track of 1000 gets a step of
    // 200 and labels from 0 to 1000.
    if (distanceLabels && profile.length > 0) {
        const double dstep = NiceAtLeast(length / 8);
        for (double d : Ticks(0, length, dstep))
            sheet.TextAt(QPointF(X(d), area.bottom() + 4.5), Qt::AlignHCenter, Number(d), small);
        sheet.TextAt(QPointF(area.right(), area.bottom() + 8), Qt::AlignRight,
                     QCoreApplication::translate("CProfileGraphs", "distance along the track from point 0"), sheet.Font(7));
    }
}

} // namespace

QRectF ProfilePlotArea(const QRectF& rc) { return rc.adjusted(kLeft, kTop, -kRight, -kBottom); }

void PaintProfileGraphs(CSheet& sheet, const QRectF& rc, const analysis::TrackProfile& profile,
                        const analysis::ProfileLimits& limits, std::optional<double> hover,
                        const ProfileForces* pForces)
{
    const QRectF plot = ProfilePlotArea(rc);
    std::vector<Graph> graphs = MakeGraphs(profile, limits);
    // The force functions are called with sample indices, so another number of forces would read
    // past their end or shift the curve; then only the first four graphs are drawn.
    if (pForces && pForces->forces.size() == profile.samples.size())
        AddForceGraphs(graphs, *pForces);
    const int count = static_cast<int>(graphs.size());
    // For a plot 181 high and four graphs, each is (181 - 21) / 4 = 40. The areas are 38 high and
    // start every 47, which leaves 9 mm between them for point numbers and the next title.
    const double each = (plot.height() - (count - 1) * kGap) / count;
    // Too little room draws nothing at all, and this also stops negative sizes.
    if (plot.width() < 10 || each < 5)
        return;
    for (int i = 0; i < count; i++) {
        const QRectF area(plot.left(), plot.top() + i * (each + kGap), plot.width(), each - 2);
        PaintGraph(sheet, profile, graphs[size_t(i)], area, i == count - 1);
    }
    if (hover && profile.length > 0) {
        // The same mapping as X in PaintGraph, so the line meets the curves at that distance. It
        // ends where the last area does.
        const double x = plot.left() + plot.width() * *hover / profile.length;
        sheet.Pen(kHoverColor, 0.25);
        sheet.Line(QPointF(x, plot.top()), QPointF(x, plot.bottom() - 2));
    }
}

} // namespace vantrel::graphs
