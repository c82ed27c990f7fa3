// File > Print Plan...: the plan sheets of the active track in a preview of their own.

#include <QPrintPreviewWidget>

#include "app_fixture.h"
#include "modal.h"
#include "planprint.h"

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

} // namespace
