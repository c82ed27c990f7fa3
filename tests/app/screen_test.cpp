// The editor on scaled screens, in dark colours and for assistive tools. The Ratio2 and
// Ratio15 suites run with QT_SCALE_FACTOR set (2 and 1.5: see CMakeLists.txt); the others at 1.

#include <QAccessible>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>

#include "app_fixture.h"
#include "editorsettings.h"
#include "qtdc.h"

namespace {

constexpr QRgb kEven = qRgb(255, 0, 0);
constexpr QRgb kInk = qRgb(0, 0, 0);

class ScreenTest : public AppTest {
protected:
    // The editor with the circle track open in a Front view, drawn.
    CSplinesView* OpenCircle()
    {
        const std::string path = (m_dir.path() / "circle.trk").string();
        WriteCircleTrack(path);
        EXPECT_TRUE(Start({CString("vantrel"), CString(path.c_str())}));
        Window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
        CSplinesView* pView = ActiveView();
        EXPECT_NE(pView, nullptr);
        if (pView != nullptr)
            Redraw(pView);
        return pView;
    }

    // The view's window as it shows on the screen, in the screen's pixels.
    static QImage Shown(CSplinesView* pView)
    {
        Redraw(pView);
        return WidgetOf(pView)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static void Redraw(CSplinesView* pView)
    {
        pView->m_sizeClient = CSize(0, 0);
        WidgetOf(pView)->repaint();
        EXPECT_GT(pView->m_sizeClient.cx, 0);
    }

    // A submenu's item under a popup of the menu bar, prepared for showing.
    static QAction* SubItem(const QString& popup, const QString& sub, const QString& text)
    {
        QAction* pSub = Item(popup, sub);
        if (pSub == nullptr || pSub->menu() == nullptr)
            return nullptr;
        emit pSub->menu()->aboutToShow();
        for (QAction* pAction : pSub->menu()->actions())
            if (pAction->text() == text)
                return pAction;
        return nullptr;
    }
};

using Ratio2 = ScreenTest;
using Ratio15 = ScreenTest;

// Lines one device pixel wide, handles as large as at ratio 1 in client units: twice the pixels.
TEST_F(Ratio2, FrontViewDrawsInDevicePixels)
{
    CSplinesView* pView = OpenCircle();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(WidgetOf(pView)->devicePixelRatioF(), 2.0);
    ASSERT_EQ(pView->n_mView, 0);
    const QImage shown = Shown(pView);
    const double sx = pView->m_sizeClient.cx * 2 / 400.0, sy = pView->m_sizeClient.cy * 2 / 400.0;

    // The upright axis (x = 8) across a row a quarter down, and the lower one (y = 392) down
    // a column a quarter across: one pixel of ink each.
    const int row = static_cast<int>(100 * sy), column = static_cast<int>(100 * sx);
    int inkInRow = 0, inkInColumn = 0;
    for (int x = 0; x < static_cast<int>(20 * sx); x++)
        inkInRow += shown.pixel(x, row) == kInk;
    for (int y = static_cast<int>(380 * sy); y < static_cast<int>(400 * sy) && y < shown.height(); y++)
        inkInColumn += shown.pixel(column, y) == kInk;
    EXPECT_EQ(inkInRow, 1);
    EXPECT_EQ(inkInColumn, 1);

    // Handle 0 (an even one, red) spans 20 x 20 pixels.
    const CControlPoint& h = *pView->m_pControlPoints[0];
    const QPoint centre(static_cast<int>(h.m_nX * sx), static_cast<int>((400 - h.m_nY) * sy));
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = centre.y() - 30; y <= centre.y() + 30; y++)
        for (int x = centre.x() - 30; x <= centre.x() + 30; x++)
            if (shown.valid(x, y) && shown.pixel(x, y) == kEven) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(right - left + 1, 20);
    EXPECT_EQ(bottom - top + 1, 20);
}

// The device pixel under the pointer decides, on each side of a handle's square.
TEST_F(Ratio15, HitTestsTakeTheDevicePixelUnderThePointer)
{
    CSplinesView* pView = OpenCircle();
    ASSERT_NE(pView, nullptr);
    QWidget* pWidget = WidgetOf(pView);
    ASSERT_EQ(pWidget->devicePixelRatioF(), 1.5);
    const int i = 0;
    const CRect rc = pView->DrawnHandleRect(i);
    ASSERT_EQ(rc.Width(), 15); // 10 units at 1.5
    const int mx = (rc.left + rc.right) / 2, my = (rc.top + rc.bottom) / 2;
    const struct {
        int x, y;
        bool bHit;
    } cases[] = {
        {rc.left, my, true},      {rc.left - 1, my, false},  {rc.right - 1, my, true}, {rc.right, my, false},
        {mx, rc.top, true},       {mx, rc.top - 1, false},   {mx, rc.bottom - 1, true}, {mx, rc.bottom, false},
    };
    for (const auto& c : cases) {
        // Where a pointer on that device pixel is reported, in client units.
        const QPointF at(c.x / 1.5, c.y / 1.5);
        QMouseEvent press(QEvent::MouseButtonPress, at, pWidget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pWidget, &press);
        const bool bHit = pView->m_bDragging && pView->m_nSelected == i;
        pView->CancelDrag();
        QMouseEvent release(QEvent::MouseButtonRelease, at, pWidget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pWidget, &release);
        EXPECT_EQ(bHit, c.bHit) << "device pixel " << c.x << ", " << c.y;
    }
}

// Options > Appearance > Dark darkens the windows, System gives the desktop's back; both kept.
TEST_F(ScreenTest, AppearanceSwitchesThePalette)
{
    ASSERT_TRUE(Start());
    const QColor desktop = Window()->palette().color(QPalette::Window);
    QAction* pDark = SubItem("Options", "Appear&ance", "&Dark");
    ASSERT_NE(pDark, nullptr);
    EXPECT_TRUE(SubItem("Options", "Appear&ance", "&System")->isChecked());
    pDark->trigger();
    QCoreApplication::processEvents(); // the windows hear of the new palette
    EXPECT_LT(Window()->palette().color(QPalette::Window).lightness(), 80);
    EXPECT_GT(Window()->palette().color(QPalette::WindowText).lightness(), 180);
    EXPECT_TRUE(SubItem("Options", "Appear&ance", "&Dark")->isChecked());
    EXPECT_EQ(RecentFileSettings().value("Settings/Appearance").toInt(), 2);

    SubItem("Options", "Appear&ance", "&System")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->palette().color(QPalette::Window), desktop);
    EXPECT_FALSE(SubItem("Options", "Appear&ance", "&Dark")->isChecked());
}

// View > Dark Paper turns the picture dark on screen only: a print keeps its white paper.
TEST_F(ScreenTest, DarkPaperOnScreenOnly)
{
    CSplinesView* pView = OpenCircle();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Shown(pView).pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_FALSE(Item("&View", "&Dark Paper")->isChecked());
    Choose("&View", "&Dark Paper");
    EXPECT_TRUE(Item("&View", "&Dark Paper")->isChecked());
    EXPECT_EQ(RecentFileSettings().value("Settings/DarkPaper").toInt(), 1);
    const QImage dark = Shown(pView);
    EXPECT_LT(QColor(dark.pixel(20, 20)).lightness(), 60);
    // The handles stay told apart from the paper.
    const CControlPoint& h = *pView->m_pControlPoints[0];
    const CPoint c = pView->UnitsToClient(h.m_nX, h.m_nY);
    EXPECT_GT(QColor(dark.pixel(c.x, c.y)).lightness(), 100);

    CQtMemoryDC dc;
    CBitmap page;
    ASSERT_TRUE(page.CreateCompatibleBitmap(&dc, 400, 400));
    dc.SelectObject(&page);
    CPrintInfo info;
    pView->OnPrint(&dc, &info);
    EXPECT_EQ(page.GetPixel(20, 20), RGB(255, 255, 255));
    dc.SelectObject(static_cast<CBitmap*>(nullptr));

    Choose("&View", "&Dark Paper");
    EXPECT_EQ(Shown(pView).pixel(20, 20), qRgb(255, 255, 255));
}

// Every toolbar button, dock and field of the panels says what it is to a screen reader.
TEST_F(ScreenTest, EveryBarAndPanelFieldIsNamed)
{
    ASSERT_TRUE(Start());
    for (QAction* pAction : Main()->m_wndToolBar.GetCommandActions()) {
        QWidget* pButton = Main()->m_wndToolBar.GetToolBarCtrl()->widgetForAction(pAction);
        ASSERT_NE(pButton, nullptr);
        EXPECT_FALSE(pButton->accessibleName().isEmpty()) << pAction->data().toUInt();
        EXPECT_FALSE(pButton->accessibleDescription().isEmpty()) << pAction->data().toUInt();
    }
    const QList<QDockWidget*> docks = Window()->findChildren<QDockWidget*>();
    ASSERT_GE(docks.size(), 2);
    for (QDockWidget* pDock : docks) {
        EXPECT_FALSE(pDock->accessibleName().isEmpty()) << pDock->windowTitle().toStdString();
        EXPECT_FALSE(pDock->accessibleDescription().isEmpty()) << pDock->windowTitle().toStdString();
        QWidget* pPanel = pDock->widget();
        ASSERT_NE(pPanel, nullptr);
        for (QWidget* pField : pPanel->findChildren<QWidget*>()) {
            // Qt's own parts of a field (a spin box's line, a list's scroll bars) speak for it.
            if (pField->objectName().startsWith(QLatin1String("qt_")) || pField->parentWidget() != pPanel)
                continue;
            QAccessibleInterface* pFace = QAccessible::queryAccessibleInterface(pField);
            ASSERT_NE(pFace, nullptr);
            const auto* pLabel = qobject_cast<QLabel*>(pField);
            // A field label's words are its name; one with no words says nothing at all.
            if (pLabel != nullptr && pLabel->objectName().isEmpty()) {
                EXPECT_TRUE(pLabel->text().isEmpty() || !pFace->text(QAccessible::Name).isEmpty());
                continue;
            }
            EXPECT_FALSE(pFace->text(QAccessible::Name).isEmpty()) << pField->metaObject()->className() << " " << pField->objectName().toStdString();
            EXPECT_FALSE(pField->accessibleDescription().isEmpty()) << pField->objectName().toStdString();
        }
    }
}

// F6 takes the keyboard from the track window to the Problems list and Shift+F6 back.
TEST_F(ScreenTest, F6ReachesThePanels)
{
    CSplinesView* pView = OpenCircle();
    ASSERT_NE(pView, nullptr);
    Choose("&View", "Problems &List");
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QWidget* pViewWidget = WidgetOf(pView);
    pViewWidget->setFocus();
    QWidget* pList = Window()->findChild<QWidget*>(QStringLiteral("problemsList"));
    ASSERT_NE(pList, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), pList);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), pViewWidget);
}

} // namespace
