// The track as text (`text`) and back (`new --from-text`).

#include "tracktext.h"

#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "cli.h"
#include "problems.h"
#include "trackformat.h"
#include "translate.h"

namespace vantrel::cli {

namespace {

using analysis::ShortNumber;

// Turns a track into lines of text and such text back into points. TrackText and ReadTrackText
// take the kind of a point from the same KindOf, so the written and the expected words agree. The
// heading and the figures start with '#', which the reader skips: the figures are not restored,
// and LoadTrackText makes no call to rebuild the body. It parses the whole text before it touches
// the document, so a text that is refused leaves the document as it was.
const char* const kHeading = "# vantrel track: the 24 points as x y z, the even ones on the track, each odd one the\n"
                             "# direction handle of the point before it; the figures follow as comments\n";

// The shortest decimal that reads back as this very float (the sign of a zero included).
std::string ExactNumber(float v)
{
    // 32 characters are more than the shortest form of any float needs, so the result's error code
    // is not looked at. to_chars ignores the locale, which keeps the decimal point a point.
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

std::string Padded(const std::string& s, size_t width)
{
    // Longer text is kept whole, since cutting digits would change the number; "12.5" at width 11
    // gets seven spaces before it.
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

const char* KindOf(int i) { return i % 2 ? "handle" : "track"; }

std::string Triple(const float* v)
{
    return "(" + ShortNumber(v[0]) + ", " + ShortNumber(v[1]) + ", " + ShortNumber(v[2]) + ")";
}

// The words of a line, split at spaces and tabs.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    // The stream splits at a carriage return as well, so text with CR LF line ends reads the same.
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// What the file's words can reach on each axis: a coordinate whose encoding would fall
// outside the 16-bit range is saved as the nearest end of it, not as itself.
struct AxisRange {
    const char* name;
    float low, high;
};

AxisRange RangeOf(int axis)
{
    using namespace trackfile;
    // The y encoding changes the sign, so the largest word stands for the lowest y: by the formula
    // in FileHolds, 32767 belongs to -1638.35 and -32768 to 1638.4.
    if (axis == 1)
        return {"y", DecodeY(32767), DecodeY(-32768)};
    return {axis == 0 ? "x" : "z", DecodeX(-32768), DecodeX(32767)};
}

bool FileHolds(float v, int axis)
{
    // As the save encodes it, before the word is cut to 16 bits.
    const float encoded = axis == 1 ? static_cast<float>((-v) * 30.0 / 1.5) : static_cast<float>((v - 200.0) * 30.0);
    // The limits lie one beyond the 16-bit ends because conversion to an integer drops the
    // fraction: 32767.9 still becomes 32767. An x of 1293 encodes to 32790 and is refused; 1292.2
    // gives about 32766 and fits.
    return encoded > -32769.0f && encoded < 32768.0f;
}

} // namespace

std::string TrackText(const analysis::TrackFigures& f)
{
    std::string out = kHeading;
    for (int i = 0; i < 24; i++) {
        char head[32];
        // The kind is padded to the width of "handle" so that the coordinates line up on even and
        // odd points.
        std::snprintf(head, sizeof head, "%2d %-6s", i, KindOf(i));
        out += head;
        for (int c = 0; c < 3; c++)
            out += " " + Padded(ExactNumber(f.points[i][c]), 11);
        out += "\n";
    }
    out += "# samples " + std::to_string(f.samples) + " (per segment";
    for (int k = 0; k < 12; k++)
        out += " " + std::to_string(f.segmentSamples[k]);
    out += ")\n# length " + ShortNumber(f.length) + "\n";
    out += "# bounds " + Triple(f.bboxMin) + " to " + Triple(f.bboxMax) + "\n";
    out += "# tunnels " + std::to_string(f.tunnelPlaces) + " (" + std::to_string(f.raisedSections) +
           " raised sections)\n";
    return out;
}

CTrackPoints ReadTrackText(const std::string& text, const std::string& name)
{
    CTrackPoints points{};
    int count = 0;
    int lineNumber = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Counted before any line is skipped, so that messages give the line as an editor numbers
        // it.
        lineNumber++;
        auto fail = [&](const std::string& what) {
            return CommandError(name + ":" + std::to_string(lineNumber) + ": " + what);
        };
        const std::vector<std::string> words = Words(line);
        // The test for no words must come first, as words[0] would not exist. An indented '#' also
        // starts a comment, because Words drops the leading space.
        if (words.empty() || words[0][0] == '#')
            continue;
        // Tested after the comments are passed over, so the figures may follow the last point
        // while a further point is refused.
        if (count == 24)
            throw fail("more than 24 points");
        if (words.size() != 5)
            throw fail("expected a point: N track|handle X Y Z");
        // Compared as text, so "07" or "+7" is not taken for 7. A point left out or given twice is
        // caught at the first line out of order.
        if (words[0] != std::to_string(count))
            throw fail("expected point " + std::to_string(count) + ", not '" + words[0] + "'");
        if (words[1] != KindOf(count))
            throw fail("point " + std::to_string(count) + " is a " + KindOf(count) + " point, not '" + words[1] + "'");
        float v[3];
        for (int c = 0; c < 3; c++) {
            const AxisRange range = RangeOf(c);
            const std::string& w = words[2 + c];
            // from_chars accepts no leading plus, so one is stepped over: "+5" is read from the 5.
            // A lone "+" and "+-5" are left as they are and fail below.
            const char* first = w.c_str() + (w.size() > 1 && w[0] == '+' && w[1] != '-' ? 1 : 0);
            const auto result = std::from_chars(first, w.c_str() + w.size(), v[c]);
            // The number must fill the whole word, which refuses "12abc". The test for finite is
            // needed because from_chars also reads "inf" and "nan".
            if (result.ec != std::errc() || result.ptr != w.c_str() + w.size() || !std::isfinite(v[c]))
                throw fail(std::string(range.name) + " of point " + std::to_string(count) + " is not a number: '" + w +
                           "'");
            if (!FileHolds(v[c], c))
                throw fail(std::string(range.name) + " of point " + std::to_string(count) + " is " + w +
                           ", beyond what a track file holds (" + ShortNumber(range.low) + " to " +
                           ShortNumber(range.high) + ")");
        }
        points[static_cast<size_t>(count)] = VERTEX{v[0], v[1], v[2]};
        count++;
    }
    if (count < 24)
        throw CommandError(Format(AfxTranslate("vantrel-cli", "%1: expected 24 points, found %2"), {name, std::to_string(count)}));
    return points;
}

void LoadTrackText(CVantrelDoc& doc, const std::string& path)
{
    std::ostringstream text;
    if (path == "-") {
        // Empty input leaves the text empty, and ReadTrackText then reports 0 points found.
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw CommandError(path + ": " + std::strerror(errno));
        text << in.rdbuf();
        if (in.bad())
            throw CommandError(path + ": " + std::strerror(errno));
    }
    const CTrackPoints points = ReadTrackText(text.str(), path == "-" ? "standard input" : path);
    doc.m_nSizeX = 400;
    doc.m_nSizeY = 400;
    doc.m_nSizeZ = 400;
    doc.SetPoints(points);
}

} // namespace vantrel::cli
