#include "vectordc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>

#include <algorithm>

#include "qtdc.h"

namespace {

QColor ToQColor(COLORREF clr) { return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr)); }

QRectF ToQRectF(const CRect& rc) { return QRectF(rc.left, rc.top, rc.Width(), rc.Height()); }

// Text needs a Gui application's fonts; without one the picture has none, as on the screen.
bool CanDrawText() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Ink on an opaque ground, the cell's top-left corner at pt, as the memory contexts draw it
// (black on white); without ink or ground, that is left out.
void PaintText(QPainter& painter, QPointF pt, const CString& str, std::optional<COLORREF> ink,
               std::optional<COLORREF> ground)
{
    const QString text = QString::fromLocal8Bit(static_cast<LPCTSTR>(str));
    painter.setFont(AfxGetDefaultDCFont());
    const QFontMetricsF fm(painter.font(), painter.device());
    if (ground)
        painter.fillRect(QRectF(pt.x(), pt.y(), fm.horizontalAdvance(text), fm.height()), ToQColor(*ground));
    if (!ink)
        return;
    painter.setPen(ToQColor(*ink));
    painter.drawText(QPointF(pt.x(), pt.y() + fm.ascent()), text);
}

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGround = RGB(255, 255, 255);

// One pixel's width, flat ends, on the centres of the pixels that a screen line covers; the
// end point is left out as the screen leaves it out.
void PaintLine(QPainter& painter, CPoint from, CPoint to, COLORREF clr)
{
    if (from == to)
        return;
    QPen pen(ToQColor(clr));
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
}

} // namespace

// The view's back picture: its bitmap stands for the picture's size only. The painter is set
// up once, at the first primitive, and left so until the context goes: a change of state
// costs a vector file a new group each time.
class CVectorPictureDC : public CDC {
public:
    explicit CVectorPictureDC(CVectorDC* pDevice) : m_pDevice(pDevice) {}
    ~CVectorPictureDC() override
    {
        if (m_bBegun)
            m_pDevice->m_pPainter->restore();
    }

    std::unique_ptr<CDC> CreateCompatibleDC() override { return std::make_unique<CQtMemoryDC>(); }
    int GetDeviceCaps(int nIndex) const override { return m_pDevice->GetDeviceCaps(nIndex); }

protected:
    void DeviceFillRect(const CRect& rc, COLORREF clr) override
    {
        const auto mapped = m_pDevice->Map(clr);
        if (mapped && Begin())
            m_pDevice->m_pPainter->fillRect(ToQRectF(rc), ToQColor(*mapped));
    }
    void DeviceLine(CPoint from, CPoint to, COLORREF clr) override
    {
        const auto mapped = m_pDevice->Map(clr);
        if (mapped && Begin())
            PaintLine(*m_pDevice->m_pPainter, from, to, *mapped);
    }
    void DeviceText(CPoint topLeft, const CString& str) override
    {
        if (CanDrawText() && Begin())
            PaintText(*m_pDevice->m_pPainter, QPointF(topLeft.x, topLeft.y), str, m_pDevice->Map(kInk),
                      m_pDevice->Map(kGround));
    }
    void DeviceStretchBlt(const CRect&, const CBitmap&, const CRect&) override {}

private:
    // Picture units onto the painter, where the copy of the whole bitmap to the device's
    // origin lands under the device's mapping, clipped to that place. FALSE with no bitmap.
    bool Begin()
    {
        if (m_bBegun)
            return true;
        const CBitmap* pBitmap = GetCurrentBitmap();
        if (pBitmap == nullptr)
            return false;
        const CSize size = pBitmap->GetSize();
        CRect rc(0, 0, size.cx, size.cy);
        m_pDevice->LPtoDP(&rc);
        QPainter& painter = *m_pDevice->m_pPainter;
        painter.save();
        m_bBegun = true;
        painter.setClipRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()).normalized());
        QTransform transform;
        transform.translate(rc.left, rc.top);
        transform.scale(static_cast<qreal>(rc.Width()) / size.cx, static_cast<qreal>(rc.Height()) / size.cy);
        painter.setTransform(transform);
        return true;
    }

    CVectorDC* m_pDevice;
    bool m_bBegun = false;
};

CVectorDC::CVectorDC(QPainter* pPainter, const QRect& rcDevice) : m_pPainter(pPainter), m_rcDevice(rcDevice)
{
    m_pPainter->save();
}

CVectorDC::~CVectorDC() { m_pPainter->restore(); }

std::unique_ptr<CDC> CVectorDC::CreateCompatibleDC() { return std::make_unique<CVectorPictureDC>(this); }

int CVectorDC::GetDeviceCaps(int nIndex) const
{
    // The painter's units are the pixels of a screen.
    if (nIndex == LOGPIXELSX || nIndex == LOGPIXELSY)
        return 96;
    return CDC::GetDeviceCaps(nIndex);
}

void CVectorDC::ApplyClip()
{
    if (GetExcludedRects().empty()) {
        m_pPainter->setClipRegion(QRegion(), Qt::NoClip);
        return;
    }
    QRegion region(m_rcDevice);
    for (const CRect& rc : GetExcludedRects())
        region -= QRect(rc.left, rc.top, rc.Width(), rc.Height());
    m_pPainter->setClipRegion(region);
}

void CVectorDC::DeviceFillRect(const CRect& rc, COLORREF clr)
{
    const auto mapped = Map(clr);
    if (!mapped)
        return;
    ApplyClip();
    m_pPainter->fillRect(ToQRectF(rc), ToQColor(*mapped));
}

void CVectorDC::DeviceLine(CPoint from, CPoint to, COLORREF clr)
{
    const auto mapped = Map(clr);
    if (!mapped)
        return;
    ApplyClip();
    PaintLine(*m_pPainter, from, to, *mapped);
}

void CVectorDC::DeviceText(CPoint topLeft, const CString& str)
{
    if (!CanDrawText())
        return;
    ApplyClip();
    PaintText(*m_pPainter, QPointF(topLeft.x, topLeft.y), str, Map(kInk), Map(kGround));
}

// The picture is on the painter already, drawn by the compatible context.
void CVectorDC::DeviceStretchBlt(const CRect&, const CBitmap&, const CRect&) {}
