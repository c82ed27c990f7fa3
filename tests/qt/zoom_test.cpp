// Zoom, pan and fit of the Front and Top views: the picture drawn at the zoomed scale, the
// mapping that the mouse and the marks over the picture share, actual size as it always was,
// and drags through real Qt events.

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "painted_track.h"
#include "qtdc.h"
#include "tracks.h"
#include "viewwidget.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kPolygon = RGB(102, 102, 102);
constexpr QRgb kWhiteRgb = 0xFFFFFFFF;
constexpr QRgb kRedRgb = 0xFFFF0000;

using CTrack = CPaintedTrack<CQtMemoryDC>;

void MakeTypical(CVantrelDoc& doc) { fixtures::MakeTypicalTrack(doc); }

std::vector<std::uint32_t> Bits(const CBitmap& bitmap)
{
    const CSize size = bitmap.GetSize();
    return std::vector<std::uint32_t>(bitmap.GetBits(), bitmap.GetBits() + size.cx * size.cy);
}

// Four zoom steps double the scale.
void SetZoom(CSplinesView& view, double dZoom, CPoint ptPan)
{
    view.m_dZoom = dZoom;
    view.m_ptPan = ptPan;
}

// --- The context's origins -------------------------------------------------------------

struct OriginCase {
    const char* name;
    int nMapMode;
    CSize sizeWindow;
    CSize sizeViewport;
    CPoint ptWindowOrg;
    CPoint ptViewportOrg;
    CPoint ptLogical;
    CPoint ptDevice;

    friend void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name; }
};

class OriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(OriginTest, MapsThroughBothOrigins)
{
    const OriginCase& c = GetParam();
    CQtMemoryDC dc;
    dc.SetMapMode(c.nMapMode);
    dc.SetWindowExt(c.sizeWindow.cx, c.sizeWindow.cy);
    dc.SetViewportExt(c.sizeViewport.cx, c.sizeViewport.cy);
    dc.SetWindowOrg(c.ptWindowOrg.x, c.ptWindowOrg.y);
    dc.SetViewportOrg(c.ptViewportOrg.x, c.ptViewportOrg.y);
    CPoint pt = c.ptLogical;
    dc.LPtoDP(&pt);
    EXPECT_EQ(pt, c.ptDevice);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OriginTest,
    ::testing::Values(
        OriginCase{"none", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {7, -3}, {7, -3}},
        OriginCase{"viewport", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {10, 20}, {7, -3}, {17, 17}},
        OriginCase{"window", MM_TEXT, {1, 1}, {1, 1}, {5, 5}, {0, 0}, {7, -3}, {2, -8}},
        OriginCase{"zoomed", MM_ANISOTROPIC, {400, 400}, {1600, 1600}, {0, 0}, {-30, 40}, {100, 50}, {370, 240}},
        OriginCase{"both", MM_ANISOTROPIC, {400, 400}, {800, 800}, {100, 100}, {3, 4}, {150, 50}, {103, -96}},
        // Halves round away from zero, on both sides of the origin.
        OriginCase{"halves", MM_ANISOTROPIC, {400, 400}, {600, 600}, {0, 0}, {0, 0}, {1, -1}, {2, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Pictures ----------------------------------------------------------------------------

// Every point in one place: no segment is long enough for a sample, so no track is drawn.
std::array<CSplinePoint, 24> NoTrack() { return fixtures::AllPointsAt(300, 100, 300); }

TEST(ZoomPictureTest, ZoomedLinesStayOnePixelAndHandlesTenPixels)
{
    CTrack t(NoTrack());
    t.ParkHandles(390, 390);
    // Handle 0 at picture (100, 100), its partner at (300, 100): the pair's line runs
    // along picture row 100.
    t.m_view.m_pControlPoints[0]->SetPosition(100, 300);
    t.m_view.m_pControlPoints[1]->SetPosition(300, 300);
    t.Draw();
    // Four times the fitted scale, picture unit (100, 100) on client pixel (200, 200).
    SetZoom(t.m_view, 4.0, CPoint(-200, -200));
    t.Draw();

    auto at = [&t](int x, int y) { return t.m_targetBitmap.GetPixel(x, y); };
    // The handle: 10 x 10 pixels around (200, 200), not 40 x 40.
    EXPECT_EQ(at(195, 195), kRed);
    EXPECT_EQ(at(204, 195), kRed);
    EXPECT_EQ(at(195, 204), kRed);
    EXPECT_EQ(at(194, 195), kWhite);
    EXPECT_EQ(at(195, 194), kWhite);
    EXPECT_EQ(at(205, 204), kWhite);
    EXPECT_EQ(at(204, 205), kWhite);
    // The line: one pixel high all the way to the client's edge.
    for (int x : {210, 300, 399}) {
        EXPECT_EQ(at(x, 199), kWhite) << x;
        EXPECT_EQ(at(x, 200), kPolygon) << x;
        EXPECT_EQ(at(x, 201), kWhite) << x;
    }
    // The screen's mapping after the draw takes picture units to those pixels, for what is
    // drawn over the picture; the mouse inverts it.
    CPoint pt(100, 100);
    t.m_target.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(200, 200));
    EXPECT_EQ(t.m_view.UnitsToClient(100, 300), CPoint(200, 200));
    int x = 0, y = 0;
    ASSERT_TRUE(t.m_view.ClientToUnits(CPoint(203, 197), x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 301);
}

struct ActualCase {
    const char* name;
    CSize client;
    int nMapMode;
    int nView;
};

class ActualSizeTest : public ::testing::TestWithParam<ActualCase> {};

// Zoomed and moved, then back at actual size: the picture, its copy onto the client and
// the mapping are those of a view that never zoomed.
TEST_P(ActualSizeTest, GivesTheUnzoomedPictureAgain)
{
    const ActualCase& c = GetParam();
    CTrack t(MakeTypical, c.client);
    t.SetView(c.nView);
    t.m_view.m_nMapMode = c.nMapMode;
    t.Paint();
    const std::vector<std::uint32_t> picture = Bits(*t.m_view.m_pBackBitmap);
    const std::vector<std::uint32_t> client = Bits(t.m_targetBitmap);
    const CSize sizeClient = t.m_view.m_sizeClient;

    t.m_view.ZoomStep(3, CPoint(100, 50));
    t.m_view.PanBy(CSize(-37, 12));
    t.Paint();
    if (c.nView != 2) {
        EXPECT_NE(Bits(t.m_targetBitmap), client);
    }
    t.m_view.OnViewActualSize();
    t.Paint();

    EXPECT_FALSE(t.m_view.IsZoomed());
    EXPECT_EQ(Bits(*t.m_view.m_pBackBitmap), picture);
    EXPECT_EQ(Bits(t.m_targetBitmap), client);
    EXPECT_EQ(t.m_view.m_sizeClient, sizeClient);
    EXPECT_EQ(t.m_target.GetViewportOrg(), CPoint(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ActualSizeTest,
                         ::testing::Values(ActualCase{"front", CSize(400, 400), MM_ISOTROPIC, 0},
                                           ActualCase{"top_wide", CSize(800, 600), MM_ISOTROPIC, 1},
                                           ActualCase{"front_anisotropic", CSize(300, 500), MM_ANISOTROPIC, 0},
                                           ActualCase{"3d", CSize(800, 600), MM_ISOTROPIC, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomPictureTest, StepsInAndOutComeHomeToActualSize)
{
    CTrack t(MakeTypical, CSize(640, 480));
    t.Paint();
    const std::vector<std::uint32_t> client = Bits(t.m_targetBitmap);
    t.m_view.ZoomStep(1, CPoint(320, 240));
    t.m_view.ZoomStep(1, CPoint(320, 240));
    t.Paint();
    t.m_view.ZoomStep(-2, CPoint(320, 240));
    EXPECT_EQ(t.m_view.m_dZoom, 1.0);
    EXPECT_EQ(t.m_view.m_ptPan, CPoint(0, 0));
    t.Paint();
    EXPECT_EQ(Bits(t.m_targetBitmap), client);
}

TEST(ZoomPictureTest, ZoomKeepsThePointUnderThePointer)
{
    CTrack t(MakeTypical, CSize(400, 400));
    t.Draw();
    const CPoint pointer(123, 287);
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(t.m_view.ClientToUnits(pointer, x0, y0));
    for (int nSteps : {4, 3, -2, -6}) {
        t.m_view.ZoomStep(nSteps, pointer);
        t.Draw();
        int x = 0, y = 0;
        ASSERT_TRUE(t.m_view.ClientToUnits(pointer, x, y));
        // Within a pixel's worth of units and the rounding of the move.
        EXPECT_NEAR(x, x0, 2) << nSteps;
        EXPECT_NEAR(y, y0, 2) << nSteps;
    }
}

// On a client wider than high or higher than wide each axis keeps its own scale; every step
// leaves the picture's place under the pointer within half a pixel of the pointer on both
// axes, far from the picture's corner as near it.
TEST(ZoomPictureTest, ZoomAboutThePointerIsExactOnAnAnisotropicClient)
{
    for (const CSize client : {CSize(641, 357), CSize(357, 641)}) {
        for (const CPoint pointer : {CPoint(client.cx - 3, client.cy - 5), CPoint(2, 3)}) {
            SCOPED_TRACE(std::to_string(client.cx) + "x" + std::to_string(client.cy) + " at " +
                         std::to_string(pointer.x) + "," + std::to_string(pointer.y));
            CTrack t(MakeTypical, client);
            t.m_view.m_nMapMode = MM_ANISOTROPIC;
            t.Draw();
            ASSERT_EQ(t.m_view.m_sizeClient, client); // each axis at its own scale
            for (int nSteps : {7, 9, -3, 5, -10, 6}) {
                // Where the pointer is in the picture, as a share of its extent on each axis.
                const double u = double(pointer.x - t.m_view.m_ptViewportOrg.x) / t.m_view.m_sizeClient.cx;
                const double v = double(pointer.y - t.m_view.m_ptViewportOrg.y) / t.m_view.m_sizeClient.cy;
                t.m_view.ZoomStep(nSteps, pointer);
                t.Draw();
                const double x = t.m_view.m_ptViewportOrg.x + u * t.m_view.m_sizeClient.cx;
                const double y = t.m_view.m_ptViewportOrg.y + v * t.m_view.m_sizeClient.cy;
                EXPECT_LE(std::abs(x - pointer.x), 0.5) << nSteps;
                EXPECT_LE(std::abs(y - pointer.y), 0.5) << nSteps;
            }
        }
    }
}

// A point far outside the working volume cannot be seen at actual size; Fit Track brings it
// and every other handle into the client, drawn.
TEST(ZoomPictureTest, FitTrackShowsAPointOutsideTheVolume)
{
    std::array<CSplinePoint, 24> points = fixtures::ManyCrossingsPoints();
    points[6] = CSplinePoint(-350, 720, 100);
    points[13] = CSplinePoint(610, -90, 200);
    CTrack t(points, CSize(500, 400));
    t.Draw();
    EXPECT_LT(t.m_view.UnitsToClient(-350, 720).x, 0);

    t.m_view.OnViewFitTrack();
    t.Draw();
    ASSERT_TRUE(t.m_view.IsZoomed());
    EXPECT_LT(t.m_view.m_dZoom, 1.0);
    for (int i = 0; i < 24; i++) {
        const CControlPoint& h = *t.m_view.m_pControlPoints[i];
        const CPoint c = t.m_view.UnitsToClient(h.m_nX, h.m_nY);
        EXPECT_GE(c.x, 5) << i;
        EXPECT_GE(c.y, 5) << i;
        EXPECT_LT(c.x, 495) << i;
        EXPECT_LT(c.y, 395) << i;
    }
    // The far handle is drawn where the mapping says, 10 pixels wide (lines may cross it).
    const CPoint far = t.m_view.UnitsToClient(-350, 720);
    int nRed = 0;
    for (int y = far.y - 6; y <= far.y + 6; y++)
        for (int x = far.x - 6; x <= far.x + 6; x++)
            nRed += t.m_targetBitmap.GetPixel(x, y) == kRed;
    EXPECT_GT(nRed, 60);
    EXPECT_LE(nRed, 100);
}

TEST(ZoomPictureTest, PrintIsAtActualSizeAndLeavesTheScreenMapping)
{
    CTrack t(MakeTypical, CSize(400, 400));
    CQtMemoryDC printer;
    CBitmap page;
    page.CreateCompatibleBitmap(&printer, 400, 400);
    printer.SelectObject(&page);
    CPrintInfo info;
    t.m_view.OnPrint(&printer, &info);
    const std::vector<std::uint32_t> unzoomed = Bits(page);

    SetZoom(t.m_view, 2.0, CPoint(-100, -50));
    t.Draw();
    const CPoint handle = t.m_view.UnitsToClient(150, 150);
    CQtMemoryDC printer2;
    CBitmap page2;
    page2.CreateCompatibleBitmap(&printer2, 400, 400);
    printer2.SelectObject(&page2);
    t.m_view.OnPrint(&printer2, &info);
    EXPECT_EQ(Bits(page2), unzoomed);
    EXPECT_EQ(t.m_view.UnitsToClient(150, 150), handle);
}

TEST(ZoomPictureTest, The3DViewNeitherZoomsNorOffersIt)
{
    CTrack t(MakeTypical, CSize(400, 400));
    t.SetView(2);
    t.Draw();
    const std::vector<std::uint32_t> client = Bits(t.m_targetBitmap);
    t.m_view.OnViewZoomIn();
    t.m_view.OnViewFitTrack();
    t.m_view.PanBy(CSize(20, 20));
    t.Draw();
    EXPECT_EQ(Bits(t.m_targetBitmap), client);
    for (UINT nID : {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_FITTRACK, ID_VIEW_ACTUALSIZE}) {
        CCmdUI ui(nID);
        ui.DoUpdate(CCmdRoute::ForActiveView(&t.m_view, nullptr, nullptr, nullptr));
        EXPECT_TRUE(ui.m_bEnableChanged) << nID;
        EXPECT_FALSE(ui.m_bEnabled) << nID;
    }
    t.SetView(0);
    CCmdUI ui(ID_VIEW_ZOOMIN);
    ui.DoUpdate(CCmdRoute::ForActiveView(&t.m_view, nullptr, nullptr, nullptr));
    EXPECT_TRUE(ui.m_bEnabled);
}

// --- Through the widget ------------------------------------------------------------------

class ZoomWidgetTest : public ::testing::Test {
protected:
    ZoomWidgetTest() : m_track(NoTrack()), m_widget(&m_track.m_view)
    {
        m_track.ParkHandles(390, 390);
        // Two handles 3 units apart: at actual size their sensitive squares overlap.
        m_track.m_view.m_pControlPoints[0]->SetPosition(100, 300);
        m_track.m_view.m_pControlPoints[2]->SetPosition(103, 300);
        m_track.m_view.m_pControlPoints[1]->SetPosition(200, 200);
        m_track.m_view.m_pControlPoints[3]->SetPosition(200, 100);
        m_track.m_view.UpdateSplinePoints();
        m_widget.resize(400, 400);
        m_widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_track.m_view.m_sizeClient.cx > 0; }));
    }

    // Zooms and moves the picture, and waits for the repaint that maps it.
    void Zoom(double dZoom, CPoint ptPan)
    {
        SetZoom(m_track.m_view, dZoom, ptPan);
        m_track.m_view.Invalidate(TRUE);
        const CSize expected(static_cast<int>(400 * dZoom + 0.5), static_cast<int>(400 * dZoom + 0.5));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_track.m_view.m_sizeClient == expected && m_track.m_view.m_ptViewportOrg == ptPan; }));
    }

    QPoint Pixel(int nHandle) const
    {
        const CControlPoint& h = *m_track.m_view.m_pControlPoints[nHandle];
        const CPoint c = m_track.m_view.UnitsToClient(h.m_nX, h.m_nY);
        return QPoint(c.x, c.y);
    }

    CPoint HandleAt(int nHandle) const
    {
        const CControlPoint& h = *m_track.m_view.m_pControlPoints[nHandle];
        return CPoint(h.m_nX, h.m_nY);
    }

    CTrack m_track;
    CViewWidget m_widget;
};

struct DragCase {
    const char* name;
    double dZoom;
    CPoint ptPan;
    QPoint move; // pixels
    CPoint units; // what the handle moves by
};

class ZoomDragTest : public ZoomWidgetTest, public ::testing::WithParamInterface<DragCase> {};

// A handle grabbed zoomed moves by the pointer's distance in units, and its point with it.
TEST_P(ZoomDragTest, HandleMovesByThePointersDistanceInUnits)
{
    const DragCase& c = GetParam();
    Zoom(c.dZoom, c.ptPan);
    const CPoint before = HandleAt(1);
    const QPoint from = Pixel(1);
    ASSERT_GE(from.x(), 0);
    ASSERT_LT(from.x(), 400);
    QTest::mousePress(&m_widget, Qt::LeftButton, {}, from);
    ASSERT_TRUE(m_track.m_view.m_bDragging);
    QTest::mouseMove(&m_widget, from + c.move / 2);
    QTest::mouseMove(&m_widget, from + c.move);
    const CPoint during = HandleAt(1);
    QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, from + c.move);
    const CPoint expected(before.x + c.units.x, before.y + c.units.y);
    EXPECT_EQ(during, expected);
    EXPECT_EQ(HandleAt(1), expected);
    EXPECT_EQ(m_track.m_doc.m_pSplinePoints[1]->m_fX, static_cast<float>(expected.x));
    EXPECT_EQ(m_track.m_doc.m_pSplinePoints[1]->m_fY, static_cast<float>(expected.y));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomDragTest,
                         ::testing::Values(DragCase{"x4", 4.0, CPoint(-600, -600), QPoint(40, -20), CPoint(10, 5)},
                                           DragCase{"x2_moved", 2.0, CPoint(-150, -220), QPoint(-14, 30), CPoint(-7, -15)},
                                           DragCase{"x8", 8.0, CPoint(-1400, -1400), QPoint(3, 9), CPoint(0, -1)},
                                           DragCase{"half", 0.5, CPoint(100, 100), QPoint(10, 5), CPoint(20, -10)},
                                           DragCase{"moved_only", 1.0, CPoint(60, -40), QPoint(25, 25), CPoint(25, -25)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zoomed in, handles that overlap at actual size are apart, and each is hit only on its own
// 10-pixel square.
TEST_F(ZoomWidgetTest, ZoomedHitTestsFollowTheDrawnSquares)
{
    Zoom(8.0, CPoint(-600, -600));
    const QPoint h0 = Pixel(0);
    const QPoint h2 = Pixel(2);
    ASSERT_EQ(h2.x() - h0.x(), 24);

    const QImage image = m_widget.grab().toImage();
    EXPECT_EQ(image.pixel(h0 + QPoint(-5, -5)), kRedRgb);
    EXPECT_EQ(image.pixel(h0 + QPoint(-6, -5)), kWhiteRgb);
    EXPECT_EQ(image.pixel(h2 + QPoint(4, 4)), kRedRgb);

    // A handle is hit strictly inside its square: 4 pixels from its centre hits, 5 misses,
    // on each of the four edges.
    struct Click {
        QPoint at;
        int nHit; // -1: none
    };
    const Click clicks[] = {
        {h0 + QPoint(-4, 0), 0}, {h0 + QPoint(-5, 0), -1}, // left
        {h0 + QPoint(4, 0), 0},  {h0 + QPoint(5, 0), -1},  // right
        {h0 + QPoint(0, -4), 0}, {h0 + QPoint(0, -5), -1}, // top
        {h0 + QPoint(0, 4), 0},  {h0 + QPoint(0, 5), -1},  // bottom
        {h0 + QPoint(-4, 4), 0}, {h0 + QPoint(12, 0), -1}, {h2 + QPoint(-4, 0), 2}, {h2 + QPoint(-5, 0), -1},
        {h2 + QPoint(0, -6), -1},
    };
    for (const Click& click : clicks) {
        QTest::mousePress(&m_widget, Qt::LeftButton, {}, click.at);
        EXPECT_EQ(m_track.m_view.m_bDragging ? m_track.m_view.m_nSelected : -1, click.nHit)
            << click.at.x() - h0.x() << "," << click.at.y() - h0.y() << " from handle 0";
        QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, click.at);
    }
    // Nothing moved.
    EXPECT_EQ(HandleAt(0), CPoint(100, 300));
    EXPECT_EQ(HandleAt(2), CPoint(103, 300));
}

// Dropped zoomed outside the working volume, the handle is kept inside it as at actual size.
TEST_F(ZoomWidgetTest, ZoomedDropIsClampedToTheVolume)
{
    Zoom(2.0, CPoint(-200, -500));
    const QPoint from = Pixel(3); // (200, 100) units, 100 pixels from the top
    ASSERT_EQ(from, QPoint(200, 100));
    QTest::mousePress(&m_widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(&m_widget, QPoint(200, 399));
    EXPECT_EQ(HandleAt(3), CPoint(200, -49));
    QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, QPoint(200, 399));
    EXPECT_EQ(HandleAt(3), CPoint(200, 0));
}

// Ctrl+wheel zooms about the pointer; the middle button, or the left one with Space held,
// moves the picture by the pointer's distance.
TEST_F(ZoomWidgetTest, WheelZoomsAboutThePointerAndDragsMoveThePicture)
{
    const QPoint pointer(120, 80);
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(m_track.m_view.ClientToUnits(CPoint(pointer.x(), pointer.y()), x0, y0));
    QWheelEvent wheel(QPointF(pointer), QPointF(m_widget.mapToGlobal(pointer)), QPoint(), QPoint(0, 4 * 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_widget, &wheel);
    EXPECT_EQ(m_track.m_view.m_dZoom, 2.0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_track.m_view.m_sizeClient == CSize(800, 800); }));
    int x = 0, y = 0;
    ASSERT_TRUE(m_track.m_view.ClientToUnits(CPoint(pointer.x(), pointer.y()), x, y));
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);

    const CPoint pan = m_track.m_view.m_ptPan;
    QTest::mousePress(&m_widget, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseMove(&m_widget, QPoint(230, 180));
    QTest::mouseRelease(&m_widget, Qt::MiddleButton, {}, QPoint(230, 180));
    EXPECT_EQ(m_track.m_view.m_ptPan, CPoint(pan.x + 30, pan.y - 20));

    QTest::keyPress(&m_widget, Qt::Key_Space);
    QTest::mousePress(&m_widget, Qt::LeftButton, {}, Pixel(1));
    QTest::mouseMove(&m_widget, Pixel(1) + QPoint(-10, 15));
    QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, Pixel(1) + QPoint(-10, 15));
    QTest::keyRelease(&m_widget, Qt::Key_Space);
    EXPECT_EQ(m_track.m_view.m_ptPan, CPoint(pan.x + 20, pan.y - 5));
    // The handle under the pointer stayed where it was in units.
    EXPECT_EQ(HandleAt(1), CPoint(200, 200));
    EXPECT_FALSE(m_track.m_view.m_bDragging);
}

} // namespace
