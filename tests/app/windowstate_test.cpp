// Remembered windows: the main window, its bars and the newest window's view options, saved
// as the editor ends and restored at its next start.

#include <QStatusBar>

#include "app_fixture.h"
#include "dc.h"

namespace {

TEST_F(AppTest, TheNextStartRestoresTheWindowItsBarsAndTheNewestViewsOptions)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    Window()->setGeometry(60, 50, 640, 470);
    Choose("&View", "&Toolbar");
    Choose("&View", "&Status Bar");
    // Two windows: the newer one's options are the ones kept.
    Choose("&File", "&New\tCtrl+N");
    CSplinesView* pNewest = ActiveView();
    pNewest->OnViewTopView();
    pNewest->OnOptionsIsotropic();
    pNewest->OnViewNoTunnel();
    pNewest->OnViewBezier();
    Main()->MDIActivate(Children()[0]);
    // Exit, as the user leaves.
    Choose("&File", "E&xit");
    ASSERT_TRUE(QTest::qWaitFor([] { return AfxGetMainWnd() == nullptr; }));
    Stop();

    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    EXPECT_EQ(Window()->geometry(), QRect(60, 50, 640, 470));
    EXPECT_TRUE(Main()->m_wndToolBar.GetWidget()->isHidden());
    EXPECT_TRUE(Main()->m_wndStatusBar.GetWidget()->isHidden());
    EXPECT_FALSE(Item("&View", "&Toolbar")->isChecked());
    CSplinesView* pView = ActiveView();
    EXPECT_EQ(pView->n_mView, 1);
    EXPECT_EQ(pView->m_nMapMode, MM_ISOTROPIC);
    EXPECT_FALSE(pView->m_bTunnel);
    EXPECT_FALSE(pView->m_bBezierPath);

    // Back on, and the start after that shows them again.
    Choose("&View", "&Toolbar");
    Choose("&View", "&Status Bar");
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Main()->m_wndToolBar.GetWidget()->isHidden());
    EXPECT_FALSE(Main()->m_wndStatusBar.GetWidget()->isHidden());
}

TEST_F(AppTest, AMaximizedMainWindowStartsMaximized)
{
    ASSERT_TRUE(Start());
    Window()->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([] { return Window()->isMaximized(); }));
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(QTest::qWaitFor([] { return Window()->isMaximized(); }));
}

TEST_F(AppTest, AFirstStartHasTheDefaultWindowAndViews)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Main()->m_wndToolBar.GetWidget()->isHidden());
    EXPECT_FALSE(Main()->m_wndStatusBar.GetWidget()->isHidden());
    EXPECT_EQ(ActiveView()->n_mView, 0);
    EXPECT_TRUE(ActiveView()->m_bTunnel);
}

} // namespace
