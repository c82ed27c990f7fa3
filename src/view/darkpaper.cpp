/*
 * Turns picture colours for a dark ground by way of hue, saturation and lightness. OnDark takes
 * the three from RGB, mirrors the lightness into the range from kInk down to kPaper, and builds
 * RGB again through HueToChannel with hue and saturation kept. TurnToDark runs it over a whole
 * pixel buffer in place, so it must run once per drawn picture: a second pass would turn the dark
 * paper light again.
 */
#include "darkpaper.h"

#include <algorithm>
#include <cmath>

#include "raster.h"

namespace vantrel::paper {

namespace {

// Lightness of the paper and of the ink on it.
constexpr double kPaper = 0.13;
constexpr double kInk = 0.92;
// Colours at least this saturated stay at least this light.
constexpr double kStrong = 0.4;
constexpr double kStrongFloor = 0.62;

// t is a hue in turns, shifted a third either way by the caller, so one wrap brings it back into 0
// to 1.
double HueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

int Channel(double v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); }

} // namespace

COLORREF OnDark(COLORREF clr)
{
    const double r = GetRValue(clr) / 255.0, g = GetGValue(clr) / 255.0, b = GetBValue(clr) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double l = (hi + lo) / 2;
    const double d = hi - lo;
    double s = 0, h = 0;
    if (d > 0) {
        s = l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
        if (hi == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (hi == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // White (l = 1) gives 0.13, channel 33; black (l = 0) gives 0.92, channel 235. Pure blue (l =
    // 0.5, s = 1) gives 0.525, which the floor below lifts to 0.62.
    double l2 = kPaper + (1 - l) * (kInk - kPaper);
    if (s >= kStrong)
        l2 = std::max(l2, kStrongFloor);
    if (s == 0)
        return RGB(Channel(l2), Channel(l2), Channel(l2));
    const double q = l2 < 0.5 ? l2 * (1 + s) : l2 + s - l2 * s;
    const double p = 2 * l2 - q;
    return RGB(Channel(HueToChannel(p, q, h + 1.0 / 3)), Channel(HueToChannel(p, q, h)),
               Channel(HueToChannel(p, q, h - 1.0 / 3)));
}

COLORREF DarkPaper() { return OnDark(RGB(255, 255, 255)); }

void TurnToDark(std::uint32_t* pPixels, std::size_t nCount)
{
    // A picture holds few colours, in long runs: the last one turned serves the next.
    std::uint32_t last = 0, lastTurned = 0;
    // Needed because 0 is itself a possible pixel value, so last alone can't say that nothing has
    // been turned yet.
    bool bHave = false;
    for (std::size_t i = 0; i < nCount; i++) {
        const std::uint32_t px = pPixels[i];
        if (!bHave || px != last) {
            last = px;
            lastTurned = ColorToPixel(OnDark(PixelToColor(px)));
            bHave = true;
        }
        pPixels[i] = lastTurned;
    }
}

} // namespace vantrel::paper
