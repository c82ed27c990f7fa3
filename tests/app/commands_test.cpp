// Menus, toolbar, keys and the status bar: which commands are offered, where they go, and
// the About box.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QtTest/QTest>

#include <functional>
#include <map>

#include "app_fixture.h"
#include "dc.h"
#include "modal.h"

namespace {

// The visible items of a popup with their enable states; separators as "-".
std::vector<std::pair<QString, bool>> Items(QMenu* pMenu)
{
    emit pMenu->aboutToShow();
    std::vector<std::pair<QString, bool>> items;
    for (QAction* pAction : pMenu->actions())
        if (pAction->isVisible())
            items.emplace_back(pAction->isSeparator() ? QStringLiteral("-") : pAction->text(), pAction->isEnabled());
    return items;
}

TEST_F(AppTest, WithoutDocumentWindowsOnlyFileViewHelpRemainAndSaveAndPrintAreOff)
{
    ASSERT_TRUE(Start());
    Choose("&File", "&Close");
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(MenuTitles(), QStringList({"&File", "&View", "&Help"}));
    EXPECT_EQ(Title(Main()), "vantrel");

    const std::vector<std::pair<QString, bool>> file = {
        {"&New\tCtrl+N", true}, {"&Open...\tCtrl+O", true}, {"&Import Outline...", true},
        {"-", true},            {"P&rint Setup...", true},  {"-", true},
        {"Recent File", false}, {"-", true},                {"E&xit", true},
    };
    EXPECT_EQ(Items(Popup("&File")), file);

    const std::pair<UINT, bool> buttons[] = {
        {ID_FILE_NEW, true},   {ID_FILE_OPEN, true},   {ID_FILE_SAVE, false}, {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false}, {ID_EDIT_PASTE, false}, {ID_FILE_PRINT, false}, {ID_APP_ABOUT, true},
    };
    for (const auto& [nID, bEnabled] : buttons)
        EXPECT_EQ(Button(nID)->isEnabled(), bEnabled) << nID;

    // The toolbar's New brings the document menu back.
    Button(ID_FILE_NEW)->trigger();
    EXPECT_EQ(MenuTitles().size(), 6);
    EXPECT_TRUE(Button(ID_FILE_SAVE)->isEnabled());
}

TEST_F(AppTest, WithADocumentOnlyCopyOfTheEditCommandsIsOnAndTheOthersKeysDoNothing)
{
    ASSERT_TRUE(Start());
    // Copy takes the whole track; with an empty clipboard there is nothing to paste. Select
    // All and Transform need only a track.
    for (const auto& [text, bEnabled] : Items(Popup("&Edit")))
        EXPECT_TRUE(text == "-" || bEnabled == (text == "&Copy\tCtrl+C" || text == "Select &All\tCtrl+A" ||
                                                text == "&Transform..."))
            << text.toStdString();
    for (UINT nID : {ID_EDIT_CUT, ID_EDIT_PASTE})
        EXPECT_FALSE(Button(nID)->isEnabled()) << nID;
    EXPECT_TRUE(Button(ID_EDIT_COPY)->isEnabled());
    for (UINT nID : {ID_FILE_SAVE, ID_FILE_PRINT})
        EXPECT_TRUE(Button(nID)->isEnabled()) << nID;

    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    CMDIChildWnd* pFirst = Main()->MDIGetActive();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> idle[] = {
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},      {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier},  {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_F6, Qt::NoModifier},
        {Qt::Key_F6, Qt::ShiftModifier},
    };
    for (const auto& [key, mods] : idle)
        QTest::keyClick(Window(), key, mods);
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_EQ(Main()->MDIGetActive(), pFirst);

    QTest::keyClick(Window(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Title(Main()->MDIGetActive()), "Vantre2");
}

TEST_F(AppTest, CheckMarksFollowTheActiveViewAndBarTogglesFollowTheBars)
{
    ASSERT_TRUE(Start());
    Choose("&File", "&New\tCtrl+N");
    CSplinesView* pView = ActiveView();
    auto checked = [](const char* popup, const char* text) { return Item(popup, text)->isChecked(); };
    // The marks of the View and Options items, and which of them are radio marks.
    auto marks = [&checked] {
        QString s;
        for (const char* text : {"Front View", "Top view", "3D view", "Bezier", "Bezier path", "Tunnel", "No Tunnel"})
            s += checked("&View", text) ? (Item("&View", text)->actionGroup() ? "o" : "x") : "-";
        for (const char* text : {"Anisotropic", "Isotropic"})
            s += checked("Options", text) ? (Item("Options", text)->actionGroup() ? "o" : "x") : "-";
        return s;
    };
    EXPECT_EQ(marks(), "o---xx--o");
    const std::pair<const char*, const char*> steps[] = {
        {"No Tunnel", "o---x-x-o"}, {"Bezier", "o--x--x-o"}, {"Top view", "-o-x--x-o"},
        {"3D view", "--ox--x-o"},   {"Tunnel", "--ox-x--o"}, {"Bezier path", "--o-xx--o"},
    };
    for (const auto& [text, expected] : steps) {
        Choose("&View", text);
        EXPECT_EQ(marks(), expected) << text;
    }
    Choose("Options", "Anisotropic");
    EXPECT_EQ(marks(), "--o-xx-o-");
    EXPECT_EQ(pView->n_mView, 2);
    EXPECT_EQ(pView->m_nMapMode, MM_ANISOTROPIC);

    // The marks are those of the active view: the first window still has its start values.
    Choose("&Window", "&1 Vantre1");
    EXPECT_EQ(marks(), "o---xx--o");
    Choose("&Window", "&2 Vantre2");
    EXPECT_EQ(marks(), "--o-xx-o-");

    const std::pair<const char*, QWidget*> bars[] = {{"&Toolbar", Main()->m_wndToolBar.GetWidget()},
                                                      {"&Status Bar", Main()->m_wndStatusBar.GetWidget()}};
    for (const auto& [text, pBar] : bars) {
        EXPECT_TRUE(checked("&View", text));
        Choose("&View", text);
        EXPECT_TRUE(pBar->isHidden()) << text;
        EXPECT_FALSE(checked("&View", text));
        Choose("&View", text);
        EXPECT_FALSE(pBar->isHidden()) << text;
        EXPECT_TRUE(checked("&View", text));
    }
}

TEST_F(AppTest, TrackCommandsReachTheActiveViewOnly)
{
    ASSERT_TRUE(Start());
    Choose("&File", "&New\tCtrl+N");
    CSplinesView* pFirst = ViewOf(Children()[0]);
    CSplinesView* pSecond = ViewOf(Children()[1]);
    ASSERT_EQ(ActiveView(), pSecond);

    Choose("&View", "Top view");
    EXPECT_EQ(pSecond->n_mView, 1);
    EXPECT_EQ(pFirst->n_mView, 0);

    // The Window menu lists the windows, the active one checked, and switches between them.
    EXPECT_FALSE(Item("&Window", "&1 Vantre1")->isChecked());
    EXPECT_TRUE(Item("&Window", "&2 Vantre2")->isChecked());
    Choose("&Window", "&1 Vantre1");
    EXPECT_EQ(ActiveView(), pFirst);
    EXPECT_EQ(Title(Main()), "vantrel - Vantre1");
    Choose("Options", "Anisotropic");
    EXPECT_EQ(pFirst->m_nMapMode, MM_ANISOTROPIC);
    EXPECT_EQ(pSecond->m_nMapMode, MM_ISOTROPIC);
}

TEST_F(AppTest, StatusBarShowsPromptsIdleTextAndLockKeys)
{
    ASSERT_TRUE(Start());
    CStatusBar& bar = Main()->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 7);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    EXPECT_EQ(bar.GetItemID(1), ID_INDICATOR_CAPS);
    EXPECT_EQ(bar.GetItemID(3), ID_INDICATOR_SCRL);
    EXPECT_EQ(bar.GetItemID(4), ID_INDICATOR_PROBLEMS);
    EXPECT_EQ(bar.GetItemID(5), ID_INDICATOR_POINTER);
    EXPECT_EQ(bar.GetItemID(6), ID_INDICATOR_POINT);

    // A button: the text before "\n" in the status bar, the text after it as tooltip.
    QToolBar* pToolBar = Main()->m_wndToolBar.GetToolBarCtrl();
    QAction* pNew = Button(ID_FILE_NEW);
    EXPECT_EQ(pNew->toolTip(), "New");
    pNew->showStatusText(pToolBar);
    EXPECT_EQ(bar.GetPaneText(0), "Create a new document");
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(pToolBar, &leave);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");

    // In a menu opened from the menu bar: the prompt of the item under the pointer, nothing
    // for a track command, and the idle text again once the menu is closed.
    QMenu* pMenu = Popup("&View");
    // A menu takes no notice of the pointer until it has moved away from where it was
    // when the menu opened: open it with the pointer elsewhere.
    QTest::mouseMove(Window(), Window()->rect().center());
    Window()->menuBar()->setActiveAction(pMenu->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pMenu));
    const std::pair<const char*, const char*> hovers[] = {{"&Toolbar", "Show or hide the toolbar"}, {"Top view", ""}};
    for (const auto& [item, prompt] : hovers) {
        QTest::mouseMove(pMenu, pMenu->actionGeometry(Item("&View", item)).center());
        EXPECT_EQ(bar.GetPaneText(0), prompt) << item;
    }
    pMenu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.GetPaneText(0) == "Ready"; }));

    // Without an X server the presses are counted.
    EXPECT_EQ(bar.GetPaneText(1), "");
    QTest::keyClick(Window()->windowHandle(), Qt::Key_CapsLock);
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    QTest::keyClick(Window()->windowHandle(), Qt::Key_CapsLock);
    EXPECT_EQ(bar.GetPaneText(1), "");
}

// The keyboard reaches the menu bar: F10 or a tap of Alt opens the first menu; Alt with
// another key is no tap; neither works while the print preview rests the menus.
TEST_F(AppTest, F10AndATapOfAltTakeTheKeyboardToTheMenuBar)
{
    ASSERT_TRUE(Start());
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QMenuBar* pBar = Window()->menuBar();
    QMenu* pFile = Popup("&File");
    // The keys go where the keyboard is, in the active track's window.
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);

    for (Qt::Key key : {Qt::Key_F10, Qt::Key_Alt}) {
        SCOPED_TRACE(key);
        QTest::keyClick(pFocus, key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pFile->isVisible(); }));
        EXPECT_EQ(pBar->activeAction(), pFile->menuAction());
        // Along the bar with the arrow keys.
        QTest::keyClick(pFile, Qt::Key_Right);
        EXPECT_EQ(pBar->activeAction(), Popup("&Edit")->menuAction());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(pBar, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        pFocus->setFocus();
    }

    // Alt with a letter opens its menu, and is no tap.
    QTest::keyClick(pFocus, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return Popup("&Edit")->isVisible(); }));
    QTest::keyClick(Popup("&Edit"), Qt::Key_Escape);
    QTest::keyClick(pBar, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    pFocus->setFocus();

    // Alt with another key.
    QTest::keyPress(pFocus, Qt::Key_Alt);
    QTest::keyClick(pFocus, Qt::Key_Minus, Qt::AltModifier);
    QTest::keyRelease(pFocus, Qt::Key_Alt);
    QTest::qWait(20);
    EXPECT_FALSE(pFile->isVisible());
    if (QWidget* pPopup = QApplication::activePopupWidget())
        pPopup->close();

    Choose("&File", "Print Pre&view");
    ASSERT_TRUE(Main()->IsPrintPreview());
    QTest::keyClick(Main()->GetPreviewWidget(), Qt::Key_F10);
    QTest::keyClick(Main()->GetPreviewWidget(), Qt::Key_Alt);
    QTest::qWait(20);
    EXPECT_FALSE(pFile->isVisible());
    Main()->ClosePrintPreview();
}

// A prompt longer than the status bar is cut short: the main window keeps its width, even at
// the narrowest it may be.
TEST_F(AppTest, ALongPromptNeverWidensTheMainWindow)
{
    ASSERT_TRUE(Start());
    Window()->resize(1, Window()->height());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QCoreApplication::sendPostedEvents();
    const int nWidth = Window()->width();
    const int nMinimum = Window()->minimumSizeHint().width();
    const CString prompt(std::string(400, 'W').c_str());
    Main()->SetMessageText(prompt);
    QCoreApplication::sendPostedEvents();
    QTest::qWait(20);
    EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(0), prompt);
    EXPECT_EQ(Window()->width(), nWidth);
    EXPECT_EQ(Window()->minimumSizeHint().width(), nMinimum);
    Main()->SetMessageText(nullptr);
}

TEST_F(AppTest, AboutBoxShowsItsTextsAndClosesWithOkEnterOrEscape)
{
    ASSERT_TRUE(Start());
    enum How { ClickOk, Enter, Escape };
    const std::pair<How, int> cases[] = {{ClickOk, IDOK}, {Enter, IDOK}, {Escape, IDCANCEL}};
    for (const auto& [how, nExpected] : cases) {
        SCOPED_TRACE(how);
        QString title;
        QStringList texts;
        bool bIcon = false;
        bool bDefaultOk = false;
        bool bClosed = false;
        WhenModalReady([](QDialog* pDialog) { return pDialog->isVisible(); },
                       [&, how = how](QDialog* pDialog) {
                           title = pDialog->windowTitle();
                           for (QLabel* pLabel : pDialog->findChildren<QLabel*>()) {
                               if (!pLabel->pixmap().isNull())
                                   bIcon = true;
                               else
                                   texts << pLabel->text();
                           }
                           auto* pOk = pDialog->findChild<QPushButton*>();
                           bDefaultOk = pOk && pOk->text() == "OK" && pOk->isDefault();
                           if (how == ClickOk && pOk)
                               QTest::mouseClick(pOk, Qt::LeftButton);
                           else if (how == Enter)
                               QTest::keyClick(pDialog, Qt::Key_Return);
                           else if (how == Escape)
                               QTest::keyClick(pDialog, Qt::Key_Escape);
                           bClosed = !pDialog->isVisible();
                           if (!bClosed)
                               pDialog->done(-1);
                       });
        if (how == ClickOk) {
            // Through the Help menu, as the user opens it.
            Choose("&Help", "&About vantrel...");
        } else {
            CAboutDlg dialog;
            EXPECT_EQ(dialog.DoModal(), nExpected);
        }
        EXPECT_TRUE(bClosed);
        EXPECT_EQ(title, "About vantrel");
        EXPECT_TRUE(bIcon);
        EXPECT_TRUE(bDefaultOk);
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], "vantrel Version 1.0");
        EXPECT_TRUE(texts[1].startsWith("Copyright"));
    }
}

TEST_F(AppTest, PrintCommandsOpenTheirDialogs)
{
    ASSERT_TRUE(Start());
    // The preview opens in the main window instead (windows_test.cpp).
    const std::pair<const char*, const char*> cases[] = {
        {"P&rint Setup...", "printSetupDialog"},
        {"&Print...\tCtrl+P", "printDialog"},
    };
    for (const auto& [item, name] : cases) {
        QString seen;
        WhenModalReady([](QDialog* pDialog) { return pDialog->isVisible(); },
                       [&seen](QDialog* pDialog) {
                           seen = pDialog->objectName();
                           pDialog->reject();
                       });
        Choose("&File", item);
        EXPECT_EQ(seen, name);
    }
    EXPECT_TRUE(m_messages.m_entries.empty());
}

} // namespace

TEST_F(AppTest, AFloatingToolbarHasACaptionAndItsCloseBoxHidesIt)
{
    ASSERT_TRUE(Start());
    QToolBar* pToolBar = Main()->m_wndToolBar.GetToolBarCtrl();
    ASSERT_NE(pToolBar, nullptr);
    ASSERT_TRUE(pToolBar->isFloatable());
    // As Qt leaves a toolbar dragged off the frame: a frameless tool window.
    pToolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    pToolBar->show();
    ASSERT_TRUE(pToolBar->isFloating());
    emit pToolBar->topLevelChanged(true);
    for (int i = 0; i < 100 && (pToolBar->windowFlags() & Qt::FramelessWindowHint); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(pToolBar->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(pToolBar->windowFlags() & Qt::WindowTitleHint);
    EXPECT_TRUE(pToolBar->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(pToolBar->windowTitle(), QStringLiteral("Toolbar"));
    EXPECT_TRUE(pToolBar->isVisible());
    EXPECT_TRUE(Item("&View", "&Toolbar")->isChecked());

    EXPECT_TRUE(pToolBar->close());
    EXPECT_TRUE(pToolBar->isHidden());
    Main()->UpdateCmdUI();
    EXPECT_FALSE(Item("&View", "&Toolbar")->isChecked());
    Choose("&View", "&Toolbar");
    EXPECT_TRUE(pToolBar->isVisible());
    EXPECT_TRUE(Item("&View", "&Toolbar")->isChecked());
}

// Command ids come from several headers (the framework's, the view's, the editor's): two
// items on one id would run one command for both and share one update handler.
TEST_F(AppTest, NoTwoMenuItemsShareACommandId)
{
    ASSERT_TRUE(Start());
    std::map<unsigned, QString> texts;
    std::function<void(QMenu*)> walk = [&](QMenu* pMenu) {
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->menu() != nullptr) {
                walk(pAction->menu());
                continue;
            }
            if (pAction->isSeparator() || !pAction->data().isValid())
                continue;
            const unsigned nID = pAction->data().toUInt();
            const auto [it, bNew] = texts.emplace(nID, pAction->text());
            EXPECT_TRUE(bNew || it->second == pAction->text())
                << nID << ": " << it->second.toStdString() << " and " << pAction->text().toStdString();
        }
    };
    for (QAction* pTop : Window()->menuBar()->actions())
        if (pTop->menu() != nullptr)
            walk(pTop->menu());
    EXPECT_FALSE(texts.empty());
}
