// `check`: what in a track would trouble a build — where the road runs into itself, control
// points outside the working volume, segments without samples and samples without road
// width — with the figures `info` gives, as lines in the style of compilers or as JSON.

#include "check.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <thread>

#include "checkfolder.h"
#include "cli.h"
#include "translate.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

using analysis::Problem;
using analysis::ProblemKind;
using analysis::TrackAnalysis;

// Only exactly 1 takes the singular, so 0 gives "0 tunnels" and 1 gives "1 tunnel". Both forms are
// passed in whole, which lets "raised sections" work without a rule for adding an s.
std::string Plural(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Reads v[0] to v[2], so the pointer must have three numbers behind it. The brackets are left to
// the callers in JsonProblems.
std::string JsonTriple(const double* v)
{
    return JsonNumber(v[0]) + ", " + JsonNumber(v[1]) + ", " + JsonNumber(v[2]);
}

// Brackets are included, so a run from 12 to 18 becomes [12, 18]. The ends are written as stored
// and not put in order.
std::string JsonRun(const analysis::SampleRun& run)
{
    return "[" + std::to_string(run.first) + ", " + std::to_string(run.last) + "]";
}

// The problems of one kind as the members of a JSON array.
std::string JsonProblems(const TrackAnalysis& r, ProblemKind kind)
{
    // Each call goes through the whole list and keeps its order within the kind. With no problem
    // of the kind the result is empty, and the brackets that CheckJson puts round it make a valid
    // empty array.
    std::string out;
    for (const Problem& p : r.problems) {
        if (p.kind != kind)
            continue;
        // The separator goes before each element except the first, told by out still being empty.
        // That works because the cases below all add text, and it leaves no trailing comma, which
        // JSON does not allow.
        out += out.empty() ? "" : ", ";
        // There is no default, so a new ProblemKind needs its own case here. Without one its array
        // would stay empty while its problems still counted in the total that CheckJson writes.
        switch (kind) {
        case ProblemKind::Collision:
            out += "{\"segments\": [" + std::to_string(p.segments[0]) + ", " + std::to_string(p.segments[1]) + "]";
            // A collision has two sides and so two runs of samples, where the other kinds have one
            // run at most.
            out += ", \"samples\": [" + JsonRun(p.samples[0]) + ", " + JsonRun(p.samples[1]) + "]";
            out += ", \"at\": [" + JsonTriple(p.position) + "]";
            out += ", \"height_difference\": " + JsonNumber(p.measure);
            out += ", \"pairs\": " + std::to_string(p.pairs) + "}";
            break;
        case ProblemKind::OutOfVolume:
            out += "{\"point\": " + std::to_string(p.point) + ", \"at\": [" + JsonTriple(p.position) + "]}";
            break;
        case ProblemKind::RoadOutside: {
            // A negative second segment means the stretch stays within one segment. That one is
            // then written twice, so that a reader always gets a first and a last: 4 and -1 give
            // [4, 4], 4 and 5 give [4, 5].
            const int last = p.segments[1] < 0 ? p.segments[0] : p.segments[1];
            out += "{\"segments\": [" + std::to_string(p.segments[0]) + ", " + std::to_string(last) + "]";
            out += ", \"samples\": " + JsonRun(p.samples[0]) + ", \"at\": [" + JsonTriple(p.position) + "]";
            out += ", \"beyond\": " + JsonNumber(p.measure) + "}";
            break;
        }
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
            // The key for the figure depends on the kind, and the three force kinds share the
            // final "g". A kind added to the cases above needs a branch here too unless it is
            // measured in g.
            const char* measure = kind == ProblemKind::SteepSlope     ? "slope"
                                  : kind == ProblemKind::TightTurn    ? "radius"
                                  : kind == ProblemKind::LowClearance ? "clearance"
                                                                      : "g";
            // As for RoadOutside, a negative second segment stands for a stretch within one
            // segment.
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

// --jobs N: how many tracks are checked at once; by default one for each core.
int JobsOption(const Args& args)
{
    // hardware_concurrency may return 0 when the number of cores cannot be told; max turns that
    // into one job.
    if (!args.Has("--jobs"))
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const std::string& text = args.options.at("--jobs");
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // strtol alone would accept leading spaces, a sign and trailing text. Asking for a digit first
    // turns down " 4", "+4" and "-4", the test of *end turns down "4x" and "2.5", and the range
    // turns down 0 and 1025. The cast is needed because isdigit is undefined for negative char
    // values.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || *end != '\0' || errno != 0 || n < 1 ||
        n > 1024)
        throw UsageError(Format(AfxTranslate("vantrel-cli", "check: --jobs needs a whole number from 1 to 1024, not '%1'"), {text}));
    return static_cast<int>(n);
}

// The options are read and tested before the first track is opened, so a usage error throws before
// anything is printed here. CheckTracks then hands back one report for each entry; the callback
// prints and adds them up, and the totals decide the summary and the exit status.
int CmdCheck(const std::vector<std::string>& argv)
{
    std::map<std::string, bool> known = {{"--json", false},      {"--no-tunnel", false},  {"--jobs", true},
                                         {"--max-slope", true},  {"--min-radius", true}, {"--min-clearance", true}};
    // Has to come before Parse, which throws for a name that is not in the map.
    AddSpeedOptions(known);
    Args args = Parse("check", argv, known);
    if (args.positional.empty())
        throw UsageError(
            AfxTranslate("vantrel-cli", "check: expected one or more track files or folders: check TRACK|DIR... [--json] [--no-tunnel]"));
    CheckOptions options;
    // An option that was not given leaves its limit empty, and a bad number throws UsageError.
    options.limits.maxSlope = LimitOption(args, "check", "--max-slope");
    options.limits.minRadius = LimitOption(args, "check", "--min-radius");
    options.limits.minClearance = LimitOption(args, "check", "--min-clearance");
    options.speed = ReadSpeedOptions(args, "check", true);
    options.json = args.Has("--json");
    options.tunnels = !args.Has("--no-tunnel");
    const int jobs = JobsOption(args);
    // Decides only the form of the summary: one folder among the arguments is enough to count
    // tracks instead of files.
    const bool folders = std::any_of(args.positional.begin(), args.positional.end(), IsFolder);
    int tracks = 0, unreadable = 0, withProblems = 0, problems = 0;
    // The callback runs on this thread, one report at a time and in the order of the entries. The
    // plain counters therefore need no lock, and the output does not depend on the number of jobs.
    CheckTracks(ListTracks(args.positional), options, jobs, [&](const TrackEntry& entry, const CheckReport& r) {
        std::cerr << r.err;
        // Flushing shows each track's lines as soon as they are handed over, not at the end of a
        // long run.
        std::cout << r.out << std::flush;
        // The bool adds 0 or 1. A folder that could not be read is no track and counts in
        // unreadable alone, while a track file that could not be opened counts in both.
        tracks += entry.error.empty();
        unreadable += r.unreadable;
        problems += r.problems;
        withProblems += r.problems > 0;
    });
    // JSON gets no summary, so its output stays one object per line. A readable folder without
    // tracks gives "0 tracks, 0 with problems" and the status kExitOk.
    if (!options.json && folders) {
        std::cout << Plural(tracks, "track", "tracks") << ", " << withProblems << " with problems";
        if (unreadable)
            std::cout << ", " << unreadable << " could not be read";
        std::cout << "\n";
    } else if (!options.json) {
        // No argument is a folder here, so each one made exactly one entry and a file named twice
        // counts twice. Reports with 2, 0 and 1 problems give "3 problems in 2 of 3 files".
        const int files = static_cast<int>(args.positional.size());
        std::cout << problems << (problems == 1 ? " problem" : " problems") << " in " << withProblems << " of "
                  << files << (files == 1 ? " file" : " files");
        if (unreadable)
            std::cout << ", " << unreadable << " could not be read";
        std::cout << "\n";
    }
    // An unreadable entry outranks problems found in other tracks: with both, the status is
    // kExitUsage.
    return unreadable ? kExitUsage : withProblems ? kExitError : kExitOk;
}

} // namespace

// The problem lines come first, in the order of r.problems and with the words already stored in
// them. The line of figures follows even when there are no problems, so such a track gives exactly
// one line.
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
    // CheckOne fills largestSpeed only when there is a design speed. The newline comes after this
    // part because it belongs to the same line as the figures.
    if (speed.speed)
        out += ", " + analysis::LargestSpeedText(largestSpeed, speed.limits);
    return out + "\n";
}

// Builds the object piece by piece on a single line. From the first list on, an array is left open
// between the steps: the next step starts by closing it with ] and opens its own, and the last
// step closes whichever is still open. A new block has to begin and end the same way, or the
// brackets no longer match.
std::string CheckJson(const std::string& file, const TrackAnalysis& r, const analysis::ProfileLimits& limits,
                      const SpeedOptions& speed, const std::optional<double>& largestSpeed)
{
    const analysis::TrackFigures& info = r.figures;
    // The total takes in all kinds, those from limits and forces too.
    std::string out = "{\"file\": " + JsonString(file) + ", \"problems\": " + std::to_string(r.problems.size());
    out += ", \"samples\": " + std::to_string(info.samples) + ", \"length\": " + JsonNumber(info.length);
    out += ", \"tunnels\": " + std::to_string(info.tunnelPlaces) +
           ", \"raised_sections\": " + std::to_string(info.raisedSections);
    out += ", \"collision_pairs\": " + std::to_string(r.collisionPairs);
    out += ", \"collisions\": [" + JsonProblems(r, ProblemKind::Collision);
    out += "], \"out_of_volume\": [" + JsonProblems(r, ProblemKind::OutOfVolume);
    out += "], \"road_outside\": [" + JsonProblems(r, ProblemKind::RoadOutside);
    out += "], \"empty_segments\": [" + JsonProblems(r, ProblemKind::EmptySegment);
    out += "], \"no_width\": [" + JsonProblems(r, ProblemKind::NoWidth);
    // Without limits these keys are left out altogether. A missing "tight_turns" thus means that
    // nothing was asked, an empty array that nothing was found.
    if (limits.Any()) {
        // With only --max-slope given, "min_radius" and "min_clearance" are null, so the three
        // keys are there whenever "limits" is.
        auto limit = [](const std::optional<double>& v) { return v ? JsonNumber(*v) : std::string("null"); };
        out += "], \"limits\": {\"max_slope\": " + limit(limits.maxSlope) +
               ", \"min_radius\": " + limit(limits.minRadius) + ", \"min_clearance\": " + limit(limits.minClearance);
        // Closes with } because "limits" is an object; the lists after it close with ] again.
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
    // Closes the last open array, which is "no_width", "low_clearances" or "high_vertical_forces"
    // depending on the options, and then the object.
    out += "]}\n";
    return out;
}

// The texts are written by hand and not drawn from the map in CmdCheck, so a new option has to be
// added in both places. As an example of the crest formula below, 72 km/h is 20 m/s, and a crest
// of radius 40 m (80 units at 2 per metre) gives 1 - 400 / (40 * 9.81), about -0.02 g, so the car
// leaves the road.
const Command kCheckCommand = {
    "check",
    "TRACK|DIR... [--json] [--no-tunnel] [--jobs N] [--max-slope P]\n"
    "        [--min-radius R] [--min-clearance C] [--speed KMH [force limits]]",
    "find where a track runs into itself and other faults",
    "Usage: vantrel-cli check TRACK|DIR... [--json] [--no-tunnel] [--jobs N] [--max-slope P]\n"
    "                         [--min-radius R] [--min-clearance C] [--speed KMH\n"
    "                         [--units-per-metre U] [--max-side-g G] [--min-vertical-g G]\n"
    "                         [--max-vertical-g G]]\n"
    "\n"
    "Rebuilds each track's body as the editor does (tunnels on unless --no-tunnel) and\n"
    "reports, one line per problem:\n"
    "  collisions   places where the road runs into itself: samples at least 7 apart\n"
    "               around the loop whose centres lie within 10 of each other in x and\n"
    "               z, with heights 15 or less apart, too close for a tunnel\n"
    "  out of volume  control points outside the working volume, 0 to 400 on each axis,\n"
    "               and stretches of samples whose road edges leave 0 to 400 in x or z\n"
    "  degenerate   segments of no samples (shorter than 10), and samples whose\n"
    "               neighbours coincide with them, so that the road has no width there\n"
    "  limits       with --max-slope P (percent), --min-radius R or --min-clearance C\n"
    "               (each a number above 0), each stretch of samples steeper than P,\n"
    "               bending tighter than R in 3-D, or with less than C between it and\n"
    "               the track above or below it within its tunnel window; a value\n"
    "               within 0.01% of a limit counts as on it and passes (the samples\n"
    "               are single-precision floats)\n"
    "  forces       with --speed KMH, each stretch where a car at that speed leaves the\n"
    "               road over a crest (0 g or less), and with --max-side-g G,\n"
    "               --min-vertical-g G (at most 1) or --max-vertical-g G (at least 1),\n"
    "               each stretch where a turn pulls it sideways harder than G, or a\n"
    "               crest or dip gives less or more than G vertically\n"
    "then a line with the samples, the length and the tunnels (places and raised\n"
    "sections, as info counts them), and a summary. Samples count from 0 along the track,\n"
    "segments from 0 to 11. --json prints one JSON object per file, one per line.\n"
    "\n"
    "A folder stands for every *.trk below it, in the order of their paths, and the\n"
    "summary then counts tracks: \"37 tracks, 3 with problems\". --jobs N checks N\n"
    "tracks at once (by default one for each core); the output is the same whatever N.\n"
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
