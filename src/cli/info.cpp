// `info`: the figures of a track, as text or JSON.

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "cli.h"
#include "figures.h"
#include "speedoptions.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

using analysis::TrackFigures;

// Builds the whole text in memory and leaves the printing to CmdInfo, which may add the lines of
// ForcesText to its end.
std::string InfoText(const std::string& file, const TrackFigures& info)
{
    std::string out = "File: " + file + "\nPoints (x, y, z):\n";
    char buf[160];
    for (int i = 0; i < 24; i++) {
        // The points come in pairs: an even index is a point on the track, the odd one after it
        // its tangent handle, so 24 entries make 12 pairs. The widths keep the columns aligned,
        // and snprintf bounds the row to the buffer.
        std::snprintf(buf, sizeof buf, "  %2d  %11.5f %11.5f %11.5f%s\n", i, info.points[i][0], info.points[i][1],
                      info.points[i][2], i % 2 ? "  (tangent handle)" : "");
        out += buf;
    }
    out += "Samples per segment:";
    for (int k = 0; k < 12; k++)
        out += " " + std::to_string(info.segmentSamples[k]);
    out += "\nSamples: " + std::to_string(info.samples) + "\n";
    out += "Length: " + JsonNumber(info.length) + "\n";
    out += "Bounding box: (" + JsonNumber(info.bboxMin[0]) + ", " + JsonNumber(info.bboxMin[1]) + ", " +
           JsonNumber(info.bboxMin[2]) + ") to (" + JsonNumber(info.bboxMax[0]) + ", " + JsonNumber(info.bboxMax[1]) +
           ", " + JsonNumber(info.bboxMax[2]) + ")\n";
    out += "Tunnels: " + std::to_string(info.tunnelPlaces) + " (" + std::to_string(info.raisedSections) +
           " raised sections)\n";
    return out;
}

// Writes one object on one line. It must go on ending in a brace and a newline, since CmdInfo
// inserts the forces just before those two characters.
std::string InfoJson(const std::string& file, const TrackFigures& info)
{
    std::string out = "{\"file\": " + JsonString(file) + ", \"points\": [";
    for (int i = 0; i < 24; i++) {
        // The separator goes before each entry but the first, so no comma trails the last one,
        // which JSON would not allow.
        out += i ? ", [" : "[";
        out += JsonNumber(info.points[i][0]) + ", " + JsonNumber(info.points[i][1]) + ", " +
               JsonNumber(info.points[i][2]) + "]";
    }
    out += "], \"segment_samples\": [";
    for (int k = 0; k < 12; k++)
        out += (k ? ", " : "") + std::to_string(info.segmentSamples[k]);
    out += "], \"samples\": " + std::to_string(info.samples);
    out += ", \"length\": " + JsonNumber(info.length);
    out += ", \"bbox\": {\"min\": [" + JsonNumber(info.bboxMin[0]) + ", " + JsonNumber(info.bboxMin[1]) + ", " +
           JsonNumber(info.bboxMin[2]) + "], \"max\": [" + JsonNumber(info.bboxMax[0]) + ", " +
           JsonNumber(info.bboxMax[1]) + ", " + JsonNumber(info.bboxMax[2]) + "]}";
    out += ", \"tunnels\": " + std::to_string(info.tunnelPlaces);
    out += ", \"raised_sections\": " + std::to_string(info.raisedSections) + "}\n";
    return out;
}

// What a car feels, with any of the speed options: the largest speed within the force
// limits, and with a design speed the extremes of the forces there.
struct CarForces {
    // Empty is a different case from infinite: ForcesJson writes 0 for empty, while an infinite
    // speed passes through JsonNumber and becomes null.
    std::optional<double> largestSpeed;
    // The starting values are those of a car on a straight, level road: no sideways force and 1 g
    // vertical. They take part in the extremes, so vertical forces of 1.2 and 1.5 g give a least
    // of 1 and a most of 1.5.
    double mostSideways = 0, leastVertical = 1, mostVertical = 1;
};

// Computes the curvatures once and uses them for both results. The largest speed depends on the
// scale and the limits only; the extremes need a design speed and otherwise keep their starting
// values. The document must have been rebuilt before, as CmdInfo does.
CarForces MeasureForces(const CVantrelDoc& doc, const SpeedOptions& options)
{
    const std::vector<analysis::SampleCurvature> curvatures = analysis::Curvatures(doc);
    CarForces f;
    f.largestSpeed = analysis::LargestSpeed(curvatures, options.unitsPerMetre, options.limits);
    if (options.speed)
        for (const analysis::SampleForces& s : analysis::Forces(curvatures, *options.speed)) {
            f.mostSideways = std::max(f.mostSideways, s.sideways);
            f.leastVertical = std::min(f.leastVertical, s.vertical);
            f.mostVertical = std::max(f.mostVertical, s.vertical);
        }
    return f;
}

// The force line appears only with a design speed; the scale and the largest speed are given in
// either case.
std::string ForcesText(const SpeedOptions& options, const CarForces& f)
{
    std::string out = "Scale: " + analysis::ShortNumber(options.unitsPerMetre) + " units per metre\n";
    if (options.speed)
        out += "Forces at " + analysis::ShortNumber(options.speed->kmh) + " km/h: sideways up to " +
               analysis::ForceText(f.mostSideways) + ", vertical " + analysis::ForceText(f.leastVertical) + " to " +
               analysis::ForceText(f.mostVertical) + "\n";
    return out + "Largest speed: " + analysis::LargestSpeedText(f.largestSpeed, options.limits) + "\n";
}

// Returns a fragment that starts with a comma, to follow the last member of the object InfoJson
// made. It is not valid JSON alone.
std::string ForcesJson(const SpeedOptions& options, const CarForces& f)
{
    std::string out = ", \"forces\": {" + SpeedOptionsJson(options);
    // null when no speed is too fast (never none: the options keep 1 g within the limits).
    out += ", \"largest_speed\": " + (f.largestSpeed ? JsonNumber(*f.largestSpeed) : "0");
    // Without a design speed these three keys are left out rather than written as null.
    if (options.speed)
        out += ", \"most_sideways_g\": " + JsonNumber(f.mostSideways) + ", \"least_vertical_g\": " +
               JsonNumber(f.leastVertical) + ", \"most_vertical_g\": " + JsonNumber(f.mostVertical);
    return out + "}";
}

int CmdInfo(const std::vector<std::string>& argv)
{
    std::map<std::string, bool> known = {{"--json", false}};
    AddSpeedOptions(known);
    Args args = Parse("info", argv, known);
    ExpectPositional("info", args, 1, "one input file: info IN [--json]");
    // Here the limits and the scale make sense without --speed, as they bear on the largest speed,
    // so false lets them stand alone.
    const SpeedOptions options = ReadSpeedOptions(args, "info", false);
    CVantrelDoc doc;
    // Measure and MeasureForces both read the document after this step, so the rebuild has to come
    // first.
    OpenAndRebuild(doc, args.positional[0], true);
    const TrackFigures info = analysis::Measure(doc);
    const bool json = args.Has("--json");
    std::string out = json ? InfoJson(args.positional[0], info) : InfoText(args.positional[0], info);
    // True when any speed option is present, even just the scale. With none, the output keeps its
    // plain form.
    if (options.given) {
        const CarForces forces = MeasureForces(doc, options);
        if (json)
            out.insert(out.size() - 2, ForcesJson(options, forces)); // before the closing "}\n"
        else
            out += ForcesText(options, forces);
    }
    // Printed in one go at the end, so an error thrown while measuring leaves no half-written
    // output.
    std::cout << out;
    return kExitOk;
}

} // namespace

const Command kInfoCommand = {
    "info", "IN [--json] [--speed KMH] [force limits]", "describe a track",
    "Usage: vantrel-cli info IN [--json] [--speed KMH] [--units-per-metre U]\n"
    "                       [--max-side-g G] [--min-vertical-g G] [--max-vertical-g G]\n"
    "\n"
    "Prints the 24 points as loaded, the samples per segment and in all, the track\n"
    "length, the bounding box of the track body and the number of places where the\n"
    "tunnel pass raised the track. --json prints one JSON object.\n"
    "\n"
    "With any of the other options it adds the scale (U track units to a metre, 2\n"
    "unless given), the largest speed at which the car stays on the road over every\n"
    "crest and, with force limits, within them (see check --help), and with --speed\n"
    "the largest sideways and the least and largest vertical force there, in g.\n",
    CmdInfo};

} // namespace vantrel::cli
