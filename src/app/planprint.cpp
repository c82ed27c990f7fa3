/*
 * Rebuilds the active track's body, gathers the document, its title, today's date and the limits
 * once into a plan record, and lets a modal print preview paint its sheets from that record.
 */
#include "planprint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "LimitsDlg.h"
#include "TrackBody.h"
#include "plansheets.h"
#include "qtprint.h"
#include "resource.h"
#include "vantrelDoc.h"

namespace {

CVantrelDoc* ActiveTrack(const CMDIFrameWnd* pMainFrame)
{
    // Null both for a frame without an active document and for a document of another type.
    return pMainFrame ? dynamic_cast<CVantrelDoc*>(pMainFrame->GetActiveDocument()) : nullptr;
}

} // namespace

bool CanPrintPlan(const CMDIFrameWnd* pMainFrame) { return ActiveTrack(pMainFrame) != nullptr; }

void PrintPlan(CMDIFrameWnd* pMainFrame)
{
    CVantrelDoc* pDoc = ActiveTrack(pMainFrame);
    if (!pDoc)
        return;
    // The body as a new view paints it and as vantrel-cli plan rebuilds it, tunnels on; the
    // views rebuild their own on their next paint.
    CTrackBody::RebuildTrack(*pDoc, TrackSwitches());
    const QString path = QString::fromLocal8Bit(pDoc->GetPathName().str().c_str());
    // A track with a path is titled by its file name, /tracks/oval.trk giving oval.trk; otherwise
    // the document's title serves.
    const QString title = path.isEmpty() ? QString::fromLocal8Bit(pDoc->GetTitle().str().c_str())
                                         : QFileInfo(path).fileName();
    const vantrel::plan::PlanData data =
        vantrel::plan::MakePlanData(*pDoc, title, QDate::currentDate().toString(Qt::ISODate), LoadLimits());

    QWidget* pParent = dynamic_cast<QWidget*>(pMainFrame->GetNativeWindow());
    QPrintPreviewDialog dialog(AfxGetAppPrinter(), pParent);
    dialog.setObjectName(QStringLiteral("planPreviewDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("CPlanPrint", "Print Plan - ") + title);
    // The lambda holds data by reference, which works because exec blocks until the preview closes
    // and data, declared before the dialog, outlives it.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&data](QPrinter* pPrinter) { vantrel::plan::PaintPlan(*pPrinter, data); });
    dialog.exec();
}
