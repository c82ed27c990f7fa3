#pragma once
// The painter contexts on the shell's devices: a widget being painted and a printer.

#include "qtdc.h"

class QPrinter;
class QWidget;

// A context on a widget during its paint event; one device unit is one widget pixel.
class CQtWidgetDC : public CQtPainterDC {
public:
    CQtWidgetDC(QPainter* pPainter, QWidget* pWidget);
};

// A context on a printer whose device unit is a screen pixel: a view drawn into it comes out
// at the size it has on the screen rather than in printer dots, which would make it a stamp.
class CQtPrinterDC : public CQtPainterDC {
public:
    // Scales pPainter, which must be active on pPrinter.
    CQtPrinterDC(QPainter* pPainter, QPrinter* pPrinter);
};
