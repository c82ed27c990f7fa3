// The outline of a GPX file: the points of its first track (its first route when it has no
// track), on a plane about their middle in metres, x east and z north, with their elevation
// when every point has one. A lap of a few kilometres lies flat on such a plane to well
// under a millimetre per metre.

#include "outline.h"
#include "xmlscan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace vantrel::fit {

namespace {

// The mean radius of the Earth.
constexpr double kEarthRadius = 6371008.8;

std::string_view LocalName(std::string_view name)
{
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool ParseNumber(std::string_view s, double& v)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

struct Fix {
    double lat;
    double lon;
    double ele;
    bool bEle;
};

} // namespace

bool ParseGpxOutline(std::string_view text, Outline& outline, std::string& error)
{
    std::vector<XmlElement> elements;
    if (!ScanXml(text, elements, error))
        return false;
    // The first track, else the first route.
    for (const char* kind : {"trk", "rte"}) {
        const std::string_view pointName = std::string_view(kind) == "trk" ? "trkpt" : "rtept";
        std::vector<Fix> fixes;
        int containerDepth = -1;
        int pointDepth = -1;
        for (const XmlElement& e : elements) {
            const std::string_view name = LocalName(e.name);
            if (containerDepth >= 0 && e.depth <= containerDepth)
                break; // past the first one
            if (containerDepth < 0) {
                if (name == kind)
                    containerDepth = e.depth;
                continue;
            }
            if (name == pointName) {
                double lat = 0, lon = 0;
                const std::string* a = e.Attribute("lat");
                const std::string* o = e.Attribute("lon");
                if (a == nullptr || o == nullptr || !ParseNumber(*a, lat) || !ParseNumber(*o, lon) ||
                    !std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
                    error = "point " + std::to_string(fixes.size() + 1) + " of the GPX track has no valid latitude and longitude";
                    return false;
                }
                fixes.push_back({lat, lon, 0, false});
                pointDepth = e.depth;
            } else if (name == "ele" && !fixes.empty() && e.depth == pointDepth + 1) {
                double ele = 0;
                if (!ParseNumber(e.text, ele) || !std::isfinite(ele)) {
                    error = "point " + std::to_string(fixes.size()) + " of the GPX track has an elevation that is not a number";
                    return false;
                }
                fixes.back().ele = ele;
                fixes.back().bEle = true;
            } else if (e.depth <= pointDepth) {
                pointDepth = -1; // an element after the point: an <ele> here is not its own
            }
        }
        if (fixes.empty())
            continue;
        // Longitudes go on across the date line from the first point.
        double lon = fixes[0].lon;
        bool allEle = true;
        double latMin = fixes[0].lat, latMax = latMin, lonMin = lon, lonMax = lon;
        for (Fix& f : fixes) {
            double d = std::remainder(f.lon - lon, 360.0);
            f.lon = lon + d;
            lon = f.lon;
            latMin = std::min(latMin, f.lat);
            latMax = std::max(latMax, f.lat);
            lonMin = std::min(lonMin, f.lon);
            lonMax = std::max(lonMax, f.lon);
            allEle = allEle && f.bEle;
        }
        const double lat0 = (latMin + latMax) / 2, lon0 = (lonMin + lonMax) / 2;
        const double k = std::numbers::pi / 180 * kEarthRadius;
        const double east = k * std::cos(lat0 * std::numbers::pi / 180);
        outline.points.clear();
        for (const Fix& f : fixes)
            outline.points.push_back({(f.lon - lon0) * east, allEle ? f.ele : 0, (f.lat - lat0) * k});
        outline.bHeights = allEle;
        // A lap comes back to where it began; a route from one place to another has no
        // outline to fit.
        double length = 0;
        for (size_t i = 1; i < outline.points.size(); i++)
            length += std::hypot(outline.points[i].x - outline.points[i - 1].x,
                                 outline.points[i].z - outline.points[i - 1].z);
        const OutlinePoint& first = outline.points.front();
        const OutlinePoint& last = outline.points.back();
        const double gap = std::hypot(last.x - first.x, last.z - first.z);
        if (outline.points.size() >= 3 && gap > 0.1 * (length + gap)) {
            error = "the GPX track does not come back to its start (it ends " + std::to_string(std::lround(gap)) +
                    " m away), so it is no closed outline";
            return false;
        }
        return true;
    }
    error = "holds no track or route points";
    return false;
}

} // namespace vantrel::fit
