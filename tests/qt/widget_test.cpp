// The view's widget: paint (erase, then draw), repaint on Invalidate, and mouse messages
// through real Qt events.

#include <QTest>
#include <gtest/gtest.h>

#include "painted_track.h"
#include "qtdc.h"
#include "recording_view.h"
#include "viewwidget.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

class ViewWidgetTest : public ::testing::Test {
protected:
    ViewWidgetTest() : m_track(fixtures::AllPointsAt(300, 100, 300)), m_widget(&m_track.m_view)
    {
        m_track.ParkHandles(390, 390);
        m_track.m_view.m_pControlPoints[0]->SetPosition(100, 300);
    }

    void Show(int cx, int cy)
    {
        m_widget.resize(cx, cy);
        m_widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_track.m_view.Count("draw") > 0; }));
    }

    CPaintedTrack<CQtMemoryDC, CRecordingView> m_track;
    CViewWidget m_widget;
};

TEST_F(ViewWidgetTest, PaintErasesAroundThePictureAndCopiesItScaled)
{
    Show(800, 600);
    EXPECT_EQ(m_track.m_view.GetNativeWindow(), &m_widget);
    const QImage image = m_widget.grab().toImage();
    const std::vector<std::string>& calls = m_track.m_view.m_calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "erase");
    EXPECT_EQ(calls.back(), "draw");

    EXPECT_EQ(m_track.m_view.m_sizeClient, CSize(600, 600));
    // The handle at picture columns 95..104 appears 1.5 times as large.
    EXPECT_EQ(image.pixel(143, 143), kRed);
    EXPECT_EQ(image.pixel(157, 157), kRed);
    EXPECT_EQ(image.pixel(142, 142), kWhite);
    EXPECT_EQ(image.pixel(158, 158), kWhite);
    // The strip beside the picture is erased white.
    EXPECT_EQ(image.pixel(700, 300), kWhite);
    EXPECT_EQ(image.pixel(799, 599), kWhite);
}

TEST_F(ViewWidgetTest, InvalidateRepaints)
{
    Show(400, 400);
    const int nDraws = m_track.m_view.Count("draw");
    m_track.m_view.Invalidate(TRUE);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_track.m_view.Count("draw") > nDraws; }));
}

TEST_F(ViewWidgetTest, MouseReachesTheViewOnlyInsideItsClientArea)
{
    Show(400, 400);
    std::vector<std::string>& mouse = m_track.m_view.m_mouse;
    mouse.clear();

    QTest::mousePress(&m_widget, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mousePress(&m_widget, Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&m_widget, Qt::RightButton, {}, QPoint(50, 50));
    // Moves with no button pressed arrive too.
    QTest::mouseMove(&m_widget, QPoint(60, 70));
    // Released outside: a window without capture does not hear of it.
    QTest::mousePress(&m_widget, Qt::LeftButton, {}, QPoint(80, 90));
    QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, QPoint(450, 90));

    EXPECT_EQ(mouse, (std::vector<std::string>{"down 30,40 L", "up 30,40", "move 60,70", "down 80,90 L"}));
}

TEST_F(ViewWidgetTest, DragMovesAHandleAndItsPoint)
{
    Show(400, 400);
    // Handle 0 at (100, 300) is drawn around client pixel (100, 100).
    QTest::mousePress(&m_widget, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&m_widget, QPoint(150, 150));
    QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(m_track.m_view.m_pControlPoints[0]->m_nX, 150);
    EXPECT_EQ(m_track.m_view.m_pControlPoints[0]->m_nY, 250);
    EXPECT_EQ(m_track.m_doc.m_pSplinePoints[0]->m_fX, 150.0f);
    EXPECT_EQ(m_track.m_doc.m_pSplinePoints[0]->m_fY, 250.0f);
    EXPECT_FALSE(m_track.m_view.m_bDragging);
}

} // namespace
