// The software rasteriser on plain pixel buffers: lines cut to an area, the visible runs of
// a row, and the stretched copy. The contexts' pictures built on it are compared in the Qt
// suite (dc_test.cpp, draw_test.cpp).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "crt.h"
#include "raster.h"

namespace {

TEST(RasterTest, LinesCutToTheAreaAreThePixelsOfTheWholeWalkInside)
{
    // Exactly the pixels of the whole walk that fall inside the area, for lines in every
    // direction that start, end or pass outside it.
    const CRect area(0, 0, 40, 40);
    auto inside = [&](const std::vector<CPoint>& all) {
        std::vector<CPoint> kept;
        for (const CPoint& p : all)
            if (p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom)
                kept.push_back(p);
        return kept;
    };
    crt::srand(7);
    for (int i = 0; i < 3000; i++) {
        const int span = i < 1500 ? 120 : 5000;
        const CPoint from(crt::rand() % span - span / 2 + 20, crt::rand() % span - span / 2 + 20);
        const CPoint to(crt::rand() % span - span / 2 + 20, crt::rand() % span - span / 2 + 20);
        ASSERT_EQ(LinePixels(from, to, area), inside(LinePixels(from, to)))
            << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
}

TEST(RasterTest, ColumnsAndRowsCutToTheAreaAreThePixelsOfTheWholeWalkInside)
{
    // Lines along a column or a row take a walk of their own: each direction, starting,
    // ending and passing outside, on the area's edges, and as long as the int range allows.
    const CRect area(0, 0, 40, 40);
    const int big = 2147483647;
    struct {
        CPoint from;
        CPoint to;
        int nPixels;
    } lines[] = {
        {CPoint(5, 3), CPoint(5, 30), 27},     {CPoint(5, 30), CPoint(5, 3), 27},
        {CPoint(3, 5), CPoint(30, 5), 27},     {CPoint(30, 5), CPoint(3, 5), 27},
        {CPoint(0, -10), CPoint(0, 50), 40},   {CPoint(39, 50), CPoint(39, -10), 40},
        {CPoint(-10, 39), CPoint(50, 39), 40}, {CPoint(40, 5), CPoint(40, 30), 0},
        {CPoint(5, 40), CPoint(30, 40), 0},    {CPoint(-1, 5), CPoint(-1, 30), 0},
        {CPoint(7, 7), CPoint(7, 7), 0},       {CPoint(7, 7), CPoint(7, 8), 1},
        {CPoint(7, 8), CPoint(7, 7), 1},       {CPoint(12, -big), CPoint(12, big), 40},
        {CPoint(big, 12), CPoint(-big - 1, 12), 40},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(::testing::Message() << l.from.x << "," << l.from.y << " to " << l.to.x << "," << l.to.y);
        const std::vector<CPoint> cut = LinePixels(l.from, l.to, area);
        ASSERT_EQ(static_cast<int>(cut.size()), l.nPixels);
        if (std::llabs(static_cast<long long>(l.to.x) - l.from.x) + std::llabs(static_cast<long long>(l.to.y) - l.from.y) < 1000) {
            std::vector<CPoint> kept;
            for (const CPoint& p : LinePixels(l.from, l.to))
                if (area.PtInRect(p))
                    kept.push_back(p);
            EXPECT_EQ(cut, kept);
        }
    }
}

TEST(RasterTest, LinesOfAnyLengthCutToTheAreaKeepTheirSlope)
{
    // Lines from near the ends of the int range through the area. Pixel k of a line is k
    // steps along its major axis and the exact slope times k, rounded half up, along the
    // other; the cut keeps every such pixel inside the area and nothing else.
    const CRect area(0, 0, 40, 40);
    struct {
        CPoint from;
        CPoint to;
    } lines[] = {
        {CPoint(20 - 2000000000, 20 - 1300000000), CPoint(20 + 200000000, 20 + 130000000)},
        {CPoint(2147483647, 9), CPoint(-2147483647, 30)},
        {CPoint(13, -2147483647), CPoint(25, 2147483647)},
        {CPoint(-2147483647, 2147483647), CPoint(2147483647, -2147483647)},
        {CPoint(19 + 1999999999, 21 - 1999999998), CPoint(19 - 7, 21 + 7)},
        {CPoint(5, 5), CPoint(5 + 2147483000, 5 + 1)},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(::testing::Message() << l.from.x << "," << l.from.y << " to " << l.to.x << "," << l.to.y);
        const long long dx = static_cast<long long>(l.to.x) - l.from.x;
        const long long dy = static_cast<long long>(l.to.y) - l.from.y;
        const bool bXMajor = std::llabs(dx) >= std::llabs(dy);
        const long long major = bXMajor ? std::llabs(dx) : std::llabs(dy);
        const long long minor = bXMajor ? std::llabs(dy) : std::llabs(dx);
        auto pixel = [&](long long k) {
            const long long m = static_cast<long long>((static_cast<__int128>(2) * minor * k + major) / (2 * major));
            const long long along = bXMajor ? (dx < 0 ? -k : k) : (dx < 0 ? -m : m);
            const long long across = bXMajor ? (dy < 0 ? -m : m) : (dy < 0 ? -k : k);
            return std::make_pair(l.from.x + along, l.from.y + across);
        };
        auto inside = [&](long long k) {
            const auto [x, y] = pixel(k);
            return k >= 0 && k < major && x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        };
        const std::vector<CPoint> cut = LinePixels(l.from, l.to, area);
        ASSERT_FALSE(cut.empty());
        const long long k0 = bXMajor ? std::llabs(cut[0].x - static_cast<long long>(l.from.x))
                                     : std::llabs(cut[0].y - static_cast<long long>(l.from.y));
        for (std::size_t i = 0; i < cut.size(); i++) {
            const auto [x, y] = pixel(k0 + static_cast<long long>(i));
            ASSERT_EQ(cut[i].x, x) << i;
            ASSERT_EQ(cut[i].y, y) << i;
            ASSERT_TRUE(inside(k0 + static_cast<long long>(i))) << i;
        }
        EXPECT_FALSE(inside(k0 - 1));
        EXPECT_FALSE(inside(k0 + static_cast<long long>(cut.size())));
    }
}

struct RunCase {
    const char* name;
    std::vector<CRect> excluded;
    int y;
    std::vector<std::pair<int, int>> runs;
};

TEST(RasterTest, VisibleRunsSkipEveryExcludedRectangleOnTheRow)
{
    // Row y between x = 0 and 20.
    const RunCase cases[] = {
        {"nothing excluded", {}, 5, {{0, 20}}},
        {"a rectangle on another row", {CRect(0, 0, 20, 5)}, 5, {{0, 20}}},
        {"a hole in the middle", {CRect(4, 0, 9, 10)}, 5, {{0, 4}, {9, 20}}},
        {"overlapping and unordered", {CRect(12, 0, 15, 10), CRect(3, 0, 6, 10), CRect(5, 0, 8, 10)}, 5,
         {{0, 3}, {8, 12}, {15, 20}}},
        {"both edges covered", {CRect(-5, 0, 2, 10), CRect(18, 0, 30, 10)}, 5, {{2, 18}}},
        {"the whole row covered", {CRect(0, 0, 11, 10), CRect(10, 0, 20, 10)}, 5, {}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, int>> runs;
        ForEachVisibleRun(c.excluded, c.y, 0, 20, [&](int a, int b) { runs.emplace_back(a, b); });
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(RasterTest, StretchByWholeFactorsCutAnywhere)
{
    // Rows of a stretched copy are built fastest when the scale is a whole factor. Cut off at
    // the target's edges part way into a source column, or ending part way through a group,
    // a row must still show source column src0 + i * srcWidth / destWidth at column i.
    constexpr int W = 97;
    constexpr int H = 3;
    std::vector<std::uint32_t> source(37 * 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 37; x++)
            source[static_cast<std::size_t>(y * 37 + x)] = ColorToPixel(RGB(x * 7, y * 50, 255 - x));
    const std::uint32_t kBackground = 0xFF123456;
    for (int nFactor = 1; nFactor <= 4; nFactor++)
        for (int nLeft : {0, -1, -2, -5, 3, 60})
            for (int nWidth : {37, 31, 5, 3, 1}) {
                SCOPED_TRACE(::testing::Message() << "factor " << nFactor << ", left " << nLeft << ", width " << nWidth);
                const CRect rcSrc(37 - nWidth, 0, 37, 2);
                const CRect rcDest(nLeft, 0, nLeft + nFactor * nWidth, 2);
                std::vector<std::uint32_t> target(W * H, kBackground);
                StretchPixels(target.data(), W, H, rcDest, source.data(), CSize(37, 2), rcSrc, {});
                for (int y = 0; y < H; y++)
                    for (int x = 0; x < W; x++) {
                        const int i = x - nLeft;
                        const bool bCovered = y < 2 && i >= 0 && i < nFactor * nWidth;
                        const std::uint32_t expected =
                            bCovered ? source[static_cast<std::size_t>(y * 37 + rcSrc.left + i * nWidth / (nFactor * nWidth))]
                                     : kBackground;
                        ASSERT_EQ(target[static_cast<std::size_t>(y * W + x)], expected) << x << "," << y;
                    }
            }
}

// Pictures of a few pixels, one letter a pixel: '.' white, '#' black, 'y' yellow, 'c' cyan,
// 'g' green, '-' a pixel the copy must leave alone.
std::uint32_t PixelOf(char c)
{
    switch (c) {
    case '.': return ColorToPixel(RGB(255, 255, 255));
    case '#': return ColorToPixel(RGB(0, 0, 0));
    case 'y': return ColorToPixel(RGB(255, 255, 0));
    case 'c': return ColorToPixel(RGB(0, 255, 255));
    case 'g': return ColorToPixel(RGB(0, 255, 0));
    default: return 0xFF123456;
    }
}

char LetterOf(std::uint32_t px)
{
    for (char c : std::string(".#ycg-"))
        if (PixelOf(c) == px)
            return c;
    return '?';
}

struct ShrinkCase {
    const char* name;
    std::vector<std::string> source;
    CRect rcSrc;
    CRect rcDest;
    std::vector<std::string> expected; // the whole destination buffer
};

TEST(RasterTest, ShrinkShowsTheAndOfTheDroppedRowsAndColumns)
{
    // Along a shrunk axis destination pixel d stands for the source pixels from the one it
    // takes up to the one d + 1 takes, and shows the AND of their colours: black on white, a
    // line one pixel wide survives wherever it falls. Enlarging repeats.
    const ShrinkCase cases[] = {
        {"columns in pairs: a black second one wins", {".#..#.", "......", "#....."}, CRect(0, 0, 6, 3),
         CRect(0, 0, 3, 3), {"#.#", "...", "#.."}},
        {"rows in pairs: a black second one wins", {"...", "#..", ".#.", "...", "...", "..#"}, CRect(0, 0, 3, 6),
         CRect(0, 0, 3, 3), {"#..", ".#.", "..#"}},
        {"7 to 3 and 5 to 2: runs of 2, 2, 3 and 2, 3 end where the next begins",
         {".......", "..#....", "....#..", ".......", "......#"}, CRect(0, 0, 7, 5), CRect(0, 0, 3, 2),
         {".#.", "..#"}},
        {"colours combine bit by bit", {"yc", "yy"}, CRect(0, 0, 2, 2), CRect(0, 0, 1, 1), {"g"}},
        {"a mirrored copy counts from the right", {".#.."}, CRect(0, 0, 4, 1), CRect(2, 0, 0, 1), {".#"}},
        {"a run past the source's edge stops there", {"...#"}, CRect(0, 0, 5, 1), CRect(0, 0, 2, 1), {".#-"}},
        {"shrunk across, enlarged down", {"..#."}, CRect(0, 0, 4, 1), CRect(0, 0, 2, 3), {".#", ".#", ".#"}},
        {"a part of the source onto a part of the target", {"#...", "....", "....", "...#"}, CRect(2, 2, 4, 4),
         CRect(1, 1, 2, 2), {"---", "-#-", "---"}},
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CSize srcSize(static_cast<int>(c.source[0].size()), static_cast<int>(c.source.size()));
        std::vector<std::uint32_t> source;
        for (const std::string& row : c.source)
            for (char ch : row)
                source.push_back(PixelOf(ch));
        const int nWidth = static_cast<int>(c.expected[0].size());
        const int nHeight = static_cast<int>(c.expected.size());
        std::vector<std::uint32_t> target(static_cast<std::size_t>(nWidth * nHeight), PixelOf('-'));
        StretchPixels(target.data(), nWidth, nHeight, c.rcDest, source.data(), srcSize, c.rcSrc, {});
        std::vector<std::string> picture(static_cast<std::size_t>(nHeight));
        for (int y = 0; y < nHeight; y++)
            for (int x = 0; x < nWidth; x++)
                picture[static_cast<std::size_t>(y)] += LetterOf(target[static_cast<std::size_t>(y * nWidth + x)]);
        EXPECT_EQ(picture, c.expected);
    }
}

} // namespace
