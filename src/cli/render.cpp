// `render`: the view's own drawing on an offscreen memory context of the client's size.

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli.h"
#include "qtdc.h"
#include "vantrelView.h"

namespace vantrel::cli {

namespace {

// Qt's own chatter (a missing runtime folder and the like) is no business of a tool whose
// standard error is for its own one-line errors.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vantrel-cli: %s\n", qPrintable(msg));
}

// Text needs a Gui application; a headless one is enough, on any machine.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    qInstallMessageHandler(QuietQtMessages);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "vantrel-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(argc, argv));
}

} // namespace

bool RenderPng(Track& track, const RenderOptions& options, std::vector<unsigned char>& png)
{
    EnsureGuiApplication();
    CSplinesView& view = *track.view;
    if (options.view == 1)
        view.OnViewTopView();
    else if (options.view == 2)
        view.OnView3dView();
    if (options.centreLine)
        view.OnViewBezier();
    if (!options.tunnel)
        view.OnViewNoTunnel();
    if (options.anisotropic)
        view.OnOptionsAnisotropic();
    view.SetDetachedClientSize(CSize(options.width, options.height));

    // The window's own pixels: what the erase leaves alone and the copy covers.
    CQtMemoryDC window;
    CBitmap client;
    if (!client.CreateCompatibleBitmap(&window, options.width, options.height))
        return false;
    window.SelectObject(&client);
    view.OnEraseBkgnd(&window);
    view.OnDraw(&window);

    QImage image = window.GetImage().copy();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    const QByteArray& bytes = buffer.data();
    png.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace vantrel::cli
