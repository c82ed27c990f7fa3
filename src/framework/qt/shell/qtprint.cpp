/*
 * Drives a view's printing callbacks against a QPrinter, for paper, for a preview dialog and for
 * the print commands. A run has two stages: OnPreparePrinting may refuse or settle the CPrintInfo,
 * then AfxPrintPages draws the page range found there. During the first stage CPrintRun installs
 * ShowPrintDialog as the preparation hook and leaves the printer and parent in two globals, as the
 * hook's parameters do not carry them.
 */
#include "qtprint.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "devicedc.h"
#include "viewwidget.h"

namespace {

// The printer and parent of the print run under way, for the preparation hook.
QPrinter* g_pRunPrinter = nullptr;
QWidget* g_pRunParent = nullptr;

BOOL ShowPrintDialog(CView*, CPrintInfo* pInfo)
{
    if (g_pRunPrinter == nullptr)
        return TRUE;
    QPrintDialog dialog(g_pRunPrinter, g_pRunParent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (dialog.exec() != QDialog::Accepted) {
        // The cancel is reported twice: by the flag in the info and by the FALSE result.
        pInfo->m_bCancelled = TRUE;
        return FALSE;
    }
    return TRUE;
}

// Installs the print dialog as the preparation step for the life of one run.
class CPrintRun {
public:
    // Runs must not nest: the destructor resets the hook and the globals to null, not to what they
    // were before.
    CPrintRun(QPrinter* pPrinter, QWidget* pParent)
    {
        g_pRunPrinter = pPrinter;
        g_pRunParent = pParent;
        AfxSetPreparePrintingHook(&ShowPrintDialog);
    }
    ~CPrintRun()
    {
        // The hook goes first, so it is not left installed without its printer.
        AfxSetPreparePrintingHook(nullptr);
        g_pRunPrinter = nullptr;
        g_pRunParent = nullptr;
    }
    CPrintRun(const CPrintRun&) = delete;
    CPrintRun& operator=(const CPrintRun&) = delete;
};

} // namespace

// Returns false when the painter cannot start on the printer or cannot finish.
bool AfxPrintPages(CView* pView, QPrinter* pPrinter, CPrintInfo* pInfo)
{
    QPainter painter;
    if (!painter.begin(pPrinter))
        return false;
    {
        // The inner block ends the DC's life before painter.end(), since the DC works through that
        // painter.
        CQtPrinterDC dc(&painter, pPrinter);
        pView->OnBeginPrinting(&dc, pInfo);
        // The view can clear this flag while a page is drawn, and the loop ends after that page.
        pInfo->m_bContinuePrinting = TRUE;
        for (UINT nPage = pInfo->m_nMinPage; nPage <= pInfo->m_nMaxPage && pInfo->m_bContinuePrinting; ++nPage) {
            // A painter that has just begun already stands on its first page. Pages 3 to 5
            // therefore need newPage twice, before 4 and before 5.
            if (nPage != pInfo->m_nMinPage)
                pPrinter->newPage();
            pInfo->m_nCurPage = nPage;
            pView->OnPrint(&dc, pInfo);
        }
        pView->OnEndPrinting(&dc, pInfo);
    }
    return painter.end();
}

bool AfxPrintView(CView* pView, QPrinter* pPrinter, bool bDirect, QWidget* pParent)
{
    CPrintInfo info;
    info.m_bDirect = bDirect ? TRUE : FALSE;
    {
        // Scoped so that the hook is removed before any page is drawn, and on the early return as
        // well.
        CPrintRun run(pPrinter, pParent);
        if (!pView->OnPreparePrinting(&info))
            return false;
    }
    return AfxPrintPages(pView, pPrinter, &info);
}

void AfxPrintPreview(CView* pView, QPrinter* pPrinter, QWidget* pParent)
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    {
        CPrintRun run(pPrinter, pParent);
        if (!pView->OnPreparePrinting(&info))
            return;
    }
    QPrintPreviewDialog dialog(pPrinter, pParent);
    dialog.setObjectName(QStringLiteral("printPreviewDialog"));
    // The preview renders whenever it needs pages: every rendering is a whole print run.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [pView, &info](QPrinter* pPreviewPrinter) { AfxPrintPages(pView, pPreviewPrinter, &info); });
    // exec returns only when the dialog closes, so info, which the slot holds by reference,
    // outlives the requests.
    dialog.exec();
}

// Tries in turn the named printer, a PDF file whose name is already set, the default printer and
// the first one available. rError is written only when the result is false.
bool AfxSelectPrinter(QPrinter* pPrinter, const QString& printerName, QString& rError)
{
    if (!printerName.isEmpty()) {
        // Looked up before it is set, so an unknown name leaves pPrinter as it was.
        if (QPrinterInfo::printerInfo(printerName).isNull()) {
            rError = QCoreApplication::translate("CPrintInfo", "cannot print to %1").arg(printerName);
            return false;
        }
        pPrinter->setPrinterName(printerName);
        return true;
    }
    if (pPrinter->outputFormat() == QPrinter::PdfFormat && !pPrinter->outputFileName().isEmpty())
        return true;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Printers without a default: the first of them.
    if (info.isNull() && !QPrinterInfo::availablePrinterNames().isEmpty())
        info = QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().front());
    if (info.isNull()) {
        rError = QCoreApplication::translate("CPrintInfo", "no printer is available");
        return false;
    }
    pPrinter->setPrinterName(info.printerName());
    return true;
}

QPrinter* AfxGetAppPrinter()
{
    // Reachable until the end, never deleted: the printer outlives every window.
    static QPrinter* s_pPrinter = new QPrinter(QPrinter::ScreenResolution);
    return s_pPrinter;
}

// True means the target was a view and the id one of the three print commands. It does not tell
// whether anything was printed: a cancelled dialog gives true as well.
bool AfxRunPrintCommand(CCmdTarget* pTarget, UINT nID, QWidget* pParent)
{
    CView* pView = dynamic_cast<CView*>(pTarget);
    if (pView == nullptr)
        return false;
    // The dialogs belong over the view's own window when the caller names none.
    if (pParent == nullptr)
        pParent = dynamic_cast<QWidget*>(pView->GetNativeWindow());
    switch (nID) {
    case ID_FILE_PRINT:
        AfxPrintView(pView, AfxGetAppPrinter(), false, pParent);
        return true;
    case ID_FILE_PRINT_DIRECT:
        AfxPrintView(pView, AfxGetAppPrinter(), true, pParent);
        return true;
    case ID_FILE_PRINT_PREVIEW:
        AfxPrintPreview(pView, AfxGetAppPrinter(), pParent);
        return true;
    default:
        return false;
    }
}
