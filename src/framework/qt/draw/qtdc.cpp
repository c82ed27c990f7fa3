#include "qtdc.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(COLORREF clr) { return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr)); }

QRect ToQRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }

// Text needs the font database of a GUI application; without one there is nothing to draw
// text with, and the rest of the picture is still worth having.
bool CanDrawText() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGround = RGB(255, 255, 255);

// Draws the text with its cell's top-left corner at pt, ink on an opaque ground (black on
// white unless mapped; left out where either maps to nothing), on a painter that is already
// clipped.
void PaintText(QPainter& painter, CPoint pt, const CString& str, std::optional<COLORREF> ink = kInk,
               std::optional<COLORREF> ground = kGround, double dRatio = 1.0)
{
    const QString text = QString::fromLocal8Bit(static_cast<LPCTSTR>(str));
    QFont font = AfxGetDefaultDCFont();
    // A picture drawn in a scaled screen's own pixels has its text as large as the screen's.
    if (dRatio != 1.0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * dRatio))));
    painter.setFont(font);
    const QFontMetrics fm = painter.fontMetrics();
    if (ground)
        painter.fillRect(QRect(pt.x, pt.y, fm.horizontalAdvance(text), fm.height()), ToQColor(*ground));
    if (!ink)
        return;
    painter.setPen(ToQColor(*ink));
    painter.drawText(QPoint(pt.x, pt.y + fm.ascent()), text);
}

} // namespace

QFont AfxGetDefaultDCFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int AfxGetScreenDpi()
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (pScreen == nullptr)
        return 96;
    const int dpi = static_cast<int>(std::lround(pScreen->logicalDotsPerInchX()));
    return dpi > 0 ? dpi : 96;
}

// Memory context.

CQtMemoryDC::CQtMemoryDC(int nDpiX, int nDpiY) : m_nDpiX(nDpiX), m_nDpiY(nDpiY) {}

std::unique_ptr<CDC> CQtMemoryDC::CreateCompatibleDC() { return std::make_unique<CQtMemoryDC>(m_nDpiX, m_nDpiY); }

int CQtMemoryDC::GetDeviceCaps(int nIndex) const
{
    if (nIndex == LOGPIXELSX)
        return m_nDpiX;
    if (nIndex == LOGPIXELSY)
        return m_nDpiY;
    return CDC::GetDeviceCaps(nIndex);
}

QImage CQtMemoryDC::GetImage() const
{
    CBitmap* pBitmap = GetCurrentBitmap();
    if (pBitmap == nullptr || pBitmap->GetBits() == nullptr)
        return QImage();
    const CSize size = pBitmap->GetSize();
    return QImage(reinterpret_cast<uchar*>(pBitmap->GetBits()), size.cx, size.cy, size.cx * 4,
                  QImage::Format_RGB32);
}

void CQtMemoryDC::DeviceFillRect(const CRect& rc, COLORREF clr)
{
    CBitmap* pBitmap = GetCurrentBitmap();
    if (pBitmap == nullptr)
        return;
    const CSize size = pBitmap->GetSize();
    const std::uint32_t px = ColorToPixel(clr);
    const int left = std::max(0, rc.left);
    const int right = std::min(size.cx, rc.right);
    for (int y = std::max(0, rc.top); y < std::min(size.cy, rc.bottom); ++y) {
        std::uint32_t* pRow = pBitmap->GetBits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx);
        ForEachVisibleRun(GetExcludedRects(), y, left, right, [&](int a, int b) { std::fill(pRow + a, pRow + b, px); });
    }
}

void CQtMemoryDC::DeviceLine(CPoint from, CPoint to, COLORREF clr)
{
    // Our own rasterizer rather than QPainter's, whose cosmetic lines include the end pixel.
    CBitmap* pBitmap = GetCurrentBitmap();
    if (pBitmap == nullptr)
        return;
    const std::uint32_t px = ColorToPixel(clr);
    const CSize size = pBitmap->GetSize();
    std::uint32_t* pBits = pBitmap->GetBits();
    auto at = [&](int x, int y) -> std::uint32_t& {
        return pBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)];
    };
    // Every pixel of the walk lies inside the bitmap; only the exclusions are left to test.
    const CRect rcArea(0, 0, size.cx, size.cy);
    if (GetExcludedRects().empty())
        ForEachLinePixel(from, to, rcArea, [&](int x, int y) { at(x, y) = px; });
    else
        ForEachLinePixel(from, to, rcArea, [&](int x, int y) {
            if (PtVisibleDevice(x, y))
                at(x, y) = px;
        });
}

void CQtMemoryDC::DeviceText(CPoint topLeft, const CString& str)
{
    QImage image = GetImage();
    if (image.isNull() || !CanDrawText())
        return;
    QPainter painter(&image);
    if (!GetExcludedRects().empty()) {
        QRegion region(image.rect());
        for (const CRect& rc : GetExcludedRects())
            region -= ToQRect(rc);
        painter.setClipRegion(region);
    }
    PaintText(painter, topLeft, str, kInk, kGround, GetDevicePixelRatio());
}

void CQtMemoryDC::DeviceStretchBlt(const CRect& rcDest, const CBitmap& src, const CRect& rcSrc)
{
    CBitmap* pBitmap = GetCurrentBitmap();
    if (pBitmap == nullptr || pBitmap == &src)
        return;
    const CSize size = pBitmap->GetSize();
    StretchPixels(pBitmap->GetBits(), size.cx, size.cy, rcDest, src, rcSrc, GetExcludedRects());
}

void CQtMemoryDC::DeviceMultiplyImage(const CBitmap& image, const CImageTransform& toDevice, int nOpacity)
{
    CBitmap* pBitmap = GetCurrentBitmap();
    if (pBitmap == nullptr || pBitmap == &image)
        return;
    const CSize size = pBitmap->GetSize();
    MultiplyPixels(pBitmap->GetBits(), size.cx, size.cy, image.GetBits(), image.GetSize(), toDevice, nOpacity,
                   GetExcludedRects());
}

// Painter contexts.

CQtPainterDC::CQtPainterDC(QPainter* pPainter, const QRect& rcDevice, int nDpiX, int nDpiY)
    : m_pPainter(pPainter), m_rcDevice(rcDevice), m_nDpiX(nDpiX), m_nDpiY(nDpiY)
{
    m_pPainter->save();
    m_pPainter->setRenderHint(QPainter::Antialiasing, false);
    m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (const QPaintDevice* pDevice = m_pPainter->device())
        SetDevicePixelRatio(pDevice->devicePixelRatioF());
}

CQtPainterDC::~CQtPainterDC() { m_pPainter->restore(); }

// A picture drawn for a painter context with vector pictures: its bitmap stands for the
// picture's size only. Positions are mapped to where the copy of the whole bitmap to the
// owner's origin lands and drawn there in the owner's units, so lines keep the owner's thin
// pen however far the picture is stretched, while fills and text stretch with it.
class CQtVectorPictureDC : public CDC {
public:
    CQtVectorPictureDC(CQtPainterDC& owner, QPainter& painter) : m_owner(owner), m_painter(painter) {}
    ~CQtVectorPictureDC() override
    {
        if (!m_bBegun)
            return;
        m_painter.restore();
        std::erase(m_owner.m_drawnBitmaps, m_pBitmap);
    }

    std::unique_ptr<CDC> CreateCompatibleDC() override
    {
        return std::make_unique<CQtMemoryDC>(m_owner.GetDeviceCaps(LOGPIXELSX), m_owner.GetDeviceCaps(LOGPIXELSY));
    }
    int GetDeviceCaps(int nIndex) const override { return m_owner.GetDeviceCaps(nIndex); }

protected:
    void DeviceFillRect(const CRect& rc, COLORREF clr) override
    {
        const auto mapped = m_owner.Map(clr);
        if (mapped && Begin())
            m_painter.fillRect(QRectF(Map(rc.left, rc.top), Map(rc.right, rc.bottom)).normalized(), ToQColor(*mapped));
    }
    void DeviceLine(CPoint from, CPoint to, COLORREF clr) override
    {
        const auto mapped = m_owner.Map(clr);
        if (from == to || !mapped || !Begin())
            return;
        // On the centres of the picture's pixels that the line covers.
        QPen pen(ToQColor(*mapped));
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(Map(from.x + 0.5, from.y + 0.5), Map(to.x + 0.5, to.y + 0.5));
    }
    void DeviceText(CPoint topLeft, const CString& str) override
    {
        if (!CanDrawText() || !Begin())
            return;
        m_painter.save();
        const QPointF pt = Map(topLeft.x, topLeft.y);
        m_painter.translate(pt);
        m_painter.scale(m_dScaleX, m_dScaleY);
        PaintText(m_painter, CPoint(0, 0), str, m_owner.Map(kInk), m_owner.Map(kGround));
        m_painter.restore();
    }
    void DeviceStretchBlt(const CRect&, const CBitmap&, const CRect&) override {}

private:
    // The place of the picture on the owner, clipped to; FALSE with no bitmap selected.
    bool Begin()
    {
        if (m_bBegun)
            return true;
        const CBitmap* pBitmap = GetCurrentBitmap();
        if (pBitmap == nullptr || pBitmap->GetSize().cx <= 0 || pBitmap->GetSize().cy <= 0)
            return false;
        const CSize size = pBitmap->GetSize();
        CRect rc(0, 0, size.cx, size.cy);
        m_owner.LPtoDP(&rc);
        m_ptOrg = QPointF(rc.left, rc.top);
        m_dScaleX = static_cast<double>(rc.Width()) / size.cx;
        m_dScaleY = static_cast<double>(rc.Height()) / size.cy;
        m_painter.save();
        m_bBegun = true;
        m_pBitmap = pBitmap;
        m_owner.m_drawnBitmaps.push_back(pBitmap);
        m_painter.setClipRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()).normalized());
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        return true;
    }

    QPointF Map(double x, double y) const { return QPointF(m_ptOrg.x() + x * m_dScaleX, m_ptOrg.y() + y * m_dScaleY); }

    CQtPainterDC& m_owner;
    QPainter& m_painter;
    bool m_bBegun = false;
    const CBitmap* m_pBitmap = nullptr;
    QPointF m_ptOrg;
    double m_dScaleX = 1;
    double m_dScaleY = 1;
};

std::unique_ptr<CDC> CQtPainterDC::CreateCompatibleDC()
{
    if (m_bVectorPictures)
        return std::make_unique<CQtVectorPictureDC>(*this, *m_pPainter);
    return std::make_unique<CQtMemoryDC>(m_nDpiX, m_nDpiY);
}

int CQtPainterDC::GetDeviceCaps(int nIndex) const
{
    if (nIndex == LOGPIXELSX)
        return m_nDpiX;
    if (nIndex == LOGPIXELSY)
        return m_nDpiY;
    return CDC::GetDeviceCaps(nIndex);
}

void CQtPainterDC::ApplyClip()
{
    // Not setClipping(false): on the raster engine a region set after it does not clip.
    if (GetExcludedRects().empty()) {
        m_pPainter->setClipRegion(QRegion(), Qt::NoClip);
        return;
    }
    QRegion region(m_rcDevice);
    for (const CRect& rc : GetExcludedRects())
        region -= ToQRect(rc);
    m_pPainter->setClipRegion(region);
}

void CQtPainterDC::DeviceFillRect(const CRect& rc, COLORREF clr)
{
    const auto mapped = Map(clr);
    if (!mapped)
        return;
    ApplyClip();
    m_pPainter->fillRect(ToQRect(rc), ToQColor(*mapped));
}

void CQtPainterDC::DeviceLine(CPoint from, CPoint to, COLORREF clr)
{
    // One device unit per pixel, so that a scaled printer context draws the line as the
    // screen shows it.
    const auto mapped = Map(clr);
    if (!mapped)
        return;
    ApplyClip();
    const QColor color = ToQColor(*mapped);
    // On a scaled screen the line is walked in the screen's own pixels, from the middle of the
    // unit it starts in to the middle of the one it ends in, and is one of them wide as the
    // picture's lines are.
    const double ratio = GetDevicePixelRatio();
    auto toPixel = [ratio](int v) { return static_cast<int>(std::floor((v + 0.5) * ratio)); };
    const bool bScaled = ratio != 1.0;
    if (bScaled) {
        from = CPoint(toPixel(from.x), toPixel(from.y));
        to = CPoint(toPixel(to.x), toPixel(to.y));
    }
    auto fill = [&](const QRect& rc) {
        if (!bScaled)
            m_pPainter->fillRect(rc, color);
        else
            m_pPainter->fillRect(QRectF(rc.x() / ratio, rc.y() / ratio, rc.width() / ratio, rc.height() / ratio), color);
    };
    const CRect rcArea = bScaled ? CRect(toPixel(m_rcDevice.left()) - 1, toPixel(m_rcDevice.top()) - 1,
                                         toPixel(m_rcDevice.right()) + 2, toPixel(m_rcDevice.bottom()) + 2)
                                 : CRect(m_rcDevice.left(), m_rcDevice.top(), m_rcDevice.right() + 1, m_rcDevice.bottom() + 1);
    // Pixels that follow each other along a row or a column go out as one rectangle.
    QRect run;
    ForEachLinePixel(from, to, rcArea, [&](int x, int y) {
        if (run.isEmpty()) {
            run = QRect(x, y, 1, 1);
        } else if (run.height() == 1 && y == run.top() && (x == run.left() - 1 || x == run.right() + 1)) {
            run.setLeft(std::min(run.left(), x));
            run.setRight(std::max(run.right(), x));
        } else if (run.width() == 1 && x == run.left() && (y == run.top() - 1 || y == run.bottom() + 1)) {
            run.setTop(std::min(run.top(), y));
            run.setBottom(std::max(run.bottom(), y));
        } else {
            fill(run);
            run = QRect(x, y, 1, 1);
        }
    });
    if (!run.isEmpty())
        fill(run);
}

void CQtPainterDC::DeviceText(CPoint topLeft, const CString& str)
{
    if (!CanDrawText())
        return;
    ApplyClip();
    PaintText(*m_pPainter, topLeft, str, Map(kInk), Map(kGround));
}

void CQtPainterDC::DeviceStretchBlt(const CRect& rcDest, const CBitmap& src, const CRect& rcSrc)
{
    if (std::find(m_drawnBitmaps.begin(), m_drawnBitmaps.end(), &src) != m_drawnBitmaps.end())
        return;
    // Stretch ourselves, into just the part of the device that the copy covers, and hand the
    // painter an unscaled image: the result is the same pixels on every backend.
    const QRect dest = QRect(QPoint(std::min(rcDest.left, rcDest.right), std::min(rcDest.top, rcDest.bottom)),
                             QPoint(std::max(rcDest.left, rcDest.right) - 1, std::max(rcDest.top, rcDest.bottom) - 1))
                           .intersected(m_rcDevice);
    if (dest.isEmpty())
        return;
    // A device with more pixels than units (a scaled screen) gets the picture stretched onto
    // its own pixels, as crisp as at one pixel a unit; Qt would otherwise scale up a copy made
    // at the coarser size, thickening lines or dropping them.
    const QPaintDevice* pDevice = m_pPainter->device();
    const qreal ratio = pDevice ? std::max<qreal>(1.0, pDevice->devicePixelRatioF()) : 1.0;
    auto toPixels = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    const QRect pixels(QPoint(toPixels(dest.left()), toPixels(dest.top())),
                       QPoint(toPixels(dest.right() + 1) - 1, toPixels(dest.bottom() + 1) - 1));
    QImage image(pixels.size(), QImage::Format_RGB32);
    const CRect shifted(toPixels(rcDest.left) - pixels.left(), toPixels(rcDest.top) - pixels.top(),
                        toPixels(rcDest.right) - pixels.left(), toPixels(rcDest.bottom) - pixels.top());
    static const std::vector<CRect> none;
    StretchPixels(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(), shifted, src,
                  rcSrc, none);
    image.setDevicePixelRatio(ratio);
    ApplyClip();
    m_pPainter->drawImage(QPointF(pixels.left() / ratio, pixels.top() / ratio), image);
}

void CQtPainterDC::DeviceMultiplyImage(const CBitmap& image, const CImageTransform& t, int nOpacity)
{
    const CSize size = image.GetSize();
    // Shares the bitmap's pixels for the length of the call.
    const QImage picture(reinterpret_cast<const uchar*>(image.GetBits()), size.cx, size.cy, size.cx * 4,
                         QImage::Format_RGB32);
    m_pPainter->save();
    ApplyClip();
    m_pPainter->setTransform(QTransform(t.m11, t.m21, t.m12, t.m22, t.dx, t.dy), true);
    // Faded towards white and multiplied: with the image's opacity as the painter's, the
    // multiply mode gives d * (1 - a + a * s), which is MultiplyPixels' arithmetic.
    const QPaintEngine* pEngine = m_pPainter->paintEngine();
    if (pEngine != nullptr && pEngine->hasFeature(QPaintEngine::BlendModes))
        m_pPainter->setCompositionMode(QPainter::CompositionMode_Multiply);
    m_pPainter->setOpacity(nOpacity / 255.0);
    m_pPainter->drawImage(QPointF(0, 0), picture);
    m_pPainter->restore();
}
