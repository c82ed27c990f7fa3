// Printing a view to a PDF file, the print dialog and the print preview, all offscreen.

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "devicedc.h"
#include "modal.h"
#include "painted_track.h"
#include "qtdc.h"
#include "qtprint.h"
#include "recording_view.h"

namespace {

std::array<CSplinePoint, 24> RandomPoints(unsigned seed)
{
    CVantrelDoc doc;
    crt::srand(seed);
    doc.OnNewDocument();
    std::array<CSplinePoint, 24> points = fixtures::AllPointsAt(0, 0, 0);
    for (int i = 0; i < 24; i++)
        points[static_cast<std::size_t>(i)] = *doc.m_pSplinePoints[i];
    return points;
}

class PrintTest : public ::testing::Test {
protected:
    PrintTest() : m_track(RandomPoints(7), CSize(800, 600))
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(PdfPath());
    }

    QString PdfPath() const { return m_dir.filePath(QStringLiteral("track.pdf")); }

    // True when the file is a PDF document with something in it.
    bool PdfWritten() const
    {
        QFile file(PdfPath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        return file.size() > 1000 && file.read(5) == "%PDF-";
    }

    QTemporaryDir m_dir;
    CPaintedTrack<CQtMemoryDC, CRecordingView> m_track;
    QPrinter m_printer{QPrinter::HighResolution};
};

TEST_F(PrintTest, DirectPrintRunsTheHooksAroundOneDrawAndWritesThePdf)
{
    ASSERT_TRUE(AfxPrintView(&m_track.m_view, &m_printer, true));
    EXPECT_EQ(m_track.m_view.m_calls, (std::vector<std::string>{"prepare", "begin", "draw", "end"}));
    EXPECT_TRUE(PdfWritten());
    // The printer context maps the client size as the screen does.
    EXPECT_EQ(m_track.m_view.m_sizeClient, CSize(600, 600));
}

TEST_F(PrintTest, PrintDialogAcceptedPrintsAndCancelledPrintsNothing)
{
    WhenModalReady([](QDialog* p) { return qobject_cast<QPrintDialog*>(p) != nullptr; },
                   [](QDialog* p) { p->reject(); });
    EXPECT_FALSE(AfxPrintView(&m_track.m_view, &m_printer, false));
    EXPECT_EQ(m_track.m_view.m_calls, (std::vector<std::string>{"prepare"}));
    EXPECT_FALSE(QFile::exists(PdfPath()));

    m_track.m_view.m_calls.clear();
    WhenModalReady([](QDialog* p) { return qobject_cast<QPrintDialog*>(p) != nullptr; },
                   [](QDialog* p) { p->accept(); });
    EXPECT_TRUE(AfxPrintView(&m_track.m_view, &m_printer, false));
    EXPECT_EQ(m_track.m_view.m_calls, (std::vector<std::string>{"prepare", "begin", "draw", "end"}));
    EXPECT_TRUE(PdfWritten());
}

TEST_F(PrintTest, PreviewDrawsTheViewAndCloses)
{
    CRecordingView& view = m_track.m_view;
    bool bSawPreview = false;
    WhenModalReady([&view](QDialog*) { return view.Count("draw") > 0; },
                   [&bSawPreview](QDialog* p) {
                       bSawPreview = qobject_cast<QPrintPreviewDialog*>(p) != nullptr &&
                                     p->objectName() == QLatin1String("printPreviewDialog");
                       p->reject();
                   });
    AfxPrintPreview(&view, &m_printer);
    EXPECT_TRUE(bSawPreview);
    ASSERT_GE(view.m_calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(view.m_calls.begin(), view.m_calls.begin() + 4),
              (std::vector<std::string>{"prepare", "begin", "draw", "end"}));
    // A preview prints nothing.
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

TEST_F(PrintTest, PrintCommandsReachTheBackendForViewsOnly)
{
    QPrinter* pPrinter = AfxGetAppPrinter();
    pPrinter->setOutputFormat(QPrinter::PdfFormat);
    pPrinter->setOutputFileName(PdfPath());
    EXPECT_FALSE(AfxRunPrintCommand(&m_track.m_doc, ID_FILE_PRINT_DIRECT));
    EXPECT_FALSE(AfxRunPrintCommand(&m_track.m_view, ID_VIEW_TOPVIEW));
    EXPECT_TRUE(m_track.m_view.m_calls.empty());
    EXPECT_TRUE(AfxRunPrintCommand(&m_track.m_view, ID_FILE_PRINT_DIRECT));
    pPrinter->setOutputFileName(QString());
    EXPECT_EQ(m_track.m_view.m_calls, (std::vector<std::string>{"prepare", "begin", "draw", "end"}));
    EXPECT_TRUE(PdfWritten());
}

TEST_F(PrintTest, PrinterContextCountsScreenPixelsNotPrinterDots)
{
    ASSERT_GT(m_printer.resolution(), 2 * AfxGetScreenDpi());
    QPainter painter;
    ASSERT_TRUE(painter.begin(&m_printer));
    {
        CQtPrinterDC dc(&painter, &m_printer);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), AfxGetScreenDpi());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), AfxGetScreenDpi());
        // The printable width of the page, measured in screen pixels.
        const double inches = m_printer.pageLayout().paintRect(QPageLayout::Inch).width();
        EXPECT_NEAR(dc.GetDeviceRect().width(), inches * AfxGetScreenDpi(), 1.5);
    }
    painter.end();
}

} // namespace
