/*
 * Paints four graphs of a track against distance and keeps them in step with the document.
 * RefreshIfChanged copies the profile and centre points kept by the document's CTrackState when
 * the points differ, and runs on updates and from the widget's timer. The widget, Render and
 * OnDraw paint those copies through PaintProfileGraphs. Pointer moves reach HoverAtX, which picks
 * a sample index, and TellOtherViews puts that sample's place into the shared state.
 */
#include "ProfileView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "TrackBody.h"
#include "dc.h"
#include "figures.h"
#include "frame.h"
#include "winapp.h"
#include "qtdc.h"
#include "trackstate.h"

using vantrel::analysis::ProfileLimits;
using vantrel::analysis::ProfileSample;
using vantrel::analysis::TrackProfile;

// The window of a profile: paints the graphs itself and follows the pointer.
class CProfileWidget : public CViewWidget {
public:
    CProfileWidget(CProfileView* pView, QWidget* pParent) : CViewWidget(pView, pParent), m_pProfile(pView)
    {
        // Without tracking, Qt sends move events only while a button is held, and plain hovering
        // would show nothing.
        setMouseTracking(true);
        // A drag in a track window changes the points before it is recorded and told.
        connect(&m_timer, &QTimer::timeout, this, [this] { m_pProfile->RefreshIfChanged(); });
        // Ten checks a second; one that finds the points unchanged ends at the comparison in
        // RefreshIfChanged.
        m_timer.start(100);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const ProfileSample* pHovered = m_pProfile->GetHovered();
        PaintProfileGraphs(painter, QRectF(rect()), m_pProfile->GetProfile(), m_pProfile->GetLimits(),
                           pHovered ? std::optional<double>(pHovered->distance) : std::nullopt);
        // Drawn after the graphs, in the smaller font PaintProfileGraphs leaves set on the
        // painter.
        if (pHovered) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(rect()).adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop, m_pProfile->HoverText());
        }
    }
    void mouseMoveEvent(QMouseEvent* pEvent) override { m_pProfile->HoverAtX(pEvent->position().x()); }
    void leaveEvent(QEvent*) override { m_pProfile->HoverNone(); }

private:
    CProfileView* m_pProfile;
    QTimer m_timer;
};

namespace {
// Room around the graphs: the hover line's text above, values left, point numbers below.
constexpr double kLeft = 64, kRight = 12, kTop = 22, kBottom = 30, kGap = 10;
}

// Painting and HoverAtX share this area, so a pointer position maps back to the distance drawn
// there. A widget 800 wide has its plot from 64 to 788.
QRectF ProfilePlotArea(const QRectF& rc) { return rc.adjusted(kLeft, kTop, -kRight, -kBottom); }

namespace {



// One graph's scale, curves and limit. hi must be greater than lo, since the painting divides by
// their difference.
struct Graph {
    QString title;
    double lo, hi;
    std::function<double(const ProfileSample&)> value;
    std::function<double(const ProfileSample&)> second; // grey, or empty
    std::vector<double> limitLines;
    std::function<bool(const ProfileSample&)> past; // empty without a limit
    bool bGapAtInfinity = false;                    // else clipped to the range
};

// One decimal below 100, none from there on: 99.5 stays "99.5", 123.4 becomes "123".
QString Number(double v)
{
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::number(v, 'f', std::abs(v) < 100 ? 1 : 0);
}

// Fits each scale to the finite values and widens it for the limits. The past tests capture their
// limit by value, so the graphs don't depend on L staying alive.
std::vector<Graph> MakeGraphs(const TrackProfile& profile, const ProfileLimits& L)
{
    // The height bounds start crossed, so the first sample sets both; still crossed afterwards
    // means there were no samples.
    double hLo = 1e300, hHi = -1e300, sMax = 0, rMax = 0, cMax = 0;
    for (const ProfileSample& s : profile.samples) {
        hLo = std::min(hLo, s.height);
        hHi = std::max(hHi, s.height);
        if (std::isfinite(s.slope))
            sMax = std::max(sMax, std::abs(s.slope));
        for (double r : {s.radius, s.planRadius})
            if (std::isfinite(r))
                rMax = std::max(rMax, r);
        if (std::isfinite(s.clearance))
            cMax = std::max(cMax, s.clearance);
    }
    if (hLo > hHi)
        hLo = hHi = 0;
    // At least 5 each way, so a flat track still gets a range that isn't zero. Heights from 0 to
    // 100 give 8 of padding, a scale from -8 to 108.
    const double hPad = std::max(5.0, (hHi - hLo) * 0.08);
    std::vector<Graph> graphs;
    graphs.push_back({QStringLiteral("Height"), hLo - hPad, hHi + hPad, [](const ProfileSample& s) { return s.height; }, {}, {}, {}});

    // The 1.25 keeps the limit lines inside the scale: a limit of 20 with a steepest slope of 10
    // gives 25 * 1.1 = 27.5 either way.
    const double sTop = std::max({sMax, L.maxSlope ? *L.maxSlope * 1.25 : 0.0, 5.0}) * 1.1;
    Graph slope{QStringLiteral("Slope, percent"), -sTop, sTop, [](const ProfileSample& s) { return s.slope; }, {}, {0.0}, {}};
    if (L.maxSlope) {
        slope.limitLines = {0.0, *L.maxSlope, -*L.maxSlope};
        slope.past = [m = *L.maxSlope](const ProfileSample& s) { return std::abs(s.slope) > m; };
    }
    graphs.push_back(slope);

    // Straights have radii without bound: the scale stops where the turns are read.
    const double rCap = L.minRadius ? std::max(5 * *L.minRadius, 500.0) : 500.0;
    // The lower bound can't exceed rCap, as std::clamp requires. With a minimum radius of 30 the
    // bounds are 50 and 500, so a largest radius of 2000 gives a top of 500.
    const double rTop = std::clamp(rMax * 1.1, std::max(50.0, L.minRadius ? *L.minRadius * 1.5 : 0.0), rCap);
    Graph radius{QStringLiteral("Radius in 3-D (grey: in plan), straighter above the top"), 0, rTop,
                 [](const ProfileSample& s) { return s.radius; }, [](const ProfileSample& s) { return s.planRadius; }, {}, {}};
    if (L.minRadius) {
        radius.limitLines = {*L.minRadius};
        radius.past = [m = *L.minRadius](const ProfileSample& s) { return s.radius < m; };
    }
    graphs.push_back(radius);

    // Twice the limit at least, so its line shows: a limit of 10 and a largest clearance of 12
    // give 20, not 13.2.
    const double cTop = std::max(cMax * 1.1, L.minClearance ? *L.minClearance * 2 : 30.0);
    Graph clearance{QStringLiteral("Clearance above or below (none where no other part passes)"), 0, cTop,
                    [](const ProfileSample& s) { return s.clearance; }, {}, {}, {}, true};
    if (L.minClearance) {
        clearance.limitLines = {*L.minClearance};
        clearance.past = [m = *L.minClearance](const ProfileSample& s) { return s.clearance < m; };
    }
    graphs.push_back(clearance);
    return graphs;
}

} // namespace

// Paints each graph from the back forward: shading, segment lines, border, limit lines, curves,
// labels; the hover line goes over them all. The painter's font and pen stay changed afterwards,
// so a caller that draws on must expect that or save and restore.
void PaintProfileGraphs(QPainter& painter, const QRectF& rc, const TrackProfile& profile, const ProfileLimits& limits,
                        std::optional<double> hover)
{
    const QRectF plot = ProfilePlotArea(rc);
    // The margins take 76 across and 52 down, so anything under 96 by 92 stays blank, and the
    // graph height below can't go negative.
    if (plot.width() < 20 || plot.height() < 40)
        return;
    const auto& samples = profile.samples;
    // The floor keeps xOf from dividing by zero on an empty profile.
    const double length = std::max(profile.length, 1e-9);
    auto xOf = [&](double d) { return plot.left() + plot.width() * d / length; };
    const std::vector<Graph> graphs = MakeGraphs(profile, limits);
    // Four graphs share three gaps: a plot 430 high gives each (430 - 30) / 4 = 100.
    const double h = (plot.height() - kGap * (graphs.size() - 1)) / graphs.size();
    const int n = static_cast<int>(samples.size());
    QFont small = painter.font();
    // Qt reports -1 for a font sized in pixels; the minimum of 6 covers that too.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    painter.setFont(small);

    for (size_t gi = 0; gi < graphs.size(); gi++) {
        const Graph& g = graphs[gi];
        const QRectF area(plot.left(), plot.top() + gi * (h + kGap), plot.width(), h);
        // Clamping puts values off the scale on its edge, so an infinite radius runs along the
        // top. NaN must be kept out beforehand.
        auto yOf = [&](double v) { return area.bottom() - area.height() * (std::clamp(v, g.lo, g.hi) - g.lo) / (g.hi - g.lo); };
        // The stretches past a limit, each in one piece (no seams between samples): from
        // halfway to the sample before its first to halfway past its last.
        if (g.past) {
            // Index -1 gives the start of the track and the last index its end. With samples at 0,
            // 10 and 20 and only the middle one past the limit, the shade runs from 5 to 15.
            auto mid = [&](int i) {
                return i < 0 ? 0.0 : i + 1 >= n ? length : (samples[size_t(i)].distance + samples[size_t(i + 1)].distance) / 2;
            };
            for (int i = 0; i < n; i++) {
                if (!g.past(samples[size_t(i)]))
                    continue;
                int last = i;
                while (last + 1 < n && g.past(samples[size_t(last + 1)]))
                    last++;
                painter.fillRect(QRectF(QPointF(xOf(mid(i - 1)), area.top()), QPointF(xOf(mid(last)), area.bottom())),
                                 kProfilePastColor);
                // Resumes after the stretch just shaded, so no sample is shaded twice.
                i = last;
            }
        }
        painter.setPen(QPen(QColor(200, 200, 200), 0));
        for (const auto& mark : profile.segments)
            painter.drawLine(QPointF(xOf(mark.distance), area.top()), QPointF(xOf(mark.distance), area.bottom()));
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(area);
        for (double line : g.limitLines) {
            // Grey is for the slope graph's level line; a limit of 0 on a graph that starts at 0
            // is still red.
            painter.setPen(QPen(line == 0 && g.lo < 0 ? QColor(150, 150, 150) : QColor(220, 0, 0), 0, Qt::DashLine));
            painter.drawLine(QPointF(area.left(), yOf(line)), QPointF(area.right(), yOf(line)));
        }
        auto curve = [&](const std::function<double(const ProfileSample&)>& value, const QPen& pen) {
            QPainterPath path;
            bool bOpen = false;
            for (const ProfileSample& s : samples) {
                const double v = value(s);
                // NaN breaks any curve, infinity only the clearance curve; the next usable value
                // starts a new piece with moveTo.
                if (std::isnan(v) || (g.bGapAtInfinity && std::isinf(v))) {
                    bOpen = false;
                    continue;
                }
                const QPointF p(xOf(s.distance), yOf(v));
                if (bOpen)
                    path.lineTo(p);
                else
                    path.moveTo(p);
                bOpen = true;
            }
            painter.setPen(pen);
            painter.drawPath(path);
            // A lone sample (a clearance at one crossing) still shows.
            if (g.bGapAtInfinity)
                for (const ProfileSample& s : samples)
                    if (std::isfinite(value(s)))
                        painter.drawEllipse(QPointF(xOf(s.distance), yOf(value(s))), 1.5, 1.5);
        };
        // Grey first, so the main curve lies on top where the two meet.
        if (g.second)
            curve(g.second, QPen(QColor(160, 160, 160), 1));
        curve(g.value, QPen(QColor(0, 60, 160), 1.5));
        painter.setPen(Qt::black);
        painter.drawText(area.adjusted(4, 1, -4, 0), Qt::AlignLeft | Qt::AlignTop, g.title);
        const QRectF labels(rc.left(), area.top(), kLeft - 4, area.height());
        painter.drawText(labels, Qt::AlignRight | Qt::AlignTop, Number(g.hi));
        painter.drawText(labels, Qt::AlignRight | Qt::AlignBottom, Number(g.lo));
    }
    // Point numbers under the segment starts, and the length at the end.
    painter.setPen(Qt::black);
    for (const auto& mark : profile.segments)
        painter.drawText(QRectF(xOf(mark.distance) - 20, plot.bottom() + 2, 40, 14), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(mark.point));
    // Prints the profile's own length, not the floored one used for scaling.
    painter.drawText(QRectF(plot.left(), plot.bottom() + 15, plot.width(), 14), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("distance along the track, %1 in all").arg(profile.length, 0, 'f', 1));
    if (hover) {
        painter.setPen(QPen(QColor(0, 170, 80), 0)); // the colour of the mark in the track views
        painter.drawLine(QPointF(xOf(*hover), plot.top()), QPointF(xOf(*hover), plot.bottom()));
    }
}

IMPLEMENT_DYNCREATE(CProfileView, CView)

BEGIN_MESSAGE_MAP(CProfileView, CView)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT_DIRECT)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT_PREVIEW)
END_MESSAGE_MAP()

CProfileView::CProfileView() = default;

// Withdraws the hover place this view set, so the mark doesn't outlast the window. m_pHoverDoc is
// only compared until it proves to be the document still attached.
CProfileView::~CProfileView()
{
    // A document that has let go of the view already is going, and its state with it.
    if (m_pHoverDoc && m_pHoverDoc == GetDocument())
        CTrackState::Of(*m_pHoverDoc).SetHoverPlace(std::nullopt);
}

// Null without a document or with one of another class; the callers that use the document test for
// it.
CVantrelDoc* CProfileView::GetDocument() const { return dynamic_cast<CVantrelDoc*>(m_pDocument); }

QWidget* CProfileView::CreateViewWindow(QWidget* pParent)
{
    // Held by a QPointer, which turns null once Qt destroys the widget; HoverAtX relies on that.
    m_pWidget = new CProfileWidget(this, pParent);
    return m_pWidget;
}

void CProfileView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    RefreshIfChanged();
}

void CProfileView::OnUpdate(CView*, LPARAM, CObject*)
{
    // The limits may have changed too (the settings tell every track of new ones).
    const ProfileLimits& limits = CEditorSettings::Get().GetLimits();
    // RefreshIfChanged compares points alone, so new limits on an unchanged track need their own
    // repaint here.
    if (!(m_limits.maxSlope == limits.maxSlope && m_limits.minRadius == limits.minRadius &&
          m_limits.minClearance == limits.minClearance)) {
        m_limits = limits;
        Invalidate(TRUE);
    }
    RefreshIfChanged();
}

void CProfileView::RefreshIfChanged()
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CTrackPoints points = pDoc->GetPoints();
    // m_bBuilt forces the first build, as m_shownPoints starts out zeroed and could match a
    // document of zeros. Comparing bytes also lets a NaN equal itself, which would otherwise cause
    // a rebuild on every tick.
    if (m_bBuilt && std::memcmp(points.data(), m_shownPoints.data(), sizeof(points)) == 0)
        return;
    m_shownPoints = points;
    m_limits = CEditorSettings::Get().GetLimits();
    // The track's one profile, which its state keeps.
    const CTrackState::Profile& made = CTrackState::Of(*pDoc).GetProfile();
    // Copied together, because a sample index must name the same spot in m_profile.samples and
    // m_centre.
    m_profile = made.profile;
    m_centre = made.centre;
    m_bBuilt = true;
    // A shorter profile can leave the index past the end: sample 120 hovered, 100 samples now.
    if (m_nHovered >= int(m_profile.samples.size()))
        HoverNone();
    Invalidate(TRUE);
}

// Reverses the painting's mapping from distance to x, then takes the nearest sample. On a widget
// 800 wide with a length of 1000, x = 426 gives distance 500.
void CProfileView::HoverAtX(double x)
{
    const QRectF plot = ProfilePlotArea(m_pWidget ? QRectF(m_pWidget->rect()) : QRectF());
    const auto& samples = m_profile.samples;
    // Without a widget the margins make the plot width negative, which ends here too.
    if (samples.empty() || plot.width() <= 0 || x < plot.left() || x > plot.right()) {
        HoverNone();
        return;
    }
    const double d = (x - plot.left()) / plot.width() * m_profile.length;
    // Finds the first sample at or beyond d; the distances must be in ascending order.
    auto it = std::lower_bound(samples.begin(), samples.end(), d,
                               [](const ProfileSample& s, double v) { return s.distance < v; });
    // Beyond the last sample, the last one counts. Between 10 and 20, d = 14 steps back to 10,
    // while the tie at 15 stays with 20.
    if (it == samples.end())
        it = samples.end() - 1;
    else if (it != samples.begin() && d - (it - 1)->distance < it->distance - d)
        --it;
    const int nSample = int(it - samples.begin());
    // Pointer moves within one sample's reach stop here and don't repaint the other windows.
    if (nSample == m_nHovered)
        return;
    m_nHovered = nSample;
    TellOtherViews();
}

void CProfileView::HoverNone()
{
    // Repeated calls with nothing hovered tell the other windows nothing.
    if (m_nHovered < 0)
        return;
    m_nHovered = -1;
    TellOtherViews();
}

// Publishes the hovered sample's centre point, or an empty place when nothing is hovered.
void CProfileView::TellOtherViews()
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    std::optional<CTrackState::Place> place;
    if (m_nHovered >= 0 && m_nHovered < int(m_centre.size()))
        place = m_centre[size_t(m_nHovered)];
    // Every window of the track repaints with the place marked, or no longer marked.
    CTrackState::Of(*pDoc).SetHoverPlace(place);
    // Remembered for the destructor, which withdraws the place only if this view's last word was
    // to set one.
    m_pHoverDoc = place ? pDoc : nullptr;
}

// Points into m_profile, so it must not be kept across RefreshIfChanged, which replaces the
// samples.
const ProfileSample* CProfileView::GetHovered() const
{
    return m_nHovered >= 0 && m_nHovered < int(m_profile.samples.size()) ? &m_profile.samples[size_t(m_nHovered)] : nullptr;
}

QString CProfileView::HoverText() const
{
    const ProfileSample* s = GetHovered();
    if (s == nullptr)
        return {};
    // The arg call with several strings fills all markers in one pass, so inserted text is never
    // taken for a marker.
    return QStringLiteral("distance %1   height %2   slope %3   radius %4 (plan %5)   clearance %6")
        .arg(Number(s->distance), Number(s->height), QString::fromStdString(vantrel::analysis::SlopeText(s->slope)),
             Number(s->radius), Number(s->planRadius),
             std::isinf(s->clearance) ? QStringLiteral("none") : Number(s->clearance));
}

// Paints the profile as last built, hover line included, without checking the document for
// changes.
QImage CProfileView::Render(int w, int h) const
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintProfileGraphs(painter, QRectF(0, 0, w, h), m_profile, m_limits,
                       GetHovered() ? std::optional<double>(GetHovered()->distance) : std::nullopt);
    return image;
}

BOOL CProfileView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Both ways lay the graphs out on 672 by 480 units, 96 to the inch, and scale them, so text and
// margins keep their proportions. No hover line is passed.
void CProfileView::OnDraw(CDC* pDC)
{
    // A printer that takes line art gets the graphs as lines and text at its own resolution,
    // seven inches by five from the page's corner as the copy below would put them.
    if (auto* pQt = dynamic_cast<CQtPainterDC*>(pDC); pQt != nullptr && pQt->GetVectorPictures()) {
        QPainter* pPainter = pQt->GetPainter();
        const int nDevDpi = pDC->GetDeviceCaps(LOGPIXELSX) > 0 ? pDC->GetDeviceCaps(LOGPIXELSX) : 96;
        // The scale set here and the font and pen changed by the painting belong to the caller's
        // painter, so they are undone after. At 600 dpi the scale is 6.25 and 672 units become
        // 4200 dots.
        pPainter->save();
        pPainter->setRenderHint(QPainter::Antialiasing);
        pPainter->scale(nDevDpi / 96.0, nDevDpi / 96.0);
        PaintProfileGraphs(*pPainter, QRectF(0, 0, 7 * 96, 5 * 96), m_profile, m_limits, std::nullopt);
        pPainter->restore();
        return;
    }
    // Seven inches by five at the device's resolution, at least at twice the screen's.
    const int nDpi = std::max(192, pDC->GetDeviceCaps(LOGPIXELSX) > 0 ? pDC->GetDeviceCaps(LOGPIXELSX) : 96);
    const int w = 7 * nDpi, h = 5 * nDpi;
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends this painter before the picture's pixels are read.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(nDpi / 96.0, nDpi / 96.0);
        PaintProfileGraphs(painter, QRectF(0, 0, 7 * 96, 5 * 96), m_profile, m_limits, std::nullopt);
    }
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, w, h))
        return;
    // Copied row by row, since each side has its own row start; the offset counts pixels, the size
    // bytes at four a pixel.
    for (int y = 0; y < h; y++)
        std::memcpy(bitmap.GetBits() + size_t(y) * w, picture.constScanLine(y), size_t(w) * 4);
    std::unique_ptr<CDC> pMemDC = pDC->CreateCompatibleDC();
    CBitmap* pOld = pMemDC->SelectObject(&bitmap);
    const int nDevDpi = pDC->GetDeviceCaps(LOGPIXELSX) > 0 ? pDC->GetDeviceCaps(LOGPIXELSX) : 96;
    // The mode comes first, because GDI ignores extents in its fixed modes. At 96 dpi the 1344
    // units across then fill 672 pixels, seven inches.
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(w, h);
    pDC->SetViewportExt(7 * nDevDpi, 5 * nDevDpi);
    pDC->BitBlt(0, 0, w, h, pMemDC.get(), 0, 0, SRCCOPY);
    // The old bitmap goes back before the local one and the memory DC are destroyed.
    pMemDC->SelectObject(pOld);
}
