// File > Print Plan...: the plan sheets of the active track in a preview of their own.

#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include "app_fixture.h"
#include "modal.h"
#include "planprint.h"
#include "qtprint.h"

namespace {

TEST_F(AppTest, PrintPlanPreviewsTheSheetsOfTheActiveTrack)
{
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    ASSERT_TRUE(Start({path.c_str()}));
    QAction* pItem = Item("&File", "Print P&lan...");
    ASSERT_NE(pItem, nullptr);
    EXPECT_TRUE(pItem->isEnabled());
    EXPECT_EQ(pItem->statusTip(), "Print a plan of the track: views to scale, profile, points and problems");

    int pages = 0;
    QString title;
    WhenModalReady(
        [](QDialog* p) {
            auto* pPreview = p->findChild<QPrintPreviewWidget*>();
            return p->objectName() == "planPreviewDialog" && p->isVisible() && pPreview && pPreview->pageCount() > 0;
        },
        [&](QDialog* p) {
            pages = p->findChild<QPrintPreviewWidget*>()->pageCount();
            title = p->windowTitle();
            p->reject();
        });
    Choose("&File", "Print P&lan...");
    // The views, the 3D view, the profile and the points with their problems.
    EXPECT_EQ(pages, 5);
    EXPECT_TRUE(title.contains("loop.trk")) << title.toStdString();

    // Without a track there is nothing to plan (and the menu without one has no such item).
    EXPECT_TRUE(CanPrintPlan(Main()));
    Choose("&File", "&Close");
    ASSERT_TRUE(Children().empty());
    EXPECT_FALSE(CanPrintPlan(Main()));
}

// Cells of a page image, kCell pixels a side, that hold a pixel darker than grey.
constexpr int kCell = 4;

std::vector<std::vector<bool>> InkCells(const QImage& image, int grey)
{
    std::vector<std::vector<bool>> cells(size_t(image.height() / kCell), std::vector<bool>(size_t(image.width() / kCell)));
    for (int y = 0; y < image.height() / kCell * kCell; y++)
        for (int x = 0; x < image.width() / kCell * kCell; x++)
            if (qGray(image.pixel(x, y)) < grey)
                cells[size_t(y / kCell)][size_t(x / kCell)] = true;
    return cells;
}

// The cells inked in a with no ink in b within two cells (the preview sets text a little wider).
int Unmatched(const std::vector<std::vector<bool>>& a, const std::vector<std::vector<bool>>& b)
{
    int n = 0;
    for (size_t y = 0; y < a.size(); y++)
        for (size_t x = 0; x < a[y].size(); x++) {
            if (!a[y][x])
                continue;
            bool near = false;
            for (size_t v = y > 1 ? y - 2 : 0; v <= std::min(y + 2, b.size() - 1); v++)
                for (size_t u = x > 1 ? x - 2 : 0; u <= std::min(x + 2, b[v].size() - 1); u++)
                    near = near || b[v][u];
            n += !near;
        }
    return n;
}

// The preview shows each page as the printer gets it: its pages as it draws them, next to the
// same plan printed to a PDF and read back at the same size, hold ink in the same places.
TEST_F(AppTest, PrintPlanPreviewShowsEveryPageAsItPrints)
{
    QProcess probe;
    probe.start(QStringLiteral("pdftoppm"), {QStringLiteral("-v")});
    if (!probe.waitForStarted())
        GTEST_SKIP() << "poppler-utils are not installed";
    probe.waitForFinished();
    const std::string path = m_dir / "eight.trk";
    {
        // Its problems make a table to the foot of the last page.
        CMessageRecorder quiet;
        CVantrelDoc doc;
        fixtures::MakeTypicalTrack(doc);
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    ASSERT_TRUE(Start({path.c_str()}));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
    constexpr int kDpi = 100;
    const QSizeF paperInches = AfxGetAppPrinter()->pageLayout().fullRect(QPageLayout::Inch).size();
    const QSize pageSize(int(std::ceil(paperInches.width() * kDpi)), int(std::ceil(paperInches.height() * kDpi)));
    std::vector<QImage> shown;
    WhenModalReady(
        [](QDialog* p) {
            auto* pPreview = p->findChild<QPrintPreviewWidget*>();
            return p->objectName() == "planPreviewDialog" && p->isVisible() && pPreview && pPreview->pageCount() > 0;
        },
        [&](QDialog* p) {
            // The preview's pages, each the paper inside a border of a 25th of its longer side.
            auto* pView = p->findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>();
            std::vector<QGraphicsItem*> items;
            for (QGraphicsItem* pItem : pView->scene()->items())
                if (pItem->parentItem() == nullptr)
                    items.push_back(pItem);
            std::sort(items.begin(), items.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
                return std::pair(a->scenePos().y(), a->scenePos().x()) < std::pair(b->scenePos().y(), b->scenePos().x());
            });
            for (QGraphicsItem* pItem : items) {
                const QRectF all = pItem->boundingRect();
                const double border = std::max(all.width(), all.height()) / 27;
                const QRectF paper = pItem->mapRectToScene(all.adjusted(border, border, -border, -border));
                pItem->setCacheMode(QGraphicsItem::NoCache); // drawn afresh at this size
                QImage image(pageSize, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                pView->scene()->render(&painter, QRectF(image.rect()), paper, Qt::IgnoreAspectRatio);
                painter.end();
                shown.push_back(image);
            }
            // The same plan printed, as Print in the preview prints it.
            QPrinter printer(QPrinter::HighResolution);
            printer.setPageLayout(AfxGetAppPrinter()->pageLayout());
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit qobject_cast<QPrintPreviewDialog*>(p)->paintRequested(&printer);
            p->reject();
        });
    Choose("&File", "Print P&lan...");
    ASSERT_GE(shown.size(), 5u);
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), pdf,
                                            dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(tool.waitForFinished(120000));
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(size_t(files.size()), shown.size());
    for (size_t i = 0; i < shown.size(); i++) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const QImage printed(dir.filePath(files[int(i)]));
        ASSERT_LE(std::abs(printed.width() - pageSize.width()), 1);
        ASSERT_LE(std::abs(printed.height() - pageSize.height()), 1);
        // Dark ink on one, and any ink at all on the other: the two draw hairlines unalike.
        const auto onPaper = InkCells(printed, 160), onScreen = InkCells(shown[i], 160);
        const auto anyOnPaper = InkCells(printed, 250), anyOnScreen = InkCells(shown[i], 250);
        int inked = 0;
        for (const auto& row : onPaper)
            inked += int(std::count(row.begin(), row.end(), true));
        EXPECT_GT(inked, 100); // the page holds something
        // Lines, text and shades alike: hardly a cell of either without the other's ink.
        EXPECT_LE(Unmatched(onPaper, anyOnScreen), inked / 50);
        EXPECT_LE(Unmatched(onScreen, anyOnPaper), inked / 50);
    }
}

} // namespace
