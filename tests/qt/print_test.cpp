// Printing a view to a PDF file, the print dialog and the print preview, all offscreen.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "crafted_tracks.h"
#include "devicedc.h"
#include "modal.h"
#include "painted_track.h"
#include "qtdc.h"
#include "qtprint.h"
#include "recording_view.h"
#include "vantrelProblems.h"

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

// Prints as line art: the three pictures go to a PDF as vector drawing where today's page
// puts the picture, and the same drawing as on the screen.

// Runs a poppler tool; FALSE when it fails. pOutput gets its standard output.
bool RunTool(const QString& program, const QStringList& args, QString* pOutput = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (pOutput != nullptr)
        *pOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

// Cells of a coarse grid over an image that hold ink (anything clearly darker than white).
std::vector<std::vector<bool>> InkCells(const QImage& image, const QRect& rc, int nCells)
{
    std::vector<std::vector<bool>> cells(static_cast<std::size_t>(nCells), std::vector<bool>(static_cast<std::size_t>(nCells)));
    for (int y = rc.top(); y <= rc.bottom(); y++)
        for (int x = rc.left(); x <= rc.right(); x++)
            if (qGray(image.pixel(x, y)) < 200)
                cells[static_cast<std::size_t>((y - rc.top()) * nCells / rc.height())]
                     [static_cast<std::size_t>((x - rc.left()) * nCells / rc.width())] = true;
    return cells;
}

// How many inked cells of a have no inked cell of b at or next to them.
int UnmatchedCells(const std::vector<std::vector<bool>>& a, const std::vector<std::vector<bool>>& b)
{
    const int n = static_cast<int>(a.size());
    int unmatched = 0;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            if (!a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                continue;
            bool bMatched = false;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int yy = y + dy, xx = x + dx;
                    if (yy >= 0 && yy < n && xx >= 0 && xx < n && b[static_cast<std::size_t>(yy)][static_cast<std::size_t>(xx)])
                        bMatched = true;
                }
            unmatched += !bMatched;
        }
    return unmatched;
}

int CountCells(const std::vector<std::vector<bool>>& cells)
{
    int n = 0;
    for (const auto& row : cells)
        for (bool b : row)
            n += b;
    return n;
}

class LineArtPrintTest : public ::testing::TestWithParam<int> {};

TEST_P(LineArtPrintTest, ViewPrintsAsLineArtWhereThePagePutsThePicture)
{
    QProcess probe;
    probe.start(QStringLiteral("pdfimages"), {QStringLiteral("-v")});
    if (!probe.waitForStarted())
        GTEST_SKIP() << "poppler-utils are not installed";
    probe.waitForFinished();
    constexpr int kClient = 600;
    CPaintedTrack<CQtMemoryDC, CSplinesView> track([](CVantrelDoc& doc) { fixtures::MakeTypicalTrack(doc); }, CSize(kClient, kClient));
    track.SetView(GetParam());
    // The screen's picture at the client's size.
    track.Draw();
    const QImage screen = track.m_target.GetImage().copy();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("view.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(AfxPrintView(&track.m_view, &printer, true));

    // No image at all: the old print was one of the picture.
    QString images;
    ASSERT_TRUE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &images));
    const QStringList listed = images.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(listed.size(), 2) << listed.join(QLatin1Char('\n')).toStdString();

    constexpr int kDpi = 300;
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                                      QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());

    // The client's square in screen pixels from the printable area's corner, as the copy of
    // the bitmap covered it.
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Inch);
    const double side = static_cast<double>(kClient) / AfxGetScreenDpi() * kDpi;
    const QRect place(static_cast<int>(std::lround(paint.left() * kDpi)), static_cast<int>(std::lround(paint.top() * kDpi)),
                      static_cast<int>(std::lround(side)), static_cast<int>(std::lround(side)));
    ASSERT_TRUE(page.rect().contains(place));

    // Nothing printed outside the picture's place.
    int outside = 0;
    for (int y = 0; y < page.height(); y++)
        for (int x = 0; x < page.width(); x++)
            if (!place.adjusted(-2, -2, 2, 2).contains(x, y) && qGray(page.pixel(x, y)) < 200)
                outside++;
    EXPECT_EQ(outside, 0);

    // Inside, the screen's drawing: the same coarse cells hold ink.
    constexpr int kCells = 40;
    const auto printed = InkCells(page, place, kCells);
    const auto shown = InkCells(screen, screen.rect(), kCells);
    EXPECT_GT(CountCells(printed), kCells);
    EXPECT_NEAR(CountCells(printed), CountCells(shown), CountCells(shown) / 10);
    EXPECT_LE(UnmatchedCells(printed, shown), 2);
    EXPECT_LE(UnmatchedCells(shown, printed), 2);
}

INSTANTIATE_TEST_SUITE_P(Views, LineArtPrintTest, ::testing::Values(0, 1, 2));

// The figure eight in a view of that client size, printed with its marks to a PDF at the
// printer's resolution and read back at kMarksDpi; pPaint takes the printable area in inches.
constexpr int kMarksDpi = 150;

QImage PrintedMarks(CSize client, int nResolution, QRectF* pPaint)
{
    const auto c = crafted::FigureEight(20, 0);
    CPaintedTrack<CQtMemoryDC, CSplinesView> track(fixtures::MakePoints([&](int i) {
        const crafted::Point& p = c[static_cast<size_t>(i)];
        return CSplinePoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }), client);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("marks.pdf"));
    QPrinter printer;
    printer.setResolution(nResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    CEditorSettings::Get().SetPrintMarks(true);
    const bool bPrinted = AfxPrintView(&track.m_view, &printer, true);
    CEditorSettings::Get().SetPrintMarks(false);
    *pPaint = printer.pageLayout().paintRect(QPageLayout::Inch);
    if (!bPrinted || !RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kMarksDpi), QStringLiteral("-png"),
                                                           QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}))
        return QImage();
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

bool HasPdfToPpm()
{
    QProcess probe;
    probe.start(QStringLiteral("pdftoppm"), {QStringLiteral("-v")});
    if (!probe.waitForStarted())
        return false;
    probe.waitForFinished();
    return true;
}

// The crossing's place on the page: (200, 380) of the picture in a client of that side.
QPoint CrossingOnPage(const QRectF& paint, int nClient)
{
    const double scale = static_cast<double>(kMarksDpi) / AfxGetScreenDpi() * nClient / 400;
    return QPoint(static_cast<int>(std::lround(paint.left() * kMarksDpi + 200 * scale)),
                  static_cast<int>(std::lround(paint.top() * kMarksDpi + 380 * scale)));
}

bool IsCollisionRed(QRgb px, int nTolerance)
{
    return std::abs(qRed(px) - 230) <= nTolerance && std::abs(qGreen(px) - 20) <= nTolerance &&
           std::abs(qBlue(px) - 20) <= nTolerance;
}

// The marks printed on request are drawn over the line art at their places on the page.
TEST(LineArtMarksTest, PrintedMarksLandOnTheirPlaces)
{
    if (!HasPdfToPpm())
        GTEST_SKIP() << "poppler-utils are not installed";
    QRectF paint;
    const QImage page = PrintedMarks(CSize(400, 400), 1200, &paint);
    ASSERT_FALSE(page.isNull());
    const double scale = static_cast<double>(kMarksDpi) / AfxGetScreenDpi();
    const QPoint at = CrossingOnPage(paint, 400);
    int near = 0, all = 0;
    for (int y = 0; y < page.height(); y++)
        for (int x = 0; x < page.width(); x++) {
            if (IsCollisionRed(page.pixel(x, y), 6)) {
                all++;
                near += std::abs(x - at.x()) <= 12 * scale && std::abs(y - at.y()) <= 12 * scale;
            }
        }
    EXPECT_GT(near, 40);
    EXPECT_EQ(near, all);
}

// A printed mark has its size on the screen, whatever the printer's resolution and however
// large the picture: the crossing's ring, of radius 9 to 11 screen pixels, is 23 across, at
// 150 dots an inch 23 * 150 / screen dpi.
TEST(LineArtMarksTest, PrintedMarksHaveTheirScreenSizeAtEveryResolution)
{
    if (!HasPdfToPpm())
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const int nResolution : {300, 1200}) {
        SCOPED_TRACE(nResolution);
        QRectF paint;
        const QImage page = PrintedMarks(CSize(800, 800), nResolution, &paint);
        ASSERT_FALSE(page.isNull());
        const QPoint at = CrossingOnPage(paint, 800);
        QRect ink;
        for (int y = at.y() - 60; y <= at.y() + 60; y++)
            for (int x = at.x() - 60; x <= at.x() + 60; x++)
                if (page.valid(x, y) && IsCollisionRed(page.pixel(x, y), 40))
                    ink |= QRect(x, y, 1, 1);
        const double across = 23.0 * kMarksDpi / AfxGetScreenDpi();
        EXPECT_NEAR(ink.width(), across, 3);
        EXPECT_NEAR(ink.height(), across, 3);
        EXPECT_NEAR(ink.center().x(), at.x(), 2);
        EXPECT_NEAR(ink.center().y(), at.y(), 2);
    }
}

// A picture drawn through a compatible context is on the page already and its copy does
// nothing; a bitmap filled by hand (the 3-D window's rendered scene) is still copied.
TEST(VectorPicturesTest, OnlyBitmapsDrawnThroughTheContextAreLeftUncopied)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        CQtPainterDC dc(&painter, image.rect(), 96, 96);
        dc.SetVectorPictures(true);
        // Both bitmaps start black.
        CBitmap scene;
        ASSERT_TRUE(scene.CreateCompatibleBitmap(&dc, 10, 10));
        {
            std::unique_ptr<CDC> pMemDC = dc.CreateCompatibleDC();
            pMemDC->SelectObject(&scene);
            dc.BitBlt(30, 30, 10, 10, pMemDC.get(), 0, 0, SRCCOPY);
        }
        CBitmap picture;
        ASSERT_TRUE(picture.CreateCompatibleBitmap(&dc, 10, 10));
        {
            std::unique_ptr<CDC> pMemDC = dc.CreateCompatibleDC();
            pMemDC->SelectObject(&picture);
            pMemDC->FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
            pMemDC->FillSolidRect(2, 2, 3, 3, RGB(255, 0, 0));
            dc.BitBlt(0, 0, 10, 10, pMemDC.get(), 0, 0, SRCCOPY);
        }
    }
    painter.end();
    EXPECT_EQ(image.pixel(35, 35), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(8, 8), qRgb(255, 255, 255));
}

} // namespace
