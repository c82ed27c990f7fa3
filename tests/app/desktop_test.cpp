// The editor as a desktop starts it: help and version without a display, one plain line and
// status 1 where no display can be opened, and the installed icon on the main window.

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "app_fixture.h"

namespace {

const QString kNoDisplay = QStringLiteral(
    "vantrel: cannot open a display; the editor needs a graphical desktop (vantrel-cli works without one)\n");

struct EditorRun {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int nExitCode = -1;
    QString out;
    QString err;
};

// Runs the built editor with no display in its environment, plus the variables given.
EditorRun RunEditor(const QStringList& args, const QStringList& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(pszName));
    for (const QString& assignment : env)
        environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VANTREL_EDITOR), args);
    EditorRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus();
    run.nExitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

enum class Expect {
    Version,    // exit 0, the version on standard output
    Help,       // exit 0, the usage on standard output
    NoDisplay,  // exit 1, only the no-display line on standard error
    QtThenLine, // exit 1, Qt's own warnings (it tried the display) and the no-display line last
};

struct StartCase {
    const char* pszName;
    QStringList args;
    QStringList env;
    Expect expect;
};

class EditorWithoutDisplay : public ::testing::TestWithParam<StartCase> {};

TEST_P(EditorWithoutDisplay, AnswersOrEndsWithOneClearLine)
{
    const StartCase& c = GetParam();
    const EditorRun run = RunEditor(c.args, c.env);
    ASSERT_EQ(run.status, QProcess::NormalExit) << "crashed or hung; stderr: " << run.err.toStdString();
    switch (c.expect) {
    case Expect::Version:
        EXPECT_EQ(run.nExitCode, 0);
        EXPECT_EQ(run.out.toStdString(), "vantrel " VANTREL_VERSION "\n");
        EXPECT_EQ(run.err.toStdString(), "");
        break;
    case Expect::Help:
        EXPECT_EQ(run.nExitCode, 0);
        EXPECT_TRUE(run.out.startsWith("Usage: vantrel [FILE]\n")) << run.out.toStdString();
        for (const char* pszOption : {"-p FILE", "-pt FILE PRINTER", "--version"})
            EXPECT_TRUE(run.out.contains(QLatin1String(pszOption))) << pszOption;
        EXPECT_EQ(run.err.toStdString(), "");
        break;
    case Expect::NoDisplay:
        EXPECT_EQ(run.nExitCode, 1);
        EXPECT_EQ(run.out.toStdString(), "");
        EXPECT_EQ(run.err.toStdString(), kNoDisplay.toStdString());
        break;
    case Expect::QtThenLine:
        EXPECT_EQ(run.nExitCode, 1);
        EXPECT_EQ(run.out.toStdString(), "");
        EXPECT_TRUE(run.err.endsWith(kNoDisplay)) << run.err.toStdString();
        EXPECT_GT(run.err.size(), kNoDisplay.size()) << "the editor gave up before Qt tried the display";
        EXPECT_EQ(run.err.count(QStringLiteral("vantrel: ")), 1) << run.err.toStdString();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Start, EditorWithoutDisplay,
    ::testing::Values(StartCase{"Version", {"--version"}, {}, Expect::Version},
                      StartCase{"VersionAfterAFile", {"track.trk", "--version"}, {}, Expect::Version},
                      StartCase{"Help", {"--help"}, {}, Expect::Help},
                      StartCase{"ShortHelp", {"-h"}, {}, Expect::Help},
                      StartCase{"NoArguments", {}, {}, Expect::NoDisplay},
                      StartCase{"AFile", {"track.trk"}, {}, Expect::NoDisplay},
                      StartCase{"PrintSwitch", {"-p", "track.trk"}, {}, Expect::NoDisplay},
                      StartCase{"EmptyDisplay", {}, {"DISPLAY="}, Expect::NoDisplay},
                      // A display is named but is not there: Qt tries and fails.
                      StartCase{"DisplayNotThere", {}, {"DISPLAY=:4093"}, Expect::QtThenLine},
                      StartCase{"WaylandSocketNotThere", {}, {"WAYLAND_DISPLAY=vantrel-no-such-socket"}, Expect::QtThenLine},
                      StartCase{"PlatformFromTheEnvironment", {}, {"QT_QPA_PLATFORM=xcb"}, Expect::QtThenLine},
                      StartCase{"PlatformOnTheCommandLine", {"-platform", "xcb"}, {}, Expect::QtThenLine},
                      StartCase{"DisplayOnTheCommandLine", {"--display", ":4093"}, {}, Expect::QtThenLine}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.pszName); });

QImage Pixels(const QIcon& icon, int nSize)
{
    return icon.pixmap(nSize, nSize).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The main window and its dialogs show the desktop icon at every installed size, while the
// program's own 32 x 32 and 16 x 16 resource icon stays what the About box shows.
TEST_F(AppTest, MainWindowShowsTheInstalledIcon)
{
    ASSERT_TRUE(Start());
    const QIcon windowIcon = Window()->windowIcon();
    const QIcon appIcon = QApplication::windowIcon();
    for (int nSize : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(nSize);
        const QImage installed(QStringLiteral(VANTREL_DIST "/icons/vantrel-%1.png").arg(nSize));
        ASSERT_EQ(installed.size(), QSize(nSize, nSize));
        // Pixmaps hold premultiplied pixels; compare in that form.
        const QImage expected = installed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(Pixels(windowIcon, nSize) == expected);
        EXPECT_TRUE(Pixels(appIcon, nSize) == expected);
    }

    const QIcon resourceIcon = AfxLoadIcon(IDR_MAINFRAME);
    const QList<QSize> resourceSizes = resourceIcon.availableSizes();
    EXPECT_EQ(resourceSizes.size(), 2);
    EXPECT_TRUE(resourceSizes.contains(QSize(32, 32)) && resourceSizes.contains(QSize(16, 16)));
    EXPECT_FALSE(Pixels(resourceIcon, 32) == Pixels(windowIcon, 32));
}

} // namespace
