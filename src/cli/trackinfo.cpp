// What `info` reports about a track.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "cli.h"
#include "vantrelDoc.h"
#include "vantrelView.h"

namespace vantrel::cli {

// Gathers the figures of an open track from its document and its view, and writes them as text or
// as JSON. Describe must run after a rebuild: it takes the sample count, the bounds and the
// tunnels from the body as it stands, but the points from the document and the lengths from the
// view, so a point moved since the rebuild would leave them out of step. The writers work from the
// finished TrackInfo alone, and other commands share their number and string helpers.
TrackInfo Describe(Track& track)
{
    CVantrelDoc& doc = *track.doc;
    CSplinesView& view = *track.view;
    TrackInfo info{};
    for (int i = 0; i < 24; i++) {
        info.points[i][0] = doc.m_pSplinePoints[i]->m_fX;
        info.points[i][1] = doc.m_pSplinePoints[i]->m_fY;
        info.points[i][2] = doc.m_pSplinePoints[i]->m_fZ;
    }
    // Segment by segment as the rebuild measures them; the body is that of the last rebuild.
    info.length = 0;
    for (int k = 0; k < 12; k++) {
        CSplinePoint p[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        view.GetSegment(k, p);
        double len = view.GetSegmentLength(p[0], p[1], p[2], p[3]);
        // The counts per segment are worked out again from the lengths, whereas info.samples below
        // is the count the rebuild stored.
        info.segmentSamples[k] = view.GetSegmentSteps(len);
        info.length += len;
    }

    info.samples = doc.m_nSamples;
    const int n = doc.m_nSamples;
    // Starting from the infinities lets the first place set both bounds, without a special case
    // for it.
    for (int a = 0; a < 3; a++) {
        info.bboxMin[a] = std::numeric_limits<float>::infinity();
        info.bboxMax[a] = -std::numeric_limits<float>::infinity();
    }
    auto extend = [&](float x, float y, float z) {
        const float c[3] = {x, y, z};
        for (int a = 0; a < 3; a++) {
            info.bboxMin[a] = std::min(info.bboxMin[a], c[a]);
            info.bboxMax[a] = std::max(info.bboxMax[a], c[a]);
        }
    };
    // Four vertices belong to a sample, those of sample s at 4 * s to 4 * s + 3.
    for (int j = 0; j < 4 * n; j++)
        extend(doc.m_aEdgeVertices[j].x, doc.m_aEdgeVertices[j].y, doc.m_aEdgeVertices[j].z);
    if (n == 0) // no body: the control points are all there is
        for (const auto& p : info.points)
            extend(p[0], p[1], p[2]);

    // A section is raised when its feet left the ground; a place is a run of raised
    // sections, counted around the loop.
    std::vector<bool> raised(static_cast<size_t>(n));
    for (int s = 0; s < n; s++) {
        // The third and fourth vertex of a section are its feet. The test is for exactly 0, so one
        // foot off the ground by the least amount is enough.
        raised[s] = doc.m_aEdgeVertices[4 * s + 2].y != 0.0f || doc.m_aEdgeVertices[4 * s + 3].y != 0.0f;
        if (raised[s])
            info.raisedSections++;
    }
    // A place is counted where it begins: at a raised section whose predecessor is not raised.
    // Adding n - 1 makes the predecessor of 0 the last section, so with 100 samples the raised
    // sections 98, 99, 0 and 1 are one place, counted at 98.
    for (int s = 0; s < n; s++)
        if (raised[s] && !raised[(s + n - 1) % n])
            info.tunnelPlaces++;
    // When every section is raised none has a lowered predecessor and the loop above counts 0,
    // though it is one tunnel all round. Without n > 0 an empty body would report a tunnel, as 0
    // equals 0.
    if (n > 0 && info.raisedSections == n)
        info.tunnelPlaces = 1;
    return info;
}

std::string JsonNumber(double v)
{
    // JSON has no way to write an infinity or a NaN.
    if (!std::isfinite(v))
        return "null";
    char buf[64];
    // Nine significant digits bring any float back exactly; a double, such as the length, is
    // rounded to them.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string InfoText(const std::string& file, const TrackInfo& info)
{
    std::string out = "File: " + file + "\nPoints (x, y, z):\n";
    char buf[160];
    for (int i = 0; i < 24; i++) {
        // Five decimals in fixed columns are for reading; they need not give back the exact float.
        std::snprintf(buf, sizeof buf, "  %2d  %11.5f %11.5f %11.5f%s\n", i, info.points[i][0], info.points[i][1],
                      info.points[i][2], i % 2 ? "  (tangent handle)" : "");
        out += buf;
    }
    out += "Samples per segment:";
    for (int k = 0; k < 12; k++)
        out += " " + std::to_string(info.segmentSamples[k]);
    out += "\nSamples: " + std::to_string(info.samples) + "\n";
    out += "Length: " + JsonNumber(info.length) + "\n";
    out += "Bounding box: (" + JsonNumber(info.bboxMin[0]) + ", " + JsonNumber(info.bboxMin[1]) + ", " + JsonNumber(info.bboxMin[2]) +
           ") to (" + JsonNumber(info.bboxMax[0]) + ", " + JsonNumber(info.bboxMax[1]) + ", " + JsonNumber(info.bboxMax[2]) + ")\n";
    out += "Tunnels: " + std::to_string(info.tunnelPlaces) + " (" + std::to_string(info.raisedSections) +
           " raised sections)\n";
    return out;
}

// One object on one line, closed by a line feed. The file name goes through JsonString, so quotes
// or backslashes in a path cannot break the object.
std::string InfoJson(const std::string& file, const TrackInfo& info)
{
    std::string out = "{\"file\": " + JsonString(file) + ", \"points\": [";
    for (int i = 0; i < 24; i++) {
        out += i ? ", [" : "[";
        out += JsonNumber(info.points[i][0]) + ", " + JsonNumber(info.points[i][1]) + ", " + JsonNumber(info.points[i][2]) + "]";
    }
    out += "], \"segment_samples\": [";
    for (int k = 0; k < 12; k++)
        out += (k ? ", " : "") + std::to_string(info.segmentSamples[k]);
    out += "], \"samples\": " + std::to_string(info.samples);
    out += ", \"length\": " + JsonNumber(info.length);
    out += ", \"bbox\": {\"min\": [" + JsonNumber(info.bboxMin[0]) + ", " + JsonNumber(info.bboxMin[1]) + ", " +
           JsonNumber(info.bboxMin[2]) + "], \"max\": [" + JsonNumber(info.bboxMax[0]) + ", " + JsonNumber(info.bboxMax[1]) + ", " +
           JsonNumber(info.bboxMax[2]) + "]}";
    out += ", \"tunnels\": " + std::to_string(info.tunnelPlaces);
    out += ", \"raised_sections\": " + std::to_string(info.raisedSections) + "}\n";
    return out;
}

} // namespace vantrel::cli
