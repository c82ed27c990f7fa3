// `check`: what in a track would trouble a build — where the road runs into itself, control
// points outside the working volume, segments without samples and samples without road
// width — with the figures `info` gives, as lines in the style of compilers or as JSON.

#include "check.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "cli.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

using analysis::Problem;
using analysis::ProblemKind;
using analysis::TrackAnalysis;

std::string Plural(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string JsonTriple(const double* v)
{
    return JsonNumber(v[0]) + ", " + JsonNumber(v[1]) + ", " + JsonNumber(v[2]);
}

std::string JsonRun(const analysis::SampleRun& run)
{
    return "[" + std::to_string(run.first) + ", " + std::to_string(run.last) + "]";
}

// The problems of one kind as the members of a JSON array.
std::string JsonProblems(const TrackAnalysis& r, ProblemKind kind)
{
    std::string out;
    for (const Problem& p : r.problems) {
        if (p.kind != kind)
            continue;
        out += out.empty() ? "" : ", ";
        switch (kind) {
        case ProblemKind::Collision:
            out += "{\"segments\": [" + std::to_string(p.segments[0]) + ", " + std::to_string(p.segments[1]) + "]";
            out += ", \"samples\": [" + JsonRun(p.samples[0]) + ", " + JsonRun(p.samples[1]) + "]";
            out += ", \"at\": [" + JsonTriple(p.position) + "]";
            out += ", \"height_difference\": " + JsonNumber(p.measure);
            out += ", \"pairs\": " + std::to_string(p.pairs) + "}";
            break;
        case ProblemKind::OutOfVolume:
            out += "{\"point\": " + std::to_string(p.point) + ", \"at\": [" + JsonTriple(p.position) + "]}";
            break;
        case ProblemKind::EmptySegment:
            out += "{\"segment\": " + std::to_string(p.segments[0]) + ", \"length\": " + JsonNumber(p.measure) + "}";
            break;
        case ProblemKind::NoWidth:
            out += "{\"segment\": " + std::to_string(p.segments[0]) + ", \"samples\": " + JsonRun(p.samples[0]) + "}";
            break;
        case ProblemKind::SteepSlope:
        case ProblemKind::TightTurn:
        case ProblemKind::LowClearance:
        case ProblemKind::SidewaysForce:
        case ProblemKind::LowVerticalForce:
        case ProblemKind::HighVerticalForce: {
            const char* measure = kind == ProblemKind::SteepSlope     ? "slope"
                                  : kind == ProblemKind::TightTurn    ? "radius"
                                  : kind == ProblemKind::LowClearance ? "clearance"
                                                                      : "g";
            const int last = p.segments[1] < 0 ? p.segments[0] : p.segments[1];
            out += "{\"segments\": [" + std::to_string(p.segments[0]) + ", " + std::to_string(last) + "]";
            out += ", \"samples\": " + JsonRun(p.samples[0]) + ", \"at\": [" + JsonTriple(p.position) + "]";
            out += ", \"" + std::string(measure) + "\": " + JsonNumber(p.measure) + "}";
            break;
        }
        }
    }
    return out;
}

int CmdCheck(const std::vector<std::string>& argv)
{
    std::map<std::string, bool> known = {
        {"--json", false}, {"--no-tunnel", false}, {"--max-slope", true}, {"--min-radius", true}, {"--min-clearance", true}};
    AddSpeedOptions(known);
    Args args = Parse("check", argv, known);
    if (args.positional.empty())
        throw UsageError("check: expected one or more track files: check TRACK... [--json] [--no-tunnel]");
    analysis::ProfileLimits limits;
    limits.maxSlope = LimitOption(args, "check", "--max-slope");
    limits.minRadius = LimitOption(args, "check", "--min-radius");
    limits.minClearance = LimitOption(args, "check", "--min-clearance");
    const SpeedOptions speed = ReadSpeedOptions(args, "check", true);
    const bool json = args.Has("--json");
    const bool tunnels = !args.Has("--no-tunnel");
    analysis::CCollisionFinder finder; // its storage serves every file
    int unreadable = 0, withProblems = 0, problems = 0;
    for (const std::string& file : args.positional) {
        CVantrelDoc doc;
        try {
            OpenAndRebuild(doc, file, tunnels);
        } catch (const CommandError& e) {
            std::cerr << kProgram << ": " << e.message << "\n";
            if (json)
                std::cout << "{\"file\": " << JsonString(file) << ", \"error\": " << JsonString(e.message) << "}\n";
            unreadable++;
            continue;
        }
        const TrackAnalysis report = analysis::Analyse(doc, finder, limits, speed.speed, speed.limits);
        std::optional<double> largest;
        if (speed.speed)
            largest = analysis::LargestSpeed(analysis::Curvatures(doc), speed.unitsPerMetre, speed.limits);
        std::cout << (json ? CheckJson(file, report, limits, speed, largest) : CheckText(file, report, speed, largest));
        const int found = static_cast<int>(report.problems.size());
        problems += found;
        withProblems += found > 0;
    }
    if (!json) {
        const int files = static_cast<int>(args.positional.size());
        std::cout << problems << (problems == 1 ? " problem" : " problems") << " in " << withProblems << " of "
                  << files << (files == 1 ? " file" : " files");
        if (unreadable)
            std::cout << ", " << unreadable << " could not be read";
        std::cout << "\n";
    }
    return unreadable ? kExitUsage : withProblems ? kExitError : kExitOk;
}

} // namespace

std::string CheckText(const std::string& file, const TrackAnalysis& r, const SpeedOptions& speed,
                      const std::optional<double>& largestSpeed)
{
    std::string out;
    for (const Problem& p : r.problems)
        out += file + ": " + p.words + "\n";
    const analysis::TrackFigures& info = r.figures;
    out += file + ": " + Plural(info.samples, "sample", "samples") + ", length " + analysis::ShortNumber(info.length) +
           ", " + Plural(info.tunnelPlaces, "tunnel", "tunnels") + " (" +
           Plural(info.raisedSections, "raised section", "raised sections") + "), " +
           Plural(static_cast<int>(r.problems.size()), "problem", "problems");
    if (speed.speed)
        out += ", " + analysis::LargestSpeedText(largestSpeed, speed.limits);
    return out + "\n";
}

std::string CheckJson(const std::string& file, const TrackAnalysis& r, const analysis::ProfileLimits& limits,
                      const SpeedOptions& speed, const std::optional<double>& largestSpeed)
{
    const analysis::TrackFigures& info = r.figures;
    std::string out = "{\"file\": " + JsonString(file) + ", \"problems\": " + std::to_string(r.problems.size());
    out += ", \"samples\": " + std::to_string(info.samples) + ", \"length\": " + JsonNumber(info.length);
    out += ", \"tunnels\": " + std::to_string(info.tunnelPlaces) +
           ", \"raised_sections\": " + std::to_string(info.raisedSections);
    out += ", \"collision_pairs\": " + std::to_string(r.collisionPairs);
    out += ", \"collisions\": [" + JsonProblems(r, ProblemKind::Collision);
    out += "], \"out_of_volume\": [" + JsonProblems(r, ProblemKind::OutOfVolume);
    out += "], \"empty_segments\": [" + JsonProblems(r, ProblemKind::EmptySegment);
    out += "], \"no_width\": [" + JsonProblems(r, ProblemKind::NoWidth);
    if (limits.Any()) {
        auto limit = [](const std::optional<double>& v) { return v ? JsonNumber(*v) : std::string("null"); };
        out += "], \"limits\": {\"max_slope\": " + limit(limits.maxSlope) +
               ", \"min_radius\": " + limit(limits.minRadius) + ", \"min_clearance\": " + limit(limits.minClearance);
        out += "}, \"steep_slopes\": [" + JsonProblems(r, ProblemKind::SteepSlope);
        out += "], \"tight_turns\": [" + JsonProblems(r, ProblemKind::TightTurn);
        out += "], \"low_clearances\": [" + JsonProblems(r, ProblemKind::LowClearance);
    }
    if (speed.speed) {
        // The largest speed null when no speed is too fast (never none: the options keep 1 g
        // within the limits).
        out += "], \"forces\": {" + SpeedOptionsJson(speed) +
               ", \"largest_speed\": " + (largestSpeed ? JsonNumber(*largestSpeed) : "0");
        out += "}, \"sideways_forces\": [" + JsonProblems(r, ProblemKind::SidewaysForce);
        out += "], \"low_vertical_forces\": [" + JsonProblems(r, ProblemKind::LowVerticalForce);
        out += "], \"high_vertical_forces\": [" + JsonProblems(r, ProblemKind::HighVerticalForce);
    }
    out += "]}\n";
    return out;
}

const Command kCheckCommand = {
    "check",
    "TRACK... [--json] [--no-tunnel] [--max-slope P]\n"
    "        [--min-radius R] [--min-clearance C] [--speed KMH [force limits]]",
    "find where a track runs into itself and other faults",
    "Usage: vantrel-cli check TRACK... [--json] [--no-tunnel] [--max-slope P] [--min-radius R]\n"
    "                         [--min-clearance C] [--speed KMH [--units-per-metre U]\n"
    "                         [--max-side-g G] [--min-vertical-g G] [--max-vertical-g G]]\n"
    "\n"
    "Rebuilds each track's body as the editor does (tunnels on unless --no-tunnel) and\n"
    "reports, one line per problem:\n"
    "  collisions   places where the road runs into itself: samples at least 7 apart\n"
    "               around the loop whose centres lie within 10 of each other in x and\n"
    "               z, with heights 15 or less apart, too close for a tunnel\n"
    "  out of volume  control points outside the working volume, 0 to 400 on each axis\n"
    "  degenerate   segments of no samples (shorter than 10), and samples whose\n"
    "               neighbours coincide with them, so that the road has no width there\n"
    "  limits       with --max-slope P (percent), --min-radius R or --min-clearance C\n"
    "               (each a number above 0), each stretch of samples steeper than P,\n"
    "               bending tighter than R in 3-D, or with less than C between it and\n"
    "               the track above or below it within its tunnel window\n"
    "  forces       with --speed KMH, each stretch where a car at that speed leaves the\n"
    "               road over a crest (0 g or less), and with --max-side-g G,\n"
    "               --min-vertical-g G (at most 1) or --max-vertical-g G (at least 1),\n"
    "               each stretch where a turn pulls it sideways harder than G, or a\n"
    "               crest or dip gives less or more than G vertically\n"
    "then a line with the samples, the length and the tunnels (places and raised\n"
    "sections, as info counts them), and a summary. Samples count from 0 along the track,\n"
    "segments from 0 to 11. --json prints one JSON object per file, one per line.\n"
    "\n"
    "The forces, in g, come from the circle through each sample and its neighbours: its\n"
    "curvature k (1/radius, towards its centre) times the speed squared is the car's\n"
    "acceleration. The vertical force is 1 + v^2 k_y / g (k_y the second derivative of\n"
    "the height over the distance: 1 g on a level or a straight ramp, 1 - v^2/(R g) over\n"
    "a crest of radius R), the sideways force v^2 times the size of k's horizontal part\n"
    "across the direction of travel over g (v^2/(R g) on a flat turn of radius R). The\n"
    "track's units become metres by --units-per-metre U, 2 unless given (the road, 21\n"
    "units across, 10.5 m wide). With --speed the figures' line ends with the largest\n"
    "speed at which the car stays on the road and within the force limits.\n"
    "\n"
    "Exit status: 0 when every file is clean, 1 when a problem was found, 2 when a\n"
    "file could not be read or the usage was wrong.\n",
    CmdCheck};

} // namespace vantrel::cli
