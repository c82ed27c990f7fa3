#include <gtest/gtest.h>

#include <cmath>

#include "outlines.h"
#include "trackfit.h"

using namespace vantrel::fit;
using namespace fitfixtures;

namespace {

// Twice the signed area of the closed polygon across the ground (x, z).
double SignedArea(const std::vector<VERTEX>& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const VERTEX& u = p[i];
        const VERTEX& v = p[(i + 1) % p.size()];
        a += u.x * v.z - v.x * u.z;
    }
    return a;
}

std::vector<VERTEX> TrackPolygon(const CTrackPoints& points, int perSegment = 50)
{
    std::vector<VERTEX> out;
    for (int i = 0; i < 12 * perSegment; i++)
        out.push_back(TrackPointAt(points, static_cast<double>(i) / perSegment));
    return out;
}

// Whether two sides of the closed polygon that do not touch cross each other.
bool CrossesItself(const std::vector<VERTEX>& p)
{
    auto side = [](const VERTEX& a, const VERTEX& b, const VERTEX& c) {
        return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    };
    const size_t n = p.size();
    for (size_t i = 0; i < n; i++)
        for (size_t j = i + 2; j < n; j++) {
            if (i == 0 && j == n - 1)
                continue;
            const VERTEX &a = p[i], &b = p[(i + 1) % n], &c = p[j], &d = p[(j + 1) % n];
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
                return true;
        }
    return false;
}

struct FitCase {
    const char* name;
    Outline outline;
    double maxLargestPercent; // of the outline's size
    double maxMeanPercent;
    bool bCrosses;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitTable : public testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(FitTable, TrackLiesOnTheOutline)
{
    const FitCase& c = GetParam();
    FitResult r;
    std::string error;
    ASSERT_TRUE(FitTrack(c.outline, {}, r, error)) << error;
    EXPECT_LT(r.Percent(r.largest), c.maxLargestPercent);
    EXPECT_LT(r.Percent(r.mean), c.maxMeanPercent);
    EXPECT_LE(r.mean, r.largest);
    // Filled into the volume inside the default margin, on the ground plane of the outline.
    EXPECT_NEAR(r.size, 400 - 2 * kDefaultMargin, 1e-9);
    for (const VERTEX& v : r.points) {
        EXPECT_GE(v.x, 0);
        EXPECT_LE(v.x, 400);
        EXPECT_GE(v.z, 0);
        EXPECT_LE(v.z, 400);
        EXPECT_EQ(v.y, static_cast<float>(kDefaultHeight));
    }
    // The track runs the outline's way round, enclosing what it encloses.
    const std::vector<VERTEX> track = TrackPolygon(r.points);
    const double outlineArea = SignedArea(r.outline), trackArea = SignedArea(track);
    if (!c.bCrosses) {
        EXPECT_GT(outlineArea * trackArea, 0);
        EXPECT_NEAR(trackArea / outlineArea, 1.0, 0.02);
    }
    EXPECT_EQ(CrossesItself(track), c.bCrosses);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, FitTable,
    // Half a per cent of a circle's size is 1 % of its radius.
    testing::Values(FitCase{"circle", Circle(1, 360), 0.5, 0.5, false},
                    FitCase{"circle_clockwise", Circle(1, 360, true), 0.5, 0.5, false},
                    FitCase{"circle_few_places", Circle(7, 24), 1.0, 0.5, false},
                    FitCase{"rounded_rectangle", RoundedRectangle(300, 200, 40), 1.0, 0.3, false},
                    FitCase{"rounded_rectangle_sharp", RoundedRectangle(300, 120, 10), 2.0, 0.5, false},
                    FitCase{"figure_eight", FigureEight(100, 400), 1.0, 0.3, true}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });
