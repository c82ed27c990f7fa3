#include <QCoreApplication>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "translate.h"
#include "translations.h"
#include "vantrel.h"

#ifndef VANTREL_VERSION
#define VANTREL_VERSION "0"
#endif

namespace {

const char kNoDisplay[] = QT_TRANSLATE_NOOP(
    "vantrel", "vantrel: cannot open a display; the editor needs a graphical desktop (vantrel-cli works without one)\n");

const char kHelp[] = QT_TRANSLATE_NOOP(
    "vantrel",
    "Usage: vantrel [FILE...]\n"
    "       vantrel -p FILE\n"
    "       vantrel -pt FILE PRINTER\n"
    "\n"
    "The editor for the path of a closed 3-D race track. With no FILE it opens a new\n"
    "random track; each FILE opens in its own window, the last one in front.\n"
    "While an editor runs on the same display, the FILEs open in it instead (a new\n"
    "track when there are none) and this command ends at once.\n"
    "\n"
    "  -p FILE             print FILE on the default printer and quit\n"
    "  -pt FILE PRINTER    print FILE on PRINTER and quit\n"
    "  --new-instance      start a separate editor, even while one runs\n"
    "  -h, --help          show this help and quit\n"
    "  --version           show the version and quit\n"
    "\n"
    "The editor needs a graphical desktop; vantrel-cli does the same work on track\n"
    "files without one.\n");

bool IsUnset(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue == nullptr || *pszValue == '\0';
}

// Qt's own options that choose the platform or name the display ("--" works as "-").
bool ChoosesDisplay(std::string_view arg)
{
    if (arg.starts_with("--"))
        arg.remove_prefix(1);
    return arg == "-platform" || arg == "-display";
}

// With nothing in the environment or on the command line to name a display, Qt is sure to
// fail; the editor says so at once, before Qt can print anything of its own.
bool NoDisplayNamed(int argc, char** argv)
{
    if (!IsUnset("QT_QPA_PLATFORM") || !IsUnset("DISPLAY") || !IsUnset("WAYLAND_DISPLAY"))
        return false;
    for (int i = 1; i < argc; i++)
        if (ChoosesDisplay(argv[i]))
            return false;
    return true;
}

// A display is named but cannot be opened: Qt then ends the program with a fatal message
// and an abort, and a core dump where they are kept. Until the GUI application stands, a
// fatal message can only be that failure, so the editor ends with its own word and status
// 1 instead. Qt's warnings before it (which display, which plugin) still go out as usual.
bool g_bStarting = true;
QtMessageHandler g_pfnPreviousHandler = nullptr;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && g_bStarting) {
        std::fputs(AfxTranslate("vantrel", kNoDisplay), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_pfnPreviousHandler != nullptr) {
        g_pfnPreviousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

// Runs inside the GUI application's construction, once the platform has been opened.
void PlatformOpened() { g_bStarting = false; }

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit must surface as a save error the user is told of, not end the
    // editor with the edits in it.
    std::signal(SIGXFSZ, SIG_IGN);
    // The desktop's language, for the help and the first words too.
    AfxLoadTranslations();
    // Help and version need no GUI, so they work without a display too.
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(AfxTranslate("vantrel", kHelp), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::fputs("vantrel " VANTREL_VERSION "\n", stdout);
            return 0;
        }
    }
    if (NoDisplayNamed(argc, argv)) {
        std::fputs(AfxTranslate("vantrel", kNoDisplay), stderr);
        return 1;
    }
    g_pfnPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
    qAddPreRoutine(PlatformOpened);
    return AfxWinMain(theApp, argc, argv, VantrelResources());
}
