#pragma once
// A closed outline to fit a track to, read from an SVG drawing, a GPX track or a text file of
// coordinates.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::fit {

// A place of the outline in the track's axes: x and z across the ground (z up the drawing,
// or north), y the height where the file gives one. Metres for GPX, the file's own units
// otherwise.
struct OutlinePoint {
    double x;
    double y;
    double z;
};

// The corners of a closed polygon in order, the last joined to the first; curves come as
// many close corners.
struct Outline {
    std::vector<OutlinePoint> points;
    bool bHeights = false; // y holds heights from the file
};

// What is read at most: a file larger than this is refused before it is parsed.
constexpr std::uintmax_t kMaxOutlineFileBytes = 16u << 20;
constexpr size_t kMaxOutlinePoints = 1000000;

enum class OutlineFormat { Svg, Gpx, Text };

// By the name's extension (.svg, .gpx; anything else is text unless it starts as SVG or GPX
// markup).
OutlineFormat GuessOutlineFormat(const std::string& path, std::string_view content);

// Reads the file; svgId picks a path of an SVG drawing by its id, else its first closed
// path is the outline. False with a one-line reason (without the file's name).
bool ReadOutlineFile(const std::string& path, const std::string& svgId, Outline& outline, std::string& error);

// The parsers under ReadOutlineFile, on the file's text.
bool ParseSvgOutline(std::string_view text, const std::string& id, Outline& outline, std::string& error);
bool ParseGpxOutline(std::string_view text, Outline& outline, std::string& error);
bool ParseTextOutline(std::string_view text, Outline& outline, std::string& error);

// What every outline must be, whatever its file: finite, at least 3 distinct places, and not
// all on one line across the ground. Drops repeated places (the closing one too).
bool CheckOutline(Outline& outline, std::string& error);

} // namespace vantrel::fit
