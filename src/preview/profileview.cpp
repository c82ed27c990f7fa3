#include "profileview.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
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

namespace {

// The window's graphs in millimetres: a line for the hovered values above them.
QRectF GraphsRect(const QRectF& rcMm) { return rcMm.adjusted(0, 5, -1, -3); }

// The status line under the graphs, in millimetres, while there is a design speed.
constexpr double kStatusHeight = 6;
const QColor kStatusColor(236, 236, 236);

// The graphs on a painter over device, into rc in its units: the device's pixels, or dpi to
// the inch when given; with a status text, its line takes the foot of rc.
void PaintGraphs(QPainter& painter, QPaintDevice& device, const QRectF& rc, const TrackProfile& profile,
                 const ProfileLimits& limits, std::optional<double> hover, double dpi = 0,
                 const vantrel::graphs::ProfileForces* pForces = nullptr, const QString& status = {})
{
    vantrel::graphs::CSheet sheet(device, &painter, dpi);
    const double k = sheet.PixelsPerMm();
    QRectF rcMm(rc.topLeft() / k, rc.size() / k);
    if (!status.isEmpty()) {
        const QRectF line(rcMm.left(), rcMm.bottom() - kStatusHeight, rcMm.width(), kStatusHeight);
        sheet.Fill(line, kStatusColor);
        sheet.TextAt(QPointF(line.left() + 2, line.center().y()), Qt::AlignLeft, status, sheet.Font(8));
        rcMm.setBottom(line.top());
    }
    vantrel::graphs::PaintProfileGraphs(sheet, GraphsRect(rcMm), profile, limits, hover, pForces);
}

// An image that draws at dpi: fonts in points and millimetres come out at that resolution.
QImage WhiteImage(int w, int h, int dpi)
{
    QImage image(w, h, QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

QString Number(double v)
{
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::number(v, 'f', std::abs(v) < 100 ? 1 : 0);
}

} // namespace

// The window of a profile: paints the graphs itself and follows the pointer.
class CProfileWidget : public CViewWidget {
public:
    CProfileWidget(CProfileView* pView, QWidget* pParent) : CViewWidget(pView, pParent), m_pProfile(pView)
    {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        const ProfileSample* pHovered = m_pProfile->GetHovered();
        m_pProfile->Paint(painter, *this, QRectF(rect()), pHovered ? std::optional<double>(pHovered->distance) : std::nullopt);
        if (pHovered) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(rect()).adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop, m_pProfile->HoverText());
        }
    }
    void mouseMoveEvent(QMouseEvent* pEvent) override { m_pProfile->HoverAtX(pEvent->position().x()); }
    void leaveEvent(QEvent*) override { m_pProfile->HoverNone(); }

private:
    CProfileView* m_pProfile;
};


QRectF ProfilePlotArea(const QRectF& rc)
{
    const double k = AfxGetScreenDpi() / 25.4;
    const QRectF plot = vantrel::graphs::ProfilePlotArea(GraphsRect(QRectF(rc.topLeft() / k, rc.size() / k)));
    return QRectF(plot.topLeft() * k, plot.size() * k);
}

IMPLEMENT_DYNCREATE(CProfileView, CTrackWindowView)

CProfileView::CProfileView() = default;

CProfileView::~CProfileView()
{
    // A document that has let go of the view already is going, and its state with it.
    if (m_pHoverDoc && m_pHoverDoc == GetDocument())
        CTrackState::Of(*m_pHoverDoc).SetHoverPlace(std::nullopt);
}

QWidget* CProfileView::CreateViewWindow(QWidget* pParent)
{
    m_pWidget = new CProfileWidget(this, pParent);
    FollowDocument(m_pWidget);
    return m_pWidget;
}

void CProfileView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    RefreshIfChanged();
}

void CProfileView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The limits and the design speed may have changed too (the settings tell every track
    // of new ones).
    const ProfileLimits& limits = CEditorSettings::Get().GetLimits();
    bool bChanged = TakeForces();
    if (!(m_limits.maxSlope == limits.maxSlope && m_limits.minRadius == limits.minRadius &&
          m_limits.minClearance == limits.minClearance)) {
        m_limits = limits;
        bChanged = true;
    }
    if (bChanged)
        Invalidate(TRUE);
    CTrackWindowView::OnUpdate(pSender, lHint, pHint);
}

void CProfileView::OnPointsChanged(const CTrackPoints&)
{
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    m_limits = CEditorSettings::Get().GetLimits();
    // The track's one profile, which its state keeps.
    const CTrackState::Profile& made = CTrackState::Of(*pDoc).GetProfile();
    m_profile = made.profile;
    m_centre = made.centre;
    m_curvatures = made.curvatures;
    m_speed.reset(); // the forces are made again for these samples
    TakeForces();
    if (m_nHovered >= int(m_profile.samples.size()))
        HoverNone();
    Invalidate(TRUE);
}

void CProfileView::HoverAtX(double x)
{
    const QRectF plot = ProfilePlotArea(m_pWidget ? QRectF(m_pWidget->rect()) : QRectF());
    const auto& samples = m_profile.samples;
    if (samples.empty() || plot.width() <= 0 || x < plot.left() || x > plot.right()) {
        HoverNone();
        return;
    }
    const double d = (x - plot.left()) / plot.width() * m_profile.length;
    auto it = std::lower_bound(samples.begin(), samples.end(), d,
                               [](const ProfileSample& s, double v) { return s.distance < v; });
    if (it == samples.end())
        it = samples.end() - 1;
    else if (it != samples.begin() && d - (it - 1)->distance < it->distance - d)
        --it;
    const int nSample = int(it - samples.begin());
    if (nSample == m_nHovered)
        return;
    m_nHovered = nSample;
    TellOtherViews();
}

void CProfileView::HoverNone()
{
    if (m_nHovered < 0)
        return;
    m_nHovered = -1;
    TellOtherViews();
}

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
    m_pHoverDoc = place ? pDoc : nullptr;
}

bool CProfileView::TakeForces()
{
    const CEditorSettings& settings = CEditorSettings::Get();
    const std::optional<vantrel::analysis::DesignSpeed>& speed = settings.GetDesignSpeed();
    const vantrel::analysis::ForceLimits& limits = settings.GetForceLimits();
    auto same = [](const auto& a, const auto& b) { return a.has_value() == b.has_value() && (!a || *a == *b); };
    auto sameSpeed = [](const auto& a, const auto& b) {
        return a.has_value() == b.has_value() && (!a || (a->kmh == b->kmh && a->unitsPerMetre == b->unitsPerMetre));
    };
    const vantrel::analysis::ForceLimits& was = m_forces.limits;
    if (sameSpeed(speed, m_speed) && same(limits.maxSideways, was.maxSideways) &&
        same(limits.minVertical, was.minVertical) && same(limits.maxVertical, was.maxVertical) &&
        m_forces.forces.size() == (speed ? m_curvatures.size() : 0))
        return false;
    m_speed = speed;
    m_forces.limits = limits;
    m_forces.forces.clear();
    m_strStatus.clear();
    if (speed) {
        m_forces.forces = vantrel::analysis::Forces(m_curvatures, *speed);
        m_strStatus = QString::fromStdString(vantrel::analysis::LargestSpeedText(
            vantrel::analysis::LargestSpeed(m_curvatures, speed->unitsPerMetre, limits), limits));
    }
    return true;
}

QString CProfileView::StatusText() const { return m_strStatus; }

void CProfileView::Paint(QPainter& painter, QPaintDevice& device, const QRectF& rc, std::optional<double> hover,
                         double dpi) const
{
    PaintGraphs(painter, device, rc, m_profile, m_limits, hover, dpi, m_speed ? &m_forces : nullptr, m_strStatus);
}

const ProfileSample* CProfileView::GetHovered() const
{
    return m_nHovered >= 0 && m_nHovered < int(m_profile.samples.size()) ? &m_profile.samples[size_t(m_nHovered)] : nullptr;
}

QString CProfileView::HoverText() const
{
    const ProfileSample* s = GetHovered();
    if (s == nullptr)
        return {};
    QString text = QCoreApplication::translate("CProfileView", "distance %1   height %2   slope %3   radius %4 (plan %5)   clearance %6")
                       .arg(Number(s->distance), Number(s->height),
                            QString::fromStdString(vantrel::analysis::SlopeText(s->slope)), Number(s->radius),
                            Number(s->planRadius), std::isinf(s->clearance) ? QCoreApplication::translate("CProfileView", "none") : Number(s->clearance));
    const auto i = size_t(m_nHovered);
    if (i < m_forces.forces.size())
        text += QCoreApplication::translate("CProfileView", "   sideways %1   vertical %2")
                    .arg(QString::fromStdString(vantrel::analysis::ForceText(m_forces.forces[i].sideways)),
                         QString::fromStdString(vantrel::analysis::ForceText(m_forces.forces[i].vertical)));
    return text;
}

QImage CProfileView::Render(int w, int h) const
{
    QImage image = WhiteImage(w, h, AfxGetScreenDpi());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint(painter, image, QRectF(0, 0, w, h), GetHovered() ? std::optional<double>(GetHovered()->distance) : std::nullopt);
    painter.end();
    return image;
}

void CProfileView::OnDraw(CDC* pDC)
{
    // A printer that takes line art gets the graphs as lines and text at its own resolution,
    // seven inches by five from the page's corner as the copy below would put them.
    if (auto* pQt = dynamic_cast<CQtPainterDC*>(pDC); pQt != nullptr && pQt->GetVectorPictures()) {
        QPainter* pPainter = pQt->GetPainter();
        const int nDpi = DeviceDpi(pDC);
        pPainter->save();
        pPainter->setRenderHint(QPainter::Antialiasing);
        // The painter is in the context's units, nDpi to the inch, whatever the device's.
        Paint(*pPainter, *pPainter->device(), QRectF(0, 0, 7 * nDpi, 5 * nDpi), std::nullopt, nDpi);
        pPainter->restore();
        return;
    }
    // Seven inches by five at the device's resolution, at least at twice the screen's.
    const int nDpi = std::max(192, DeviceDpi(pDC));
    QImage picture = WhiteImage(7 * nDpi, 5 * nDpi, nDpi);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        Paint(painter, picture, QRectF(picture.rect()), std::nullopt);
    }
    PrintPicture(pDC, picture, 7, 5);
}
