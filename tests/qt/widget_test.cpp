// The view's widget: paint (erase, then draw), repaint on Invalidate, and mouse messages
// through real Qt events.

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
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
    // With the other handles parked near the top right corner, handle 0 stands alone at client
    // pixel (100, 100): y counts up from the bottom, 400 - 300.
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
    // grab() renders the widget there and then, so the last two calls recorded come from this
    // paint; calls is a reference and sees them.
    const QImage image = m_widget.grab().toImage();
    const std::vector<std::string>& calls = m_track.m_view.m_calls;
    // size() is unsigned: with fewer than two calls, size() - 2 would wrap round to a huge index.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "erase");
    EXPECT_EQ(calls.back(), "draw");

    // The square picture takes the shorter side of 800 x 600 and leaves columns 600 to 799 as the
    // strip.
    EXPECT_EQ(m_track.m_view.m_sizeClient, CSize(600, 600));
    // The handle at picture columns 95..104 appears 1.5 times as large.
    EXPECT_EQ(image.pixel(143, 143), kRed);
    // Client pixel d shows picture pixel d * 400 / 600, rounded down: 143 gives 95 and 157 gives
    // 104, the handle's edges, while 142 gives 94 and 158 gives 105, just past them.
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
    // The repaint comes later from the event loop, so the count is polled until it passes the one
    // taken before Invalidate.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_track.m_view.Count("draw") > nDraws; }));
}

TEST_F(ViewWidgetTest, MouseReachesTheViewOnlyInsideItsClientArea)
{
    Show(400, 400);
    std::vector<std::string>& mouse = m_track.m_view.m_mouse;
    // Drops whatever showing the window brought, as the whole list is compared. The left presses
    // below miss handle 0, which covers pixels 95 to 104.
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

    // A press already carries its own button in the flags, a release no longer does. The right
    // button must leave no entry, not even as a left one.
    EXPECT_EQ(mouse, (std::vector<std::string>{"down 30,40 L", "up 30,40", "move 60,70", "down 80,90 L"}));
}

TEST_F(ViewWidgetTest, DragMovesAHandleAndItsPoint)
{
    Show(400, 400);
    // Handle 0 at (100, 300) is drawn around client pixel (100, 100).
    QTest::mousePress(&m_widget, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&m_widget, QPoint(150, 150));
    QTest::mouseRelease(&m_widget, Qt::LeftButton, {}, QPoint(150, 150));
    // The pointer went 50 pixels right and down, and at 400 x 400 a pixel is one unit: (100, 300)
    // becomes (150, 250).
    EXPECT_EQ(m_track.m_view.m_pControlPoints[0]->m_nX, 150);
    EXPECT_EQ(m_track.m_view.m_pControlPoints[0]->m_nY, 250);
    // The point began at (300, 100), not under its handle, so both values show the drag writing
    // the handle's place to it.
    EXPECT_EQ(m_track.m_doc.m_pSplinePoints[0]->m_fX, 150.0f);
    EXPECT_EQ(m_track.m_doc.m_pSplinePoints[0]->m_fY, 250.0f);
    EXPECT_FALSE(m_track.m_view.m_bDragging);
}

} // namespace

namespace {

// A view that notes the input messages it gets, and takes the mouse on a button-down when
// told to, as a view does for a drag.
class CInputView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnLButtonDown(UINT nFlags, CPoint point) override
    {
        Note("ldown", nFlags, point);
        if (m_bCapture)
            SetCapture();
    }
    void OnLButtonUp(UINT nFlags, CPoint point) override
    {
        Note("lup", nFlags, point);
        ReleaseCapture();
    }
    void OnMButtonDown(UINT nFlags, CPoint point) override
    {
        Note("mdown", nFlags, point);
        if (m_bCapture)
            SetCapture();
    }
    void OnMButtonUp(UINT nFlags, CPoint point) override
    {
        Note("mup", nFlags, point);
        ReleaseCapture();
    }
    void OnMouseMove(UINT nFlags, CPoint point) override { Note("move", nFlags, point); }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override
    {
        // The wheel position comes in screen coordinates, unlike the other mouse messages;
        // converted, it can be compared with theirs.
        ScreenToClient(&pt);
        Note(("wheel " + std::to_string(zDelta)).c_str(), nFlags, pt);
        return TRUE;
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        // GetKeyState is negative while the key is down. Shift is the one modifier asked about, so
        // Ctrl shows only as a key of its own.
        m_notes.push_back("key " + std::to_string(nChar) + " x" + std::to_string(nRepCnt) +
                          ((GetKeyState(VK_SHIFT) < 0) ? " shift" : "") + ((nFlags & KF_REPEAT) ? " repeat" : ""));
    }
    void OnKeyUp(UINT nChar, UINT, UINT) override { m_notes.push_back("keyup " + std::to_string(nChar)); }

    void Note(const char* what, UINT nFlags, CPoint point)
    {
        // Flag letters follow in a fixed order, L M S C, so one state gives one string: a wheel
        // step with Ctrl held reads "wheel -120 40,50 C".
        std::string s = std::string(what) + " " + std::to_string(point.x) + "," + std::to_string(point.y);
        if (nFlags & MK_LBUTTON)
            s += " L";
        if (nFlags & MK_MBUTTON)
            s += " M";
        if (nFlags & MK_SHIFT)
            s += " S";
        if (nFlags & MK_CONTROL)
            s += " C";
        m_notes.push_back(s);
    }

    // Set by a test before the press; left false, a button-down does not take the mouse.
    bool m_bCapture = false;
    std::vector<std::string> m_notes;
};

class ViewInputTest : public ::testing::Test {
protected:
    ViewInputTest()
    {
        // A second widget that can take the focus, so that a Tab that moved it would show.
        auto* pLayout = new QHBoxLayout(&m_window);
        m_pWidget = new CViewWidget(&m_view, &m_window);
        m_pWidget->setMinimumSize(200, 200);
        m_pEdit = new QLineEdit(&m_window);
        pLayout->addWidget(m_pWidget);
        pLayout->addWidget(m_pEdit);
        m_window.resize(500, 300);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // The capture is shared by all windows, so a test that stops between press and release must
    // not leave it to the next one.
    ~ViewInputTest() override { ReleaseCapture(); }

    CInputView m_view;
    // Owns the widget and the edit box and deletes them. Declared after m_view, it is destroyed
    // first, so the widget is gone before its view.
    QWidget m_window;
    CViewWidget* m_pWidget = nullptr;
    QLineEdit* m_pEdit = nullptr;
};

TEST_F(ViewInputTest, AClickTakesTheFocusAndKeysIncludingTabReachTheView)
{
    // Focus starts on the other widget, so that having it afterwards proves the click took it.
    m_pEdit->setFocus();
    QTest::mouseClick(m_pWidget, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(m_pWidget->hasFocus());
    m_view.m_notes.clear();

    QTest::keyClick(m_pWidget, Qt::Key_Tab);
    QTest::keyClick(m_pWidget, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(m_pWidget, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(m_pWidget, Qt::Key_Escape);
    QTest::keyPress(m_pWidget, Qt::Key_Up, {}, -1);
    // The two true arguments make this a press and an auto-repeat: a second key 38 with no keyup
    // between.
    QTest::simulateEvent(m_pWidget, true, Qt::Key_Up, {}, QString(), true);
    QTest::keyRelease(m_pWidget, Qt::Key_Up);
    QTest::keyClick(m_pWidget, Qt::Key_A);
    QTest::keyClick(m_pWidget, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(m_pWidget, Qt::Key_Minus);

    EXPECT_TRUE(m_pWidget->hasFocus());
    // The modifiers are keys of their own too, as a desktop program sees them.
    const std::vector<std::string> expected = {
        "key 9 x1", "keyup 9",
        "key 16 x1", "key 9 x1 shift", "keyup 9", "keyup 16",
        "key 16 x1", "key 39 x1 shift", "keyup 39", "keyup 16",
        "key 27 x1", "keyup 27",
        "key 38 x1", "key 38 x1 repeat", "keyup 38",
        "key 65 x1", "keyup 65",
        "key 17 x1", "key 187 x1", "keyup 187", "keyup 17",
        "key 189 x1", "keyup 189"};
    EXPECT_EQ(m_view.m_notes, expected);
}

TEST_F(ViewInputTest, WheelAndMiddleButtonReachTheView)
{
    const QPoint ptLocal(40, 50);
    const QPoint ptGlobal = m_pWidget->mapToGlobal(ptLocal);
    QWheelEvent wheel(QPointF(ptLocal), QPointF(ptGlobal), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_pWidget, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    QTest::mousePress(m_pWidget, Qt::MiddleButton, {}, QPoint(20, 30));
    QTest::mouseMove(m_pWidget, QPoint(25, 35));
    QTest::mouseRelease(m_pWidget, Qt::MiddleButton, {}, QPoint(25, 35));

    EXPECT_EQ(m_view.m_notes,
              (std::vector<std::string>{"wheel -120 40,50 C", "mdown 20,30 M", "move 25,35 M", "mup 25,35"}));
}

TEST_F(ViewInputTest, WhileTheViewHoldsTheMouseMovesAndTheButtonUpOutsideReachIt)
{
    m_view.m_bCapture = true;
    QTest::mousePress(m_pWidget, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(CWnd::GetCapture(), &m_view);
    // Positions stay relative to the widget while the mouse is held, so to the left of it or above
    // it they are negative.
    QTest::mouseMove(m_pWidget, QPoint(-30, 40));
    QTest::mouseMove(m_pWidget, QPoint(450, 260));
    QTest::mouseRelease(m_pWidget, Qt::LeftButton, {}, QPoint(460, -5));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Released: outside is nobody's business again.
    QTest::mouseMove(m_pWidget, QPoint(-10, -10));
    // This move inside does arrive, so the silence about the one before comes from its position.
    QTest::mouseMove(m_pWidget, QPoint(15, 16));

    EXPECT_EQ(m_view.m_notes, (std::vector<std::string>{"ldown 100,100 L", "move -30,40 L", "move 450,260 L",
                                                        "lup 460,-5", "move 15,16"}));
}

TEST(CaptureTest, TheHolderIsOneWindowAndADestroyedOneLetsGo)
{
    CInputView first;
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(first.SetCapture(), nullptr);
    {
        CInputView second;
        EXPECT_EQ(second.SetCapture(), &first);
        EXPECT_EQ(CWnd::GetCapture(), &second);
    }
    // Destroying the holder leaves nobody with the mouse; it does not go back to first.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    first.SetCapture();
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

} // namespace
