// The 3-D preview in the running editor: the window and its title, the document it follows,
// its keys, its print picture, and the window without OpenGL.

#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "../app/app_fixture.h"
#include "TrackWindowFrm.h"
#include "crafted_tracks.h"
#include "previewview.h"
#include "qtdc.h"

using namespace vantrel::preview;

namespace {

class PreviewWindowTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_EQ(Children().size(), 1u);
        m_pTrackView = ViewOf(Children()[0]);
        m_pDoc = m_pTrackView->GetDocument();
    }
    void TearDown() override
    {
        CPreviewView::SetContextProbe(nullptr);
        AppTest::TearDown();
    }

    CPreviewView* OpenPreview()
    {
        Choose("&Window", "New 3D &Preview");
        QCoreApplication::processEvents();
        auto* pView = dynamic_cast<CPreviewView*>(Main()->GetActiveView());
        EXPECT_NE(pView, nullptr);
        return pView;
    }

    // An edit as a drag in the track window leaves it: the points moved, one step, every
    // other view told.
    void MovePoint(int nPoint, float dx)
    {
        const CTrackPoints before = m_pDoc->GetPoints();
        CTrackPoints after = before;
        after[size_t(nPoint)].x += dx;
        m_pDoc->SetPoints(after);
        m_pDoc->AddPointsStep(before);
        m_pDoc->UpdateAllViews(m_pTrackView);
    }

    static CString MessagePane() { return Main()->m_wndStatusBar.GetPaneText(0); }

    CSplinesView* m_pTrackView = nullptr;
    CVantrelDoc* m_pDoc = nullptr;
};

// Whether the preview shows the track of these points: its centre line is theirs.
bool Shows(const CPreviewView* pView, const CTrackPoints& points)
{
    CTrackSceneBuilder builder;
    const std::vector<Vec3> expected = builder.Build(points).centreLine;
    const std::vector<Vec3>& shown = pView->GetScene().centreLine;
    return shown.size() == expected.size() &&
           std::equal(shown.begin(), shown.end(), expected.begin(),
                      [](Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; });
}

} // namespace

TEST_F(PreviewWindowTest, OpensAnotherWindowOnTheTrackThatSaysWhatItIs)
{
    CPreviewView* pView = OpenPreview();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), m_pDoc);
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Title(Children()[1]), "Vantre1:2 - 3D Preview");
    EXPECT_EQ(Title(Children()[0]), "Vantre1:1");
    ASSERT_NE(pView->GetWidget(), nullptr);
    EXPECT_TRUE(pView->GetWidget()->GetError().isEmpty()) << pView->GetWidget()->GetError().toStdString();
    EXPECT_TRUE(pView->GetScene().bHasBody);
    // The track view's own commands have no place here.
    EXPECT_FALSE(Item("&View", "Top view")->isEnabled());
    // The modified mark goes with the track's name.
    MovePoint(4, 10);
    EXPECT_EQ(Title(Children()[1]), "Vantre1:2* - 3D Preview");
}

// The status bar's count and the Problems panel stay with the track while its preview is the
// active window, and follow an edit made meanwhile.
TEST_F(PreviewWindowTest, TheTracksProblemsStayShownWhileThePreviewIsActive)
{
    auto countPane = [] {
        CStatusBar& bar = Main()->m_wndStatusBar;
        for (int i = 0; i < bar.GetCount(); i++)
            if (bar.GetItemID(i) == ID_INDICATOR_PROBLEMS)
                return std::string(static_cast<LPCTSTR>(bar.GetPaneText(i)));
        return std::string("no pane");
    };
    const auto eight = crafted::FigureEight(20, 0);
    CTrackPoints points{};
    for (std::size_t i = 0; i < points.size(); i++)
        points[i] = {static_cast<float>(eight[i].x), static_cast<float>(eight[i].y), static_cast<float>(eight[i].z)};
    CPreviewView* pView = OpenPreview();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(Main()->GetActiveView(), pView);
    m_pDoc->SetPoints(points);
    m_pDoc->UpdateAllViews(nullptr);
    WidgetOf(m_pTrackView)->grab(); // the track window paints, and judges the track
    QCoreApplication::processEvents();
    EXPECT_EQ(Main()->GetActiveView(), pView);
    EXPECT_EQ(countPane(), "1 problem");
}

// Choosing a row of the Problems panel grows the pin of its place in the preview; a
// double-click on the row while the preview is active brings up the track's editing window
// with the problem's segment start as its current point.
TEST_F(PreviewWindowTest, ARowChosenGrowsItsPinAndADoubleClickBringsUpTheTrack)
{
    const auto eight = crafted::FigureEight(20, 0);
    CTrackPoints points{};
    for (std::size_t i = 0; i < points.size(); i++)
        points[i] = {static_cast<float>(eight[i].x), static_cast<float>(eight[i].y), static_cast<float>(eight[i].z)};
    m_pDoc->SetPoints(points);
    m_pDoc->UpdateAllViews(nullptr);
    Choose("&View", "Problems &List");
    CPreviewView* pView = OpenPreview();
    ASSERT_NE(pView, nullptr);
    WidgetOf(m_pTrackView)->grab(); // the track window judges the track
    QCoreApplication::processEvents();
    auto* pList = Window()->findChild<QListWidget*>(QStringLiteral("problemsList"));
    ASSERT_EQ(pList->count(), 1);
    // The pins' posts: 25 high, the chosen one's 50.
    auto posts = [pView] {
        const TrackScene& scene = pView->GetScene();
        std::vector<float> heights;
        for (std::size_t i = scene.marksFrom; i + 1 < scene.lines.size(); i += 8)
            heights.push_back(scene.lines[i + 1].position[1] - scene.lines[i].position[1]);
        return heights;
    };
    EXPECT_EQ(posts(), std::vector<float>{25});
    const QImage before = pView->GrabPicture();

    pList->setCurrentRow(0);
    EXPECT_EQ(posts(), std::vector<float>{50});
    EXPECT_NE(pView->GrabPicture(), before);
    EXPECT_EQ(Main()->GetActiveView(), pView);

    const QRect row = pList->visualItemRect(pList->item(0));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, row.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(Main()->GetActiveView(), m_pTrackView);
    EXPECT_EQ(m_pTrackView->GetCurrentPoint(), 2); // the collision of segments 1 and 7
    EXPECT_EQ(posts(), std::vector<float>{50}); // still chosen

    // Chosen no more: the pin as it was.
    pList->clearSelection();
    EXPECT_EQ(posts(), std::vector<float>{25});
}

TEST_F(PreviewWindowTest, FollowsEditsUndoRedoAndDragsInProgress)
{
    CPreviewView* pView = OpenPreview();
    ASSERT_NE(pView, nullptr);
    const CTrackPoints original = m_pDoc->GetPoints();
    ASSERT_TRUE(Shows(pView, original));
    MovePoint(0, 25);
    const CTrackPoints moved = m_pDoc->GetPoints();
    ASSERT_FALSE(Shows(pView, original));
    EXPECT_TRUE(Shows(pView, moved));

    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_TRUE(Shows(pView, original));
    Choose("&Edit", "&Redo\tCtrl+Y");
    EXPECT_TRUE(Shows(pView, moved));

    // A drag in another window tells no view until its button-up; the preview catches up
    // while it goes on.
    CTrackPoints during = moved;
    during[0].x -= 40;
    m_pDoc->SetPoints(during);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(pView, during); }, 1000));
}

TEST_F(PreviewWindowTest, KeysMoveTheCameraAndRideTheTrack)
{
    CPreviewView* pView = OpenPreview();
    ASSERT_NE(pView, nullptr);
    QWidget* pWidget = pView->GetWidget();
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        double yaw, pitch;
    };
    const Step presets[] = {
        {Qt::Key_1, {}, 0, 0}, {Qt::Key_2, {}, 0, 90}, {Qt::Key_3, {}, 90, 0}, {Qt::Key_4, {}, 45, 45},
        {Qt::Key_Right, {}, 40, 45}, {Qt::Key_Up, {}, 40, 40},
    };
    for (const Step& s : presets) {
        QTest::keyClick(pWidget, Qt::Key(s.key), s.mods);
        EXPECT_NEAR(pView->GetCamera().m_dYaw, s.yaw, 1e-9) << s.key;
        EXPECT_NEAR(pView->GetCamera().m_dPitch, s.pitch, 1e-9) << s.key;
    }
    const double distance = pView->GetCamera().m_dDistance;
    QTest::keyClick(pWidget, Qt::Key_PageUp);
    EXPECT_LT(pView->GetCamera().m_dDistance, distance);
    const Vec3 target = pView->GetCamera().m_target;
    QTest::keyClick(pWidget, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_GT(Length(pView->GetCamera().m_target - target), 1);
    QTest::keyClick(pWidget, Qt::Key_Home);
    EXPECT_NEAR(pView->GetCamera().m_dDistance, distance, 1e-6) << "Home fits as the window opened";

    // Space rides; the status bar tells where.
    QTest::keyClick(pWidget, Qt::Key_Space);
    ASSERT_TRUE(pView->IsRiding());
    QTest::qWait(300);
    EXPECT_GT(pView->GetRide().m_dDistance, 0);
    EXPECT_TRUE(MessagePane().str().starts_with("Ride: distance")) << static_cast<LPCTSTR>(MessagePane());
    QTest::keyClick(pWidget, Qt::Key_Plus);
    EXPECT_EQ(pView->GetRide().m_dSpeed, 160);
    QTest::keyClick(pWidget, Qt::Key_Minus);
    QTest::keyClick(pWidget, Qt::Key_Minus);
    EXPECT_EQ(pView->GetRide().m_dSpeed, 40);
    QTest::keyClick(pWidget, Qt::Key_Space);
    const double paused = pView->GetRide().m_dDistance;
    QTest::qWait(150);
    EXPECT_EQ(pView->GetRide().m_dDistance, paused);
    EXPECT_TRUE(MessagePane().str().starts_with("Ride (paused): distance")) << static_cast<LPCTSTR>(MessagePane());
    // The ride's pose is what shows: the eye over the road.
    const CameraPose pose = pView->CurrentPose();
    EXPECT_NEAR(pose.eye.y - pView->GetRide().PointAt(paused).y, pView->GetRide().m_dHeight, 1e-9);
    // The mouse takes the camera back.
    QTest::mousePress(pWidget, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(pWidget, QPoint(140, 100));
    QTest::mouseRelease(pWidget, Qt::LeftButton, {}, QPoint(140, 100));
    EXPECT_FALSE(pView->IsRiding());
}

TEST_F(PreviewWindowTest, PrintsWhatItShows)
{
    CPreviewView* pView = OpenPreview();
    ASSERT_NE(pView, nullptr);
    const QImage shown = pView->GrabPicture();
    ASSERT_FALSE(shown.isNull());
    CQtMemoryDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, shown.width(), shown.height()));
    dc.SelectObject(&bitmap);
    CPrintInfo info;
    pView->OnPrint(&dc, &info);
    // At the screen's resolution the print is the picture, pixel for pixel.
    int same = 0;
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            same += (bitmap.GetBits()[y * shown.width() + x] | 0xFF000000u) == (shown.pixel(x, y) | 0xFF000000u);
    const int total = ((shown.height() + 6) / 7) * ((shown.width() + 6) / 7);
    EXPECT_EQ(same, total);
}

TEST_F(PreviewWindowTest, WithoutOpenGLTheWindowSaysSoInOneLine)
{
    CPreviewView::SetContextProbe([] { return false; });
    CPreviewView* pView = OpenPreview();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetWidget(), nullptr);
    auto* pLabel = Children()[1]->GetWidget()->findChild<QLabel*>(QStringLiteral("previewMessage"));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text().toStdString(), CPreviewView::kNoContextText);
    EXPECT_FALSE(pLabel->text().contains(QLatin1Char('\n')));
    // Edits, keys and printing go on without it.
    MovePoint(2, 5);
    EXPECT_TRUE(pView->GrabPicture().isNull());
    CQtMemoryDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 400, 40));
    dc.SelectObject(&bitmap);
    CPrintInfo info;
    pView->OnPrint(&dc, &info);
    EXPECT_TRUE(pView->HandleKey(Qt::Key_Space, false));
    Choose("&Window", "New 3D &Preview");
    EXPECT_EQ(Children().size(), 3u);
}
