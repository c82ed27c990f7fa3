#pragma once
// SVG geometry for outlines: transforms and path data. Curves and arcs come back as points
// close enough to be the curve for a fit; an affine map of a curve is the curve of the mapped
// points, so a transform may be applied after.

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::fit {

struct SvgPoint {
    double x;
    double y;
};

// x' = a x + c y + e, y' = b x + d y + f, as SVG writes matrix(a b c d e f).
struct SvgTransform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    SvgPoint Apply(SvgPoint p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This transform after the other one: (*this)(other(p)).
    SvgTransform operator*(const SvgTransform& o) const;
};

// A transform attribute's list (matrix, translate, scale, rotate, skewX, skewY); false with a
// reason when it cannot be read.
bool ParseSvgTransform(std::string_view text, SvgTransform& transform, std::string& error);

struct SvgSubpath {
    std::vector<SvgPoint> points;
    bool bClosed = false; // ended by Z, or back at its start
};

// The subpaths of a path's d attribute, in order: lines, cubic and quadratic curves (with
// their smooth forms) and elliptical arcs, absolute and relative.
bool ParseSvgPathData(std::string_view d, std::vector<SvgSubpath>& subpaths, std::string& error);

} // namespace vantrel::fit
