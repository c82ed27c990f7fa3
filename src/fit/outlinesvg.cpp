// The outline of an SVG drawing: its first closed path, or the one with a given id, through
// the transforms of its groups. Polygons, rectangles, circles and ellipses count as closed
// paths too. The drawing's y runs down the page, the track's z up the Top view: z = -y.

#include "outline.h"
#include "svgpath.h"
#include "xmlscan.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vantrel::fit {

namespace {

// Picks one closed shape out of an SVG drawing and stores its corners as outline points. The
// scanned elements are walked in order with a stack of transforms indexed by depth, so a shape is
// placed by those of its ancestors and its own. Polygons, rectangles, circles and ellipses are
// first rewritten as path data, and one path parser then flattens the curves and refuses bad
// numbers for them as well. The points are transformed after flattening, then flipped from y to z.
std::string_view LocalName(std::string_view name)
{
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Containers whose content is not drawn where it stands.
bool IsHidden(std::string_view name)
{
    return name == "defs" || name == "clipPath" || name == "mask" || name == "symbol" || name == "marker" ||
           name == "pattern" || name == "metadata";
}

double NumberAttribute(const XmlElement& e, const char* key)
{
    // A missing attribute counts as 0, while an unreadable one becomes NaN. Number writes that as
    // letters, which the path parser refuses, so a bad value ends in an error.
    const std::string* v = e.Attribute(key);
    if (v == nullptr)
        return 0;
    std::istringstream in(*v);
    in.imbue(std::locale::classic());
    double d = 0;
    in >> d;
    return in.fail() ? std::nan("") : d;
}

std::string Number(double v)
{
    // The classic locale keeps the decimal point a dot: a comma would pass for a separator, and
    // 1,5 would read as two numbers. 17 digits give back the same double.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << v;
    return out.str();
}

// A shape as path data, empty for an element that draws no outline.
std::string ShapePathData(const XmlElement& e, std::string_view name)
{
    if (name == "path") {
        const std::string* d = e.Attribute("d");
        return d ? *d : std::string();
    }
    if (name == "polygon") {
        const std::string* points = e.Attribute("points");
        return points ? "M" + *points + "Z" : std::string();
    }
    const auto n = [](double v) { return " " + Number(v); };
    if (name == "circle" || name == "ellipse") {
        const double cx = NumberAttribute(e, "cx"), cy = NumberAttribute(e, "cy");
        const double rx = NumberAttribute(e, name == "circle" ? "r" : "rx");
        const double ry = NumberAttribute(e, name == "circle" ? "r" : "ry");
        // Two half turns, because an arc whose end points coincide adds no points. With cx 10 and
        // r 5 it runs from x 15 to 5 and back to 15.
        return "M" + n(cx + rx) + n(cy) + " A" + n(rx) + n(ry) + " 0 0 1" + n(cx - rx) + n(cy) + " A" + n(rx) +
               n(ry) + " 0 0 1" + n(cx + rx) + n(cy) + " Z";
    }
    if (name == "rect") {
        const double x = NumberAttribute(e, "x"), y = NumberAttribute(e, "y");
        const double w = NumberAttribute(e, "width"), h = NumberAttribute(e, "height");
        double rx = NumberAttribute(e, "rx"), ry = NumberAttribute(e, "ry");
        // A single given radius serves both axes, copied before the limit to half a side: width
        // 10, height 4 and rx 3 alone give radii 3 and 2. With neither given both are 0, and the
        // corner arcs vanish, leaving sharp corners.
        if (e.Attribute("rx") == nullptr)
            rx = ry;
        if (e.Attribute("ry") == nullptr)
            ry = rx;
        rx = std::min(std::fabs(rx), w / 2);
        ry = std::min(std::fabs(ry), h / 2);
        const std::string a = " A" + n(rx) + n(ry) + " 0 0 1";
        return "M" + n(x + rx) + n(y) + " H" + n(x + w - rx) + a + n(x + w) + n(y + ry) + " V" + n(y + h - ry) + a +
               n(x + w - rx) + n(y + h) + " H" + n(x + rx) + a + n(x) + n(y + h - ry) + " V" + n(y + ry) + a +
               n(x + rx) + n(y) + " Z";
    }
    return {};
}

} // namespace

bool ParseSvgOutline(std::string_view text, const std::string& id, Outline& outline, std::string& error)
{
    std::vector<XmlElement> elements;
    if (!ScanXml(text, elements, error))
        return false;
    // The transform of each open element, by depth, and the depth below which nothing is
    // drawn (-1: none hidden).
    std::vector<SvgTransform> transforms;
    int hiddenDepth = -1;
    bool found = false;
    for (const XmlElement& e : elements) {
        // Cuts the stack back to this element's ancestors, so back() is the parent's transform: an
        // element at depth 2 finds the entries of depths 0 and 1.
        transforms.resize(static_cast<size_t>(e.depth));
        if (hiddenDepth >= 0 && e.depth > hiddenDepth) {
            transforms.push_back({});
            continue;
        }
        hiddenDepth = -1;
        const std::string_view name = LocalName(e.name);
        SvgTransform t = transforms.empty() ? SvgTransform() : transforms.back();
        if (const std::string* own = e.Attribute("transform")) {
            SvgTransform local;
            if (!ParseSvgTransform(*own, local, error))
                return false;
            // The parent's transform stands on the left, so the element's own reaches a point
            // first.
            t = t * local;
        }
        transforms.push_back(t);
        if (IsHidden(name)) {
            hiddenDepth = e.depth;
            continue;
        }
        const std::string* elementId = e.Attribute("id");
        const bool wanted = id.empty() || (elementId != nullptr && *elementId == id);
        if (!wanted)
            continue;
        const std::string d = ShapePathData(e, name);
        if (d.empty()) {
            if (!id.empty()) {
                error = "the element with id '" + id + "' is no path";
                return false;
            }
            continue;
        }
        std::vector<SvgSubpath> subpaths;
        if (!ParseSvgPathData(d, subpaths, error)) {
            if (elementId != nullptr)
                error = "in '" + *elementId + "': " + error;
            return false;
        }
        // The first closed subpath is the outline; a hole drawn after the outer edge in the same
        // path is left out.
        for (const SvgSubpath& sp : subpaths) {
            if (!sp.bClosed)
                continue;
            for (const SvgPoint& p : sp.points) {
                const SvgPoint q = t.Apply(p);
                outline.points.push_back({q.x, 0, -q.y});
            }
            found = true;
            break;
        }
        if (found)
            break;
        if (!id.empty()) {
            error = "the path with id '" + id + "' is not closed";
            return false;
        }
    }
    if (!found) {
        // An id inside a hidden container ends here too, as that content is skipped before ids are
        // compared.
        error = id.empty() ? "holds no closed path" : "has no element with id '" + id + "'";
        return false;
    }
    outline.bHeights = false;
    return true;
}

} // namespace vantrel::fit
