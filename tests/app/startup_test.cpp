// Start-up: the command line, the first document window, and the ways start-up fails.

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>

#include "app_fixture.h"
#include "qtprint.h"

namespace {

// Titles are compared whole, so both the counter and the "vantrel - " prefix count: the track made
// at start-up is Vantre1, and one File > New makes it Vantre2 in the child window and the frame
// alike.
TEST_F(AppTest, StartsWithOneUntitledTrackAndNumbersTheNextOnes)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Window()->isVisible());
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(Title(Children()[0]), "Vantre1");
    EXPECT_EQ(Title(Main()), "vantrel - Vantre1");
    CVantrelDoc* pDoc = ActiveView()->GetDocument();
    ASSERT_NE(pDoc, nullptr);
    for (CSplinePoint* p : pDoc->m_pSplinePoints)
        ASSERT_NE(p, nullptr);
    EXPECT_EQ(MenuTitles(), QStringList({"&File", "&Edit", "&View", "&Window", "&Help", "Options"}));

    // The item is looked up by its full text, with the mnemonic mark, the tab and the shortcut, so
    // a changed shortcut label breaks this step too.
    Choose("&File", "&New\tCtrl+N");
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Title(Main()->MDIGetActive()), "Vantre2");
    EXPECT_EQ(Title(Main()), "vantrel - Vantre2");
    EXPECT_TRUE(m_messages.m_entries.empty());
}

// The first window gets three quarters of the area, as every later one does, whether it is
// a new track or the file named on the command line.
TEST_F(AppTest, TheFirstWindowIsAsLargeAsTheNextOnes)
{
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    // The false pass starts with an empty command line, the true pass with the file. Each pass
    // ends in Stop so that the next one can call Start again.
    for (bool bFile : {false, true}) {
        SCOPED_TRACE(bFile);
        ASSERT_TRUE(Start(bFile ? std::vector<CString>{path.c_str()} : std::vector<CString>()));
        // Sizes are read only once the window is exposed, since Qt settles the layout when a
        // window is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        const QSize area = Main()->GetMdiArea()->contentsRect().size();
        const QSize first = Children()[0]->GetSubWindow()->size();
        Choose("&File", "&New\tCtrl+N");
        const QSize next = Children()[1]->GetSubWindow()->size();
        EXPECT_EQ(first, next);
        // Integer arithmetic, multiplied before dividing: an area 801 wide gives 2403 / 4 = 600.
        // Dividing first would lose up to three more pixels.
        EXPECT_EQ(next, QSize(area.width() * 3 / 4, area.height() * 3 / 4));
        Stop();
    }
}

TEST_F(AppTest, StartsWithTheTrackNamedOnTheCommandLine)
{
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    ASSERT_TRUE(Start({path.c_str()}));
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(Title(Children()[0]), "loop.trk");
    EXPECT_EQ(Title(Main()), "vantrel - loop.trk");
    CVantrelDoc* pDoc = ActiveView()->GetDocument();
    EXPECT_EQ(pDoc->GetPathName(), CString(path));
    for (int i = 0; i < 24; i++) {
        // Within the file's fixed-point steps.
        EXPECT_NEAR(pDoc->m_pSplinePoints[i]->m_fX, CirclePoint(i).m_fX, 0.05) << i;
        // Height gets twice the tolerance of x and z, 0.1 against 0.05.
        EXPECT_NEAR(pDoc->m_pSplinePoints[i]->m_fY, CirclePoint(i).m_fY, 0.1) << i;
        EXPECT_NEAR(pDoc->m_pSplinePoints[i]->m_fZ, CirclePoint(i).m_fZ, 0.05) << i;
    }
    // The view shows the file's points, not random ones.
    EXPECT_EQ(ActiveView()->m_pControlPoints[0]->m_nX, static_cast<int>(pDoc->m_pSplinePoints[0]->m_fX));
}

// Several files open in order, each in its own window, the last one active; one that fails
// says why and the others open all the same.
TEST_F(AppTest, StartsWithEveryTrackNamedOnTheCommandLineInOrder)
{
    std::vector<std::string> paths;
    for (const char* name : {"a.trk", "b.trk", "c.trk"}) {
        paths.push_back(m_dir / name);
        WriteCircleTrack(paths.back());
    }
    const std::string missing = m_dir / "missing.trk";
    // In the second case the missing file stands in the middle, so two windows and one message
    // show that the loop over the files went on. In the third, b.trk is named twice: it gets one
    // window, first in the order, and being named last it is active again although a.trk opened
    // after it.
    const struct {
        std::vector<CString> args;
        const char* titles;
        std::size_t nMessages;
    } cases[] = {
        {{paths[0].c_str(), paths[1].c_str(), paths[2].c_str()}, "a.trk b.trk c.trk", 0},
        {{paths[2].c_str(), missing.c_str(), paths[0].c_str()}, "c.trk a.trk", 1},
        {{paths[1].c_str(), paths[0].c_str(), paths[1].c_str()}, "b.trk a.trk", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles);
        // The recorded messages outlast a start, so without this the one from the second case
        // would be counted in the third.
        m_messages.m_entries.clear();
        ASSERT_TRUE(Start(c.args));
        QStringList titles;
        for (CMDIChildWnd* pChild : Children())
            titles << Title(pChild);
        EXPECT_EQ(titles.join(' ').toStdString(), c.titles);
        // The expected active title comes from the last argument, which works because each case
        // ends with a file that opens. A case ending in the missing file would need its own
        // expectation.
        const QString last = AfxToQString(CString(c.args.back())).section('/', -1);
        EXPECT_EQ(Title(Main()->MDIGetActive()), last);
        EXPECT_EQ(Title(Main()).toStdString(), ("vantrel - " + last).toStdString());
        EXPECT_EQ(m_messages.m_entries.size(), c.nMessages);
        EXPECT_TRUE(Window()->isVisible());
        Stop();
    }
}

// A command line the program does not understand ends it before anything opens: one line on
// the standard error and status 2, whether or not there is a printer.
TEST_F(AppTest, ACommandLineUsageErrorEndsTheProgramWithStatusTwo)
{
    // The file is a real one, so "-x" after it shows that a valid name earlier on the line is not
    // opened before the error is found.
    const std::string path = m_dir / "loop.trk";
    WriteCircleTrack(path);
    const struct {
        std::vector<CString> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "vantrel: unknown option --bogus; see 'vantrel --help'\n"},
        {{path.c_str(), "-x"}, "vantrel: unknown option -x; see 'vantrel --help'\n"},
        {{"-p"}, "vantrel: -p takes one FILE; see 'vantrel --help'\n"},
        {{"-p", path.c_str(), path.c_str()}, "vantrel: -p takes one FILE; see 'vantrel --help'\n"},
        {{"-pt", path.c_str()}, "vantrel: -pt takes one FILE and a PRINTER; see 'vantrel --help'\n"},
        {{"-pt"}, "vantrel: -pt takes one FILE and a PRINTER; see 'vantrel --help'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Capture begins before Start and is read right after it. The comparison is exact, so any
        // further output on standard error fails the case.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Start(c.args));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(theApp.m_nStartupExitCode, 2);
        EXPECT_TRUE(Children().empty());
        EXPECT_FALSE(Window()->isVisible());
        EXPECT_TRUE(m_messages.m_entries.empty());
        Stop();
    }

    // The program itself.
    QProcess program;
    // The child inherits the environment, then gets a platform that needs no display and settings
    // folders inside the test's own directory.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_dir / "config"));
    env.insert("XDG_DATA_HOME", QString::fromStdString(m_dir / "data"));
    program.setProcessEnvironment(env);
    program.start(VANTREL_EDITOR, {"--bogus"});
    ASSERT_TRUE(program.waitForFinished(120000)); // a bound against a hang only
    // Qt's exit code means something only after a normal exit, so that is checked first.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
    // Only the end is compared, since a separate process may print other lines before its own
    // message.
    EXPECT_TRUE(program.readAllStandardError().endsWith("vantrel: unknown option --bogus; see 'vantrel --help'\n"));
}

TEST_F(AppTest, AFileThatCannotBeOpenedEndsTheProgram)
{
    const std::string path = m_dir / "missing.trk";
    EXPECT_FALSE(Start({path.c_str()}));
    // An ASSERT, because the next line reads entry 0.
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_NE(m_messages.m_entries[0].text.str().find("missing.trk"), std::string::npos);
    // Nothing is left of the failed document, and nothing was shown.
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(theApp.GetDocTemplates().front()->GetDocuments().empty());
    EXPECT_FALSE(Window()->isVisible());
    // Status 1 for a file that fails to open, as against 2 for a command line that is not
    // understood.
    EXPECT_EQ(theApp.m_nStartupExitCode, 1);
}

TEST_F(AppTest, PrintSwitchPrintsTheFileAndEndsTheProgram)
{
    const std::string path = m_dir / "loop.trk";
    const std::string pdf = m_dir / "out.pdf";
    WriteCircleTrack(path);
    QPrinter* pPrinter = AfxGetAppPrinter();
    pPrinter->setOutputFormat(QPrinter::PdfFormat);
    pPrinter->setOutputFileName(QString::fromStdString(pdf));

    // Start returns false here although printing succeeded, because the program has nothing left
    // to run; the exit status 0 below is what tells this from a failure.
    EXPECT_FALSE(Start({"-p", path.c_str()}));
    // The same printer object is used before and after the start, so its file name is cleared to
    // keep later printing out of this PDF.
    pPrinter->setOutputFileName(QString());
    // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and an
    // empty PDF.
    EXPECT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(theApp.m_nStartupExitCode, 0);
}

TEST_F(AppTest, MissingToolbarMakesStartUpFailWithoutAWindow)
{
    // A local copy, so that removing the toolbars leaves the resources of other tests as they are.
    CResourceSet resources = VantrelResources();
    resources.toolbars.clear();
    ASSERT_TRUE(AfxWinInit(resources, {}));
    // Initialisation is done by hand here instead of through Start, so the fixture's flag is set
    // by hand as well.
    m_bStarted = true;
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    // A null main window pointer alone would not show that the Qt widget is gone, so the top-level
    // widgets are searched by object name too.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        EXPECT_NE(pWidget->objectName(), "mainWindow");
    Stop(); // while the resources it was started with are still there
}

} // namespace
