#pragma once
// Printing and print preview of a view: the print dialog (which can also print to a PDF
// file), QPrintPreviewDialog, and the view's printing hooks around OnPrint, which draws the
// view as it draws on the screen.

#include "view.h"

class QPrinter;
class QString;
class QWidget;

// Prints pView on pPrinter: OnPreparePrinting (the print dialog, unless bDirect), then
// OnBeginPrinting, OnPrint for each page and OnEndPrinting on a printer context. False when
// the user cancels or the printer cannot be opened.
bool AfxPrintView(CView* pView, QPrinter* pPrinter, bool bDirect, QWidget* pParent = nullptr);

// One print run of pView on a painter over pPrinter: OnBeginPrinting, OnPrint for each page
// and OnEndPrinting. False when the printer cannot be opened.
bool AfxPrintPages(CView* pView, QPrinter* pPrinter, CPrintInfo* pInfo);

// Shows the modal print preview of pView on pPrinter and returns when it is closed. The
// dialog's object name is "printPreviewDialog".
void AfxPrintPreview(CView* pView, QPrinter* pPrinter, QWidget* pParent = nullptr);

// Points pPrinter at the printer a print from the command line goes to: the one named
// (printerName non-empty), or else the default printer. A printer already set to write a
// file keeps doing so when no name is given. False when there is no such printer, with the
// reason for the user in rError ("no printer is available", "cannot print to NAME").
bool AfxSelectPrinter(QPrinter* pPrinter, const QString& printerName, QString& rError);

// Print Setup (printsetup.cpp): the printer (or a PDF file) and the paper size, orientation
// and margins of its pages for pPrinter, printing nothing. The dialog's object name is
// "printSetupDialog". False when the user cancels, and pPrinter stays as it was.
bool AfxPrintSetup(QPrinter* pPrinter, QWidget* pParent = nullptr);

// The printer that the print commands use, kept for the whole session so that its settings
// carry over from one printout to the next.
QPrinter* AfxGetAppPrinter();

// The backend's handling of the framework's print commands (ID_FILE_PRINT,
// ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW) for a view, on the session's printer, with the
// dialogs over pParent or else over the view's widget. False for any other command or a
// target that is not a view.
bool AfxRunPrintCommand(CCmdTarget* pTarget, UINT nID, QWidget* pParent = nullptr);
