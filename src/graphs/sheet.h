#pragma once
// CSheet: drawing laid out in millimetres on any paint device (a printer, a PDF writer, a
// widget, an image), converted to the device's pixels only when drawn, so that fonts keep
// their point sizes and every line is a vector at the device's own resolution.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPaintDevice;
class QPainter;

namespace vantrel::graphs {

class CSheet {
public:
    // pPainter must be active on device for the life of the sheet. Its units are the
    // device's pixels, or dpi to the inch when given (a painter scaled by its owner).
    CSheet(QPaintDevice& device, QPainter* pPainter, double dpi = 0);

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // Painter units per millimetre.
    double PixelsPerMm() const { return m_k; }

    QFont Font(double points, bool bold = false) const;
    // Width and line height of text in millimetres.
    double TextWidth(const QFont& font, const QString& s) const;
    double LineHeight(const QFont& font) const;
    // The height text wrapped into a column of this width takes.
    double WrappedHeight(const QFont& font, const QString& s, double width) const;

    QPointF D(QPointF mm) const { return mm * m_k; }
    QRectF D(const QRectF& mm) const { return QRectF(mm.topLeft() * m_k, mm.size() * m_k); }

    void Pen(const QColor& color, double widthMm, Qt::PenStyle style = Qt::SolidLine);
    void Line(QPointF a, QPointF b);
    void Polyline(const std::vector<QPointF>& pts, bool closed);
    void Rect(const QRectF& r);
    void Fill(const QRectF& r, const QColor& color);
    void Circle(QPointF c, double r);
    // Clips to r until NoClip.
    void Clip(const QRectF& r);
    void NoClip();
    // Text in the box, aligned by flags.
    void Text(const QRectF& box, int flags, const QString& s, const QFont& font, const QColor& color = Qt::black);
    // Text with its left end (or right end, or centre) at x and its middle at y.
    void TextAt(QPointF at, Qt::Alignment align, const QString& s, const QFont& font, const QColor& color = Qt::black);

private:
    QPaintDevice& m_device;
    QPainter* m_pPainter;
    double m_k; // painter units per millimetre
    double m_fontScale; // point sizes to the device's, for a painter in units of its own
    double m_width, m_height;
};

} // namespace vantrel::graphs
