// The zoom of a track window through the program's own menus and keys.

#include "app_fixture.h"

namespace {

class ZoomAppTest : public AppTest {
protected:
    // The active view after it has drawn with the mapping it has now.
    static CSplinesView* DrawnView()
    {
        CSplinesView* pView = ActiveView();
        EXPECT_NE(pView, nullptr);
        if (pView == nullptr)
            return nullptr;
        pView->m_sizeClient = CSize(0, 0);
        pView->Invalidate(TRUE);
        EXPECT_TRUE(QTest::qWaitFor([pView] { return pView->m_sizeClient.cx > 0; }));
        return pView;
    }
};

TEST_F(ZoomAppTest, KeysAndItemsZoomTheActiveFlatViewOnly)
{
    ASSERT_TRUE(Start());
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    CSplinesView* pView = DrawnView();
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(Item("&View", "&Actual Size")->isChecked());

    QTest::keyClick(Window(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(pView->m_dZoom, 1.0);
    EXPECT_FALSE(Item("&View", "&Actual Size")->isChecked());
    QTest::keyClick(Window(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(Window(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(pView->m_dZoom, 1.0);

    // Fit Track: every handle of the new random track inside the window.
    QTest::keyClick(Window(), Qt::Key_0, Qt::ControlModifier);
    DrawnView();
    CRect rc;
    pView->GetClientRect(&rc);
    for (int i = 0; i < 24; i++) {
        const CControlPoint& h = *pView->m_pControlPoints[i];
        const CPoint c = pView->UnitsToClient(h.m_nX, h.m_nY);
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x < rc.right && c.y < rc.bottom) << i;
    }

    Choose("&View", "&Actual Size");
    EXPECT_FALSE(pView->IsZoomed());
    EXPECT_TRUE(Item("&View", "&Actual Size")->isChecked());

    // The 3D view offers none of it, and its keys do nothing.
    Choose("&View", "3D view");
    for (const char* text : {"Zoom &In\tCtrl+=", "Zoom &Out\tCtrl+-", "&Fit Track\tCtrl+0", "&Actual Size"})
        EXPECT_FALSE(Item("&View", text)->isEnabled()) << text;
    QTest::keyClick(Window(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(pView->m_dZoom, 1.0);
}

} // namespace
