// The plan sheets. Everything is laid out in millimetres on the device's paintable area and
// converted to device pixels only when drawn, so that fonts keep their point sizes and every
// line is a vector at the device's own resolution.

#include "plansheets.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>

#include "trackformat.h"
#include "vantrelDoc.h"

namespace vantrel::plan {

namespace {

using analysis::ProfileSample;

constexpr double kHeaderMm = 9;
constexpr double kFooterMm = 7;
const QColor kGridColor(200, 200, 200);
const QColor kPolygonColor(120, 120, 120);
const QColor kEvenColor(200, 0, 0);
const QColor kOddColor(0, 0, 200);
const QColor kLimitColor(200, 0, 0);
const QColor kPastColor(255, 205, 205);

// The first of 1, 2, 5, 10, 20, ... that is at least v (v > 0); with 2.5 between 2 and 5
// for a scale, so that a drawing fills more of its page.
double NiceAtLeast(double v, bool quarters = false)
{
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if ((quarters || m != 2.5) && m * decade >= v * (1 - 1e-9))
            return m * decade;
    return 10 * decade;
}

// The multiples of step from lo to hi. Far from 0 a step may be lost in the rounding of
// the coordinates (a point of a recovered track may lie anywhere): then there are none.
std::vector<double> Ticks(double lo, double hi, double step)
{
    std::vector<double> ticks;
    const double first = std::ceil(lo / step), last = std::floor(hi / step + 1e-9);
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > 200 || first + 1 == first)
        return ticks;
    for (double k = first; k <= last; k++)
        ticks.push_back(k * step);
    return ticks;
}

QString Number(double v)
{
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::fromStdString(analysis::ShortNumber(v));
}

enum class PageKind { Front, Top, ThreeD, Profile, Table, Problems };

struct Page {
    PageKind kind;
    int firstProblem = 0; // the problems a table or problems page starts with
    int endProblem = 0;   // and the one after its last
};

// One device and its conversion from millimetres.
class CSheet {
public:
    CSheet(QPagedPaintDevice& device, QPainter* pPainter)
        : m_device(device), m_pPainter(pPainter), m_k(device.logicalDpiX() / 25.4),
          m_width(device.width() / m_k), m_height(device.height() / m_k)
    {
    }

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // The area between the header and the footer.
    QRectF Body() const { return QRectF(0, kHeaderMm, m_width, m_height - kHeaderMm - kFooterMm); }

    QFont Font(double points, bool bold = false) const
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        font.setBold(bold);
        // No ligatures, so that "fi" and "ff" stay two letters for a reader that copies or
        // searches the text.
        font.setStyleStrategy(QFont::PreferNoShaping);
        return font;
    }
    // Width and line height of text in millimetres.
    double TextWidth(const QFont& font, const QString& s) const
    {
        return QFontMetricsF(font, &m_device).horizontalAdvance(s) / m_k;
    }
    double LineHeight(const QFont& font) const { return QFontMetricsF(font, &m_device).lineSpacing() / m_k; }
    // The height text wrapped into a column of this width takes.
    double WrappedHeight(const QFont& font, const QString& s, double width) const
    {
        return QFontMetricsF(font, &m_device)
                   .boundingRect(QRectF(0, 0, width * m_k, 1e9), Qt::TextWordWrap, s)
                   .height() /
               m_k;
    }

    QPointF D(QPointF mm) const { return mm * m_k; }
    QRectF D(const QRectF& mm) const { return QRectF(mm.topLeft() * m_k, mm.size() * m_k); }

    void Pen(const QColor& color, double widthMm, Qt::PenStyle style = Qt::SolidLine)
    {
        QPen pen(color, widthMm * m_k, style, Qt::FlatCap, Qt::MiterJoin);
        m_pPainter->setPen(pen);
    }
    void Line(QPointF a, QPointF b) { m_pPainter->drawLine(D(a), D(b)); }
    void Polyline(const std::vector<QPointF>& pts, bool closed)
    {
        QPolygonF poly;
        for (const QPointF& p : pts)
            poly << D(p);
        if (closed)
            m_pPainter->drawPolygon(poly);
        else
            m_pPainter->drawPolyline(poly);
    }
    void Rect(const QRectF& r) { m_pPainter->drawRect(D(r)); }
    void Fill(const QRectF& r, const QColor& color) { m_pPainter->fillRect(D(r), color); }
    void Circle(QPointF c, double r) { m_pPainter->drawEllipse(D(c), r * m_k, r * m_k); }
    void Clip(const QRectF& r) { m_pPainter->setClipRect(D(r)); }
    void NoClip() { m_pPainter->setClipping(false); }
    // Text in the box, aligned by flags.
    void Text(const QRectF& box, int flags, const QString& s, const QFont& font, const QColor& color = Qt::black)
    {
        m_pPainter->setFont(font);
        m_pPainter->setPen(color);
        m_pPainter->drawText(D(box), flags, s);
    }
    // Text with its left end (or right end, or centre) at x and its middle at y.
    void TextAt(QPointF at, Qt::Alignment align, const QString& s, const QFont& font, const QColor& color = Qt::black)
    {
        const double w = TextWidth(font, s) + 1;
        const double h = LineHeight(font);
        double x = at.x();
        if (align & Qt::AlignRight)
            x -= w;
        else if (align & Qt::AlignHCenter)
            x -= w / 2;
        Text(QRectF(x, at.y() - h / 2, w, h), int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, s, font, color);
    }

private:
    QPagedPaintDevice& m_device;
    QPainter* m_pPainter;
    double m_k; // device pixels per millimetre
    double m_width, m_height;
};

// The word of the track file that decodes to v exactly, which for a point read from a file
// is the word the file holds; else the word a save writes. (A save truncates, and for some
// words gives back the one below the word that was read.)
short FileWord(float v, short (*encode)(float), float (*decode)(short))
{
    const short w = encode(v);
    for (int candidate : {int{w}, w + 1, w - 1}) {
        if (candidate < -32768 || candidate > 32767)
            continue;
        const float back = decode(static_cast<short>(candidate));
        if (back == v)
            return static_cast<short>(candidate);
    }
    return w;
}

QString ProblemLine(const analysis::Problem& p, int i) { return QString::number(i + 1) + ". " + QString::fromStdString(p.words); }

// The lines of the points table and the figures above the problems.
constexpr double kTableRowMm = 4.4;

double TableHeight(const CSheet& sheet)
{
    return sheet.LineHeight(sheet.Font(11, true)) + 2 + 25 * kTableRowMm + 4 +
           3 * sheet.LineHeight(sheet.Font(8)) + 4 + sheet.LineHeight(sheet.Font(11, true)) + 2;
}

std::vector<Page> Layout(const CSheet& sheet, const PlanData& data)
{
    std::vector<Page> pages = {{PageKind::Front}, {PageKind::Top}, {PageKind::ThreeD}, {PageKind::Profile}};
    const QRectF body = sheet.Body();
    const QFont font = sheet.Font(8);
    const int n = static_cast<int>(data.analysis.problems.size());
    Page page{PageKind::Table, 0, 0};
    double used = TableHeight(sheet);
    for (int i = 0; i < n; i++) {
        const double h = sheet.WrappedHeight(font, ProblemLine(data.analysis.problems[i], i), body.width()) + 1;
        // A problem too tall for a whole page still gets one of its own.
        const bool holdsSome = page.endProblem > page.firstProblem || page.kind == PageKind::Table;
        if (used + h > body.height() - 2 && holdsSome) {
            pages.push_back(page);
            page = Page{PageKind::Problems, i, i};
            used = sheet.LineHeight(sheet.Font(11, true)) + 3;
        }
        used += h;
        page.endProblem = i + 1;
    }
    pages.push_back(page);
    return pages;
}

// The header and the footer of a page.
void PaintFrame(CSheet& sheet, const PlanData& data, const QString& heading, int page, int pages)
{
    const QFont title = sheet.Font(12, true);
    const QFont small = sheet.Font(8);
    sheet.Text(QRectF(0, 0, sheet.Width(), kHeaderMm - 2), Qt::AlignLeft | Qt::AlignVCenter, heading, title);
    sheet.Text(QRectF(0, 0, sheet.Width(), kHeaderMm - 2), Qt::AlignRight | Qt::AlignVCenter, data.title, small);
    sheet.Pen(Qt::black, 0.3);
    sheet.Line(QPointF(0, kHeaderMm - 1.5), QPointF(sheet.Width(), kHeaderMm - 1.5));
    const double y = sheet.Height() - kFooterMm + 1.5;
    sheet.Line(QPointF(0, y), QPointF(sheet.Width(), y));
    const QRectF foot(0, y, sheet.Width(), kFooterMm - 1.5);
    sheet.Text(foot, Qt::AlignLeft | Qt::AlignVCenter, data.title + QStringLiteral("   ") + data.date, small);
    sheet.Text(foot, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("page %1 of %2").arg(page).arg(pages), small);
}

// ---- Front and Top views --------------------------------------------------------------

void PaintFlatView(CSheet& sheet, const PlanData& data, bool top)
{
    const int axis = top ? 2 : 1; // the page's vertical axis: y in front, z on top
    // What is drawn: the points and the road, finite values only.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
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

    const QRectF body = sheet.Body();
    const QFont small = sheet.Font(7);
    // Room for the grid's labels on the left and below, and the scale bar under them.
    const QRectF area(body.left() + 12, body.top() + 2, body.width() - 14, body.height() - 24);
    const double fit = std::min(area.width() / (hi[0] - lo[0]), area.height() / (hi[1] - lo[1]));
    const double unitsPerMm = NiceAtLeast(1 / fit, true);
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
    sheet.TextAt(QPointF(area.left() + barMm, by + 4.5), Qt::AlignHCenter, Number(barUnits) + QStringLiteral(" units"),
                 small);
    sheet.TextAt(QPointF(area.left() + barMm + 14, by + 1), Qt::AlignLeft,
                 QStringLiteral("Scale: 1 mm = %1 units, grid every %2 units").arg(Number(unitsPerMm), Number(step)),
                 sheet.Font(8));
}

// ---- 3D view ---------------------------------------------------------------------------

// The editor's fixed parallel projection of its 3D view: a turn of 45 degrees about y, then
// of 225 degrees about x (degrees converted with the editor's 3.14), screen y downward.
QPointF Project(double x, double y, double z)
{
    auto turn = [](double deg, double& c, double& s) {
        const double a = deg / 180.0 * 3.14;
        c = std::cos(a);
        s = std::sin(a);
    };
    double c, s;
    turn(45, c, s);
    const double x1 = x * c - z * s;
    const double z1 = z * c + x * s;
    turn(225, c, s);
    const double y2 = y * c - z1 * s;
    return QPointF(x1 * 0.5, y2 * 0.5);
}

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
    const QRectF body = sheet.Body();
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
                 QStringLiteral("Parallel projection as in the editor's 3D view, not to scale"), sheet.Font(8));
}

// ---- Profile graphs ----------------------------------------------------------------------

struct Graph {
    QString name;
    double lo, hi;
    std::function<double(const ProfileSample&)> value;
    std::function<double(const ProfileSample&)> second; // drawn thin and grey, or empty
    std::vector<double> limits;                         // lines at these values
    std::function<bool(const ProfileSample&)> past;     // a sample past a limit
    bool gapsAtInfinity = false; // leave infinite values out, rather than running along an edge
};

void PaintGraph(CSheet& sheet, const PlanData& data, const Graph& g, const QRectF& area, bool distanceLabels)
{
    const auto& samples = data.profile.samples;
    const double length = std::max(data.profile.length, 1e-9);
    const int n = static_cast<int>(samples.size());
    auto X = [&](double d) { return area.left() + d / length * area.width(); };
    auto Y = [&](double v) { return area.bottom() - (std::clamp(v, g.lo, g.hi) - g.lo) / (g.hi - g.lo) * area.height(); };
    const QFont small = sheet.Font(6.5);

    // The stretches past a limit, shaded from halfway to the sample before to halfway to the next.
    if (g.past) {
        for (int i = 0; i < n; i++) {
            if (!g.past(samples[i]))
                continue;
            const double d = samples[i].distance;
            const double before = i > 0 ? samples[i - 1].distance : 0;
            const double after = i + 1 < n ? samples[i + 1].distance : length;
            sheet.Fill(QRectF(QPointF(X((before + d) / 2), area.top()), QPointF(X((d + after) / 2), area.bottom())),
                       kPastColor);
        }
    }
    // Value ticks.
    const double step = NiceAtLeast((g.hi - g.lo) / 4);
    for (double v : Ticks(g.lo, g.hi, step)) {
        sheet.Pen(kGridColor, 0.1);
        sheet.Line(QPointF(area.left(), Y(v)), QPointF(area.right(), Y(v)));
        sheet.TextAt(QPointF(area.left() - 1, Y(v)), Qt::AlignRight, Number(v), small);
    }
    // Segment boundaries, with the number of the point each starts at.
    for (const auto& mark : data.profile.segments) {
        const double x = X(mark.distance);
        sheet.Pen(kPolygonColor, 0.1, Qt::DotLine);
        sheet.Line(QPointF(x, area.top()), QPointF(x, area.bottom()));
        sheet.TextAt(QPointF(x, area.bottom() + 1.6), Qt::AlignHCenter, QString::number(mark.point), small, kEvenColor);
    }
    for (double limit : g.limits) {
        sheet.Pen(kLimitColor, 0.25, Qt::DashLine);
        sheet.Line(QPointF(area.left(), Y(limit)), QPointF(area.right(), Y(limit)));
        sheet.TextAt(QPointF(area.right() + 0.5, Y(limit)), Qt::AlignLeft, Number(limit), small, kLimitColor);
    }
    auto curve = [&](const std::function<double(const ProfileSample&)>& value) {
        std::vector<QPointF> run;
        auto flush = [&] {
            if (run.size() > 1)
                sheet.Polyline(run, false);
            run.clear();
        };
        for (int i = 0; i < n; i++) {
            const double v = value(samples[i]);
            if (std::isnan(v) || (g.gapsAtInfinity && std::isinf(v))) {
                flush();
                continue;
            }
            run.push_back(QPointF(X(samples[i].distance), Y(v)));
        }
        flush();
    };
    sheet.Clip(area);
    if (g.second) {
        sheet.Pen(kPolygonColor, 0.15);
        curve(g.second);
    }
    sheet.Pen(Qt::black, 0.3);
    curve(g.value);
    sheet.NoClip();
    sheet.Pen(Qt::black, 0.2);
    sheet.Rect(area);
    sheet.TextAt(QPointF(area.left() + 1, area.top() - 2), Qt::AlignLeft, g.name, sheet.Font(8, true));
    if (distanceLabels && data.profile.length > 0) {
        const double dstep = NiceAtLeast(length / 8);
        for (double d : Ticks(0, length, dstep))
            sheet.TextAt(QPointF(X(d), area.bottom() + 4.5), Qt::AlignHCenter, Number(d), small);
        sheet.TextAt(QPointF(area.right(), area.bottom() + 8), Qt::AlignRight,
                     QStringLiteral("distance along the track from point 0"), sheet.Font(7));
    }
}

void PaintProfile(CSheet& sheet, const PlanData& data)
{
    const auto& samples = data.profile.samples;
    const auto& L = data.limits;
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
        auto [lo, hi] = range([](const ProfileSample& s) { return s.height; }, 1e300, -1e300);
        if (lo > hi)
            lo = hi = 0;
        const double step = NiceAtLeast(std::max(hi - lo, 10.0) / 4);
        graphs.push_back({QStringLiteral("Height"), std::floor(lo / step) * step,
                          std::max(std::ceil(hi / step) * step, std::floor(lo / step) * step + step),
                          [](const ProfileSample& s) { return s.height; }, {}, {}, {}});
    }
    {
        auto [lo, hi] = range([](const ProfileSample& s) { return std::abs(s.slope); }, 0, L.maxSlope ? *L.maxSlope * 1.25 : 10);
        // Vertical stretches would flatten the rest: the scale stops at twice the limit or 100.
        const double top = NiceAtLeast(std::clamp(hi, 10.0, std::max(100.0, L.maxSlope ? *L.maxSlope * 2 : 0)));
        Graph g{QStringLiteral("Slope, percent"), -top, top, [](const ProfileSample& s) { return s.slope; }, {}, {}, {}};
        if (L.maxSlope) {
            g.limits = {*L.maxSlope, -*L.maxSlope};
            g.past = [m = *L.maxSlope](const ProfileSample& s) { return std::abs(s.slope) > m; };
        }
        graphs.push_back(g);
    }
    {
        const double top = std::max(200.0, NiceAtLeast(L.minRadius ? *L.minRadius * 3 : 0));
        Graph g{QStringLiteral("Radius in 3-D (grey: in plan), inf above the top"), 0, top,
                [](const ProfileSample& s) { return s.radius; }, [](const ProfileSample& s) { return s.planRadius; }, {},
                {}};
        if (L.minRadius) {
            g.limits = {*L.minRadius};
            g.past = [m = *L.minRadius](const ProfileSample& s) { return s.radius < m; };
        }
        graphs.push_back(g);
    }
    {
        auto [lo, hi] = range([](const ProfileSample& s) { return s.clearance; }, 0,
                              L.minClearance ? *L.minClearance * 2 : 20);
        (void)lo;
        const double top = NiceAtLeast(std::min(hi, std::max(100.0, L.minClearance ? *L.minClearance * 4 : 0)));
        Graph g{QStringLiteral("Clearance above or below (none where no other part passes)"), 0, top,
                [](const ProfileSample& s) { return s.clearance; }, {}, {}, {}};
        g.gapsAtInfinity = true;
        if (L.minClearance) {
            g.limits = {*L.minClearance};
            g.past = [m = *L.minClearance](const ProfileSample& s) { return s.clearance < m; };
        }
        graphs.push_back(g);
    }
    const QRectF body = sheet.Body();
    const double gap = 7;
    const double each = (body.height() - 10 - 3 * gap) / 4;
    for (int i = 0; i < 4; i++) {
        const QRectF area(body.left() + 12, body.top() + 4 + i * (each + gap), body.width() - 22, each - 2);
        PaintGraph(sheet, data, graphs[i], area, i == 3);
    }
}

// ---- Points and problems -----------------------------------------------------------------

QString LimitsText(const analysis::ProfileLimits& L)
{
    if (!L.Any())
        return QStringLiteral("Limits: none set");
    QStringList parts;
    if (L.maxSlope)
        parts << QStringLiteral("steepest slope %1%").arg(QString::fromStdString(analysis::LimitNumber(*L.maxSlope)));
    if (L.minRadius)
        parts << QStringLiteral("tightest radius %1").arg(QString::fromStdString(analysis::LimitNumber(*L.minRadius)));
    if (L.minClearance)
        parts << QStringLiteral("least clearance %1").arg(QString::fromStdString(analysis::LimitNumber(*L.minClearance)));
    return QStringLiteral("Limits: ") + parts.join(QStringLiteral(", "));
}

double PaintProblems(CSheet& sheet, const PlanData& data, const Page& page, double y)
{
    const QRectF body = sheet.Body();
    const QFont font = sheet.Font(8);
    for (int i = page.firstProblem; i < page.endProblem; i++) {
        const QString s = ProblemLine(data.analysis.problems[i], i);
        const double h = sheet.WrappedHeight(font, s, body.width());
        sheet.Text(QRectF(body.left(), y, body.width(), h + 0.5), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s,
                   font);
        y += h + 1;
    }
    return y;
}

void PaintTable(CSheet& sheet, const PlanData& data, const Page& page)
{
    const QRectF body = sheet.Body();
    const QFont heading = sheet.Font(11, true);
    const QFont font = sheet.Font(8);
    const QFont bold = sheet.Font(8, true);
    double y = body.top() + 1;
    sheet.Text(QRectF(body.left(), y, body.width(), sheet.LineHeight(heading)), Qt::AlignLeft, QStringLiteral("Control points"),
               heading);
    y += sheet.LineHeight(heading) + 2;
    // Columns: the point, its x, y and z, and the words the track file holds for them.
    const double right[7] = {10, 32, 54, 76, 100, 118, 136};
    const char* titles[7] = {"point", "x", "y", "z", "file x", "file y", "file z"};
    for (int c = 0; c < 7; c++)
        sheet.TextAt(QPointF(body.left() + right[c], y + kTableRowMm / 2), Qt::AlignRight, QString::fromLatin1(titles[c]), bold);
    sheet.Pen(Qt::black, 0.2);
    sheet.Line(QPointF(body.left(), y + kTableRowMm), QPointF(body.left() + right[6] + 1, y + kTableRowMm));
    y += kTableRowMm;
    for (int j = 0; j < 24; j++) {
        const float* p = data.points[j];
        const QString cells[7] = {QString::number(j),
                                  Number(p[0]),
                                  Number(p[1]),
                                  Number(p[2]),
                                  QString::number(FileWord(p[0], trackfile::EncodeX, trackfile::DecodeX)),
                                  QString::number(FileWord(p[1], trackfile::EncodeY, trackfile::DecodeY)),
                                  QString::number(FileWord(p[2], trackfile::EncodeZ, trackfile::DecodeZ))};
        if (j % 2 == 1)
            sheet.Fill(QRectF(body.left(), y, right[6] + 1, kTableRowMm), QColor(238, 238, 238));
        for (int c = 0; c < 7; c++)
            sheet.TextAt(QPointF(body.left() + right[c], y + kTableRowMm / 2), Qt::AlignRight, cells[c], font);
        y += kTableRowMm;
    }
    y += 4;
    const auto& f = data.analysis.figures;
    const QString lines[3] = {
        QStringLiteral("%1 samples, length %2, %3 tunnels (%4 raised sections)")
            .arg(f.samples)
            .arg(Number(f.length))
            .arg(f.tunnelPlaces)
            .arg(f.raisedSections),
        LimitsText(data.limits),
        QStringLiteral("File x, y, z: the words of the track file; x and z are 30 per unit about 200, y is -20 per unit."),
    };
    for (const QString& s : lines) {
        sheet.Text(QRectF(body.left(), y, body.width(), sheet.LineHeight(font)), Qt::AlignLeft, s, font);
        y += sheet.LineHeight(font);
    }
    y += 4;
    const int n = static_cast<int>(data.analysis.problems.size());
    sheet.Text(QRectF(body.left(), y, body.width(), sheet.LineHeight(heading)), Qt::AlignLeft,
               n == 0 ? QStringLiteral("No problems found") : QStringLiteral("Problems found: %1").arg(n), heading);
    y += sheet.LineHeight(heading) + 2;
    PaintProblems(sheet, data, page, y);
}

QString Heading(const Page& page)
{
    switch (page.kind) {
    case PageKind::Front:
        return QStringLiteral("Front view (x, y)");
    case PageKind::Top:
        return QStringLiteral("Top view (x, z)");
    case PageKind::ThreeD:
        return QStringLiteral("3D view");
    case PageKind::Profile:
        return QStringLiteral("Profile along the track");
    case PageKind::Table:
        return QStringLiteral("Points and problems");
    case PageKind::Problems:
        return QStringLiteral("Problems, continued");
    }
    return {};
}

} // namespace

PlanData MakePlanData(const CVantrelDoc& doc, const QString& title, const QString& date,
                      const analysis::ProfileLimits& limits)
{
    PlanData data;
    data.title = title;
    data.date = date;
    data.limits = limits;
    analysis::CCollisionFinder finder;
    data.analysis = analysis::Analyse(doc, finder, limits);
    std::copy(&data.analysis.figures.points[0][0], &data.analysis.figures.points[0][0] + 72, &data.points[0][0]);
    const int n = static_cast<int>(doc.m_aEdgeVertices.GetSize());
    data.edges.assign(doc.m_aEdgeVertices.GetData(), doc.m_aEdgeVertices.GetData() + std::min(n, 4 * doc.m_nSamples));
    data.profile = analysis::MakeProfile(doc, data.analysis.figures);
    return data;
}

bool PaintPlan(QPagedPaintDevice& device, const PlanData& data)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    CSheet sheet(device, &painter);
    const std::vector<Page> pages = Layout(sheet, data);
    for (size_t i = 0; i < pages.size(); i++) {
        if (i > 0 && !device.newPage())
            return false;
        const Page& page = pages[i];
        PaintFrame(sheet, data, Heading(page), static_cast<int>(i) + 1, static_cast<int>(pages.size()));
        switch (page.kind) {
        case PageKind::Front:
            PaintFlatView(sheet, data, false);
            break;
        case PageKind::Top:
            PaintFlatView(sheet, data, true);
            break;
        case PageKind::ThreeD:
            Paint3DView(sheet, data);
            break;
        case PageKind::Profile:
            PaintProfile(sheet, data);
            break;
        case PageKind::Table:
            PaintTable(sheet, data, page);
            break;
        case PageKind::Problems: {
            const QFont heading = sheet.Font(11, true);
            sheet.Text(QRectF(0, sheet.Body().top() + 1, sheet.Width(), sheet.LineHeight(heading)), Qt::AlignLeft,
                       QStringLiteral("Problems found, continued"), heading);
            PaintProblems(sheet, data, page, sheet.Body().top() + 1 + sheet.LineHeight(heading) + 2);
            break;
        }
        }
    }
    return painter.end();
}

} // namespace vantrel::plan
