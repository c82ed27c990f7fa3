// The editor judges the track as it is edited: the count in the status bar, the Problems
// panel in the words of the command-line check, marks in every window of the document while
// a handle is dragged, and drags that keep the track clear.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>

#include "app_fixture.h"
#include "crafted_tracks.h"
#include "modal.h"
#include "profilelimits.h"
#include "problems.h"
#include "TrackBody.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QRgb kCollision = qRgb(230, 20, 20);
const QRgb kOutside = qRgb(255, 140, 0);

std::array<crafted::Point, 24> RectangleWithCornerAt401()
{
    auto corners = crafted::RectangleCorners();
    corners[3] = {401, 20, 100};
    return crafted::Polygon(corners);
}

// What `check` says of the file, line by line, less the file's name.
QStringList CheckLines(const std::string& path)
{
    CMessageRecorder quiet;
    CVantrelDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
    CTrackBody::RebuildTrack(doc, TrackSwitches{});
    vantrel::analysis::CCollisionFinder finder;
    QStringList lines;
    for (const auto& p : vantrel::analysis::Analyse(doc, finder).problems)
        lines << Q(p.words);
    return lines;
}

// Counts the paints a widget gets.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        m_nPaints += pEvent->type() == QEvent::Paint;
        return false;
    }
};

class ProblemsTest : public AppTest {
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        RecentFileSettings().clear(); // the switches go back to their defaults
        RecentFileSettings().sync();
    }

    void StartShown(const std::string& first)
    {
        ASSERT_TRUE(Start({first.c_str()}));
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }

    void Open(const std::string& path)
    {
        m_answers = {Q(path)};
        Choose("&File", "&Open...\tCtrl+O");
    }

    // What the window shows now, painted afresh.
    static QImage Screen(CSplinesView* pView)
    {
        QImage image = WidgetOf(pView)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCoreApplication::processEvents();
        return image;
    }

    // Pixels of a colour within r of a place of the track's picture (0..400), as the view's
    // last paint scaled it.
    static int MarkPixels(CSplinesView* pView, const QImage& image, QPoint picture, QRgb clr, int r = 14)
    {
        const CSize client = pView->m_sizeClient;
        const QPoint c(picture.x() * client.cx / 400, picture.y() * client.cy / 400);
        int n = 0;
        for (int y = c.y() - r; y <= c.y() + r; y++)
            for (int x = c.x() - r; x <= c.x() + r; x++)
                n += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFFu) == (clr & 0xFFFFFFu);
        return n;
    }

    static int AllPixels(const QImage& image, QRgb clr)
    {
        int n = 0;
        for (int y = 0; y < image.height(); y++)
            for (int x = 0; x < image.width(); x++)
                n += (image.pixel(x, y) & 0xFFFFFFu) == (clr & 0xFFFFFFu);
        return n;
    }

    static QString Pane(UINT nID)
    {
        CStatusBar& bar = Main()->m_wndStatusBar;
        for (int i = 0; i < bar.GetCount(); i++)
            if (bar.GetItemID(i) == nID)
                return AfxToQString(bar.GetPaneText(i));
        ADD_FAILURE() << "no pane " << nID;
        return {};
    }

    static QListWidget* List() { return Window()->findChild<QListWidget*>(QStringLiteral("problemsList")); }

    static QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < List()->count(); i++)
            rows << List()->item(i)->text();
        return rows;
    }

    // A drag of handle i by (dx, dy) handle units that has not let go yet.
    static void Press(CSplinesView* pView, int i, QPoint& at)
    {
        const CSize client = pView->m_sizeClient;
        at = QPoint(pView->m_pControlPoints[i]->m_nX * client.cx / 400,
                    (400 - pView->m_pControlPoints[i]->m_nY) * client.cy / 400);
        // A handle on the place of another is had by pressing again there.
        for (int k = 0; k < 3; k++) {
            QTest::mousePress(WidgetOf(pView), Qt::LeftButton, {}, at);
            if (pView->GetCurrentPoint() == i)
                return;
            QTest::mouseRelease(WidgetOf(pView), Qt::LeftButton, {}, at);
        }
    }
    static QPoint Moved(CSplinesView* pView, QPoint at, int dx, int dy)
    {
        const CSize client = pView->m_sizeClient;
        return at + QPoint(dx * client.cx / 400, -dy * client.cy / 400);
    }
};

struct EditorCase {
    const char* name;
    std::array<crafted::Point, 24> points;
    const char* count;
    QPoint frontPlace; // where the Front view shows the problem
    QRgb clr;
};

TEST_F(ProblemsTest, CountPanelAndMarksFollowEachTrackAsCheckJudgesIt)
{
    const std::vector<EditorCase> cases = {
        {"same", crafted::FigureEight(20, 0), "1 problem", {200, 380}, kCollision},
        {"apart16", crafted::FigureEight(20, 16), "", {}, 0},
        {"apart15", crafted::FigureEight(20, 15), "1 problem", {200, 372}, kCollision},
        // The point and its handle, and the road about the corner.
        {"outside", RectangleWithCornerAt401(), "3 problems", {400, 380}, kOutside},
    };
    const std::string clean = crafted::Write(m_dir, "clean.trk", crafted::Polygon(crafted::RectangleCorners()));
    StartShown(clean);
    Choose("&View", "Problems &List");
    ASSERT_TRUE(List() != nullptr && List()->isVisible());
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = crafted::Write(m_dir, std::string(c.name) + ".trk", c.points);
        Open(path);
        CSplinesView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        QImage screen = Screen(pView);
        EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), c.count);
        EXPECT_EQ(Rows(), CheckLines(path));
        if (*c.count) {
            EXPECT_GT(MarkPixels(pView, screen, c.frontPlace, c.clr), 40);
        } else {
            EXPECT_EQ(AllPixels(screen, kCollision), 0);
        }

        // The same place in the Top and 3D views.
        Choose("&View", "Top view");
        screen = Screen(pView);
        if (*c.count) {
            EXPECT_GT(MarkPixels(pView, screen, {c.frontPlace.x(), c.clr == kOutside ? 300 : 200}, c.clr), 40);
        }
        Choose("&View", "Front View");

        // View > Problems off: no mark anywhere, the count stays.
        Choose("&View", "&Problems");
        screen = Screen(pView);
        EXPECT_EQ(AllPixels(screen, kCollision) + AllPixels(screen, kOutside), 0);
        EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), c.count);
        Choose("&View", "&Problems");
    }

    // The count and the list follow the active window.
    Main()->MDIActivate(Children()[1]);
    QTest::qWait(20);
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), "1 problem");
    // (Its points are whole units since the change of view, so its words moved a little.)
    ASSERT_EQ(List()->count(), 1);
    EXPECT_TRUE(List()->item(0)->text().startsWith("segments 1 / 7 (samples 12-12 / 58-58): collision at ("));
    Main()->MDIActivate(Children()[0]);
    QTest::qWait(20);
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), "");
    EXPECT_EQ(List()->count(), 0);
}

// Options > Limits...: the stretches past the limits join the list, the count and the marks
// as check --min-clearance reports them, and leave with the limit.
TEST_F(ProblemsTest, StretchesPastTheLimitsAreProblemsOnScreenAsInCheck)
{
    const std::string path = crafted::Write(m_dir, "apart16.trk", crafted::FigureEight(20, 16));
    StartShown(path);
    Choose("&View", "Problems &List");
    ASSERT_EQ(Pane(ID_INDICATOR_PROBLEMS), "");
    auto setClearance = [](bool bOn) {
        WhenModalReady([](QDialog* p) { return p->objectName() == "limitsDialog" && p->isVisible(); },
                       [bOn](QDialog* p) {
                           p->findChild<QCheckBox*>("minClearanceOn")->setChecked(bOn);
                           p->findChild<QDoubleSpinBox*>("minClearance")->setValue(20);
                           p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                       });
        Choose("Options", "&Limits...");
    };
    setClearance(true);
    Screen(ActiveView());
    CMessageRecorder quiet;
    CVantrelDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    CTrackBody::RebuildTrack(doc, TrackSwitches{});
    vantrel::analysis::CCollisionFinder finder;
    vantrel::analysis::ProfileLimits limits;
    limits.minClearance = 20;
    QStringList expected;
    for (const auto& p : vantrel::analysis::Analyse(doc, finder, limits).problems)
        expected << Q(p.words);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), expected.size() == 1 ? "1 problem" : QString("%1 problems").arg(expected.size()));
    EXPECT_TRUE(Rows().join("\n").contains("clearance"));

    setClearance(false);
    Screen(ActiveView());
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), "");
    EXPECT_EQ(List()->count(), 0);
}

TEST_F(ProblemsTest, TheSwitchesAreRememberedAcrossRuns)
{
    const std::string path = crafted::Write(m_dir, "same.trk", crafted::FigureEight(20, 0));
    StartShown(path);
    EXPECT_TRUE(Item("&View", "&Problems")->isChecked());
    EXPECT_FALSE(Item("&View", "Problems &List")->isChecked());
    EXPECT_FALSE(Item("Options", "&Keep Track Clear")->isChecked());
    EXPECT_FALSE(Item("Options", "&Print Problem Marks")->isChecked());
    Choose("&View", "&Problems");
    Choose("&View", "Problems &List");
    Choose("Options", "&Keep Track Clear");
    Choose("Options", "&Print Problem Marks");
    Stop();
    StartShown(path);
    EXPECT_FALSE(Item("&View", "&Problems")->isChecked());
    EXPECT_TRUE(Item("&View", "Problems &List")->isChecked());
    EXPECT_TRUE(Item("Options", "&Keep Track Clear")->isChecked());
    EXPECT_TRUE(Item("Options", "&Print Problem Marks")->isChecked());
}

// Handle 15 shapes the middle of the upper diagonal (segment 7): pulled down 36 units it
// brings the crossing sample down by 13.5, within 15 of the lower strand.
TEST_F(ProblemsTest, ADragThatMakesACollisionShowsItLiveInEveryWindowAndUndoTakesItAway)
{
    const std::string path = crafted::Write(m_dir, "apart16.trk", crafted::FigureEight(20, 16));
    StartShown(path);
    Choose("&View", "Problems &List");
    Choose("&Window", "&New Window");
    CSplinesView* pOther = ActiveView();
    Choose("&View", "Top view");
    Screen(pOther);
    Main()->MDIActivate(Children()[0]);
    Choose("&Window", "&Tile");
    QCoreApplication::processEvents();
    CSplinesView* pView = ViewOf(Children()[0]);
    Screen(pView);
    ASSERT_EQ(List()->count(), 0);

    QPoint at;
    Press(pView, 15, at);
    QTest::qWait(20);
    CPaintCounter otherPaints(WidgetOf(pOther));
    QTest::mouseMove(WidgetOf(pView), Moved(pView, at, 0, -36));
    QImage screen = Screen(pView);
    // The other window repaints on its own, before the drop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return otherPaints.m_nPaints > 0; }, 500));
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), "1 problem");
    ASSERT_EQ(List()->count(), 1);
    EXPECT_TRUE(List()->item(0)->text().startsWith("segments 1 / 7")) << List()->item(0)->text().toStdString();
    EXPECT_GT(AllPixels(screen, kCollision), 40);
    // The other window marks it too, before the drop.
    EXPECT_GT(MarkPixels(pOther, Screen(pOther), {200, 200}, kCollision), 40);

    // Choosing the row marks the place more strongly and says what it covers.
    const int before = AllPixels(Screen(pView), kCollision);
    List()->setCurrentRow(0);
    EXPECT_GT(AllPixels(Screen(pView), kCollision), before);
    EXPECT_TRUE(Window()->findChild<QLabel*>(QStringLiteral("problemsDetail"))->text().startsWith("Segments 1 and 7"));

    QTest::mouseRelease(WidgetOf(pView), Qt::LeftButton, {}, Moved(pView, at, 0, -36));
    Screen(pView);
    EXPECT_EQ(List()->count(), 1);
    Choose("&Edit", "&Undo\tCtrl+Z");
    screen = Screen(pView);
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), "");
    EXPECT_EQ(AllPixels(screen, kCollision), 0);
    EXPECT_EQ(AllPixels(Screen(pOther), kCollision), 0);
}

TEST_F(ProblemsTest, KeepTrackClearStopsTheStrandBeforeItComesWithin15)
{
    const std::string path = crafted::Write(m_dir, "apart16.trk", crafted::FigureEight(20, 16));
    StartShown(path);
    Choose("Options", "&Keep Track Clear");
    CSplinesView* pView = ActiveView();
    Screen(pView);
    QPoint at;
    Press(pView, 15, at);
    for (int dy = -4; dy >= -60; dy -= 8) {
        QTest::mouseMove(WidgetOf(pView), Moved(pView, at, 0, dy));
        Screen(pView);
        EXPECT_EQ(List()->count(), 0) << dy;
    }
    QString message;
    CStatusBar& bar = Main()->m_wndStatusBar;
    for (int i = 0; i < bar.GetCount(); i++)
        if (bar.GetItemID(i) == ID_SEPARATOR)
            message = AfxToQString(bar.GetPaneText(i));
    EXPECT_TRUE(message.startsWith("Stopped: the road would run into itself at (")) << message.toStdString();
    QTest::mouseRelease(WidgetOf(pView), Qt::LeftButton, {}, Moved(pView, at, 0, -60));
    Screen(pView);
    // It moved down as far as it could: some units, not all the way.
    const float y = pView->GetDocument()->m_pSplinePoints[15]->m_fY;
    EXPECT_LT(y, 36.0f);
    EXPECT_GT(y, 30.0f);
    EXPECT_EQ(Pane(ID_INDICATOR_PROBLEMS), "");

    Choose("&File", "&Save\tCtrl+S");
    EXPECT_EQ(CheckLines(path), QStringList());
}

// After an edit the rows are in check's order, new problems among the old, and the chosen
// row follows its problem to where it now stands.
TEST_F(ProblemsTest, TheListKeepsChecksOrderAfterAnEdit)
{
    const std::string path = crafted::Write(m_dir, "outside.trk", RectangleWithCornerAt401());
    StartShown(path);
    Choose("&View", "Problems &List");
    CSplinesView* pView = ActiveView();
    Screen(pView);
    ASSERT_EQ(Rows(), CheckLines(path));
    const int nRoad = static_cast<int>(Rows().indexOf(QRegularExpression("segment 3 .*road outside.*")));
    ASSERT_GE(nRoad, 0) << Rows().join("\n").toStdString();
    List()->setCurrentRow(nRoad);

    // Point 0 out past x = 0, one edit.
    CEditGesture& edit = *pView->GetEdit();
    const VERTEX p = pView->GetDocument()->GetPoints()[0];
    CPointMove move;
    move.nPoint = 0;
    move.to = {-30.0, p.y, p.z};
    move.axes = {true, false, false};
    edit.Begin(pView);
    edit.Update(move, false);
    edit.Commit();
    Screen(pView);
    // New problems ahead of the old ones.
    ASSERT_FALSE(List()->item(0)->text().startsWith("point 6")) << Rows().join("\n").toStdString();
    ASSERT_TRUE(Rows().contains("point 0: outside the working volume at (-30, 20, 100)"));
    ASSERT_NE(List()->currentItem(), nullptr);
    EXPECT_TRUE(List()->currentItem()->text().contains(QRegularExpression("^segment 3 .*road outside")))
        << List()->currentItem()->text().toStdString();
    EXPECT_NE(List()->currentRow(), nRoad);

    Choose("&File", "&Save\tCtrl+S");
    EXPECT_EQ(Rows(), CheckLines(path));
}

// The panel shows a track whose window closes: until the frame says which track is active
// now, whatever is done on the panel finds the track gone and empties it; then it follows
// the track left.
TEST_F(ProblemsTest, ThePanelLetsGoOfATrackThatClosed)
{
    const std::string first = crafted::Write(m_dir, "same.trk", crafted::FigureEight(20, 0));
    const std::string second = crafted::Write(m_dir, "outside.trk", RectangleWithCornerAt401());
    StartShown(first);
    Choose("&View", "Problems &List");
    Open(second);
    Screen(ActiveView());
    ASSERT_EQ(Rows(), CheckLines(second));

    Choose("&File", "&Close");
    ASSERT_EQ(Children().size(), 1u);
    ASSERT_GT(List()->count(), 0) << "the frame told the panel already";
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(0)).center());
    EXPECT_EQ(List()->count(), 0);
    List()->setCurrentRow(-1);

    Screen(ViewOf(Children()[0]));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows() == CheckLines(first); }, 2000)) << Rows().join("\n").toStdString();
}

} // namespace
