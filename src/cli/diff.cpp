// `diff`: what changed between two versions of a track, for review and for git's difftool;
// with --picture both drawn over each other, the older in grey.

#include <QPainter>

#include <cctype>
#include <cmath>
#include <iostream>
#include <optional>

#include "cli.h"
#include "trackdiff.h"
#include "trackpicture.h"
#include "translate.h"
#include "vantrelDoc.h"
#include "vantrelView.h"

namespace vantrel::cli {

namespace {

// The same value as kExitError, so CmdDiff has to report unreadable files as 2: a script could not
// tell them from a difference otherwise.
constexpr int kExitDiffer = 1;
constexpr int kExitTrouble = 2;

// PaintDiff tells the ground from the drawing by comparing with this exact colour.
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kOlder = RGB(190, 190, 190);
const QColor kRingColour(0, 160, 0);
constexpr int kPictureSide = 400;

// The document and the finder live only for this call; the analysis is returned by value. Tunnels
// are on for both tracks, so their figures compare like with like. A file that cannot be opened
// leaves as a CommandError.
analysis::TrackAnalysis Analysed(const std::string& path)
{
    CVantrelDoc doc;
    OpenAndRebuild(doc, path, true);
    analysis::CCollisionFinder finder;
    return analysis::Analyse(doc, finder);
}

// The extension of a picture's name in lower case ("png", "svg"), empty when it has none.
std::string PictureFormat(const std::string& path)
{
    // "out.PNG" gives "png". "a.b/out" gives nothing, as its dot belongs to a directory, and so do
    // ".png" and "dir/.png", where the dot starts the file's name.
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0 || path.find('/', dot) != std::string::npos || path[dot - 1] == '/')
        return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// A track in the view asked for, as a new window shows it.
struct ShownTrack {
    // The view is set up by OnInitialUpdate first and only then switched to the Top view; without
    // top it stays in the view it starts with, which serves as "front".
    ShownTrack(const std::string& path, bool top)
    {
        OpenTrack(track.doc, path);
        track.view->OnInitialUpdate();
        if (top)
            track.view->OnViewTopView();
    }
    // Where the view put a track position on the client, after it painted.
    QPointF ClientPoint(const float* p) const
    {
        // The plotted point lies in a picture of 400 a side and is scaled to the client: 100 on a
        // client 800 wide becomes 200, plus the viewport's origin. The cast keeps the division
        // from dropping fractions.
        const CSplinesView& v = *track.view;
        const CPoint pic = track.view->PlotPicturePoint(p[0], p[1], p[2]);
        return QPointF(v.m_ptViewportOrg.x + static_cast<double>(pic.x) * v.m_sizeClient.cx / kPictureSide,
                       v.m_ptViewportOrg.y + static_cast<double>(pic.y) * v.m_sizeClient.cy / kPictureSide);
    }
    CDetachedTrack track;
};

// A in grey under B in its own colours, each moved point of B ringed, with a line from where
// it was when it went further than the ring.
void PaintDiff(QPainter& painter, ShownTrack& a, ShownTrack& b, const TrackDiff& diff)
{
    const QSize size(kPictureSide, kPictureSide);
    picture::PaintVector(*a.track.view, painter, size, [](COLORREF c) -> std::optional<COLORREF> {
        return c == kBackground ? c : kOlder;
    });
    // B's ground is answered with no colour, where A's was kept white: a second white ground would
    // cover the grey track.
    picture::PaintVector(*b.track.view, painter, size, [](COLORREF c) -> std::optional<COLORREF> {
        if (c == kBackground)
            return std::nullopt;
        return c;
    });
    constexpr double kRadius = 8;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRingColour, 2));
    painter.setBrush(Qt::NoBrush);
    for (const PointMove& m : diff.moves) {
        const QPointF from = a.ClientPoint(m.from);
        const QPointF to = b.ClientPoint(m.to);
        painter.drawEllipse(to, kRadius, kRadius);
        const QPointF away = from - to;
        const double distance = std::hypot(away.x(), away.y());
        // When the old place lies within the ring no line is drawn, which also keeps a distance of
        // 0 out of the division. Otherwise the line stops at the ring's edge: for away = (30, 40)
        // the distance is 50, the factor 0.16, and the end lies (4.8, 6.4) from the centre, 8
        // units out.
        if (distance > kRadius)
            painter.drawLine(from, to + away * (kRadius / distance));
    }
    painter.restore();
}

void WritePicture(const std::string& out, const std::string& format, const std::string& fileA,
                  const std::string& fileB, bool top, const TrackDiff& diff)
{
    // Has to come before the two tracks are shown, as their views draw with fonts and need the
    // application.
    EnsureGuiApplication();
    ShownTrack a(fileA, top);
    ShownTrack b(fileB, top);
    auto draw = [&](QPainter& painter) { PaintDiff(painter, a, b, diff); };
    QByteArray bytes;
    const QSize size(kPictureSide, kPictureSide);
    // CmdDiff lets only "png" and "svg" through, so whatever is not PNG here is SVG.
    const bool made = format == "png" ? picture::DrawPng(size, draw, bytes) : picture::DrawSvg(size, draw, bytes);
    if (!made)
        throw CommandError(Format(AfxTranslate("vantrel-cli", "%1: the picture could not be made"), {out}));
    WriteOutput(out, bytes.data(), static_cast<size_t>(bytes.size()));
}

int CmdDiff(const std::vector<std::string>& argv)
{
    Args args = Parse("diff", argv, {{"--json", false}, {"--picture", true}, {"--view", true}});
    ExpectPositional("diff", args, 2, "two track files: diff A B [--json] [--picture OUT.png|svg]");
    std::string format;
    if (args.Has("--picture")) {
        format = PictureFormat(args.options.at("--picture"));
        if (format != "png" && format != "svg")
            throw UsageError(Format(AfxTranslate("vantrel-cli", "diff: '%1' is not a .png or .svg file"), {args.options.at("--picture")}));
    }
    bool top = true;
    if (args.Has("--view")) {
        const std::string& view = args.options.at("--view");
        if (!args.Has("--picture"))
            throw UsageError(AfxTranslate("vantrel-cli", "diff: --view goes with --picture"));
        if (view != "front" && view != "top")
            throw UsageError(Format(AfxTranslate("vantrel-cli", "diff: unknown view '%1' (front or top)"), {view}));
        top = view == "top";
    }
    const std::string& fileA = args.positional[0];
    const std::string& fileB = args.positional[1];
    // CommandErrors are caught here and not left to Run, whose status 1 would say that the tracks
    // differ. The usage errors thrown above still go to Run, which gives 2 for them.
    try {
        // Both are read, so that both are reported when neither can be.
        std::optional<analysis::TrackAnalysis> a, b;
        std::string errors;
        // The pairs hold addresses, so each analysis lands in a or b itself; one that failed stays
        // empty and adds its line to errors.
        for (auto [file, result] : {std::pair{&fileA, &a}, std::pair{&fileB, &b}}) {
            try {
                *result = Analysed(*file);
            } catch (const CommandError& e) {
                errors += std::string(kProgram) + ": " + e.message + "\n";
            }
        }
        // Past this check both a and b hold a value, which the dereferences below rely on.
        if (!errors.empty()) {
            std::cerr << errors;
            return kExitTrouble;
        }
        const TrackDiff diff = DiffTracks(*a, *b);
        // The picture goes first: when it cannot be made or written, no report is printed and the
        // status is 2.
        if (args.Has("--picture"))
            WritePicture(args.options.at("--picture"), format, fileA, fileB, top, diff);
        std::cout << (args.Has("--json") ? DiffJson(fileA, fileB, *a, *b, diff) : DiffText(*a, *b, diff));
        return diff.Equal() ? kExitOk : kExitDiffer;
    } catch (const CommandError& e) {
        std::cerr << kProgram << ": " << e.message << "\n";
        return kExitTrouble;
    }
}

} // namespace

// The line break in the synopsis keeps the overview narrow; Usage pads from its last line. Summary
// and help are also the keys of their translations, so a reworded text is looked up anew.
const Command kDiffCommand = {
    "diff", "A B [--json] [--picture OUT.png|svg\n         [--view front|top]]",
    "show which points moved between two tracks",
    "Usage: vantrel-cli diff A B [--json] [--picture OUT.png|svg [--view front|top]]\n"
    "\n"
    "Compares the track B with the track A: each point that moved, with its number,\n"
    "whether it is on the track or a direction handle, how far it moved along x, y\n"
    "and z (in the file's steps: 1/30 of a unit in x and z, 1/20 in y) and where it\n"
    "is now; then the figures that changed (samples, length, tunnels, bounds) and the\n"
    "problems that went away or appeared, in check's words. Nothing when the points\n"
    "are equal. --json prints one JSON object, also when they are equal.\n"
    "\n"
    "--picture draws both into a 400x400 PNG or SVG picture (by the name's extension)\n"
    "in the Top view, or the Front view with --view front: A in grey, B in its own\n"
    "colours over it, each moved point ringed in green.\n"
    "\n"
    "Exit status: 0 when the points are equal, 1 when they differ, 2 when a file could\n"
    "not be read or written or the usage was wrong.\n",
    CmdDiff};

} // namespace vantrel::cli
