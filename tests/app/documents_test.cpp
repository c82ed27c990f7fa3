// Documents and their windows: further windows, dragging across views, saving under a
// typed name, the recent-file list and the end of the program.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "app_fixture.h"
#include "filedialog.h"

namespace {

// Drives the application through its menus, mouse and file prompts and checks the documents, child
// windows, titles, settings and files that result. Every test but the last calls Start() before
// touching the main window, and tests that run the program twice call Stop() in between. File
// prompts take their replies from m_answers and leave a record in m_requests, while message boxes
// collect in m_messages. The last test switches that hook off and works the real dialog from a
// timer.
QString Q(const std::string& s) { return QString::fromStdString(s); }

TEST_F(AppTest, NewWindowShowsTheSameDocumentAndNumbersTheWindows)
{
    ASSERT_TRUE(Start());
    CVantrelDoc* pDoc = ActiveView()->GetDocument();
    Choose("&Window", "&New Window");
    ASSERT_EQ(Children().size(), 2u);
    CSplinesView* pNew = ViewOf(Children()[1]);
    EXPECT_EQ(ActiveView(), pNew);
    EXPECT_EQ(pNew->GetDocument(), pDoc);
    // Handles are whole numbers while the document keeps fractions, so the new view's handle must
    // equal the document's value cut to an int.
    EXPECT_EQ(pNew->m_pControlPoints[5]->m_nX, static_cast<int>(pDoc->m_pSplinePoints[5]->m_fX));
    EXPECT_EQ(Title(Children()[0]), "Vantre1:1");
    EXPECT_EQ(Title(Children()[1]), "Vantre1:2");
    EXPECT_EQ(Title(Main()), "vantrel - Vantre1");

    // Closing one window keeps the document; closing the document takes every window.
    Children()[1]->GetSubWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return Children().size() == 1; }));
    EXPECT_EQ(Title(Children()[0]), "Vantre1");
    EXPECT_EQ(ActiveView()->GetDocument(), pDoc);
    // A second window is opened again so that closing the document has more than one window to
    // take.
    Choose("&Window", "&New Window");
    Choose("&File", "&Close");
    EXPECT_TRUE(Children().empty());
    // An empty window list alone would not show that the document itself has gone, so the
    // template's list is checked too.
    EXPECT_TRUE(theApp.GetDocTemplates().front()->GetDocuments().empty());
}

TEST_F(AppTest, AMaximizedWindowPutsItsTitleInBracketsInTheMainTitle)
{
    ASSERT_TRUE(Start());
    Choose("&File", "&New\tCtrl+N");
    QMdiSubWindow* pSub = Main()->MDIGetActive()->GetSubWindow();
    pSub->showMaximized();
    EXPECT_EQ(Title(Main()), "vantrel - [Vantre2]");
    Choose("&Window", "&New Window");
    EXPECT_EQ(Title(Main()), "vantrel - [Vantre2:2]");
    // The maximized state passes to whichever window becomes active. Vantre1 has a single window,
    // so it carries no number.
    Choose("&Window", "&1 Vantre1");
    EXPECT_EQ(Title(Main()), "vantrel - [Vantre1]");
    // The modified mark goes with the name, inside the brackets.
    CDocument* pDoc = Main()->GetActiveDocument();
    pDoc->SetModifiedFlag(TRUE);
    EXPECT_EQ(Title(Main()), "vantrel - [Vantre1*]");
    pDoc->SetModifiedFlag(FALSE);
    EXPECT_EQ(Title(Main()), "vantrel - [Vantre1]");
    // The active window is fetched afresh because pSub still belongs to Vantre2.
    Main()->MDIGetActive()->GetSubWindow()->showNormal();
    EXPECT_EQ(Title(Main()), "vantrel - Vantre1");
}

TEST_F(AppTest, DragInOneViewMovesThePointAndTheOtherViewFollowsAtButtonUp)
{
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    ASSERT_TRUE(Start({path.c_str()}));
    Choose("&Window", "&New Window");
    Choose("&Window", "&Tile");
    CSplinesView* pDragged = ViewOf(Children()[0]);
    CSplinesView* pOther = ViewOf(Children()[1]);
    CVantrelDoc* pDoc = pDragged->GetDocument();
    // pixel() scales by the client size, so with a size still at zero every point would land on
    // (0, 0).
    ASSERT_TRUE(QTest::qWaitFor([&] { return pDragged->m_sizeClient.cx > 0 && pOther->m_sizeClient.cx > 0; }));

    // Handle 0 sits at (350, 200) of the Front view; take it 50 left and 50 up.
    const CSize client = pDragged->m_sizeClient;
    // View coordinates run from 0 to 400 with y upwards, widget pixels with y downwards. In a
    // client area of 800 x 600, (350, 200) becomes (700, 300) and the target (300, 250) becomes
    // (600, 225). The integer division drops fractions, hence the tolerance of 2 in the checks
    // below.
    auto pixel = [&client](int x, int y) { return QPoint(x * client.cx / 400, (400 - y) * client.cy / 400); };
    const int x0 = pDragged->m_pControlPoints[0]->m_nX;
    const int y0 = pDragged->m_pControlPoints[0]->m_nY;
    ASSERT_EQ(x0, 350);
    ASSERT_EQ(y0, 200);
    CViewWidget* pWidget = WidgetOf(pDragged);
    QTest::mousePress(pWidget, Qt::LeftButton, {}, pixel(x0, y0));
    QTest::mouseMove(pWidget, pixel(x0 - 50, y0 + 50));

    // The document follows at once; the other view still has its old handles.
    EXPECT_NEAR(pDoc->m_pSplinePoints[0]->m_fX, 300, 2);
    EXPECT_NEAR(pDoc->m_pSplinePoints[0]->m_fY, 250, 2);
    EXPECT_EQ(pOther->m_pControlPoints[0]->m_nX, x0);

    QTest::mouseRelease(pWidget, Qt::LeftButton, {}, pixel(x0 - 50, y0 + 50));
    EXPECT_NEAR(pOther->m_pControlPoints[0]->m_nX, 300, 2);
    EXPECT_NEAR(pOther->m_pControlPoints[0]->m_nY, 250, 2);
    // This one is exact: however the pixels were rounded, the other view takes its handle from the
    // document.
    EXPECT_EQ(pOther->m_pControlPoints[0]->m_nX, static_cast<int>(pDoc->m_pSplinePoints[0]->m_fX));
    // The tangent handle went along.
    EXPECT_NEAR(pOther->m_pControlPoints[1]->m_nX, static_cast<int>(CirclePoint(1).m_fX) - 50, 2);
}

TEST_F(AppTest, SaveAsWritesAFileOfExactlyTheTypedName)
{
    ASSERT_TRUE(Start());
    const std::string path = m_dir / "mytrack";
    m_answers = {Q(path)};
    Choose("&File", "Save &As...");

    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_FALSE(m_requests[0].bOpenFileDialog);
    EXPECT_EQ(m_requests[0].fileName, "Vantre1");
    EXPECT_EQ(m_requests[0].nameFilters, QStringList({"All Files (*)"}));
    EXPECT_TRUE(m_requests[0].defaultSuffix.isEmpty());
    // The listing shows that no extra file, such as one with a suffix added, was written.
    EXPECT_EQ(m_dir.List(), std::vector<std::string>({"mytrack"}));
    EXPECT_EQ(Title(Children()[0]), "mytrack");
    EXPECT_EQ(Title(Main()), "vantrel - mytrack");
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(m_messages.m_entries[0].text.str().rfind("Num : ", 0), 0u);

    // Save now goes to that file without asking; an untitled track asks first.
    QFile::remove(Q(path));
    // With the file deleted first, its return proves that Save wrote it again.
    Choose("&File", "&Save\tCtrl+S");
    EXPECT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(QFile::exists(Q(path)));
    Choose("&File", "&New\tCtrl+N");
    Choose("&File", "&Save\tCtrl+S"); // cancelled
    EXPECT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_dir.List().size(), 1u);
    EXPECT_EQ(Title(Main()), "vantrel - Vantre2");
}

TEST_F(AppTest, RecentFilesKeepTheLastFourAndOutliveTheProgram)
{
    std::vector<std::string> paths;
    // Five files are one more than the list holds, so a.trk has to drop out.
    for (const char* name : {"a.trk", "b.trk", "c.trk", "d.trk", "e.trk"}) {
        paths.push_back(m_dir / name);
        WriteCircleTrack(paths.back());
    }
    ASSERT_TRUE(Start());
    for (const std::string& path : paths) {
        m_answers = {Q(path)};
        Choose("&File", "&Open...\tCtrl+O");
    }
    ASSERT_EQ(m_requests.size(), 5u);
    EXPECT_TRUE(m_requests[0].bOpenFileDialog);
    EXPECT_EQ(m_requests[0].nameFilters, QStringList({"All Files (*)"}));
    // Opening an open file brings its window forward instead.
    m_answers = {Q(paths[1])};
    Choose("&File", "&Open...\tCtrl+O");
    // The five files and the untitled track from the start make six; a second b.trk would make
    // seven.
    EXPECT_EQ(Children().size(), 6u);
    EXPECT_EQ(Title(Main()), "vantrel - b.trk");

    // Newest first; bringing a window forward does not count as opening.
    EXPECT_EQ(RecentFileSettings().value("Recent File List/File1").toString(), Q(paths[4]));
    Stop();
    EXPECT_EQ(RecentFileSettings().value("Recent File List/File4").toString(), Q(paths[1]));
    EXPECT_FALSE(RecentFileSettings().contains("Recent File List/File5"));

    ASSERT_TRUE(Start());
    const QStringList expected = {"&1 " + Q(paths[4]), "&2 " + Q(paths[3]), "&3 " + Q(paths[2]), "&4 " + Q(paths[1])};
    QStringList mru;
    QMenu* pFile = Popup("&File");
    // The menu is not opened here, so the signal it sends on opening is emitted by hand before its
    // items are read.
    emit pFile->aboutToShow();
    for (QAction* pAction : pFile->actions())
        if (pAction->isVisible() && pAction->text().startsWith('&') && pAction->text()[1].isDigit())
            mru << pAction->text();
    EXPECT_EQ(mru, expected);

    Choose("&File", expected[2]);
    EXPECT_EQ(Title(Main()), "vantrel - c.trk");
    // A file that has gone leaves the list when chosen.
    QFile::remove(Q(paths[1]));
    // Whether or not choosing c.trk moved it to the front, b.trk is still fourth, so its old label
    // still finds it.
    Choose("&File", expected[3]);
    EXPECT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(theApp.GetRecentFileList()->GetCount(), 3);
}

TEST_F(AppTest, ExitAndTheCloseBoxEndTheEventLoop)
{
    for (bool bCloseBox : {false, true}) {
        SCOPED_TRACE(bCloseBox);
        ASSERT_TRUE(Start());
        Choose("&Window", "&New Window");
        // The zero timer fires only once Run() is processing events, so the exit is requested from
        // inside the loop it has to end.
        QTimer::singleShot(0, [bCloseBox] {
            if (bCloseBox)
                Window()->close();
            else
                Choose("&File", "E&xit");
        });
        // Should the loop not end, this does, and the exit code tells.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The exit code 99 cannot be confused with the 0 expected from a normal end.
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(10000);
        EXPECT_EQ(theApp.Run(), 0);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_TRUE(theApp.GetDocTemplates().front()->GetDocuments().empty());
        EXPECT_TRUE(m_messages.m_entries.empty()); // nothing asked to be saved
        Stop();
    }
}

} // namespace

TEST_F(AppTest, TheOpenDialogNamesAMissingFolder)
{
    // The real dialog, not the fixture's answers.
    AfxSetFileDialogHook({});
    QString message;
    bool bStillOpen = false;
    bool bTyped = false;
    QTimer poll;
    poll.setInterval(20);
    // AfxPromptFileName blocks until its dialog closes, so this timer acts from within. One tick
    // types the path, a later one reads and closes the message box, and the next finds the file
    // dialog back and cancels it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            message = pBox->text();
            pBox->close();
        } else if (auto* pDialog = qobject_cast<QFileDialog*>(pModal)) {
            if (!bTyped) {
                bTyped = true;
                // Qt gives this object name to the line edit of its own file dialog; a native
                // dialog would have no such child.
                auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(pEdit, nullptr);
                pEdit->setText(QStringLiteral("/no/such/dir/x.trk"));
                // Queued, so that accept runs after this tick has returned. Called directly, its
                // message box would block inside the slot, and the timer could not fire again to
                // close it.
                QMetaObject::invokeMethod(pDialog, "accept", Qt::QueuedConnection);
            } else if (!message.isEmpty()) {
                bStillOpen = true; // the name is asked for again
                pDialog->reject();
            }
        }
    });
    poll.start();
    CString fileName;
    EXPECT_FALSE(AfxPromptFileName(fileName, TRUE, nullptr, nullptr));
    EXPECT_EQ(message.toStdString(), "The folder /no/such/dir does not exist.");
    EXPECT_TRUE(bStillOpen);
}
