// Start-up: the command line, the first document window, and the ways start-up fails.

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPrinter>

#include "app_fixture.h"
#include "qtprint.h"

namespace {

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
    for (bool bFile : {false, true}) {
        SCOPED_TRACE(bFile);
        ASSERT_TRUE(Start(bFile ? std::vector<CString>{path.c_str()} : std::vector<CString>()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        const QSize area = Main()->GetMdiArea()->contentsRect().size();
        const QSize first = Children()[0]->GetSubWindow()->size();
        Choose("&File", "&New\tCtrl+N");
        const QSize next = Children()[1]->GetSubWindow()->size();
        EXPECT_EQ(first, next);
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
        EXPECT_NEAR(pDoc->m_pSplinePoints[i]->m_fY, CirclePoint(i).m_fY, 0.1) << i;
        EXPECT_NEAR(pDoc->m_pSplinePoints[i]->m_fZ, CirclePoint(i).m_fZ, 0.05) << i;
    }
    // The view shows the file's points, not random ones.
    EXPECT_EQ(ActiveView()->m_pControlPoints[0]->m_nX, static_cast<int>(pDoc->m_pSplinePoints[0]->m_fX));
}

TEST_F(AppTest, AFileThatCannotBeOpenedEndsTheProgram)
{
    const std::string path = m_dir / "missing.trk";
    EXPECT_FALSE(Start({path.c_str()}));
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_NE(m_messages.m_entries[0].text.str().find("missing.trk"), std::string::npos);
    // Nothing is left of the failed document, and nothing was shown.
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(theApp.GetDocTemplates().front()->GetDocuments().empty());
    EXPECT_FALSE(Window()->isVisible());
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

    EXPECT_FALSE(Start({"-p", path.c_str()}));
    pPrinter->setOutputFileName(QString());
    EXPECT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(theApp.m_nStartupExitCode, 0);
}

TEST_F(AppTest, MissingToolbarMakesStartUpFailWithoutAWindow)
{
    CResourceSet resources = VantrelResources();
    resources.toolbars.clear();
    ASSERT_TRUE(AfxWinInit(resources, {}));
    m_bStarted = true;
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        EXPECT_NE(pWidget->objectName(), "mainWindow");
    Stop(); // while the resources it was started with are still there
}

} // namespace
