// View > Measure through real Qt events: two clicks in a Front or Top view, snapped to the
// track's points and samples, give the distances worked out by hand in the status bar, on
// the clipboard with Ctrl+C and drawn over the picture until Escape; no handle moves.

#include <QRegularExpression>

#include <cstring>

#include "app_fixture.h"
#include "crafted_tracks.h"

namespace {

const QRgb kMeasureColor = qRgb(0, 90, 220);

struct Numbers {
    double plan = -1, straight = -1, height = -1, along = -1; // along: -1 when not given
};

// The numbers of "plan 200, straight 203.961, height +40, along the track 203.961".
Numbers Parse(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^plan ([-0-9.]+), straight ([-0-9.]+), height \\+?([-0-9.]+)(?:, along the track ([-0-9.]+))?$"));
    const QRegularExpressionMatch m = re.match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    Numbers n;
    if (!m.hasMatch())
        return n;
    n.plan = m.captured(1).toDouble();
    n.straight = m.captured(2).toDouble();
    n.height = m.captured(3).toDouble();
    if (m.lastCapturedIndex() >= 4 && !m.captured(4).isEmpty())
        n.along = m.captured(4).toDouble();
    return n;
}

class MeasureTest : public AppTest {
protected:
    void Open(const std::array<crafted::Point, 24>& points, bool bTop)
    {
        const std::string path = crafted::Write(m_dir, "track.trk", points);
        ASSERT_TRUE(Start({path.c_str()}));
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        m_pView = ActiveView();
        ASSERT_NE(m_pView, nullptr);
        if (bTop)
            Choose("&View", "Top view");
        Screen();
        ASSERT_GT(m_pView->m_sizeClient.cx, 0);
        m_before = m_pView->GetDocument()->GetPoints();
    }

    QWidget* Widget() const { return WidgetOf(m_pView); }
    // The client pixel of a place in the view's plane, (dx, dy) pixels off it.
    QPoint Pixel(double x, double v, int dx = 0, int dy = 0) const
    {
        const CSize client = m_pView->m_sizeClient;
        return QPoint(static_cast<int>(std::lround(x * client.cx / 400)) + dx,
                      static_cast<int>(std::lround((400 - v) * client.cy / 400)) + dy);
    }
    void Click(QPoint at) { QTest::mouseClick(Widget(), Qt::LeftButton, {}, at); }
    QImage Screen() const
    {
        QImage image = Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCoreApplication::processEvents();
        return image;
    }
    int MeasurePixels() const
    {
        const QImage image = Screen();
        int n = 0;
        for (int y = 0; y < image.height(); y++)
            for (int x = 0; x < image.width(); x++)
                n += (image.pixel(x, y) & 0xFFFFFFu) == (kMeasureColor & 0xFFFFFFu);
        return n;
    }
    static QString Message() { return AfxToQString(Main()->m_wndStatusBar.GetPaneText(0)); }
    bool Unchanged() const
    {
        const CTrackPoints now = m_pView->GetDocument()->GetPoints();
        return std::memcmp(now.data(), m_before.data(), sizeof now) == 0 &&
               m_pView->GetDocument()->GetUndoHistory().GetCount() == 0 && !m_pView->GetDocument()->IsModified();
    }

    CSplinesView* m_pView = nullptr;
    CTrackPoints m_before{};
};

// The ramp along z = 100 climbs from point 2 at (100, 20) to point 6 at (300, 60) in two
// straight segments: 200 in plan, 40 up, sqrt(200^2 + 40^2) = 203.961 both in a straight
// line and along the track. Clicks a few pixels off the points snap onto them.
TEST_F(MeasureTest, OnARampTheNumbersAreWorkedOutByHandInTheStatusBarAndOnTheClipboard)
{
    Open(crafted::Ramps(20), true);
    QTest::keyClick(Widget(), Qt::Key_M);
    EXPECT_TRUE(m_pView->IsMeasuring());
    EXPECT_TRUE(Item("&View", "&Measure\tM")->isChecked());

    Click(Pixel(100, 100, 4, -3));
    Click(Pixel(300, 100, -3, 4));
    const QString text = AfxToQString(m_pView->GetMeasurementText());
    EXPECT_EQ(Message(), text);
    const Numbers n = Parse(text);
    EXPECT_DOUBLE_EQ(n.plan, 200);
    EXPECT_DOUBLE_EQ(n.height, 40);
    EXPECT_NEAR(n.straight, 203.961, 1e-9);
    EXPECT_NEAR(n.along, 203.961, 2e-3);

    // Ctrl+C copies the numbers while measuring, and the track again once it ends.
    QTest::keyClick(Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_GT(MeasurePixels(), 20);
    QTest::keyClick(Widget(), Qt::Key_Escape);
    EXPECT_EQ(m_pView->GetMeasurementText(), CString());
    EXPECT_EQ(MeasurePixels(), 0);
    EXPECT_FALSE(Message().startsWith("plan"));
    EXPECT_TRUE(m_pView->IsMeasuring());
    // A second Escape ends measuring; Copy is the track's again.
    QTest::keyClick(Widget(), Qt::Key_Escape);
    EXPECT_FALSE(m_pView->IsMeasuring());
    QTest::keyClick(Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(QGuiApplication::clipboard()->text(), text);
    EXPECT_TRUE(Unchanged());
}

// On the flat circle of radius 100 in the Top view, points 0 and 12 stand opposite: 200
// apart in plan and in a straight line, level, and half the way round along the track,
// a little short of pi * 100 as the chords are. Clicks on nothing (Front view) measure in
// the plane of the screen.
TEST_F(MeasureTest, OnACircleAlongTheTrackIsHalfTheWayRoundAndFreeClicksLieInTheScreen)
{
    Open(crafted::Circle(), true);
    Choose("&View", "&Measure\tM");
    Click(Pixel(300, 200, 2, 2));
    Click(Pixel(100, 200, -2, 2));
    const Numbers half = Parse(AfxToQString(m_pView->GetMeasurementText()));
    EXPECT_DOUBLE_EQ(half.plan, 200);
    EXPECT_DOUBLE_EQ(half.straight, 200);
    EXPECT_DOUBLE_EQ(half.height, 0);
    EXPECT_GT(half.along, 313);
    EXPECT_LT(half.along, 314.16);

    // A third click starts again; in the Front view, two places on nothing 100 apart across
    // and 50 up lie in one plane.
    Choose("&View", "Front View");
    EXPECT_EQ(m_pView->GetMeasurementText(), CString());
    Click(Pixel(150, 300));
    Click(Pixel(250, 350));
    const Numbers free = Parse(AfxToQString(m_pView->GetMeasurementText()));
    EXPECT_NEAR(free.plan, 100, 2);
    EXPECT_NEAR(free.height, 50, 2);
    EXPECT_NEAR(free.straight, std::hypot(free.plan, free.height), 1e-3);
    EXPECT_EQ(free.along, -1);

    // Measuring is not for the 3D view.
    Choose("&View", "3D view");
    EXPECT_FALSE(Item("&View", "&Measure\tM")->isEnabled());
    EXPECT_FALSE(m_pView->IsMeasuring());
    EXPECT_TRUE(Unchanged());
}

// A press on a handle and a drag while measuring take a place; they move nothing.
TEST_F(MeasureTest, DragsMoveNoHandleWhileMeasuring)
{
    Open(crafted::Circle(), false);
    QTest::keyClick(Widget(), Qt::Key_M);
    const CPoint h(m_pView->m_pControlPoints[0]->m_nX, m_pView->m_pControlPoints[0]->m_nY);
    const QPoint from = Pixel(h.x, h.y);
    QTest::mousePress(Widget(), Qt::LeftButton, {}, from);
    for (int k = 1; k <= 5; k++)
        QTest::mouseMove(Widget(), from + QPoint(0, -10 * k));
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, from + QPoint(0, -50));
    Screen();
    EXPECT_FALSE(m_pView->m_bDragging);
    EXPECT_EQ(m_pView->GetCurrentPoint(), -1);
    EXPECT_TRUE(Unchanged());
    // The first end is down; the line follows the pointer to the second.
    EXPECT_GT(MeasurePixels(), 20);
}

} // namespace
