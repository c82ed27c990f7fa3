// The headless Gui application of the commands that draw (render, plan).

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli.h"

namespace vantrel::cli {

namespace {

// Lets critical and fatal messages through and drops debug, info and warning ones.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vantrel-cli: %s\n", qPrintable(msg));
}

} // namespace

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    // The handler and the platform name must be in place before the constructor runs, which picks
    // the platform.
    qInstallMessageHandler(QuietQtMessages);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "vantrel-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(argc, argv));
}

} // namespace vantrel::cli
