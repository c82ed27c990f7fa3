/*
 * Converts millimetres to painter units at the moment of drawing and converts font measurements
 * back, so callers lay out in millimetres throughout. Pen, font and clip are state of the one
 * shared painter and last until the next call that changes them.
 */
#include "sheet.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

namespace vantrel::graphs {

// At 254 dpi m_k is 10 units per millimetre. m_k must be declared before the sizes, which are
// divided by it.
CSheet::CSheet(QPaintDevice& device, QPainter* pPainter, double dpi)
    : m_device(device), m_pPainter(pPainter), m_k((dpi > 0 ? dpi : device.logicalDpiX()) / 25.4),
      m_fontScale(dpi > 0 ? dpi / device.logicalDpiY() : 1.0), m_width(device.width() / m_k), m_height(device.height() / m_k)
{
}

QFont CSheet::Font(double points, bool bold) const
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Fonts are sized by the device's own resolution, so a painter at 300 dpi on a 100 dpi device
    // needs them three times as large.
    font.setPointSizeF(points * m_fontScale);
    font.setBold(bold);
    // No ligatures, so that "fi" and "ff" stay two letters for a reader that copies or
    // searches the text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double CSheet::TextWidth(const QFont& font, const QString& s) const
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(s) / m_k;
}

double CSheet::LineHeight(const QFont& font) const { return QFontMetricsF(font, &m_device).lineSpacing() / m_k; }

double CSheet::WrappedHeight(const QFont& font, const QString& s, double width) const
{
    // The huge height leaves width as the only bound on wrapping.
    return QFontMetricsF(font, &m_device).boundingRect(QRectF(0, 0, width * m_k, 1e9), Qt::TextWordWrap, s).height() /
           m_k;
}

void CSheet::Pen(const QColor& color, double widthMm, Qt::PenStyle style)
{
    m_pPainter->setPen(QPen(color, widthMm * m_k, style, Qt::FlatCap, Qt::MiterJoin));
}

void CSheet::Line(QPointF a, QPointF b) { m_pPainter->drawLine(D(a), D(b)); }

void CSheet::Polyline(const std::vector<QPointF>& pts, bool closed)
{
    QPolygonF poly;
    for (const QPointF& p : pts)
        poly << D(p);
    if (closed)
        m_pPainter->drawPolygon(poly);
    else
        m_pPainter->drawPolyline(poly);
}

void CSheet::Rect(const QRectF& r) { m_pPainter->drawRect(D(r)); }

void CSheet::Fill(const QRectF& r, const QColor& color) { m_pPainter->fillRect(D(r), color); }

void CSheet::Circle(QPointF c, double r) { m_pPainter->drawEllipse(D(c), r * m_k, r * m_k); }

void CSheet::Clip(const QRectF& r) { m_pPainter->setClipRect(D(r)); }

void CSheet::NoClip() { m_pPainter->setClipping(false); }

void CSheet::Text(const QRectF& box, int flags, const QString& s, const QFont& font, const QColor& color)
{
    m_pPainter->setFont(font);
    // This replaces the colour and width set by Pen, so call Pen again before drawing lines after
    // text.
    m_pPainter->setPen(color);
    m_pPainter->drawText(D(box), flags, s);
}

void CSheet::TextAt(QPointF at, Qt::Alignment align, const QString& s, const QFont& font, const QColor& color)
{
    // The extra millimetre keeps rounding from cutting off the text; the alignment flag still puts
    // its end at x.
    const double w = TextWidth(font, s) + 1;
    const double h = LineHeight(font);
    double x = at.x();
    if (align & Qt::AlignRight)
        x -= w;
    else if (align & Qt::AlignHCenter)
        x -= w / 2;
    Text(QRectF(x, at.y() - h / 2, w, h), int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, s, font, color);
}

} // namespace vantrel::graphs
