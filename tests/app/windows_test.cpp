// The document windows as the user arranges and reaches them: Cascade and Tile, the Window
// menu with many windows, the system menu and its keys, which window is active after a close,
// prompts of disabled items, the print preview in the main window, Print Setup, and the print
// switches on a machine without a printer.

#include <tuple>
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>

#include "app_fixture.h"
#include "modal.h"
#include "preview.h"
#include "qtprint.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The lines of a program's standard error that are its own: without what Qt says about the
// test platform ("This plugin does not support ...") and the environment (no runtime folder).
QString OwnWarnings(const std::string& err)
{
    QString own;
    for (const QString& line : QString::fromStdString(err).split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith("This plugin does not support") && !line.startsWith("QStandardPaths:"))
            own += line + '\n';
    return own;
}

class WindowsTest : public AppTest {
protected:
    // Starts with n untitled tracks, "Vantre1" to "Vantre<n>", the last one active.
    void StartWith(int n)
    {
        ASSERT_TRUE(Start());
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        for (int i = 1; i < n; i++)
            Choose("&File", "&New\tCtrl+N");
        ASSERT_EQ(Children().size(), static_cast<std::size_t>(n));
    }

    static QMdiArea* Area() { return Main()->GetMdiArea(); }
    static QRect AreaRect() { return Area()->viewport()->rect(); }
    // Resizes the main window until the MDI area's viewport has this size.
    static void SetAreaSize(QSize size)
    {
        for (int i = 0; i < 3 && AreaRect().size() != size; i++) {
            Window()->resize(Window()->size() + size - AreaRect().size());
            if (QTest::qWaitFor([&] { return AreaRect().size() == size; }, 1000))
                break;
        }
        ASSERT_EQ(AreaRect().size(), size);
    }
    static CMDIChildWnd* Child(const QString& title)
    {
        for (CMDIChildWnd* pChild : Children())
            if (Title(pChild) == title)
                return pChild;
        ADD_FAILURE() << "no window " << title.toStdString();
        return nullptr;
    }
    static QString ActiveTitle() { return Main()->MDIGetActive() ? Title(Main()->MDIGetActive()) : QString(); }

    // The visible items of the Window menu after the window commands, and which is checked.
    static QStringList WindowList(QString* pChecked = nullptr)
    {
        QStringList items;
        QMenu* pMenu = Popup("&Window");
        emit pMenu->aboutToShow();
        bool bAfterSeparator = false;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->isSeparator()) {
                bAfterSeparator = true;
                continue;
            }
            if (!bAfterSeparator || !pAction->isVisible())
                continue;
            items << pAction->text();
            if (pChecked && pAction->isChecked())
                *pChecked = pAction->text();
        }
        return items;
    }

    static void Key(QKeyCombination key) { QTest::keyClick(Window(), key.key(), key.keyboardModifiers()); }

    // The status bar's message pane.
    static QString Message() { return AfxToQString(Main()->m_wndStatusBar.GetPaneText(0)); }

    // Opens pMenu as a popup away from the pointer and moves the pointer over each item.
    static void Hover(QMenu* pMenu, QAction* pAction) { QTest::mouseMove(pMenu, pMenu->actionGeometry(pAction).center()); }
};

// Cascade and Tile

TEST_F(WindowsTest, CascadeOverlapsWindowsAtAUsableSizeFromEveryState)
{
    StartWith(3);
    enum From { Normal, Tiled, Maximized };
    for (From from : {Normal, Tiled, Maximized}) {
        SCOPED_TRACE(from);
        if (from == Tiled)
            Choose("&Window", "&Tile");
        if (from == Maximized)
            Main()->MDIGetActive()->GetSubWindow()->showMaximized();
        CMDIChildWnd* pActive = Main()->MDIGetActive();
        Choose("&Window", "&Cascade");

        const QRect area = AreaRect();
        // Back to front: the active window is the last, furthest down the cascade.
        std::vector<QMdiSubWindow*> order;
        for (auto it = Main()->GetActivationOrder().rbegin(); it != Main()->GetActivationOrder().rend(); ++it)
            order.push_back((*it)->GetSubWindow());
        EXPECT_EQ(order.back(), pActive->GetSubWindow());
        EXPECT_EQ(Main()->MDIGetActive(), pActive);
        const int nStep = order[1]->y() - order[0]->y();
        EXPECT_GT(nStep, 10);
        for (std::size_t i = 0; i < order.size(); i++) {
            QMdiSubWindow* pSub = order[i];
            EXPECT_FALSE(pSub->isMaximized()) << i;
            EXPECT_EQ(pSub->pos(), QPoint(static_cast<int>(i) * nStep, static_cast<int>(i) * nStep)) << i;
            EXPECT_TRUE(area.contains(pSub->geometry())) << i;
            // The view inside has most of the area, not just a title bar.
            EXPECT_GT(pSub->widget()->height(), area.height() / 2) << i;
            EXPECT_GT(pSub->widget()->width(), area.width() / 2) << i;
        }
    }
}

TEST_F(WindowsTest, TileStacksUpToThreeWindowsFullWidthAndMakesAGridBeyond)
{
    StartWith(2);
    // Sides that 2, 3 and 4 do not divide: the odd pixels go to some window, not to nothing.
    SetAreaSize(QSize(613, 457));
    for (int n : {2, 3, 5, 12}) {
        SCOPED_TRACE(n);
        while (static_cast<int>(Children().size()) < n)
            Choose("&File", "&New\tCtrl+N");
        Main()->MDIGetActive()->GetSubWindow()->showMaximized();
        Choose("&Window", "&Tile");

        const QRect area = AreaRect();
        QRegion covered;
        int nCovered = 0;
        std::vector<QRect> tiles;
        for (CMDIChildWnd* pChild : Main()->GetActivationOrder()) {
            const QRect rc = pChild->GetSubWindow()->geometry();
            EXPECT_FALSE(pChild->GetSubWindow()->isMaximized());
            EXPECT_FALSE(covered.intersects(rc)) << "overlap";
            covered += rc;
            nCovered += rc.width() * rc.height();
            tiles.push_back(rc);
        }
        // The tiles fill the area exactly.
        EXPECT_EQ(covered, QRegion(area));
        EXPECT_EQ(nCovered, area.width() * area.height());
        // The active window takes the top left.
        EXPECT_EQ(tiles.front().topLeft(), area.topLeft());
        if (n <= 3) {
            for (std::size_t i = 0; i < tiles.size(); i++) {
                EXPECT_EQ(tiles[i].left(), area.left()) << i;
                EXPECT_EQ(tiles[i].width(), area.width()) << i;
                EXPECT_NEAR(tiles[i].height(), area.height() / n, 1) << i;
                if (i > 0) {
                    EXPECT_EQ(tiles[i].top(), tiles[i - 1].bottom() + 1) << i;
                }
            }
        } else {
            // Columns of windows one above the other: 2 columns for 5 (2 + 3), 3 of 4 for 12.
            std::map<int, int> columns;
            for (const QRect& rc : tiles)
                columns[rc.left()]++;
            const std::vector<int> expected = n == 5 ? std::vector<int>{2, 3} : std::vector<int>{4, 4, 4};
            std::vector<int> counts;
            for (const auto& [x, count] : columns)
                counts.push_back(count);
            EXPECT_EQ(counts, expected);
        }
    }
}

// The Window menu

TEST_F(WindowsTest, WindowMenuListsNineWindowsWithTheActiveOneAndMoreWindows)
{
    StartWith(12);
    QString checked;
    QStringList expected;
    for (int i = 1; i <= 8; i++)
        expected << QStringLiteral("&%1 Vantre%1").arg(i);
    // The active twelfth window takes the ninth place.
    expected << "&9 Vantre12" << "&More Windows...";
    EXPECT_EQ(WindowList(&checked), expected);
    EXPECT_EQ(checked, "&9 Vantre12");

    Choose("&Window", "&3 Vantre3");
    EXPECT_EQ(ActiveTitle(), "Vantre3");
    EXPECT_EQ(WindowList(&checked)[8], "&9 Vantre9");
    EXPECT_EQ(checked, "&3 Vantre3");

    // "More Windows..." lists all twelve, the active one selected; the choice is activated,
    // restored if it was minimized.
    Main()->MDIActivate(Child("Vantre11"));
    Child("Vantre11")->GetSubWindow()->showMinimized();
    Choose("&Window", "&3 Vantre3");
    QStringList listed;
    int nSelected = -1;
    QString dialogTitle;
    WhenModalReady([](QDialog* p) { return p->objectName() == "selectWindowDialog"; },
                   [&](QDialog* p) {
                       dialogTitle = p->windowTitle();
                       auto* pList = p->findChild<QListWidget*>("windowList");
                       for (int i = 0; pList && i < pList->count(); i++)
                           listed << pList->item(i)->text();
                       nSelected = pList ? pList->currentRow() : -1;
                       if (pList)
                           pList->setCurrentRow(10);
                       p->accept();
                   });
    Choose("&Window", "&More Windows...");
    EXPECT_EQ(dialogTitle, "Select Window");
    ASSERT_EQ(listed.size(), 12);
    EXPECT_EQ(listed[11], "Vantre12");
    EXPECT_EQ(nSelected, 2);
    EXPECT_EQ(ActiveTitle(), "Vantre11");
    EXPECT_FALSE(Child("Vantre11")->GetSubWindow()->isMinimized());
    EXPECT_EQ(WindowList(&checked)[8], "&9 Vantre11");
    EXPECT_EQ(checked, "&9 Vantre11");

    // Cancelled, nothing changes.
    WhenModalReady([](QDialog* p) { return p->objectName() == "selectWindowDialog"; },
                   [](QDialog* p) { p->reject(); });
    Choose("&Window", "&More Windows...");
    EXPECT_EQ(ActiveTitle(), "Vantre11");

    // With nine windows or fewer there is no "More Windows...".
    for (int i = 0; i < 3; i++)
        Choose("&File", "&Close");
    EXPECT_EQ(WindowList().size(), 9);
    EXPECT_FALSE(WindowList().contains("&More Windows..."));
}

// System menu and keys

TEST_F(WindowsTest, SystemMenuHasTheWindowCommandsWithPromptsAndNext)
{
    StartWith(2);
    QMdiSubWindow* pSub = Main()->MDIGetActive()->GetSubWindow();
    QMenu* pMenu = pSub->systemMenu();
    ASSERT_NE(pMenu, nullptr);
    QTest::mouseMove(Window(), Window()->rect().bottomRight() - QPoint(5, 5));
    pSub->showSystemMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pMenu));

    const std::pair<const char*, const char*> expected[] = {
        {"&Restore", "Restore the window to normal size"},
        {"&Move", "Change the window position"},
        {"&Size", "Change the window size"},
        {"Mi&nimize", "Reduce the window to an icon"},
        {"Ma&ximize", "Enlarge the window to full size"},
        {"&Close\tCtrl+F4", "Close the active window and prompts to save the documents"},
        {"Nex&t\tCtrl+F6", "Switch to the next document window"},
    };
    std::vector<QAction*> items;
    for (QAction* pAction : pMenu->actions())
        if (pAction->isVisible() && !pAction->isSeparator())
            items.push_back(pAction);
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); i++) {
        EXPECT_EQ(items[i]->text(), expected[i].first);
        EXPECT_TRUE(items[i]->shortcuts().isEmpty()) << i;
        // Restore is disabled on a normal window, and shows its prompt all the same.
        EXPECT_EQ(items[i]->isEnabled(), i != 0) << i;
        Hover(pMenu, items[i]);
        EXPECT_EQ(Message(), expected[i].second) << i;
    }
    pMenu->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return Message() == "Ready"; }));

    // Next, from the menu.
    EXPECT_EQ(ActiveTitle(), "Vantre2");
    items.back()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return ActiveTitle() == "Vantre1"; }));
}

TEST_F(WindowsTest, CtrlF6StepsThroughTheWindowsAltMinusOpensTheSystemMenuCtrlF4Closes)
{
    StartWith(3);
    // Ctrl+F6 visits every window, the one behind first; Ctrl+Shift+F6 goes back.
    const QKeyCombination next(Qt::ControlModifier, Qt::Key_F6);
    const QKeyCombination prev(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F6);
    const std::pair<QKeyCombination, const char*> steps[] = {
        {next, "Vantre2"}, {next, "Vantre1"}, {next, "Vantre3"}, {prev, "Vantre1"}, {prev, "Vantre2"},
    };
    for (const auto& [key, title] : steps) {
        Key(key);
        EXPECT_EQ(ActiveTitle(), title);
    }

    Key(QKeyCombination(Qt::ControlModifier, Qt::Key_W));
    QTest::qWait(20);
    EXPECT_EQ(Children().size(), 3u);

    // Alt+- opens the active window's system menu.
    QMenu* pSystemMenu = Main()->MDIGetActive()->GetSubWindow()->systemMenu();
    ASSERT_NE(pSystemMenu, nullptr);
    Key(QKeyCombination(Qt::AltModifier, Qt::Key_Minus));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pSystemMenu));
    pSystemMenu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pSystemMenu->isVisible(); }));

    Key(QKeyCombination(Qt::ControlModifier, Qt::Key_F4));
    ASSERT_TRUE(QTest::qWaitFor([] { return Children().size() == 2; }));
    EXPECT_EQ(Title(Children()[0]), "Vantre1");
    EXPECT_EQ(Title(Children()[1]), "Vantre3");
}

// Which window is active

TEST_F(WindowsTest, ClosingTheActiveWindowActivatesTheOneActiveBeforeItPassingMinimizedOnes)
{
    struct Case {
        const char* name;
        // Activated in turn after the start with Vantre4 active; "-" minimizes the active one.
        std::vector<const char*> steps;
        const char* expected; // active once the active one is closed
    } cases[] = {
        {"the one before", {"Vantre2", "Vantre4"}, "Vantre2"},
        {"passes a minimized one", {"Vantre2", "Vantre1", "-", "Vantre4"}, "Vantre2"},
        {"creation order does not count", {"Vantre3", "Vantre1", "Vantre4"}, "Vantre1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(4);
        for (const QString step : c.steps) {
            if (step == "-")
                Main()->MDIGetActive()->GetSubWindow()->showMinimized();
            else
                Choose("&Window", WindowList().filter(step).front());
        }
        ASSERT_EQ(ActiveTitle(), "Vantre4");
        Main()->MDIGetActive()->GetSubWindow()->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return Children().size() == 3; }));
        EXPECT_EQ(ActiveTitle(), c.expected);
        // Save goes to the window the user sees.
        EXPECT_EQ(Title(Main()), QStringLiteral("vantrel - ") + c.expected);
        Stop();
    }
}

TEST_F(WindowsTest, OpeningAnOpenFileRestoresAndActivatesItsWindow)
{
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    ASSERT_TRUE(Start({path.c_str()}));
    Choose("&File", "&New	Ctrl+N");
    QMdiSubWindow* pSub = Child("loop.trk")->GetSubWindow();
    pSub->showMinimized();
    m_answers = {Q(path)};
    Choose("&File", "&Open...	Ctrl+O");
    EXPECT_EQ(Children().size(), 2u);
    EXPECT_EQ(ActiveTitle(), "loop.trk");
    EXPECT_FALSE(pSub->isMinimized());
    EXPECT_EQ(Area()->activeSubWindow(), pSub);
}

// A file that fails to open leaves the windows as they were, the active one still active,
// whether it is damaged or missing.
TEST_F(WindowsTest, AFailedOpenLeavesTheActiveWindowActive)
{
    const std::string damaged = m_dir / "damaged.trk";
    TempDir::Write(damaged, std::vector<unsigned char>(7, 0x41));
    StartWith(3);
    for (const std::string& path : {damaged, m_dir / "missing.trk"}) {
        SCOPED_TRACE(path);
        Children()[1]->MDIActivate();
        Children()[2]->MDIActivate();
        ASSERT_EQ(ActiveTitle(), "Vantre3");
        m_messages.m_entries.clear();
        m_answers = {Q(path)};
        Choose("&File", "&Open...\tCtrl+O");
        QTest::qWait(20);
        EXPECT_EQ(m_messages.m_entries.size(), 1u);
        EXPECT_EQ(Children().size(), 3u);
        EXPECT_EQ(ActiveTitle().toStdString(), "Vantre3");
        EXPECT_EQ(Area()->activeSubWindow(), Children()[2]->GetSubWindow());
        EXPECT_EQ(Title(Main()).toStdString(), "vantrel - Vantre3");
        QStringList order;
        for (CMDIChildWnd* pChild : Main()->GetActivationOrder())
            order << Title(pChild);
        EXPECT_EQ(order.join(' ').toStdString(), "Vantre3 Vantre2 Vantre1");
    }
}

// Prompts of disabled menu items

TEST_F(WindowsTest, HighlightedMenuItemsShowTheirPromptsWhetherEnabledOrNot)
{
    StartWith(1);
    const struct {
        const char* popup;
        const char* item;
        bool bEnabled;
        const char* prompt;
    } cases[] = {
        {"&Edit", "&Undo	Ctrl+Z", false, "Undo the last action"},
        {"&Edit", "Cut	Ctrl+X", false, "Cut the selection and put it on the Clipboard"},
        {"&Edit", "&Copy	Ctrl+C", true, "Copy the track and its picture to the Clipboard"},
        {"&Edit", "&Paste	Ctrl+V", false, "Replace the track's points with the track on the Clipboard"},
        {"&File", "Recent File", false, "Open this document"},
        {"&File", "&Save	Ctrl+S", true, "Save the active document"},
        {"&File", "Recent File", false, "Open this document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QMenu* pMenu = Popup(c.popup);
        if (!pMenu->isVisible()) {
            if (QWidget* pOpen = QApplication::activePopupWidget())
                pOpen->close();
            QTest::mouseMove(Window(), Window()->rect().center());
            Window()->menuBar()->setActiveAction(pMenu->menuAction());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pMenu));
        }
        QAction* pAction = Item(c.popup, c.item);
        ASSERT_NE(pAction, nullptr);
        EXPECT_EQ(pAction->isEnabled(), c.bEnabled);
        Hover(pMenu, pAction);
        EXPECT_EQ(Message(), c.prompt);
    }
    // Over a separator the pane empties, and the idle text comes back with the menu closed.
    QMenu* pFile = Popup("&File");
    for (QAction* pAction : pFile->actions()) {
        if (pAction->isSeparator() && pAction->isVisible()) {
            Hover(pFile, pAction);
            break;
        }
    }
    EXPECT_EQ(Message(), "");
    pFile->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return Message() == "Ready"; }));
}

// Print preview in the main window

TEST_F(WindowsTest, PrintPreviewShowsThePageInTheMainWindowAndCloseRestoresTheEditor)
{
    StartWith(2);
    Choose("&Window", "&Tile");
    auto* pStack = Window()->findChild<QStackedWidget*>("clientArea");
    ASSERT_NE(pStack, nullptr);
    std::vector<QRect> geometries;
    for (CMDIChildWnd* pChild : Children())
        geometries.push_back(pChild->GetSubWindow()->geometry());
    CMDIChildWnd* pActive = Main()->MDIGetActive();
    QWidget* pToolBar = Main()->m_wndToolBar.GetWidget();
    QWidget* pStatusBar = Main()->m_wndStatusBar.GetWidget();

    enum How { Escape, CloseButton, CloseBox, PrintButton };
    for (How how : {Escape, CloseButton, CloseBox, PrintButton}) {
        SCOPED_TRACE(how);
        Choose("&File", "Print Pre&view");
        ASSERT_TRUE(Main()->IsPrintPreview());
        auto* pPage = dynamic_cast<CPrintPreviewPage*>(Main()->GetPreviewWidget());
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->GetView(), pActive->GetActiveView());
        EXPECT_EQ(pStack->currentWidget(), pPage);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pPage->GetPreviewWidget()));

        QStringList buttons;
        std::map<QString, QPushButton*> byText;
        for (QPushButton* pButton : pPage->findChild<QWidget*>("previewBar")->findChildren<QPushButton*>()) {
            QString text = pButton->text().remove('&');
            buttons << text;
            byText[text] = pButton;
        }
        EXPECT_EQ(buttons, QStringList({"Print...", "Next Page", "Prev Page", "Two Page", "Zoom In", "Zoom Out", "Close"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pPage->GetPreviewWidget()->pageCount() == 1; }));
        // The File menu closing after the choice leaves the page number there.
        emit Popup("&File")->aboutToHide();
        QTest::qWait(20);
        EXPECT_EQ(Message(), "Page 1");
        // One page: nothing to turn; zoom in twice and back.
        EXPECT_FALSE(byText["Next Page"]->isEnabled());
        EXPECT_FALSE(byText["Prev Page"]->isEnabled());
        EXPECT_FALSE(byText["Two Page"]->isEnabled());
        EXPECT_FALSE(byText["Zoom Out"]->isEnabled());
        QTest::mouseClick(byText["Zoom In"], Qt::LeftButton);
        QTest::mouseClick(byText["Zoom In"], Qt::LeftButton);
        EXPECT_EQ(pPage->GetZoomState(), 2);
        EXPECT_FALSE(byText["Zoom In"]->isEnabled());
        EXPECT_TRUE(byText["Zoom Out"]->isEnabled());

        // The editor rests: no toolbar, no menus, no keys; the status bar stays for the page.
        EXPECT_TRUE(pToolBar->isHidden());
        EXPECT_FALSE(pStatusBar->isHidden());
        EXPECT_FALSE(Window()->menuBar()->isEnabled());
        Key(QKeyCombination(Qt::ControlModifier, Qt::Key_N));
        Key(QKeyCombination(Qt::ControlModifier, Qt::Key_F6));
        EXPECT_EQ(Children().size(), 2u);
        EXPECT_EQ(Main()->MDIGetActive(), pActive);

        QString printDialog;
        switch (how) {
        case Escape:
            Key(QKeyCombination(Qt::NoModifier, Qt::Key_Escape));
            break;
        case CloseButton:
            QTest::mouseClick(byText["Close"], Qt::LeftButton);
            break;
        case CloseBox:
            // Closing the main window closes the preview only.
            Window()->close();
            break;
        case PrintButton:
            WhenModalReady([](QDialog* p) { return p->isVisible(); },
                           [&printDialog](QDialog* p) {
                               printDialog = p->objectName();
                               p->reject();
                           });
            QTest::mouseClick(byText["Print..."], Qt::LeftButton);
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return !Main()->IsPrintPreview(); }));
        if (how == PrintButton) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return printDialog == "printDialog"; }));
        }

        // Exactly as it was.
        EXPECT_EQ(pStack->currentWidget(), Area());
        EXPECT_FALSE(pToolBar->isHidden());
        EXPECT_TRUE(Window()->menuBar()->isEnabled());
        EXPECT_EQ(Message(), "Ready");
        ASSERT_EQ(Children().size(), 2u);
        EXPECT_EQ(Main()->MDIGetActive(), pActive);
        for (std::size_t i = 0; i < geometries.size(); i++)
            EXPECT_EQ(Children()[i]->GetSubWindow()->geometry(), geometries[i]) << i;
        EXPECT_TRUE(Window()->isVisible());
    }
    // A toolbar the user had hidden stays hidden.
    Choose("&View", "&Toolbar");
    Choose("&File", "Print Pre&view");
    Main()->ClosePrintPreview();
    EXPECT_TRUE(pToolBar->isHidden());
    EXPECT_TRUE(m_messages.m_entries.empty());
}

// The main title keeps the modified mark of the track in preview, maximized or not.
TEST_F(WindowsTest, PrintPreviewKeepsTheModifiedMarkInTheMainTitle)
{
    StartWith(1);
    Main()->GetActiveDocument()->SetModifiedFlag(TRUE);
    for (bool bMaximized : {false, true}) {
        SCOPED_TRACE(bMaximized);
        if (bMaximized)
            Main()->MDIGetActive()->GetSubWindow()->showMaximized();
        const QString title = Title(Main());
        EXPECT_EQ(title, bMaximized ? "vantrel - [Vantre1*]" : "vantrel - Vantre1*");
        Choose("&File", "Print Pre&view");
        ASSERT_TRUE(Main()->IsPrintPreview());
        QTest::qWait(50);
        EXPECT_EQ(Title(Main()).toStdString(), title.toStdString());
        Main()->ClosePrintPreview();
        QTest::qWait(50);
        EXPECT_EQ(Title(Main()).toStdString(), title.toStdString());
    }
}

// Print Setup and the print switches

// Print Setup chooses the printer and its page: paper, orientation and margins. It is not
// the print dialog: no pages or copies, nothing printed and no question about the file.
TEST_F(WindowsTest, PrintSetupOffersThePrinterAndItsPageAndPrintsNothing)
{
    StartWith(1);
    QPrinter* pPrinter = AfxGetAppPrinter();
    pPrinter->setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = Q(m_dir / "setup.pdf");
    TempDir::Write(m_dir / "setup.pdf", {'%', 'P', 'D', 'F'});
    pPrinter->setOutputFileName(pdf);
    pPrinter->setPageSize(QPageSize(QPageSize::A4));
    pPrinter->setPageOrientation(QPageLayout::Portrait);
    const QPageLayout before = pPrinter->pageLayout();

    for (bool bAccept : {false, true}) {
        SCOPED_TRACE(bAccept);
        QString name, title;
        QStringList printers, papers;
        bool bPrintDialog = true, bPageParts = false;
        int nSpinBoxes = -1;
        WhenModalReady([](QDialog* p) { return p->isVisible(); },
                       [&](QDialog* p) {
                           name = p->objectName();
                           title = p->windowTitle();
                           bPrintDialog = qobject_cast<QPrintDialog*>(p) != nullptr;
                           auto* pPrinters = p->findChild<QComboBox*>("printerList");
                           auto* pPaper = p->findChild<QComboBox*>("paperSize");
                           auto* pLandscape = p->findChild<QRadioButton*>("landscape");
                           auto* pLeft = p->findChild<QDoubleSpinBox*>("marginLeft");
                           auto* pTop = p->findChild<QDoubleSpinBox*>("marginTop");
                           bPageParts = pPrinters && pPaper && pLandscape && pLeft && pTop;
                           // The four margins and no copies.
                           nSpinBoxes = static_cast<int>(p->findChildren<QAbstractSpinBox*>().size());
                           if (!bPageParts) {
                               p->reject();
                               return;
                           }
                           for (int i = 0; i < pPrinters->count(); i++)
                               printers << pPrinters->itemText(i);
                           for (int i = 0; i < pPaper->count(); i++)
                               papers << pPaper->itemText(i);
                           pPaper->setCurrentIndex(pPaper->findText("A5"));
                           pLandscape->setChecked(true);
                           pLeft->setValue(20);
                           pTop->setValue(12.5);
                           if (bAccept)
                               p->accept();
                           else
                               p->reject();
                       });
        testing::internal::CaptureStderr();
        Choose("&File", "P&rint Setup...");
        const QString err = OwnWarnings(testing::internal::GetCapturedStderr());
        EXPECT_EQ(name, "printSetupDialog");
        EXPECT_EQ(title, "Print Setup");
        EXPECT_FALSE(bPrintDialog);
        ASSERT_TRUE(bPageParts);
        EXPECT_EQ(nSpinBoxes, 4);
        EXPECT_EQ(printers.back(), "PDF file");
        EXPECT_TRUE(papers.contains("A4") && papers.contains("A5") && !papers.filter("Letter").isEmpty())
            << papers.join(',').toStdString();
        EXPECT_EQ(err, "");
        EXPECT_TRUE(m_messages.m_entries.empty());
        // The file is as it was: nothing printed.
        EXPECT_EQ(QFileInfo(pdf).size(), 4);

        const QPageLayout after = pPrinter->pageLayout();
        EXPECT_EQ(pPrinter->outputFormat(), QPrinter::PdfFormat);
        if (!bAccept) {
            EXPECT_TRUE(after.isEquivalentTo(before));
            continue;
        }
        EXPECT_TRUE(after.pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
        EXPECT_EQ(after.orientation(), QPageLayout::Landscape);
        EXPECT_NEAR(after.margins(QPageLayout::Millimeter).left(), 20, 0.1);
        EXPECT_NEAR(after.margins(QPageLayout::Millimeter).top(), 12.5, 0.1);
    }
    pPrinter->setOutputFileName(QString());
    pPrinter->setPageLayout(before);
}

TEST_F(WindowsTest, PrintSwitchesWithoutAPrinterSayWhyAndFail)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    const struct {
        std::vector<CString> args;
        const char* message;
    } cases[] = {
        {{"-p", path.c_str()}, "vantrel: no printer is available\n"},
        {{"-pt", path.c_str(), "Laser"}, "vantrel: cannot print to Laser\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Start(c.args));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(theApp.m_nStartupExitCode, 1);
        EXPECT_FALSE(Window()->isVisible());
        EXPECT_TRUE(m_messages.m_entries.empty());
        Stop();
    }
}

TEST_F(WindowsTest, ProgramStartedWithAPrintSwitchAndNoPrinterExitsWithStatusOne)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    const std::pair<QStringList, QString> cases[] = {
        {{"-p", Q(path)}, "vantrel: no printer is available\n"},
        {{"-pt", Q(path), "Laser"}, "vantrel: cannot print to Laser\n"},
    };
    for (const auto& [args, message] : cases) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Its settings and recovery files go into the test's folder.
        env.insert("XDG_CONFIG_HOME", Q((m_dir / "config")));
        env.insert("XDG_DATA_HOME", Q((m_dir / "data")));
        program.setProcessEnvironment(env);
        program.start(VANTREL_EDITOR, args);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << message.toStdString();
        EXPECT_EQ(OwnWarnings(program.readAllStandardError().toStdString()), message);
    }
}

} // namespace

// The longest runs of dark pixels down a column and along a row inside the white page.
static std::pair<int, int> LongestDarkRuns(const QImage& shot, QRect& rcPage)
{
    rcPage = QRect();
    for (int y = 0; y < shot.height(); y++)
        for (int x = 0; x < shot.width(); x++)
            if (shot.pixel(x, y) == qRgb(255, 255, 255))
                rcPage |= QRect(x, y, 1, 1);
    const QRect rc = rcPage.adjusted(2, 2, -2, -2);
    auto dark = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 100; };
    int nDown = 0, nAlong = 0;
    for (int x = rc.left(); x <= rc.right(); x++)
        for (int y = rc.top(), run = 0; y <= rc.bottom(); y++)
            nDown = std::max(nDown, run = dark(x, y) ? run + 1 : 0);
    for (int y = rc.top(); y <= rc.bottom(); y++)
        for (int x = rc.left(), run = 0; x <= rc.right(); x++)
            nAlong = std::max(nAlong, run = dark(x, y) ? run + 1 : 0);
    return {nDown, nAlong};
}

// At whole-page zoom the page is shrunk as the view shrinks its picture: the axes, one pixel
// wide in print, stay whole lines.
TEST_F(WindowsTest, PrintPreviewAtWholePageKeepsTheAxes)
{
    StartWith(1);
    Main()->GetMainWindow()->resize(900, 700);
    Choose("&File", "Print Pre&view");
    auto* pPage = dynamic_cast<CPrintPreviewPage*>(Main()->GetPreviewWidget());
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->GetZoomState(), 0);
    // The page settles once the resize and the preview's layout are through; a loaded
    // machine takes longer than an idle one.
    QRect rcPage;
    int nDown = 0, nAlong = 0;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 std::tie(nDown, nAlong) =
                                     LongestDarkRuns(pPage->GetPreviewWidget()->grab().toImage(), rcPage);
                                 return rcPage.height() > 100 && nDown > rcPage.height() / 4 &&
                                        nAlong > rcPage.width() / 4;
                             }()),
                             3000);
    ASSERT_GT(rcPage.height(), 100);
    EXPECT_GT(nDown, rcPage.height() / 4) << rcPage.height();
    EXPECT_GT(nAlong, rcPage.width() / 4) << rcPage.width();
    Main()->ClosePrintPreview();
}
