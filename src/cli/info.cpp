// `info`: the figures of a track, as text or JSON.

#include <cstdio>
#include <iostream>

#include "cli.h"
#include "figures.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

using analysis::TrackFigures;

std::string InfoText(const std::string& file, const TrackFigures& info)
{
    std::string out = "File: " + file + "\nPoints (x, y, z):\n";
    char buf[160];
    for (int i = 0; i < 24; i++) {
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

std::string InfoJson(const std::string& file, const TrackFigures& info)
{
    std::string out = "{\"file\": " + JsonString(file) + ", \"points\": [";
    for (int i = 0; i < 24; i++) {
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

int CmdInfo(const std::vector<std::string>& argv)
{
    Args args = Parse("info", argv, {{"--json", false}});
    ExpectPositional("info", args, 1, "one input file: info IN [--json]");
    CVantrelDoc doc;
    OpenAndRebuild(doc, args.positional[0], true);
    const TrackFigures info = analysis::Measure(doc);
    std::cout << (args.Has("--json") ? InfoJson(args.positional[0], info) : InfoText(args.positional[0], info));
    return kExitOk;
}

} // namespace

const Command kInfoCommand = {
    "info", "IN [--json]", "describe a track",
    "Usage: vantrel-cli info IN [--json]\n"
    "\n"
    "Prints the 24 points as loaded, the samples per segment and in all, the track\n"
    "length, the bounding box of the track body and the number of places where the\n"
    "tunnel pass raised the track. --json prints one JSON object.\n",
    CmdInfo};

} // namespace vantrel::cli
