// `check`: what in a track would trouble a build — where the road runs into itself, control
// points outside the working volume, segments without samples and samples without road
// width — with the figures `info` gives, as lines in the style of compilers or as JSON.

#include <cmath>
#include <cstdio>
#include <string>

#include "check.h"
#include "vantrelDoc.h"
#include "vantrelView.h"

namespace vantrel::cli {

namespace {

// Which segment holds sample s.
int SegmentOf(const TrackInfo& info, int s)
{
    for (int k = 0; k < 12; k++) {
        if (s < info.segmentSamples[k])
            return k;
        s -= info.segmentSamples[k];
    }
    return 11;
}

// Short and exact enough for a reader: at most three decimals, no trailing zeros.
std::string Short(double v)
{
    if (!std::isfinite(v))
        return JsonNumber(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Triple(double x, double y, double z, std::string (*number)(double))
{
    return number(x) + ", " + number(y) + ", " + number(z);
}

std::string Run(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

std::string Plural(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

CheckReport CheckTrack(Track& track, CCollisionFinder& finder)
{
    const CVantrelDoc& doc = *track.doc;
    CheckReport report;
    report.info = Describe(track);
    const int n = doc.m_nSamples;
    const VERTEX* pP = doc.m_aPathPoints.GetData();

    const std::vector<SamplePair>& pairs = finder.Find(pP, n);
    report.collisionPairs = static_cast<int>(pairs.size());
    for (const CollisionPlace& place : GroupCollisions(pP, n, pairs)) {
        Collision c;
        c.place = place;
        const VERTEX& a = pP[place.at.a];
        const VERTEX& b = pP[place.at.b];
        for (int s = 0; s < 2; s++)
            c.segment[s] = SegmentOf(report.info, s == 0 ? place.at.a : place.at.b);
        c.position[0] = (double(a.x) + b.x) / 2;
        c.position[1] = (double(a.y) + b.y) / 2;
        c.position[2] = (double(a.z) + b.z) / 2;
        c.heightDifference = std::fabs(double(a.y) - b.y);
        report.collisions.push_back(c);
    }

    for (int i = 0; i < 24; i++) {
        const float* p = report.info.points[i];
        for (int axis = 0; axis < 3; axis++) {
            if (!(p[axis] >= 0.0f && p[axis] <= 400.0f)) {
                report.outside.push_back(i);
                break;
            }
        }
    }

    CSplinePoint seg[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int k = 0; k < 12; k++) {
        if (report.info.segmentSamples[k] == 0) {
            track.view->GetSegment(k, seg);
            report.empty.push_back({k, track.view->GetSegmentLength(seg[0], seg[1], seg[2], seg[3])});
        }
    }

    // A cross-section whose two road edges coincide: both neighbours of its sample lie on it
    // in x/z, and the edges fell back to the centre line. Consecutive ones of a segment are
    // one run.
    const VERTEX* pE = doc.m_aEdgeVertices.GetData();
    for (int s = 0, segmentStart = 0, k = 0; s < n; s++) {
        while (k < 11 && s >= segmentStart + report.info.segmentSamples[k])
            segmentStart += report.info.segmentSamples[k++];
        const bool flat = pE[4 * s].x == pE[4 * s + 1].x && pE[4 * s].z == pE[4 * s + 1].z;
        if (!flat)
            continue;
        if (!report.noWidth.empty() && report.noWidth.back().last == s - 1 && s != segmentStart)
            report.noWidth.back().last = s;
        else
            report.noWidth.push_back({s, s});
    }
    return report;
}

std::string CheckText(const std::string& file, const CheckReport& r)
{
    std::string out;
    for (const Collision& c : r.collisions) {
        out += file + ": segments " + std::to_string(c.segment[0]) + " / " + std::to_string(c.segment[1]) +
               " (samples " + Run(c.place.first[0], c.place.last[0]) + " / " +
               Run(c.place.first[1], c.place.last[1]) + "): collision at (" +
               Triple(c.position[0], c.position[1], c.position[2], Short) + "), height difference " +
               Short(c.heightDifference) + "\n";
    }
    for (int i : r.outside) {
        const float* p = r.info.points[i];
        out += file + ": point " + std::to_string(i) + ": outside the working volume at (" +
               Triple(p[0], p[1], p[2], Short) + ")\n";
    }
    for (const EmptySegment& e : r.empty)
        out += file + ": segment " + std::to_string(e.segment) + ": no samples, length " + Short(e.length) +
               " is under 10\n";
    for (const SampleRun& run : r.noWidth) {
        out += file + ": segment " + std::to_string(SegmentOf(r.info, run.first)) + " (samples " +
               Run(run.first, run.last) + "): no road width, neighbouring samples coincide\n";
    }
    out += file + ": " + Plural(r.info.samples, "sample", "samples") + ", length " + Short(r.info.length) + ", " +
           Plural(r.info.tunnelPlaces, "tunnel", "tunnels") + " (" +
           Plural(r.info.raisedSections, "raised section", "raised sections") + "), " +
           Plural(r.Problems(), "problem", "problems") + "\n";
    return out;
}

std::string CheckJson(const std::string& file, const CheckReport& r)
{
    std::string out = "{\"file\": " + JsonString(file) + ", \"problems\": " + std::to_string(r.Problems());
    out += ", \"samples\": " + std::to_string(r.info.samples) + ", \"length\": " + JsonNumber(r.info.length);
    out += ", \"tunnels\": " + std::to_string(r.info.tunnelPlaces) +
           ", \"raised_sections\": " + std::to_string(r.info.raisedSections);
    out += ", \"collision_pairs\": " + std::to_string(r.collisionPairs) + ", \"collisions\": [";
    for (size_t k = 0; k < r.collisions.size(); k++) {
        const Collision& c = r.collisions[k];
        out += k ? ", " : "";
        out += "{\"segments\": [" + std::to_string(c.segment[0]) + ", " + std::to_string(c.segment[1]) + "]";
        out += ", \"samples\": [[" + std::to_string(c.place.first[0]) + ", " + std::to_string(c.place.last[0]) +
               "], [" + std::to_string(c.place.first[1]) + ", " + std::to_string(c.place.last[1]) + "]]";
        out += ", \"at\": [" + Triple(c.position[0], c.position[1], c.position[2], JsonNumber) + "]";
        out += ", \"height_difference\": " + JsonNumber(c.heightDifference);
        out += ", \"pairs\": " + std::to_string(c.place.pairs) + "}";
    }
    out += "], \"out_of_volume\": [";
    for (size_t k = 0; k < r.outside.size(); k++) {
        const float* p = r.info.points[r.outside[k]];
        out += k ? ", " : "";
        out += "{\"point\": " + std::to_string(r.outside[k]) + ", \"at\": [" + Triple(p[0], p[1], p[2], JsonNumber) +
               "]}";
    }
    out += "], \"empty_segments\": [";
    for (size_t k = 0; k < r.empty.size(); k++) {
        out += k ? ", " : "";
        out += "{\"segment\": " + std::to_string(r.empty[k].segment) + ", \"length\": " +
               JsonNumber(r.empty[k].length) + "}";
    }
    out += "], \"no_width\": [";
    for (size_t k = 0; k < r.noWidth.size(); k++) {
        out += k ? ", " : "";
        out += "{\"segment\": " + std::to_string(SegmentOf(r.info, r.noWidth[k].first)) + ", \"samples\": [" +
               std::to_string(r.noWidth[k].first) + ", " + std::to_string(r.noWidth[k].last) + "]}";
    }
    out += "]}\n";
    return out;
}

} // namespace vantrel::cli
