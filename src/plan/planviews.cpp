// The Front and Top views to one scale with a grid and a scale bar, and the 3D view in the
// editor's projection.

#include <QCoreApplication>
#include <QPointF>

#include <algorithm>
#include <cmath>

#include "planpage.h"
#include "project3d.h"
#include "scales.h"

namespace vantrel::plan {

using graphs::NiceAtLeast;
using graphs::Number;
using graphs::Ticks;

namespace {

// What a flat view draws (the points and the road, finite values only), with a margin:
// lo and hi along the page's horizontal (x) and vertical axis (y in front, z on top).
void FlatExtent(const PlanData& data, bool top, double lo[2], double hi[2])
{
    const int axis = top ? 2 : 1;
    lo[0] = lo[1] = 1e300;
    hi[0] = hi[1] = -1e300;
    auto take = [&](double h, double v) {
        if (!std::isfinite(h) || !std::isfinite(v))
            return;
        lo[0] = std::min(lo[0], h);
        hi[0] = std::max(hi[0], h);
        lo[1] = std::min(lo[1], v);
        hi[1] = std::max(hi[1], v);
    };
    for (const auto& p : data.points)
        take(p[0], p[axis]);
    for (const VERTEX& v : data.edges)
        take(v.x, top ? v.z : v.y);
    if (lo[0] > hi[0]) { // nothing finite: the working volume
        lo[0] = lo[1] = 0;
        hi[0] = hi[1] = 400;
    }
    for (int i = 0; i < 2; i++) {
        const double pad = std::max(5.0, (hi[i] - lo[i]) * 0.05);
        lo[i] -= pad;
        hi[i] += pad;
    }
}

// The drawing's place on a flat view's page: room for the grid's labels on the left and
// below, and the scale bar under them.
QRectF FlatArea(const CSheet& sheet)
{
    const QRectF body = Body(sheet);
    return QRectF(body.left() + 12, body.top() + 2, body.width() - 14, body.height() - 24);
}

} // namespace

// The scale of the Front and Top pages, units per millimetre: one for both, the first of
// 1, 2, 2.5, 5, 10, ... at which each view fits its page, so that the two read alike.
double FlatScale(const CSheet& sheet, const PlanData& data)
{
    const QRectF area = FlatArea(sheet);
    double unitsPerMm = 0;
    for (bool top : {false, true}) {
        double lo[2], hi[2];
        FlatExtent(data, top, lo, hi);
        const double fit = std::min(area.width() / (hi[0] - lo[0]), area.height() / (hi[1] - lo[1]));
        unitsPerMm = std::max(unitsPerMm, NiceAtLeast(1 / fit, true));
    }
    return unitsPerMm;
}

void PaintFlatView(CSheet& sheet, const PlanData& data, bool top, double unitsPerMm)
{
    const int axis = top ? 2 : 1; // the page's vertical axis: y in front, z on top
    double lo[2], hi[2];
    FlatExtent(data, top, lo, hi);
    const QRectF body = Body(sheet);
    const QFont small = sheet.Font(7);
    const QRectF area = FlatArea(sheet);
    const double m = 1 / unitsPerMm; // millimetres per unit
    // The drawing centred in the area.
    const double h0 = (lo[0] + hi[0]) / 2 - area.width() / 2 / m;
    const double v0 = (lo[1] + hi[1]) / 2 - area.height() / 2 / m;
    auto at = [&](double h, double v) { return QPointF(area.left() + (h - h0) * m, area.bottom() - (v - v0) * m); };

    // The grid, a line at least every 8 mm, labelled along the left and the bottom.
    const double step = NiceAtLeast(8 / m);
    sheet.Pen(kGridColor, 0.1);
    for (double h : Ticks(h0, h0 + area.width() / m, step)) {
        const double x = at(h, 0).x();
        sheet.Line(QPointF(x, area.top()), QPointF(x, area.bottom()));
        sheet.TextAt(QPointF(x, area.bottom() + 2.5), Qt::AlignHCenter, Number(h), small);
        sheet.Pen(kGridColor, 0.1);
    }
    for (double v : Ticks(v0, v0 + area.height() / m, step)) {
        const double y = at(0, v).y();
        sheet.Line(QPointF(area.left(), y), QPointF(area.right(), y));
        sheet.TextAt(QPointF(area.left() - 1, y), Qt::AlignRight, Number(v), small);
        sheet.Pen(kGridColor, 0.1);
    }
    sheet.Pen(Qt::black, 0.2);
    sheet.Rect(area);
    sheet.TextAt(QPointF(area.right(), area.bottom() + 6), Qt::AlignRight, QStringLiteral("x"), sheet.Font(8, true));
    sheet.TextAt(QPointF(body.left(), area.top() - 0.5), Qt::AlignLeft, top ? QStringLiteral("z") : QStringLiteral("y"),
                 sheet.Font(8, true));

    sheet.Clip(area);
    // The road: both edges and a rung at every sample.
    const int n = static_cast<int>(data.edges.size() / 4);
    auto plot = [&](const VERTEX& v) { return at(v.x, top ? v.z : v.y); };
    if (n > 1) {
        std::vector<QPointF> left, right;
        for (int s = 0; s < n; s++) {
            left.push_back(plot(data.edges[4 * s]));
            right.push_back(plot(data.edges[4 * s + 1]));
        }
        sheet.Pen(Qt::black, 0.08);
        for (int s = 0; s < n; s++)
            sheet.Line(left[s], right[s]);
        sheet.Pen(Qt::black, 0.25);
        sheet.Polyline(left, true);
        sheet.Polyline(right, true);
    }
    // The control polygon and the points with their numbers.
    sheet.Pen(kPolygonColor, 0.15, Qt::DashLine);
    for (int j = 0; j < 24; j += 2)
        sheet.Line(at(data.points[j][0], data.points[j][axis]), at(data.points[j + 1][0], data.points[j + 1][axis]));
    for (int j = 0; j < 24; j++) {
        const QPointF p = at(data.points[j][0], data.points[j][axis]);
        const QColor color = j % 2 == 0 ? kEvenColor : kOddColor;
        sheet.Pen(color, 0.25);
        sheet.Circle(p, 0.9);
        sheet.TextAt(p + QPointF(1.3, -1.6), Qt::AlignLeft, QString::number(j), sheet.Font(7, true), color);
    }
    sheet.NoClip();

    // The scale bar: four blocks, alternately filled, under the grid's labels.
    const double barUnits = NiceAtLeast(40 / m);
    const double barMm = barUnits * m;
    const double by = area.bottom() + 9;
    sheet.Pen(Qt::black, 0.2);
    for (int i = 0; i < 4; i++) {
        const QRectF block(area.left() + i * barMm / 4, by, barMm / 4, 2);
        if (i % 2 == 0)
            sheet.Fill(block, Qt::black);
        sheet.Rect(block);
    }
    sheet.TextAt(QPointF(area.left(), by + 4.5), Qt::AlignHCenter, QStringLiteral("0"), small);
    sheet.TextAt(QPointF(area.left() + barMm, by + 4.5), Qt::AlignHCenter, Number(barUnits) + QCoreApplication::translate("CPlanSheets", " units"),
                 small);
    sheet.TextAt(QPointF(area.left() + barMm + 14, by + 1), Qt::AlignLeft,
                 QCoreApplication::translate("CPlanSheets", "Scale: 1 mm = %1 units, grid every %2 units").arg(Number(unitsPerMm), Number(step)),
                 sheet.Font(8));
}

namespace {

// The 3D view's projection (project3d.h), as the editor's 3D view draws the track.
QPointF Project(double x, double y, double z)
{
    const ScreenXY at = Project3DView(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return QPointF(at.x, at.y);
}

} // namespace

void Paint3DView(CSheet& sheet, const PlanData& data)
{
    const int n = static_cast<int>(data.edges.size() / 4);
    std::vector<QPointF> v(data.edges.size());
    for (size_t i = 0; i < data.edges.size(); i++)
        v[i] = Project(data.edges[i].x, data.edges[i].y, data.edges[i].z);
    QPointF pts[24];
    for (int j = 0; j < 24; j++)
        pts[j] = Project(data.points[j][0], data.points[j][1], data.points[j][2]);
    const QPointF origin = Project(0, 0, 0);
    const QPointF axes[3] = {Project(390, 0, 0), Project(0, 390, 0), Project(0, 0, 390)};

    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    auto take = [&](QPointF p) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return;
        lo[0] = std::min(lo[0], p.x());
        hi[0] = std::max(hi[0], p.x());
        lo[1] = std::min(lo[1], p.y());
        hi[1] = std::max(hi[1], p.y());
    };
    for (const QPointF& p : v)
        take(p);
    for (const QPointF& p : pts)
        take(p);
    take(origin);
    for (const QPointF& p : axes)
        take(p);
    const QRectF body = Body(sheet);
    const QRectF area = body.adjusted(4, 4, -4, -10);
    const double m = std::min(area.width() / std::max(hi[0] - lo[0], 1.0), area.height() / std::max(hi[1] - lo[1], 1.0));
    const QPointF mid((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2);
    auto at = [&](QPointF p) { return area.center() + (p - mid) * m; };

    sheet.Clip(body);
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; i++) {
        sheet.Pen(kPolygonColor, 0.2);
        sheet.Line(at(origin), at(axes[i]));
        sheet.TextAt(at(axes[i]) + QPointF(1, 0), Qt::AlignLeft, QString::fromLatin1(names[i]), sheet.Font(9, true));
    }
    // The road as the editor's 3D view draws it: both edges, the rungs, the sides down to the
    // feet, and lines along the feet only where the tunnel pass lifted them off the ground.
    for (int s = 0; s + 1 < n; s++) {
        const int k = 4 * s;
        if (data.edges[k + 2].y > 0 || data.edges[k + 6].y > 0) {
            sheet.Pen(kPolygonColor, 0.1);
            sheet.Line(at(v[k + 2]), at(v[k + 6]));
            sheet.Line(at(v[k + 3]), at(v[k + 7]));
        }
        sheet.Pen(kPolygonColor, 0.05);
        sheet.Line(at(v[k + 2]), at(v[k]));
        sheet.Line(at(v[k + 1]), at(v[k + 3]));
        sheet.Pen(Qt::black, 0.08);
        sheet.Line(at(v[k + 4]), at(v[k + 5]));
        sheet.Pen(Qt::black, 0.2);
        sheet.Line(at(v[k]), at(v[k + 4]));
        sheet.Line(at(v[k + 1]), at(v[k + 5]));
    }
    for (int j = 0; j < 24; j++) {
        const QColor color = j % 2 == 0 ? kEvenColor : kOddColor;
        if (j % 2 == 0) {
            sheet.Pen(kPolygonColor, 0.15, Qt::DashLine);
            sheet.Line(at(pts[j]), at(pts[j + 1]));
        }
        sheet.Pen(color, 0.25);
        sheet.Circle(at(pts[j]), 0.9);
        sheet.TextAt(at(pts[j]) + QPointF(1.3, -1.6), Qt::AlignLeft, QString::number(j), sheet.Font(7, true), color);
    }
    sheet.NoClip();
    sheet.TextAt(QPointF(body.left(), body.bottom() - 3), Qt::AlignLeft,
                 QCoreApplication::translate("CPlanSheets", "Parallel projection as in the editor's 3D view, not to scale"), sheet.Font(8));
}

} // namespace vantrel::plan
