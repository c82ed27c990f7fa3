#include "trackpicture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "qtdc.h"
#include "vantrelView.h"

CDetachedTrack::CDetachedTrack() : view(new CSplinesView)
{
    // What a loaded file gives; a document made in code has no volume yet.
    doc.m_nSizeX = 400;
    doc.m_nSizeY = 400;
    doc.m_nSizeZ = 400;
    doc.AddView(view);
}

CDetachedTrack::~CDetachedTrack() { delete view; }

std::unique_ptr<CDetachedTrack> CDetachedTrack::CopyOf(const CSplinesView& from)
{
    auto copy = std::make_unique<CDetachedTrack>();
    if (const CVantrelDoc* pDoc = from.GetDocument())
        copy->doc.SetPoints(pDoc->GetPoints());
    CSplinesView& to = *copy->view;
    to.n_mView = from.n_mView;
    to.m_nMapMode = from.m_nMapMode;
    to.m_bBezierPath = from.m_bBezierPath;
    to.m_bTunnel = from.m_bTunnel;
    to.m_nEdgeAngle = from.m_nEdgeAngle;
    to.OnInitialUpdate();
    // The 3D view keeps the handles where the last flat view left them; a selection is the
    // screen's business, not the picture's.
    for (int i = 0; i < 24; i++)
        if (const CControlPoint* pFrom = from.m_pControlPoints[i]; pFrom != nullptr && to.m_pControlPoints[i] != nullptr)
            to.m_pControlPoints[i]->SetPosition(pFrom->m_nX, pFrom->m_nY);
    return copy;
}

namespace vantrel::picture {

namespace {

bool ValidSize(QSize size)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxSide && size.height() <= kMaxSide;
}

// The erase and the picture, as a repaint of a window of that client size runs them.
// Line art is laid out in the pixels of a screen, as the view draws them; the picture goes
// onto the painter as lines and text, as it goes onto a printer (qtdc.h).
constexpr int kLineArtDpi = 96;

void Paint(CSplinesView& view, CDC* pDC, QSize size)
{
    view.SetDetachedClientSize(CSize(size.width(), size.height()));
    view.OnEraseBkgnd(pDC);
    view.OnDraw(pDC);
}

} // namespace

QImage PaintImage(CSplinesView& view, QSize size, bool bProblemMarks)
{
    if (!ValidSize(size))
        return QImage();
    // The window's own pixels: what the erase leaves alone and the copy covers.
    CQtMemoryDC window;
    CBitmap client;
    if (!client.CreateCompatibleBitmap(&window, size.width(), size.height()))
        return QImage();
    window.SelectObject(&client);
    Paint(view, &window, size);
    if (bProblemMarks)
        view.DrawProblemMarks(&window);
    QImage image = window.GetImage().copy();
    window.SelectObject(static_cast<CBitmap*>(nullptr));
    return image;
}

bool EncodePng(const QImage& image, QByteArray& png)
{
    if (image.isNull())
        return false;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG");
}

bool PaintPdf(CSplinesView& view, QSize size, QByteArray& pdf)
{
    if (!ValidSize(size))
        return false;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("vantrel"));
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!writer.setPageSize(QPageSize(QSizeF(size.width() * 0.75, size.height() * 0.75), QPageSize::Point)))
            return false;
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        PaintVector(view, painter, size);
        if (!painter.end())
            return false;
    }
    return !pdf.isEmpty();
}

bool PaintSvg(CSplinesView& view, QSize size, QByteArray& svg)
{
    return DrawSvg(size, [&](QPainter& painter) { PaintVector(view, painter, size); }, svg);
}

void PaintVector(CSplinesView& view, QPainter& painter, QSize size, const CQtPainterDC::ColourMap& map)
{
    CQtPainterDC dc(&painter, QRect(QPoint(0, 0), size), kLineArtDpi, kLineArtDpi);
    dc.SetVectorPictures(true);
    dc.SetColourMap(map);
    Paint(view, &dc, size);
}

bool DrawPng(QSize size, const std::function<void(QPainter&)>& draw, QByteArray& png)
{
    if (!ValidSize(size))
        return false;
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&image))
        return false;
    draw(painter);
    return painter.end() && EncodePng(image, png);
}

bool DrawSvg(QSize size, const std::function<void(QPainter&)>& draw, QByteArray& svg)
{
    if (!ValidSize(size))
        return false;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("vantrel track"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    draw(painter);
    return painter.end() && !svg.isEmpty();
}

} // namespace vantrel::picture
