#pragma once
// A track as text that people read and version control compares: the 24 points, one a line,
// each coordinate as the shortest decimal that reads back as the same float, then the
// figures as comments. Reading the text gives back the points bit for bit.

#include <string>

#include "figures.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

// The points of the figures, then the figures themselves.
std::string TrackText(const analysis::TrackFigures& figures);

// The 24 points of a text in that form. Blank lines and lines starting with '#' are passed
// over; every other line is "N track|handle X Y Z" with N counting from 0, "track" on the
// even points and "handle" on the odd ones. Throws a CommandError naming the line when the
// text is not one, or a coordinate is not a finite number or lies beyond what a track file
// holds. `name` names the text in the messages.
CTrackPoints ReadTrackText(const std::string& text, const std::string& name);

// The document holds the points of the text in the file (standard input for "-"), in the
// working volume a loaded file gives; a CommandError when the file cannot be read or is not
// such a text.
void LoadTrackText(CVantrelDoc& doc, const std::string& path);

} // namespace vantrel::cli
