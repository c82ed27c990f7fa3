// `render`: the view's own drawing on an offscreen memory context of the client's size. The
// picture is drawn by the view class, so this is the one command that makes a view.

#include <QGuiApplication>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli.h"
#include "trackpicture.h"
#include "translate.h"
#include "vantrelDoc.h"
#include "vantrelView.h"

namespace vantrel::cli {

namespace {

struct RenderOptions {
    int view = 0; // 0 front, 1 top, 2 3d
    bool centreLine = false;
    bool tunnel = true;
    int width = 400;
    int height = 400;
    bool anisotropic = false;
    bool problems = false;
};

// Paints the track as a view of that client size does, erase included, into PNG bytes.
bool RenderPng(CSplinesView& view, const RenderOptions& options, QByteArray& png)
{
    EnsureGuiApplication();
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
    return picture::EncodePng(picture::PaintImage(view, QSize(options.width, options.height), options.problems), png);
}

// True when the name ends in ".png", in any case.
bool EndsWithPng(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" && path.size() > 4 && path[path.size() - 5] != '/';
}

int CmdRender(const std::vector<std::string>& argv)
{
    Args args = Parse("render", argv,
                      {{"--view", true}, {"--centre-line", false}, {"--no-tunnel", false},
                       {"--size", true}, {"--anisotropic", false}, {"--problems", false}, {"--force", false}});
    ExpectPositional("render", args, 2, "an input file and an output picture: render IN OUT.png [OPTIONS]");
    // PNG is the one format written: another extension would name a format the file is not.
    // A device, a pipe or a standard stream (/dev/stdout, whatever it leads to) is not a file
    // its name describes.
    if (!EndsWithPng(args.positional[1]) && !IsStreamOutput(args.positional[1]))
        throw UsageError(Format(AfxTranslate("vantrel-cli", "render: '%1' is not a .png file (render writes PNG only)"), {args.positional[1]}));
    RenderOptions options;
    if (auto it = args.options.find("--view"); it != args.options.end()) {
        if (it->second == "front")
            options.view = 0;
        else if (it->second == "top")
            options.view = 1;
        else if (it->second == "3d")
            options.view = 2;
        else
            throw UsageError(Format(AfxTranslate("vantrel-cli", "render: unknown view '%1' (front, top or 3d)"), {it->second}));
    }
    if (auto it = args.options.find("--size"); it != args.options.end()) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(it->second.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 ||
            w > picture::kMaxSide || h > picture::kMaxSide)
            throw UsageError(Format(AfxTranslate("vantrel-cli", "render: malformed size '%1' (WxH, each 1 to 16384)"), {it->second}));
        options.width = w;
        options.height = h;
    }
    options.centreLine = args.Has("--centre-line");
    options.tunnel = !args.Has("--no-tunnel");
    options.anisotropic = args.Has("--anisotropic");
    options.problems = args.Has("--problems");

    CDetachedTrack track;
    OpenTrack(track.doc, args.positional[0]);
    track.view->OnInitialUpdate();
    QByteArray png;
    if (!RenderPng(*track.view, options, png))
        throw CommandError(Format(AfxTranslate("vantrel-cli", "%1: the picture could not be made"), {args.positional[1]}));
    WriteOutput(args.positional[1], png.data(), png.size(), args.Has("--force"));
    return kExitOk;
}

} // namespace

const Command kRenderCommand = {
    "render",
    "IN OUT.png [--view front|top|3d] [--centre-line] [--no-tunnel]\n"
    "         [--size WxH] [--anisotropic] [--problems] [--force]",
    "paint a view of the track into a PNG picture",
    "Usage: vantrel-cli render IN OUT.png [--view front|top|3d] [--centre-line]\n"
    "                          [--no-tunnel] [--size WxH] [--anisotropic] [--problems]\n"
    "                          [--force]\n"
    "\n"
    "Paints the picture that a view with a client area of WxH (default 400x400,\n"
    "isotropic, Front view, track body, tunnels on) shows, into a PNG file.\n"
    "OUT must end in .png (in any case), or be a device, a pipe or a standard stream\n"
    "such as /dev/stdout; another extension is a usage error. --force replaces OUT\n"
    "even when it is read-only. --problems marks over the picture what check finds:\n"
    "a red ring where the road runs into itself, an orange square at a point outside\n"
    "the working volume, a magenta triangle on a segment without samples or road\n"
    "width.\n",
    CmdRender};

} // namespace vantrel::cli
