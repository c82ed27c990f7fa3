// Precise placement through real Qt events: clicks that change nothing, drags that end where
// the button goes up, Escape, the current point, typed values, nudges, the axis lock, the
// grid, the status bar, and the settings kept across runs.

#include <QApplication>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <cstring>

#include "app_fixture.h"

namespace {

bool Same(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

struct Whole {
    int x, y, z;
    bool operator==(const Whole&) const = default;
};
void PrintTo(const Whole& w, std::ostream* os) { *os << "(" << w.x << ", " << w.y << ", " << w.z << ")"; }
Whole WholeOf(const VERTEX& v) { return {TruncToInt(v.x), TruncToInt(v.y), TruncToInt(v.z)}; }

class PlacementTest : public AppTest {
protected:
    void TearDown() override
    {
        CEditorSettings::Get().SetPlacement(CPlacementOptions());
        AppTest::TearDown();
    }

    // The program with a circle track opened from a file, or with a new random track.
    void StartWith(bool bFile)
    {
        std::vector<CString> args;
        if (bFile) {
            m_path = m_dir / "circle.trk";
            WriteCircleTrack(m_path);
            args.push_back(m_path.c_str());
        }
        ASSERT_TRUE(Start(args));
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        m_pView = ActiveView();
        ASSERT_NE(m_pView, nullptr);
        m_pDoc = m_pView->GetDocument();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_pView->m_sizeClient.cx > 0; }));
    }

    QWidget* Widget() const { return WidgetOf(m_pView); }
    // The client pixel of handle-space (x, y).
    QPoint Pixel(int x, int y) const
    {
        const CSize client = m_pView->m_sizeClient;
        return QPoint(x * client.cx / 400, (400 - y) * client.cy / 400);
    }
    QPoint HandlePixel(int i) const { return Pixel(m_pView->m_pControlPoints[i]->m_nX, m_pView->m_pControlPoints[i]->m_nY); }
    CPoint Handle(int i) const { return CPoint(m_pView->m_pControlPoints[i]->m_nX, m_pView->m_pControlPoints[i]->m_nY); }
    // A handle of the random track that no other covers, away from the edges.
    int FreeHandle() const
    {
        for (int i = 0; i < 24; i += 2) {
            const CPoint h = Handle(i);
            bool bAlone = h.x > 20 && h.x < 380 && h.y > 20 && h.y < 380;
            for (int j = 0; j < 24 && bAlone; j++)
                bAlone = j == i || std::abs(Handle(j).x - h.x) > 12 || std::abs(Handle(j).y - h.y) > 12;
            if (bAlone)
                return i;
        }
        return -1;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Widget(), key, mods); }
    Whole At(int i) const { return WholeOf(m_pDoc->GetPoints()[static_cast<size_t>(i)]); }
    int Steps() const { return m_pDoc->GetUndoHistory().GetCount(); }
    QDoubleSpinBox* Box(const char* name) const { return Window()->findChild<QDoubleSpinBox*>(name); }
    QString Pane(UINT nID) const
    {
        CStatusBar& bar = Main()->m_wndStatusBar;
        for (int i = 0; i < bar.GetCount(); i++)
            if (bar.GetItemID(i) == nID)
                return AfxToQString(bar.GetPaneText(i));
        return "?";
    }
    // The points a save of the document writes, read back from the file.
    CTrackPoints Saved()
    {
        Choose("&File", "&Save\tCtrl+S");
        CVantrelDoc reread;
        EXPECT_TRUE(reread.OnOpenDocument(m_path.c_str()));
        return reread.GetPoints();
    }

    std::string m_path;
    CSplinesView* m_pView = nullptr;
    CVantrelDoc* m_pDoc = nullptr;
};

// A click, or a press that wanders off and comes back, changes not a bit of any point, on a
// random track (whose points have fractions) as on an opened file.
TEST_F(PlacementTest, ClicksThatMoveNothingLeaveTheTrackBitForBit)
{
    for (const bool bFile : {false, true}) {
        SCOPED_TRACE(bFile ? "opened file" : "new random track");
        StartWith(bFile);
        const int i = bFile ? 6 : FreeHandle();
        ASSERT_GE(i, 0);
        const CTrackPoints before = m_pDoc->GetPoints();
        const QPoint at = HandlePixel(i);

        QTest::mouseClick(Widget(), Qt::LeftButton, {}, at);
        QTest::mousePress(Widget(), Qt::LeftButton, {}, at);
        QTest::mouseMove(Widget(), at + QPoint(40, 25));
        QTest::mouseMove(Widget(), at);
        QTest::mouseRelease(Widget(), Qt::LeftButton, {}, at);
        QTest::mouseClick(Widget(), Qt::LeftButton, Qt::ShiftModifier, at);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Escape);

        EXPECT_TRUE(Same(m_pDoc->GetPoints(), before));
        EXPECT_FALSE(m_pDoc->IsModified());
        EXPECT_EQ(Steps(), 0);
        Stop();
    }
}

TEST_F(PlacementTest, ADragEndsWhereTheButtonGoesUpOutsideTheViewAndEscapeCancelsOne)
{
    StartWith(true);
    const CTrackPoints before = m_pDoc->GetPoints();
    const Whole partner = At(7);

    // Escape while the button is down: everything back, nothing recorded, and the button-up
    // that follows does nothing.
    QTest::mousePress(Widget(), Qt::LeftButton, {}, HandlePixel(6));
    QTest::mouseMove(Widget(), HandlePixel(6) + QPoint(30, 30));
    ASSERT_FALSE(Same(m_pDoc->GetPoints(), before));
    Key(Qt::Key_Escape);
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, HandlePixel(6) + QPoint(30, 30));
    EXPECT_TRUE(Same(m_pDoc->GetPoints(), before));
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_FALSE(m_pView->m_bDragging);
    EXPECT_EQ(m_pView->GetCurrentPoint(), 6); // still the current point

    // Released beyond the right edge: the handle stops at the volume's edge, the drag is
    // over, and later moves move nothing.
    const int nFrom = Handle(6).x;
    QTest::mousePress(Widget(), Qt::LeftButton, {}, HandlePixel(6));
    QTest::mouseMove(Widget(), QPoint(Widget()->width() + 50, HandlePixel(6).y()));
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(Widget()->width() + 60, HandlePixel(6).y()));
    EXPECT_FALSE(m_pView->m_bDragging);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(At(6).x, 400);
    EXPECT_GT(At(7).x, partner.x + 400 - nFrom); // carried by the pointer's way, unclamped
    const CTrackPoints dropped = m_pDoc->GetPoints();
    QTest::mouseMove(Widget(), QPoint(20, 20));
    EXPECT_TRUE(Same(m_pDoc->GetPoints(), dropped));
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PlacementTest, TabAndShiftTabStepThroughTheCurrentPointAndEscapeClearsIt)
{
    StartWith(true);
    EXPECT_EQ(m_pView->GetCurrentPoint(), -1);
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, HandlePixel(22));
    ASSERT_TRUE(Widget()->hasFocus());
    const std::pair<Qt::KeyboardModifiers, int> steps[] = {
        {{}, 23}, {{}, 0}, {{}, 1}, {Qt::ShiftModifier, 0}, {Qt::ShiftModifier, 23}};
    for (const auto& [mods, expected] : steps) {
        Key(Qt::Key_Tab, mods);
        EXPECT_EQ(m_pView->GetCurrentPoint(), expected);
    }
    EXPECT_TRUE(Widget()->hasFocus()); // Tab stayed in the view
    Key(Qt::Key_Escape);
    EXPECT_EQ(m_pView->GetCurrentPoint(), -1);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(m_pView->GetCurrentPoint(), 23);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Tab);
    EXPECT_EQ(m_pView->GetCurrentPoint(), 0);
}

TEST_F(PlacementTest, TheRingShowsOnlyOnScreenAndOnlyWithACurrentPoint)
{
    StartWith(true);
    const QImage plain = Widget()->grab().toImage();
    Key(Qt::Key_Tab); // point 0
    const QImage ringed = Widget()->grab().toImage();
    // Changed pixels lie around the handle only.
    const QPoint centre = HandlePixel(0);
    int nChanged = 0;
    for (int y = 0; y < plain.height(); y++)
        for (int x = 0; x < plain.width(); x++)
            if (plain.pixel(x, y) != ringed.pixel(x, y)) {
                nChanged++;
                EXPECT_LE((QPoint(x, y) - centre).manhattanLength(), 40) << x << "," << y;
            }
    EXPECT_GT(nChanged, 20);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Widget()->grab().toImage() == plain);
}

// Typed values move the point as a drag would: an even point carries its direction point,
// one step each, every window of the track follows, and the file gets what was typed.
TEST_F(PlacementTest, TypedValuesMoveTheCurrentPointAsOneStepEach)
{
    StartWith(true);
    Choose("&View", "Point Pa&nel");
    auto* pDock = qobject_cast<QDockWidget*>(Main()->m_wndPointPanel.GetWidget());
    ASSERT_TRUE(pDock && pDock->isVisible());
    Choose("&Window", "&New Window");
    CSplinesView* pOther = ActiveView();
    ASSERT_NE(pOther, m_pView);
    Main()->MDIActivate(Children()[0]);
    ASSERT_EQ(ActiveView(), m_pView);

    const CTrackPoints before = m_pDoc->GetPoints();
    const VERTEX point = before[4], partner = before[5];
    QDoubleSpinBox* pX = Box("pointX");
    ASSERT_NE(pX, nullptr);
    EXPECT_FALSE(pX->isEnabled()); // no current point yet
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, HandlePixel(4));
    ASSERT_TRUE(pX->isEnabled());
    EXPECT_NEAR(pX->value(), point.x, 0.005);
    EXPECT_NEAR(Box("pointZ")->value(), point.z, 0.005);

    // Decimals are kept as typed, bit for bit.
    struct Typed {
        const char* box;
        const char* text;
        VERTEX expected;
    };
    const Typed typed[] = {
        {"pointX", "123.4", {123.4f, point.y, point.z}},
        {"pointZ", "321.05", {123.4f, point.y, 321.05f}},
        {"pointY", "77", {123.4f, 77.0f, 321.05f}},
    };
    int nSteps = 0;
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.box);
        QDoubleSpinBox* pBox = Box(t.box);
        pBox->setFocus();
        pBox->selectAll();
        QTest::keyClicks(pBox, t.text);
        QTest::keyClick(pBox, Qt::Key_Return);
        const VERTEX now = m_pDoc->GetPoints()[4];
        EXPECT_EQ(std::memcmp(&now, &t.expected, sizeof now), 0) << now.x << " " << now.y << " " << now.z;
        EXPECT_EQ(pBox->text(), t.text);
        EXPECT_EQ(Steps(), ++nSteps);
        EXPECT_TRUE(m_pDoc->IsModified());
        EXPECT_EQ(pOther->m_pControlPoints[4]->m_nX, 123);
    }
    EXPECT_EQ(Pane(ID_INDICATOR_POINT), "Point 4  x 123.4  y 77  z 321.05");
    const VERTEX moved = m_pDoc->GetPoints()[5];
    EXPECT_FLOAT_EQ(moved.x, partner.x + (123.4f - point.x));
    EXPECT_FLOAT_EQ(moved.y, partner.y + (77.0f - point.y));
    EXPECT_FLOAT_EQ(moved.z, partner.z + (321.05f - point.z));
    for (int i = 0; i < 24; i++) {
        if (i == 4 || i == 5)
            continue;
        EXPECT_EQ(std::memcmp(&m_pDoc->GetPoints()[i], &before[i], sizeof(VERTEX)), 0) << i;
    }
    EXPECT_EQ(WholeOf(Saved()[4]), (Whole{123, 77, 321}));
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_EQ(m_pDoc->GetPoints()[4].y, point.y);
    EXPECT_EQ(pX->value(), 123.4);

    // The pointer moving over the view while a value is half typed leaves it alone.
    QDoubleSpinBox* pY = Box("pointY");
    pY->setFocus();
    pY->selectAll();
    QTest::keyClicks(pY, "88");
    QTest::mouseMove(Widget(), Pixel(30, 30));
    QTest::mouseMove(Widget(), Pixel(35, 30));
    QTest::keyClick(pY, Qt::Key_Return);
    EXPECT_EQ(m_pDoc->GetPoints()[4].y, 88.0f);
}

// Arrow keys: one unit, ten with Shift, in the view's plane; a run of one point's nudges is
// one step; nothing in the 3D view.
TEST_F(PlacementTest, ArrowKeysNudgeTheCurrentPointInTheViewsPlane)
{
    StartWith(true);
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, HandlePixel(8));
    const Whole p = At(8), partner = At(9);
    struct Nudge {
        const char* view;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Whole delta;
    };
    const Nudge nudges[] = {
        {"Front View", Qt::Key_Right, {}, {1, 0, 0}},
        {"Front View", Qt::Key_Up, {}, {1, 1, 0}},
        {"Front View", Qt::Key_Up, Qt::ShiftModifier, {1, 11, 0}},
        {"Front View", Qt::Key_Left, Qt::ShiftModifier, {-9, 11, 0}},
        {"Front View", Qt::Key_Down, Qt::ShiftModifier, {-9, 1, 0}},
        {"Top view", Qt::Key_Up, {}, {-9, 1, 1}},
        {"Top view", Qt::Key_Down, Qt::ShiftModifier, {-9, 1, -9}},
        {"Top view", Qt::Key_Right, Qt::ShiftModifier, {1, 1, -9}},
        {"3D view", Qt::Key_Right, {}, {1, 1, -9}},
    };
    // One run, whichever view the keys come in.
    for (const Nudge& n : nudges) {
        SCOPED_TRACE(std::string(n.view) + " " + QKeySequence(n.key | n.mods).toString().toStdString());
        Choose("&View", n.view);
        Key(n.key, n.mods);
        EXPECT_EQ(At(8), (Whole{p.x + n.delta.x, p.y + n.delta.y, p.z + n.delta.z}));
        EXPECT_EQ(At(9), (Whole{partner.x + n.delta.x, partner.y + n.delta.y, partner.z + n.delta.z}));
        EXPECT_EQ(Steps(), 1);
    }
    EXPECT_EQ(WholeOf(Saved()[8]), (Whole{p.x + 1, p.y + 1, p.z - 9}));
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_EQ(At(8), p);

    // Another point, or any other edit in between, starts a step of its own.
    Choose("&View", "Front View");
    const int nSteps = Steps();
    Key(Qt::Key_Right);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(m_pDoc->GetUndoHistory().GetIndex(), nSteps + 1);
}

TEST_F(PlacementTest, ShiftHoldsADragOnTheAxisThePointerMovedFurtherAlong)
{
    StartWith(true);
    for (const QPoint move : {QPoint(60, -14), QPoint(9, 45)}) {
        const CPoint start = Handle(10);
        const QPoint at = HandlePixel(10);
        QTest::mousePress(Widget(), Qt::LeftButton, {}, at);
        QTest::mouseMove(Widget(), at + move, 0);
        QTest::mouseRelease(Widget(), Qt::LeftButton, Qt::ShiftModifier, at + move);
        if (std::abs(move.x()) > std::abs(move.y())) {
            EXPECT_EQ(Handle(10).y, start.y);
            EXPECT_NE(Handle(10).x, start.x);
        } else {
            EXPECT_EQ(Handle(10).x, start.x);
            EXPECT_NE(Handle(10).y, start.y);
        }
    }
    EXPECT_EQ(Steps(), 2);
}

TEST_F(PlacementTest, WithSnappingDragsNudgesAndTypedValuesLandOnTheGrid)
{
    StartWith(true);
    Choose("Options", "S&nap to Grid");
    QMenu* pOptions = Popup("Options");
    QAction* pSpacing = nullptr;
    for (QAction* pAction : pOptions->actions())
        if (pAction->text() == "Grid &Spacing")
            pSpacing = pAction;
    ASSERT_TRUE(pSpacing && pSpacing->menu());
    for (QAction* pAction : pSpacing->menu()->actions())
        if (pAction->text() == "25 units")
            pAction->trigger();
    EXPECT_EQ(CEditorSettings::Get().GetPlacement().nGridSpacing, 25);
    EXPECT_TRUE(CEditorSettings::Get().GetPlacement().bSnap);

    const Whole before = At(12);
    QTest::mousePress(Widget(), Qt::LeftButton, {}, HandlePixel(12));
    QTest::mouseMove(Widget(), HandlePixel(12) + QPoint(37, -21));
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, HandlePixel(12) + QPoint(37, -21));
    EXPECT_EQ(At(12).x % 25, 0);
    EXPECT_EQ(At(12).y % 25, 0);
    EXPECT_EQ(At(12).z, before.z);
    const Whole dropped = At(12);
    Key(Qt::Key_Right);
    EXPECT_EQ(At(12).x, dropped.x + 25);
    Key(Qt::Key_Down);
    EXPECT_EQ(At(12).y, dropped.y - 25);

    Choose("&View", "Point Pa&nel");
    QDoubleSpinBox* pZ = Box("pointZ");
    pZ->setFocus();
    pZ->selectAll();
    QTest::keyClicks(pZ, "111");
    QTest::keyClick(pZ, Qt::Key_Return);
    EXPECT_EQ(At(12).z, 100);
    EXPECT_EQ(pZ->value(), 100);
}

TEST_F(PlacementTest, TheStatusBarShowsThePointerAndTheCurrentPoint)
{
    StartWith(true);
    EXPECT_EQ(Pane(ID_INDICATOR_POINT), "");
    // The units of a client pixel, as the view inverts its mapping.
    const CSize client = m_pView->m_sizeClient;
    auto units = [&client](QPoint px) { return QPoint(px.x() * 400 / client.cx, 400 - px.y() * 400 / client.cy); };
    const QPoint front = Pixel(100, 300);
    QTest::mouseMove(Widget(), front);
    EXPECT_EQ(Pane(ID_INDICATOR_POINTER), QString("x %1  y %2").arg(units(front).x()).arg(units(front).y()));
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, HandlePixel(2));
    const VERTEX p = m_pDoc->GetPoints()[2];
    auto shown = [](float v) { return AfxToQString(CSplinesView::CoordinateText(v)); };
    EXPECT_EQ(Pane(ID_INDICATOR_POINT), QString("Point 2  x %1  y %2  z %3").arg(shown(p.x), shown(p.y), shown(p.z)));
    Choose("&View", "Top view");
    const QPoint top = Pixel(250, 50);
    QTest::mouseMove(Widget(), top);
    EXPECT_EQ(Pane(ID_INDICATOR_POINTER), QString("x %1  z %2").arg(units(top).x()).arg(units(top).y()));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Pane(ID_INDICATOR_POINT), "");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Widget(), &leave);
    EXPECT_EQ(Pane(ID_INDICATOR_POINTER), "");
}

TEST_F(PlacementTest, GridSnappingAndThePanelAreRememberedAcrossRuns)
{
    StartWith(false);
    EXPECT_FALSE(Item("&View", "&Grid")->isChecked());
    EXPECT_FALSE(Item("&View", "Point Pa&nel")->isChecked());
    Choose("&View", "&Grid");
    Choose("&View", "Point Pa&nel");
    Choose("Options", "S&nap to Grid");
    Main()->OnCmdMsg(ID_OPTIONS_GRID50);
    Stop();
    CEditorSettings::Get().SetPlacement(CPlacementOptions());

    StartWith(false);
    EXPECT_TRUE(Item("&View", "&Grid")->isChecked());
    EXPECT_TRUE(Item("&View", "Point Pa&nel")->isChecked());
    EXPECT_TRUE(Item("Options", "S&nap to Grid")->isChecked());
    EXPECT_EQ(CEditorSettings::Get().GetPlacement().nGridSpacing, 50);
    Choose("&View", "Point Pa&nel");
    Choose("&View", "&Grid");
    Stop();
    StartWith(false);
    EXPECT_FALSE(Item("&View", "Point Pa&nel")->isChecked());
    EXPECT_FALSE(Item("&View", "&Grid")->isChecked());
}


// Ctrl+Z and Ctrl+Y undo and redo the track from a Point panel box, unless the box has typing
// of its own to undo: that goes first.
TEST_F(PlacementTest, UndoKeysReachTheTrackFromAPanelBox)
{
    StartWith(true);
    Choose("&View", "Point Pa&nel");
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, HandlePixel(4));
    const float x0 = m_pDoc->GetPoints()[4].x;
    Key(Qt::Key_Right);
    const float x1 = m_pDoc->GetPoints()[4].x;
    ASSERT_NE(x1, x0);
    QDoubleSpinBox* pX = Box("pointX");
    pX->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pX->hasFocus(); }));

    QTest::keyClick(pX, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pDoc->GetPoints()[4].x, x0);
    EXPECT_NEAR(pX->value(), x0, 0.005);
    QTest::keyClick(pX, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m_pDoc->GetPoints()[4].x, x1);

    // Half typed: the first Ctrl+Z takes the typing back, the track stays.
    const QString shown = pX->text();
    QTest::keyClick(pX, Qt::Key_End);
    QTest::keyClicks(pX, "9");
    ASSERT_NE(pX->text(), shown);
    QTest::keyClick(pX, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pX->text(), shown);
    EXPECT_EQ(m_pDoc->GetPoints()[4].x, x1);
    QTest::keyClick(pX, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pDoc->GetPoints()[4].x, x0);
    // A typed value that counted is the track's to undo.
    pX->selectAll();
    QTest::keyClicks(pX, "250.5");
    QTest::keyClick(pX, Qt::Key_Return);
    EXPECT_EQ(m_pDoc->GetPoints()[4].x, 250.5f);
    QTest::keyClick(pX, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pDoc->GetPoints()[4].x, x0);
}

// Where a direction point sits on its on-track point, a click takes the on-track point and a
// click again at the same place the other, which the status bar says.
TEST_F(PlacementTest, AClickAgainOnOverlappingHandlesTakesTheOther)
{
    m_path = m_dir / "overlap.trk";
    {
        CMessageRecorder quiet;
        CVantrelDoc doc;
        fixtures::SetTrackPoints(doc, fixtures::MakePoints([](int i) { return CirclePoint(i == 5 ? 4 : i); }));
        ASSERT_TRUE(doc.OnSaveDocument(m_path.c_str()));
    }
    ASSERT_TRUE(Start({m_path.c_str()}));
    Window()->show();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    m_pView = ActiveView();
    m_pDoc = m_pView->GetDocument();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_pView->m_sizeClient.cx > 0; }));
    ASSERT_EQ(Handle(4), Handle(5));

    const QPoint at = HandlePixel(4);
    for (const int expected : {4, 5, 4}) {
        QTest::mouseClick(Widget(), Qt::LeftButton, {}, at);
        EXPECT_EQ(m_pView->GetCurrentPoint(), expected);
        EXPECT_TRUE(Pane(ID_INDICATOR_POINT).startsWith(QString("Point %1  x ").arg(expected))) << Pane(ID_INDICATOR_POINT).toStdString();
    }
    // Somewhere else in between: the on-track point first again.
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, at);
    ASSERT_EQ(m_pView->GetCurrentPoint(), 5);
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, Pixel(200, 200));
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, at);
    EXPECT_EQ(m_pView->GetCurrentPoint(), 4);
    // A drag from there moves the point it took.
    const CTrackPoints before = m_pDoc->GetPoints();
    QTest::mousePress(Widget(), Qt::LeftButton, {}, at);
    QTest::mouseMove(Widget(), at + QPoint(30, 0));
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, at + QPoint(30, 0));
    EXPECT_EQ(m_pView->GetCurrentPoint(), 5);
    EXPECT_EQ(std::memcmp(&m_pDoc->GetPoints()[4], &before[4], sizeof(VERTEX)), 0);
    EXPECT_GT(m_pDoc->GetPoints()[5].x, before[5].x);
}

// The grid lies beneath the picture: with it on, every pixel the picture draws (the handles
// above all) keeps its colour, and the grid shows only on the picture's white ground.
TEST_F(PlacementTest, TheGridLiesBeneathThePicture)
{
    StartWith(true);
    Main()->OnCmdMsg(ID_OPTIONS_GRID5);
    for (const bool bZoomed : {false, true}) {
        SCOPED_TRACE(bZoomed ? "zoomed" : "actual size");
        if (bZoomed)
            Choose("&View", "Zoom &In\tCtrl+=");
        const QImage plain = Widget()->grab().toImage();
        Choose("&View", "&Grid");
        const QImage gridded = Widget()->grab().toImage();
        Choose("&View", "&Grid");
        ASSERT_EQ(plain.size(), gridded.size());
        int nGrid = 0;
        for (int y = 0; y < plain.height(); y++) {
            for (int x = 0; x < plain.width(); x++) {
                if (plain.pixel(x, y) == gridded.pixel(x, y))
                    continue;
                nGrid++;
                ASSERT_EQ(plain.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
            }
        }
        EXPECT_GT(nGrid, plain.width() * 10);
        // Every handle shows whole in its own colour, grid lines through it or not.
        for (int i = 0; i < 24; i++) {
            const CPoint c = bZoomed ? m_pView->UnitsToClient(Handle(i).x, Handle(i).y) : CPoint(HandlePixel(i).x(), HandlePixel(i).y());
            const QRgb colour = i % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
            int nPlain = 0, nGridded = 0;
            for (int y = c.y - 5; y <= c.y + 5; y++) {
                for (int x = c.x - 5; x <= c.x + 5; x++) {
                    nPlain += plain.valid(x, y) && plain.pixel(x, y) == colour;
                    nGridded += gridded.valid(x, y) && gridded.pixel(x, y) == colour;
                }
            }
            EXPECT_GT(nPlain, 20) << i;
            EXPECT_EQ(nGridded, nPlain) << i;
        }
    }
}

} // namespace
