/*
 * Builds painter contexts for a widget and a printer by handing the base context a device
 * rectangle and a resolution; the printer's are given in screen pixels, and a scale on the painter
 * turns them into printer dots.
 */
#include "devicedc.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <cmath>

CQtWidgetDC::CQtWidgetDC(QPainter* pPainter, QWidget* pWidget)
    : CQtPainterDC(pPainter, pWidget->rect(), pWidget->logicalDpiX(), pWidget->logicalDpiY())
{
}

namespace {

double PrinterScale(QPrinter* pPrinter) { return static_cast<double>(pPrinter->resolution()) / AfxGetScreenDpi(); }

QRect PrinterDeviceRect(QPrinter* pPrinter)
{
    // A 600 dpi printer against a 96 dpi screen has a scale of 6.25, so 4800 dots of paint width
    // become 768 units.
    const QRect rc = pPrinter->pageLayout().paintRectPixels(pPrinter->resolution());
    const double scale = PrinterScale(pPrinter);
    return QRect(0, 0, static_cast<int>(std::lround(rc.width() / scale)), static_cast<int>(std::lround(rc.height() / scale)));
}

} // namespace

CQtPrinterDC::CQtPrinterDC(QPainter* pPainter, QPrinter* pPrinter)
    : CQtPainterDC(pPainter, PrinterDeviceRect(pPrinter), AfxGetScreenDpi(), AfxGetScreenDpi())
{
    const double scale = PrinterScale(pPrinter);
    m_pPainter->scale(scale, scale);
    // Prints are line art at the printer's resolution, not a screen-sized image.
    SetVectorPictures(true);
}
