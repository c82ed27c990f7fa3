// Dark paper's colours: the paper dark, the ink light, greys turned round, strong colours
// keeping their hue and staying light enough to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "darkpaper.h"
#include "raster.h"

namespace {

using vantrel::paper::OnDark;

int Lightness(COLORREF c)
{
    const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
    const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
    return (hi + lo) / 2;
}

// Which channel is strongest: the hue in short.
int Strongest(COLORREF c)
{
    const int v[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    return static_cast<int>(std::max_element(v, v + 3) - v);
}

TEST(DarkPaper, PaperDarkInkLight)
{
    EXPECT_LT(Lightness(OnDark(RGB(255, 255, 255))), 50);
    EXPECT_GT(Lightness(OnDark(RGB(0, 0, 0))), 200);
    EXPECT_EQ(vantrel::paper::DarkPaper(), OnDark(RGB(255, 255, 255)));
    // Greys turn round in order: the picture's grey lines stay apart and between the two.
    const COLORREF greys[] = {RGB(51, 51, 51), RGB(102, 102, 102), RGB(136, 136, 136)};
    for (int i = 0; i + 1 < 3; i++)
        EXPECT_GT(Lightness(OnDark(greys[i])), Lightness(OnDark(greys[i + 1])));
}

TEST(DarkPaper, StrongColoursKeepTheirHueAndStayReadable)
{
    const int paper = Lightness(vantrel::paper::DarkPaper());
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(200, 0, 200), RGB(0, 170, 80), RGB(255, 140, 0)}) {
        const COLORREF d = OnDark(c);
        EXPECT_EQ(Strongest(d), Strongest(c)) << std::hex << c;
        EXPECT_GT(Lightness(d) - paper, 100) << std::hex << c;
    }
}

TEST(DarkPaper, TurnsEveryPixel)
{
    std::vector<std::uint32_t> pixels = {ColorToPixel(RGB(255, 255, 255)), ColorToPixel(RGB(255, 255, 255)),
                                         ColorToPixel(RGB(0, 0, 0)), ColorToPixel(RGB(255, 0, 0))};
    vantrel::paper::TurnToDark(pixels.data(), pixels.size());
    EXPECT_EQ(PixelToColor(pixels[0]), vantrel::paper::DarkPaper());
    EXPECT_EQ(pixels[1], pixels[0]);
    EXPECT_EQ(PixelToColor(pixels[2]), OnDark(RGB(0, 0, 0)));
    EXPECT_EQ(PixelToColor(pixels[3]), OnDark(RGB(255, 0, 0)));
}

} // namespace
