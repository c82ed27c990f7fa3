// `fit`: a track fitted to an outline (SVG, GPX or rows of coordinates), saved, with how far
// the track strays from the outline.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "TrackBody.h"
#include "cli.h"
#include "trackfit.h"
#include "translate.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// Gives nothing when the option is absent, so that the caller can tell "not given" from a number;
// both limits are themselves allowed.
std::optional<double> NumberOption(const Args& args, const std::string& option, double lo, double hi)
{
    if (!args.Has(option))
        return std::nullopt;
    const std::string& text = args.options.at(option);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "12x" is refused. An empty text would
    // pass that test, as nothing is read from it, and needs its own. The range is written as a
    // negated "inside" so that NaN, for which both comparisons are false, is refused too.
    if (text.empty() || end != text.c_str() + text.size() || !(v >= lo && v <= hi))
        throw UsageError(Format(AfxTranslate("vantrel-cli", "fit: %1 needs a number from %2 to %3, not '%4'"), {option, JsonNumber(lo), JsonNumber(hi), text}));
    return v;
}

// The output is cut to 63 characters by the buffer's size. Fixed(3.14159, 2) gives "3.14".
std::string Fixed(double v, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

int CmdFit(const std::vector<std::string>& argv)
{
    Args args = Parse("fit", argv, {{"--height", true}, {"--scale", true}, {"--margin", true}, {"--id", true}});
    ExpectPositional("fit", args, 2, "an outline and an output file: fit IN OUT.trk");
    const std::string& in = args.positional[0];
    fit::FitOptions options;
    // Height and scale stay empty when not given, which leaves the choice to the fit; only the
    // margin gets its default here. The largest margin, 150 on both sides of the 400-unit volume,
    // still leaves 100 units for the outline.
    options.flatHeight = NumberOption(args, "--height", 0, 400);
    options.unitsPerMetre = NumberOption(args, "--scale", 1e-9, 1e9);
    options.margin = NumberOption(args, "--margin", 0, 150).value_or(fit::kDefaultMargin);
    const std::string id = args.Has("--id") ? args.options.at("--id") : std::string();

    // A file that is not there is not a bad outline.
    if (!std::ifstream(in, std::ios::binary))
        throw CommandError(Format(AfxTranslate("vantrel-cli", "%1: cannot be opened"), {in}));
    fit::Outline outline;
    fit::FitResult result;
    std::string error;
    // A bad outline is printed here and not thrown: a CommandError would end in status 1, and a
    // UsageError would add the pointer to the help. A file that cannot be opened was already
    // sorted out above, with status 1.
    if (!fit::ReadOutlineFile(in, id, outline, error)) {
        std::cerr << kProgram << ": " << in << ": " << error << "\n";
        return kExitUsage;
    }
    if (!fit::FitTrack(outline, options, result, error)) {
        std::cerr << kProgram << ": " << in << ": " << error << "\n";
        return kExitUsage;
    }

    // The deviations are shown in units and as a share of the outline's size. SaveTrack adds the
    // sample count after them.
    std::cout << in << ": " << outline.points.size() << " places, " << Fixed(result.scale, 4)
              << " units per metre, heights " << (result.bHeightsFromFile ? "from the file" : "flat")
              << (result.bHeightsSqueezed ? " (squeezed to fit the volume)" : "") << "\n"
              << "Largest deviation: " << Fixed(result.largest, 2) << " units (" << Fixed(result.Percent(result.largest), 2)
              << " % of " << Fixed(result.size, 0) << ")\n"
              << "Mean deviation: " << Fixed(result.mean, 2) << " units (" << Fixed(result.Percent(result.mean), 2)
              << " %)\n";
    CVantrelDoc doc;
    // The order matters: the new document is set up first, then its points are replaced by the
    // fitted ones, then the body is rebuilt from them. SaveTrack writes the body of the last
    // rebuild, so without that step the fitted points would not be in it.
    doc.OnNewDocument();
    doc.SetPoints(result.points);
    CTrackBody::RebuildTrack(doc);
    SaveTrack(doc, args.positional[1]);
    return kExitOk;
}

} // namespace

const Command kFitCommand = {
    "fit", "IN OUT [--height H] [--scale U] [--margin M] [--id ID]", "fit a track to an outline (SVG, GPX, CSV)",
    "Usage: vantrel-cli fit IN OUT [--height H] [--scale U] [--margin M] [--id ID]\n"
    "\n"
    "Fits the 12 segments of a track to the closed outline in IN and saves the track to\n"
    "OUT, rebuilt as a new Front view paints it. IN is an SVG drawing (its first closed\n"
    "path, or the one whose id is ID; the drawing's y runs down, the track's z up), a GPX\n"
    "track (a lap: latitude and longitude on a plane in metres, north up, with the\n"
    "elevations) or a text file of \"x z\" or \"x y z\" rows (a header line allowed).\n"
    "The outline is centred and fills the 400-unit volume inside a margin of M units\n"
    "(20), or is drawn at U units per metre (per unit of the file). Heights come from the\n"
    "file at the same scale, the lowest at 50, or all at H (50 when the file has none).\n"
    "Prints the largest and the mean distance between outline and track, in units and\n"
    "in per cent of the outline's size, then the number of samples.\n"
    "\n"
    "An outline that is not closed, has fewer than 3 places, lies on one line, holds a\n"
    "number that is not finite or comes in a file over 16 MiB is refused with one line\n"
    "and status 2, and nothing is written.\n",
    CmdFit};

} // namespace vantrel::cli
