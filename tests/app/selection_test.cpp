// Several points at once through real Qt events: Ctrl+click, rubber bands, Select All and
// Escape; group drags, nudges and typed offsets; and Edit > Transform... on crafted tracks.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <cstring>
#include <functional>

#include "app_fixture.h"
#include "crafted_tracks.h"
#include "modal.h"

namespace {

using PointSet = CTrackState::PointSet;

// Compares the whole array bit for bit, so two floats that are numerically equal but stored
// differently, such as 0 and -0, count as a change.
bool Same(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }
bool SameBits(const VERTEX& a, const VERTEX& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Builds a set from point indices for the expected values; an empty list gives the empty set, and
// naming an index twice changes nothing.
PointSet Points(std::initializer_list<int> list)
{
    PointSet s;
    for (int i : list)
        s.set(static_cast<size_t>(i));
    return s;
}

// Drives one window of one track. StartWith or StartWithCircle has to run first: the pixel, event
// and selection helpers all go through m_pView or m_pDoc, which are null until then.
class SelectionTest : public AppTest {
public: // for the tables' steps
    void TearDown() override
    {
        // The settings object is shared by the whole process, so Keep Track Clear is switched off
        // here even when an assertion ended the test early; otherwise it would still be on for the
        // next test.
        CEditorSettings::Get().SetKeepClear(false);
        AppTest::TearDown();
    }

    // The program on a track file, its first window in the Front view.
    void StartWith(const std::string& path)
    {
        // A failed ASSERT in this helper returns from the helper and not from the test, which then
        // goes on with m_pView and m_pDoc possibly still null.
        ASSERT_TRUE(Start({path.c_str()}));
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        m_pView = ActiveView();
        ASSERT_NE(m_pView, nullptr);
        m_pDoc = m_pView->GetDocument();
        // The client size is filled in by painting. Until then it is zero and Pixel would map
        // every point to (0, 0), so no mouse event may be sent before this wait is over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_pView->m_sizeClient.cx > 0; }));
    }
    void StartWithCircle()
    {
        const std::string path = m_dir / "circle.trk";
        WriteCircleTrack(path);
        StartWith(path);
    }

    QWidget* Widget() const { return WidgetOf(m_pView); }
    // The client pixel of handle-space (x, y).
    QPoint Pixel(int x, int y) const
    {
        // Handle space is 400 by 400 with y upwards, while client y runs downwards, hence the 400
        // - y. In a client area of 800 x 600, (200, 300) becomes pixel (400, 150). The integer
        // division drops fractions.
        const CSize client = m_pView->m_sizeClient;
        return QPoint(x * client.cx / 400, (400 - y) * client.cy / 400);
    }
    // Reads the handle's present position on each call, so a pixel taken before a drag no longer
    // points at the handle after it.
    QPoint HandlePixel(int i) const { return Pixel(m_pView->m_pControlPoints[i]->m_nX, m_pView->m_pControlPoints[i]->m_nY); }
    void Band(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        // Press and release carry the modifiers, the two moves carry none. The stop halfway gives
        // the view a move inside the drag before the final one.
        QTest::mousePress(Widget(), Qt::LeftButton, mods, from);
        QTest::mouseMove(Widget(), (from + to) / 2);
        QTest::mouseMove(Widget(), to);
        QTest::mouseRelease(Widget(), Qt::LeftButton, mods, to);
    }
    PointSet Selection() const { return CTrackState::Of(*m_pDoc).GetSelection(); }
    // The position in the undo history, not its length: an undo takes it back by one.
    int Steps() const { return m_pDoc->GetUndoHistory().GetIndex(); }
    QString Pane(UINT nID) const
    {
        CStatusBar& bar = Main()->m_wndStatusBar;
        for (int i = 0; i < bar.GetCount(); i++)
            if (bar.GetItemID(i) == nID)
                return AfxToQString(bar.GetPaneText(i));
        // With no such pane the answer is a text that a step expecting a count fails on.
        return "?";
    }

    // Edit > Transform...: `edit` sets the dialog up, then OK or Cancel; with bThenCancel a
    // refused OK is followed by Cancel. What the note said before the button.
    QString Transform(const std::function<void(QDialog*)>& edit, QDialogButtonBox::StandardButton button,
                      bool bThenCancel = false)
    {
        // The handler is registered before the menu command because Choose does not return until
        // the dialog has closed. It writes to these locals by reference, which is sound as they
        // outlive that call.
        QString note;
        bool seen = false;
        WhenModalReady([](QDialog* p) { return p->objectName() == "transformDialog" && p->isVisible(); },
                       [&](QDialog* p) {
                           seen = true;
                           edit(p);
                           // Read after the edit, so the note speaks of the new values, and before
                           // the click, which may close the dialog.
                           note = p->findChild<QLabel*>("transformNote")->text();
                           p->findChild<QDialogButtonBox*>()->button(button)->click();
                           // A refused OK leaves the dialog open, and Choose would then wait for
                           // ever. An accepted OK has hidden it already, so Cancel is skipped.
                           if (bThenCancel && p->isVisible())
                               p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                       });
        Choose("&Edit", "&Transform...");
        // Without this a dialog that never opened would look like one with an empty note.
        EXPECT_TRUE(seen);
        return note;
    }

    CSplinesView* m_pView = nullptr;
    CVantrelDoc* m_pDoc = nullptr;
};

// The circle track in the Front view: handle i at (200 + 150 cos 15i, 200 + 150 sin 15i).
TEST_F(SelectionTest, CtrlClicksAndRubberBandsChooseThePoints)
{
    StartWithCircle();
    // One row of the table: an action, and the whole selection it must leave, not just what it
    // adds.
    struct Step {
        const char* what;
        std::function<void(SelectionTest&)> act;
        PointSet expected;
    };
    // The rows run in order, each starting from the selection the one before left. The band from x
    // 260 takes point 4 (60 degrees, x 275) but not 5 (75 degrees, x about 239), and without Ctrl
    // it drops point 8. The band from y 300 takes point 3 (y about 306) but not 2 (y 275), and
    // Ctrl keeps the earlier nine.
    const Step steps[] = {
        {"Ctrl+click 6", [](SelectionTest& t) { QTest::mouseClick(t.Widget(), Qt::LeftButton, Qt::ControlModifier, t.HandlePixel(6)); },
         Points({6})},
        {"Ctrl+click 8", [](SelectionTest& t) { QTest::mouseClick(t.Widget(), Qt::LeftButton, Qt::ControlModifier, t.HandlePixel(8)); },
         Points({6, 8})},
        {"Ctrl+click 6 again", [](SelectionTest& t) { QTest::mouseClick(t.Widget(), Qt::LeftButton, Qt::ControlModifier, t.HandlePixel(6)); },
         Points({8})},
        // x from 260: within 66 degrees of +x.
        {"band over the right", [](SelectionTest& t) { t.Band(t.Pixel(260, 395), t.Pixel(395, 5)); },
         Points({20, 21, 22, 23, 0, 1, 2, 3, 4})},
        // y from 300, drawn from its bottom right: within 48 degrees of +y, added.
        {"Ctrl+band over the top", [](SelectionTest& t) { t.Band(t.Pixel(395, 300), t.Pixel(5, 395), Qt::ControlModifier); },
         Points({20, 21, 22, 23, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"plain click on an unselected handle", [](SelectionTest& t) { QTest::mouseClick(t.Widget(), Qt::LeftButton, {}, t.HandlePixel(12)); },
         Points({})},
        {"Ctrl+A", [](SelectionTest& t) { QTest::keyClick(t.Widget(), Qt::Key_A, Qt::ControlModifier); }, PointSet().set()},
        {"Escape", [](SelectionTest& t) { QTest::keyClick(t.Widget(), Qt::Key_Escape); }, Points({})},
        {"Select All", [](SelectionTest&) { Choose("&Edit", "Select &All\tCtrl+A"); }, PointSet().set()},
        {"a click on empty space", [](SelectionTest& t) { QTest::mouseClick(t.Widget(), Qt::LeftButton, {}, t.Pixel(200, 200)); },
         Points({})},
        {"band over nothing, Ctrl", [](SelectionTest& t) {
             // Point 18, at the bottom of the circle, gives the selection something to lose.
             QTest::mouseClick(t.Widget(), Qt::LeftButton, Qt::ControlModifier, t.HandlePixel(18));
             // This band lies round the centre, with corners about 71 units from it, while the
             // handles are 150 away. It catches none, and with Ctrl it must not clear what is
             // selected.
             t.Band(t.Pixel(150, 250), t.Pixel(250, 150), Qt::ControlModifier);
         },
         Points({18})},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*this);
        EXPECT_EQ(Selection(), s.expected);
        EXPECT_FALSE(m_pView->IsBanding());
        // Refreshes the status bar now, so that the pane read next belongs to this step and not to
        // the previous one.
        Main()->UpdateCmdUI();
        const QString pane = Pane(ID_INDICATOR_POINT);
        // Every text starts with an empty string, so for an empty selection the contains check is
        // the one that tells; otherwise the pane must open with, say, "14 selected".
        const QString count = s.expected.none() ? QString() : QString("%1 selected").arg(s.expected.count());
        EXPECT_EQ(pane.contains("selected"), !count.isEmpty()) << pane.toStdString();
        EXPECT_TRUE(pane.startsWith(count)) << pane.toStdString();
    }
    // Choosing points is not an edit: it leaves no undo step and no unsaved change.
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
}

// Compares grabs of the view pixel by pixel. Client positions are used directly as image
// positions, which holds at a device pixel ratio of 1.
TEST_F(SelectionTest, RingsAndTheBandShowOverThePictureOnly)
{
    StartWithCircle();
    // Taken before anything is selected, as the picture the rings are measured against.
    const QImage plain = Widget()->grab().toImage();
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::ControlModifier, HandlePixel(0));
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::ControlModifier, HandlePixel(12));
    const QImage ringed = Widget()->grab().toImage();
    int nNear[2] = {0, 0};
    for (int y = 0; y < plain.height(); y++)
        for (int x = 0; x < plain.width(); x++) {
            if (plain.pixel(x, y) == ringed.pixel(x, y))
                continue;
            // Handles 0 and 12 face each other across the circle, so a changed pixel clearly
            // belongs to the nearer one. A change more than 45 pixels from both means the picture
            // itself was altered.
            const int d0 = (QPoint(x, y) - HandlePixel(0)).manhattanLength();
            const int d12 = (QPoint(x, y) - HandlePixel(12)).manhattanLength();
            EXPECT_LE(std::min(d0, d12), 45) << x << "," << y;
            nNear[d0 < d12 ? 0 : 1]++;
        }
    // Counted for each handle, so that one strong ring cannot hide the lack of the other.
    EXPECT_GT(nNear[0], 20);
    EXPECT_GT(nNear[1], 20);

    // The band while the button is down.
    QTest::mousePress(Widget(), Qt::LeftButton, Qt::ControlModifier, Pixel(150, 300));
    // The button stays down for the grab, since the band exists only during the drag.
    QTest::mouseMove(Widget(), Pixel(250, 250));
    ASSERT_TRUE(m_pView->IsBanding());
    const QImage banded = Widget()->grab().toImage();
    const QPoint corner = Pixel(250, 250);
    // Five pixels left of the band's lower right corner, on its bottom edge. The comparison is
    // with the ringed picture, so the rings cannot account for the difference.
    EXPECT_NE(banded.pixel(corner - QPoint(5, 0)), ringed.pixel(corner - QPoint(5, 0)));
    QTest::mouseRelease(Widget(), Qt::LeftButton, Qt::ControlModifier, Pixel(250, 250));
    // The band enclosed no handle and Ctrl was held, so the two points stay selected.
    EXPECT_EQ(Selection(), Points({0, 12}));
}

// Each gesture is checked against the points just before it and must add a single undo step; the
// steps are then undone one at a time, each back to the exact bits stored for it.
TEST_F(SelectionTest, GroupDragNudgesAndOffsetsMoveExactlyTheSelectedPointsOneStepEach)
{
    StartWithCircle();
    const CTrackPoints original = m_pDoc->GetPoints();
    // 0 without its direction point, which it carries; 6 with its own.
    for (int i : {0, 6, 7})
        QTest::mouseClick(Widget(), Qt::LeftButton, Qt::ControlModifier, HandlePixel(i));
    ASSERT_EQ(Selection(), Points({0, 6, 7}));
    // Larger than the selection: 1 goes along with 0 unselected. Point 7 is both selected and
    // carried by 6, and must still take each offset once, not twice.
    const PointSet moving = Points({0, 1, 6, 7});

    struct Gesture {
        const char* what;
        std::function<void(SelectionTest&)> act;
        double delta[3]; // expected, from where the points were before it
    };
    // The drag: handle 6 pressed and let go 40 and 20 pixels away, in units as the view maps them.
    int x0, y0, x1, y1;
    // Valid because the drag is the first gesture, while handle 6 is still where it was.
    const QPoint from = HandlePixel(6), to = from + QPoint(40, 20);
    // The view maps pixels to whole units, so the expected offset comes from the same mapping
    // instead of a scale worked out here. Going 20 pixels down makes the y offset negative.
    ASSERT_TRUE(m_pView->ClientToUnits(CPoint(from.x(), from.y()), x0, y0));
    ASSERT_TRUE(m_pView->ClientToUnits(CPoint(to.x(), to.y()), x1, y1));
    const Gesture gestures[] = {
        {"drag of 6",
         [from, to](SelectionTest& t) {
             QTest::mousePress(t.Widget(), Qt::LeftButton, {}, from);
             QTest::mouseMove(t.Widget(), to);
             QTest::mouseRelease(t.Widget(), Qt::LeftButton, {}, to);
         },
         {static_cast<double>(x1 - x0), static_cast<double>(y1 - y0), 0}},
        {"a run of nudges",
         [](SelectionTest& t) {
             // Right twice gives x +2. Up gives y +1 and Shift+Down -10, together -9. The four key
             // presses must merge into one undo step.
             for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up})
                 QTest::keyClick(t.Widget(), k);
             QTest::keyClick(t.Widget(), Qt::Key_Down, Qt::ShiftModifier);
         },
         {2, -9, 0}},
        {"typed offset dz",
         [](SelectionTest&) {
             QDoubleSpinBox* pBox = Window()->findChild<QDoubleSpinBox*>("offsetZ");
             ASSERT_NE(pBox, nullptr);
             EXPECT_TRUE(pBox->isVisibleTo(Window()->findChild<QWidget*>("pointPanel")));
             // Setting the value applies the offset at once; the box then falls back to 0, so a
             // second entry would be a further offset and not a new total.
             pBox->setValue(-7.5);
             EXPECT_EQ(pBox->value(), 0); // ready for the next
         },
         {0, 0, -7.5}},
    };
    // The states in order, the original first; after[k] is the track after k gestures.
    std::vector<CTrackPoints> after{original};
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.what);
        const CTrackPoints before = m_pDoc->GetPoints();
        g.act(*this);
        const CTrackPoints now = m_pDoc->GetPoints();
        for (size_t i = 0; i < 24; i++) {
            if (!moving.test(i)) {
                EXPECT_TRUE(SameBits(now[i], before[i])) << i;
                continue;
            }
            // The sum is made in double and rounded to float once, and the comparison is exact, so
            // an edit that rounds along the way fails here.
            EXPECT_EQ(now[i].x, static_cast<float>(before[i].x + g.delta[0])) << i;
            EXPECT_EQ(now[i].y, static_cast<float>(before[i].y + g.delta[1])) << i;
            EXPECT_EQ(now[i].z, static_cast<float>(before[i].z + g.delta[2])) << i;
        }
        // The new state is not yet stored, so the size equals the number of gestures made so far.
        EXPECT_EQ(Steps(), static_cast<int>(after.size()));
        after.push_back(now);
    }
    EXPECT_EQ(Selection(), Points({0, 6, 7})); // moving keeps it
    // Starts at the state before the last one: with four states k runs 2, 1, 0, one undo for each.
    for (size_t k = after.size() - 1; k-- > 0;) {
        Choose("&Edit", "&Undo\tCtrl+Z");
        EXPECT_TRUE(Same(m_pDoc->GetPoints(), after[k])) << k;
    }
}

// The flat circle of radius 100 at height 50 round (200, 200): points 0, 6, 12 and 18 at
// x 300, z 300, x 100 and z 100; the middle of all points is (200, 50, 200).
TEST_F(SelectionTest, TransformsGiveTheHandWorkedPointsAndCancelPutsBackEveryBit)
{
    StartWith(crafted::Write(m_dir, "circle.trk", crafted::FlatCircle()));
    const CTrackPoints original = m_pDoc->GetPoints();
    // A transform and its result: the points in changed must follow expected, the others must keep
    // their bits. An empty selection stands for the whole track.
    struct Case {
        const char* what;
        PointSet selected;
        std::function<void(QDialog*)> edit;
        // (x, y, z) of a point from where it was: the transform worked out by hand.
        std::function<VERTEX(const VERTEX&)> expected;
        PointSet changed;
    };
    const Case cases[] = {
        {"90 degrees about y round the track's centre", {},
         [](QDialog* p) {
             // The page shown decides which transform applies, so it is chosen before its value is
             // set. Point 0 at (300, 50, 200) must land on (200, 50, 300), where point 6 was.
             p->findChild<QTabWidget*>("transformKind")->setCurrentIndex(1);
             p->findChild<QDoubleSpinBox*>("rotateAngle")->setValue(90);
         },
         // +x turns to +z: (x, z) to (400 - z, x).
         [](const VERTEX& v) { return VERTEX{static_cast<float>(400.0 - v.z), v.y, v.x}; }, PointSet().set()},
        {"mirror in x", {},
         [](QDialog* p) {
             p->findChild<QTabWidget*>("transformKind")->setCurrentIndex(3);
             p->findChild<QComboBox*>("mirrorAxis")->setCurrentIndex(0);
         },
         [](const VERTEX& v) { return VERTEX{static_cast<float>(400.0 - v.x), v.y, v.z}; }, PointSet().set()},
        // Points 0 and 12 (x 300 and 100) round their middle (200, 50, 200); their direction
        // points 1 and 13 go with them.
        {"a scale of 2 of two points", Points({0, 12}),
         [](QDialog* p) {
             p->findChild<QTabWidget*>("transformKind")->setCurrentIndex(2);
             p->findChild<QDoubleSpinBox*>("scaleFactor")->setValue(2);
         },
         [](const VERTEX& v) {
             // Point 0 goes from x 300 to 400 and point 12 from 100 to 0; y stays at 50, as the
             // centre is at that height too.
             return VERTEX{static_cast<float>(200 + (v.x - 200.0) * 2), static_cast<float>(50 + (v.y - 50.0) * 2),
                           static_cast<float>(200 + (v.z - 200.0) * 2)};
         },
         Points({0, 1, 12, 13})},
    };
    // Each case runs twice from the same track, first cancelled and then accepted, and is undone
    // at the end so that the next one starts from the original.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pView->SetSelection(c.selected);
        // Cancel: the views showed the result while the dialog was open.
        bool bShown = false;
        Transform(
            [&](QDialog* p) {
                c.edit(p);
                // The preview is written into the document's own points, which is why Cancel has
                // to restore them exactly and leave neither an undo step nor the modified mark.
                bShown = !Same(m_pDoc->GetPoints(), original);
            },
            QDialogButtonBox::Cancel);
        EXPECT_TRUE(bShown);
        EXPECT_TRUE(Same(m_pDoc->GetPoints(), original));
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(m_pDoc->IsModified());

        // OK: one step.
        Transform(c.edit, QDialogButtonBox::Ok);
        const CTrackPoints now = m_pDoc->GetPoints();
        for (size_t i = 0; i < 24; i++) {
            const VERTEX want = c.changed.test(i) ? c.expected(original[i]) : original[i];
            // The tolerance is for points off the axes, whose coordinates are rounded sines and
            // cosines.
            EXPECT_NEAR(now[i].x, want.x, 1e-4) << i;
            EXPECT_NEAR(now[i].y, want.y, 1e-4) << i;
            EXPECT_NEAR(now[i].z, want.z, 1e-4) << i;
            if (!c.changed.test(i) || i % 6 == 0) { // the untouched, and the points on the axes, exactly
                EXPECT_TRUE(SameBits(now[i], want)) << i;
            }
        }
        EXPECT_EQ(Steps(), 1);
        // Also takes the history back to 0, which the next case's Cancel check counts on.
        Choose("&Edit", "&Undo\tCtrl+Z");
        EXPECT_TRUE(Same(m_pDoc->GetPoints(), original));
    }
}

// Refusals come from two rules, the range of the file and Keep Track Clear. The second is a
// setting, so the same flattening is tried with it on and then off.
TEST_F(SelectionTest, TransformsTheFileCannotHoldOrThatCollideUnderKeepTrackClearAreRefused)
{
    // The figure eight whose diagonals cross 16 apart: clean; at half the height apart they
    // collide.
    StartWith(crafted::Write(m_dir, "apart16.trk", crafted::FigureEight(20, 16)));
    const CTrackPoints original = m_pDoc->GetPoints();
    // Scales height alone by a half, which brings the crossing roads from 16 apart to 8.
    auto flatten = [](QDialog* p) {
        p->findChild<QTabWidget*>("transformKind")->setCurrentIndex(2);
        p->findChild<QCheckBox*>("scalePerAxis")->setChecked(true);
        p->findChild<QDoubleSpinBox*>("scaleY")->setValue(0.5);
    };

    // Out of what the file holds: said in the dialog and by OK, nothing moved.
    m_pView->SetSelection(Points({4, 10}));
    // The final true closes the dialog after the refused OK. The selection is 4 and 10, yet the
    // text names 5 and 11 as well, because the direction points move along.
    const QString note = Transform([](QDialog* p) { p->findChild<QDoubleSpinBox*>("moveX")->setValue(1500); },
                                   QDialogButtonBox::Ok, true);
    EXPECT_TRUE(note.contains("points 4, 5, 10 and 11 would lie outside what a track file can hold")) << note.toStdString();
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_STREQ(m_messages.m_entries[0].text,
                 "Nothing was moved: points 4, 5, 10 and 11 would lie outside what a track file can hold.");
    EXPECT_TRUE(Same(m_pDoc->GetPoints(), original));
    // Cleared so that the flattening takes the whole track and not just the two points.
    m_pView->SetSelection({});

    // Under Keep Track Clear the collision is refused, saying where.
    CEditorSettings::Get().SetKeepClear(true);
    EXPECT_TRUE(Transform(flatten, QDialogButtonBox::Ok, true).contains("Keep Track Clear is on"));
    // The messages add up over the test, so this refusal is the second entry.
    ASSERT_EQ(m_messages.m_entries.size(), 2u);
    // Only the beginning is compared, as the place of the collision follows it.
    EXPECT_TRUE(AfxToQString(m_messages.m_entries[1].text)
                    .startsWith("Nothing was moved: Keep Track Clear is on, and the road would run into itself at ("))
        << m_messages.m_entries[1].text;
    EXPECT_TRUE(Same(m_pDoc->GetPoints(), original));
    EXPECT_EQ(Steps(), 0);

    // Without it the new problem is shown and OK takes the result.
    CEditorSettings::Get().SetKeepClear(false);
    // No Cancel is needed here: the problems are a warning, and OK closes the dialog.
    const QString shown = Transform(flatten, QDialogButtonBox::Ok);
    EXPECT_TRUE(shown.startsWith("New problems:\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("): collision at (")) << shown.toStdString();
    EXPECT_EQ(Steps(), 1);
    // Still the two earlier refusals: an accepted transform raises no message, its problems being
    // told in the note.
    EXPECT_EQ(m_messages.m_entries.size(), 2u);
}

} // namespace
