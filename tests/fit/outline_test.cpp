#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "outline.h"
#include "svgpath.h"
#include "trackfit.h"

using namespace vantrel::fit;

namespace {

std::string Svg(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg xmlns=\"http://www.w3.org/2000/svg\">" + body +
           "</svg>";
}

Outline ReadSvg(const std::string& text, const std::string& id = {})
{
    Outline o;
    std::string error;
    EXPECT_TRUE(ParseSvgOutline(text, id, o, error)) << error;
    return o;
}

void ExpectPlaces(const Outline& o, const std::vector<std::pair<double, double>>& xz)
{
    ASSERT_EQ(o.points.size(), xz.size());
    for (size_t i = 0; i < xz.size(); i++) {
        EXPECT_NEAR(o.points[i].x, xz[i].first, 1e-9) << "place " << i;
        EXPECT_NEAR(o.points[i].z, xz[i].second, 1e-9) << "place " << i;
    }
}

// A lap of n fixes on a circle of radius r metres about (lat0, lon0), its elevation rising
// and falling by 10 m about 400 m.
std::string GpxLap(int n, double r, double lat0, double lon0, bool elevation = true, double laps = 1.0)
{
    constexpr double kMetresPerDegree = std::numbers::pi / 180 * 6371008.8;
    std::ostringstream out;
    out.precision(12);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\">\n"
           "<metadata><name>lap</name></metadata>\n<trk><name>Lap 1</name><trkseg>\n";
    for (int i = 0; i < n; i++) {
        const double a = 2 * std::numbers::pi * laps * i / n;
        const double lat = lat0 + r * std::sin(a) / kMetresPerDegree;
        const double lon = lon0 + r * std::cos(a) / (kMetresPerDegree * std::cos(lat0 * std::numbers::pi / 180));
        out << "<trkpt lat=\"" << lat << "\" lon=\"" << lon << "\">";
        if (elevation)
            out << "<ele>" << 400 + 10 * std::sin(a) << "</ele>";
        out << "<time>2024-05-01T10:00:00Z</time></trkpt>\n";
    }
    out << "</trkseg></trk>\n</gpx>\n";
    return out.str();
}

} // namespace

// Groups' transforms apply outside the path's own; the drawing's y runs down, z up.
TEST(SvgOutline, TransformsOfGroupsAndPathCompose)
{
    const Outline o = ReadSvg(Svg("<g transform=\"translate(100,50)\"><g transform=\"rotate(90)\">"
                                  "<path transform=\"scale(2)\" d=\"M0,0 L10,0 L10,5 Z\"/></g></g>"));
    ExpectPlaces(o, {{100, -50}, {100, -70}, {90, -70}});
    EXPECT_FALSE(o.bHeights);

    const Outline m = ReadSvg(Svg("<g transform=\"matrix(1 0 0 1 5 6) skewX(45)\"><path d=\"M0 0 H4 V2 Z\"/></g>"));
    ExpectPlaces(m, {{5, -6}, {9, -6}, {11, -8}});
}

// Each command written absolutely, relatively and in its short forms gives the same places.
TEST(SvgOutline, PathCommandsInEveryForm)
{
    const std::vector<std::vector<std::string>> same = {
        {"M10 10 L 30 10 L 30 20 Z", "m10,10 l20,0 0,10 z", "M10 10 H30 V20 z", "m10 10h20v10Z"},
        {"M0 0 C 10 0 20 10 20 20 C 20 30 10 40 0 40 Z", "m0 0 c10 0 20 10 20 20 s-10 20 -20 20 z",
         "M0 0 C10 0 20 10 20 20 S10 40 0 40 Z"},
        {"M0 0 Q 10 -10 20 0 Q 30 10 40 0 L 20 30 Z", "M0 0 q10 -10 20 0 t20 0 l-20 30 z", "M0,0Q10-10,20,0T40,0L20,30Z"},
        {"M 0.5 0.5 L 10 -20 L 3 4 Z", "M0.5.5L10-2e1,3 4z", "M+.5 .5 10 -20 3 4 Z"},
    };
    for (const auto& forms : same) {
        const Outline first = ReadSvg(Svg("<path d=\"" + forms[0] + "\"/>"));
        ASSERT_GE(first.points.size(), 3u) << forms[0];
        for (size_t i = 1; i < forms.size(); i++) {
            const Outline other = ReadSvg(Svg("<path d=\"" + forms[i] + "\"/>"));
            ASSERT_EQ(other.points.size(), first.points.size()) << forms[i];
            for (size_t k = 0; k < first.points.size(); k++) {
                EXPECT_NEAR(other.points[k].x, first.points[k].x, 1e-9) << forms[i] << " place " << k;
                EXPECT_NEAR(other.points[k].z, first.points[k].z, 1e-9) << forms[i] << " place " << k;
            }
        }
    }
    // A curve passes through the places a Bezier curve does: the cubic's middle.
    const Outline cubic = ReadSvg(Svg("<path d=\"M0 0 C 0 40 40 40 40 0 Z\"/>"));
    bool middle = false;
    for (const OutlinePoint& p : cubic.points)
        middle = middle || (std::fabs(p.x - 20) < 1e-9 && std::fabs(p.z + 30) < 1e-9);
    EXPECT_TRUE(middle);
}

TEST(SvgOutline, ArcsAndShapesLieOnTheirCircles)
{
    for (const std::string& body : {std::string("<path d=\"M10 0 A10 10 0 0 1 -10 0 A 10 10 0 0 1 10 0 Z\"/>"),
                                    std::string("<circle cx=\"0\" cy=\"0\" r=\"10\"/>"),
                                    std::string("<ellipse cx=\"0\" cy=\"0\" rx=\"10\" ry=\"10\"/>")}) {
        const Outline o = ReadSvg(Svg(body));
        ASSERT_GT(o.points.size(), 16u) << body;
        for (const OutlinePoint& p : o.points)
            EXPECT_NEAR(std::hypot(p.x, p.z), 10, 1e-9) << body;
    }
    const Outline rect = ReadSvg(Svg("<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" rx=\"5\"/>"));
    for (const OutlinePoint& p : rect.points) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 40 + 1e-9);
        EXPECT_LE(p.z, 1e-9);
        EXPECT_GE(p.z, -20 - 1e-9);
    }
}

// The first closed path counts, not an open one before it nor one that is not drawn; an id
// picks its own.
TEST(SvgOutline, FirstClosedPathOrTheOneNamed)
{
    const std::string text = Svg("<defs><path id=\"hidden\" d=\"M0 0 L1 0 L1 1 Z\"/></defs>"
                                 "<path id=\"open\" d=\"M0 0 L5 0 L5 5\"/>"
                                 "<path id=\"first\" d=\"M0 0 L7 0 L7 7 Z\"/>"
                                 "<polygon id=\"second\" points=\"0,0 3,0 3,3\"/>");
    ExpectPlaces(ReadSvg(text), {{0, 0}, {7, 0}, {7, -7}});
    ExpectPlaces(ReadSvg(text, "second"), {{0, 0}, {3, 0}, {3, -3}});

    struct Bad {
        std::string text, id, reason;
    };
    for (const Bad& bad : {Bad{text, "open", "the path with id 'open' is not closed"},
                           Bad{text, "nothing", "has no element with id 'nothing'"},
                           Bad{Svg("<path d=\"M0 0 L5 0 L5 5\"/>"), "", "holds no closed path"},
                           Bad{Svg("<path d=\"M0 0 L5 0 X\"/>"), "", "path data cannot be read"},
                           Bad{"<svg><path d=\"M0 0 L1 0 L1 1 Z\">", "", "the XML is broken"}}) {
        Outline o;
        std::string error;
        EXPECT_FALSE(ParseSvgOutline(bad.text, bad.id, o, error));
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// A GPX lap of a few hundred fixes lies on a plane in metres, north up, with its elevation;
// the fitted track carries the heights at the track's scale.
TEST(GpxOutline, LapOnALocalPlaneInMetres)
{
    Outline o;
    std::string error;
    ASSERT_TRUE(ParseGpxOutline(GpxLap(300, 400, 47.3, 8.5), o, error)) << error;
    ASSERT_TRUE(CheckOutline(o, error)) << error;
    ASSERT_EQ(o.points.size(), 300u);
    EXPECT_TRUE(o.bHeights);
    for (size_t i = 0; i < o.points.size(); i++) {
        EXPECT_NEAR(std::hypot(o.points[i].x, o.points[i].z), 400, 0.5);
        EXPECT_NEAR(o.points[i].y, 400 + 10 * std::sin(2 * std::numbers::pi * static_cast<double>(i) / 300), 1e-9);
    }
    // North is up the Top view: the lap starts east and goes north first.
    EXPECT_GT(o.points[0].x, 399);
    EXPECT_GT(o.points[10].z, 0);

    FitResult r;
    ASSERT_TRUE(FitTrack(o, {}, r, error)) << error;
    EXPECT_NEAR(r.scale, 360.0 / 800, 360.0 / 800 * 0.002);
    EXPECT_LT(r.Percent(r.largest), 0.5);
    float lo = 1e9f, hi = -1e9f;
    for (const VERTEX& v : r.points) {
        lo = std::min(lo, v.y);
        hi = std::max(hi, v.y);
    }
    EXPECT_NEAR(lo, kDefaultHeight, 0.5);
    EXPECT_NEAR(hi - lo, 20 * r.scale, 0.5);

    // Without elevations the track is flat; a route that does not come back is no outline.
    Outline flat;
    ASSERT_TRUE(ParseGpxOutline(GpxLap(50, 400, -33.9, 151.2, false), flat, error)) << error;
    EXPECT_FALSE(flat.bHeights);
    Outline half;
    EXPECT_FALSE(ParseGpxOutline(GpxLap(50, 400, 47.3, 8.5, true, 0.5), half, error));
    EXPECT_NE(error.find("does not come back"), std::string::npos) << error;
}

TEST(TextOutline, RowsWithHeaderCommentsAndSeparators)
{
    Outline o;
    std::string error;
    ASSERT_TRUE(ParseTextOutline("x,z\n0,0\n10,0\n\n# a comment\n10;10\n0\t10\n", o, error)) << error;
    ExpectPlaces(o, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_FALSE(o.bHeights);

    Outline h;
    ASSERT_TRUE(ParseTextOutline("\xEF\xBB\xBFx y z\r\n0 5 0\r\n10 6 0\r\n10 7 10\r\n", h, error)) << error;
    EXPECT_TRUE(h.bHeights);
    ASSERT_EQ(h.points.size(), 3u);
    EXPECT_EQ(h.points[2].y, 7);
    EXPECT_EQ(h.points[2].z, 10);
}

// What no format may give: each is refused with one line.
TEST(CheckedOutline, BadOutlinesRefusedWithOneLine)
{
    struct Bad {
        const char* text;
        const char* reason;
    };
    for (const Bad& bad : {Bad{"0 0\n10 0\n", "too few places"},
                           Bad{"0 0\n10 0\n0 0\n10 0\n", "too few places"},
                           Bad{"0 0\n10 0\nnan 5\n", "not finite"},
                           Bad{"0 0\n10 0\n5 inf\n", "not finite"},
                           Bad{"0 0\n10 10\n20 20\n30 30\n", "degenerate"},
                           Bad{"0 0\n10 0 1\n5 5\n", "has 3 numbers, not 2"},
                           Bad{"x z\n0 0\n1 one\n", "'one' is not a number"},
                           Bad{"x z\n", "holds no places"}}) {
        Outline o;
        std::string error;
        const bool ok = ParseTextOutline(bad.text, o, error) && CheckOutline(o, error);
        EXPECT_FALSE(ok) << bad.text;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The scale and margin place the outline; heights are flat when asked.
TEST(FitOptionsTest, ScaleMarginAndHeight)
{
    Outline square;
    for (auto [x, z] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}})
        square.points.push_back({x, 3.0 * x, z});
    square.bHeights = true;
    std::string error;

    FitOptions margin;
    margin.margin = 50;
    margin.flatHeight = 120;
    FitResult r;
    ASSERT_TRUE(FitTrack(square, margin, r, error)) << error;
    EXPECT_NEAR(r.scale, 3.0, 1e-12);
    EXPECT_NEAR(r.size, 300, 1e-9);
    for (const VERTEX& v : r.points)
        EXPECT_EQ(v.y, 120.0f);
    float xMin = 400, xMax = 0;
    for (const VERTEX& v : r.outline) {
        xMin = std::min(xMin, v.x);
        xMax = std::max(xMax, v.x);
    }
    EXPECT_NEAR(xMin, 50, 1e-3);
    EXPECT_NEAR(xMax, 350, 1e-3);

    FitOptions scale;
    scale.unitsPerMetre = 2;
    ASSERT_TRUE(FitTrack(square, scale, r, error)) << error;
    EXPECT_NEAR(r.size, 200, 1e-9);
    // The file's heights rise 300 at x = 100 m: at 2 units a metre they would reach 650, so
    // they are squeezed into the volume.
    EXPECT_TRUE(r.bHeightsSqueezed);
    for (const VERTEX& v : r.points)
        EXPECT_LE(v.y, 400 - kDefaultMargin + 10);

    scale.unitsPerMetre = 4; // 400 across: more than the volume holds inside the margin
    EXPECT_FALSE(FitTrack(square, scale, r, error));
    EXPECT_NE(error.find("units across"), std::string::npos) << error;
}
