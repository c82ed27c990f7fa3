#pragma once
// The software rasteriser behind the memory contexts, on plain 32-bit pixel buffers: the
// pixels of a one-pixel line, cut to an area without walking the rest; the runs of a row that
// clip rectangles leave visible; and the stretched copy, nearest neighbour where it enlarges
// and combining what it drops where it shrinks. No GUI: every backend gets the same pixels
// from it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "afxdefs.h"
#include "geometry.h"

// A device pixel word (0xFFRRGGBB) and a colour, each from the other.
constexpr std::uint32_t ColorToPixel(COLORREF cr)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(cr)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(cr)) << 8) | static_cast<std::uint32_t>(GetBValue(cr));
}
constexpr COLORREF PixelToColor(std::uint32_t px)
{
    return RGB(static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF),
               static_cast<int>(px & 0xFF));
}

// The pixels of a one-pixel line from 'from' towards 'to', in drawing order. The end pixel
// is left out, so polylines do not paint their joints twice; a line to its own start is
// empty.
std::vector<CPoint> LinePixels(CPoint from, CPoint to);
// Those of the same pixels that lie inside rcArea, found without walking the rest, so a
// line's cost follows the area and not the line's length.
std::vector<CPoint> LinePixels(CPoint from, CPoint to, const CRect& rcArea);

// The part of a line inside an area, ready to be walked from its first pixel: one major step
// per pixel, and a minor step whenever the error term reaches nWrap.
struct CLineSpan {
    CPoint first;
    long long nPixels = 0;
    CPoint majorStep;
    CPoint minorStep;
    long long nError = 0;     // at the first pixel; 0 <= nError < nWrap
    long long nErrorStep = 0; // twice the extent along the minor axis
    long long nWrap = 1;      // twice the extent along the major axis
};
CLineSpan ClipLine(CPoint from, CPoint to, const CRect& rcArea);

// Calls plot(x, y) for each pixel of LinePixels(from, to, rcArea), in order, storing nothing.
template <typename Plot>
void ForEachLinePixel(CPoint from, CPoint to, const CRect& rcArea, Plot plot)
{
    // Along a column or a row, as the 3D view's feet and the axes are, the walk has no error
    // term and its cut is an interval: no span to work out.
    if (from.x == to.x || from.y == to.y) {
        const bool bColumn = from.x == to.x;
        const long long across = bColumn ? from.x : from.y;
        if (across < (bColumn ? rcArea.left : rcArea.top) || across >= (bColumn ? rcArea.right : rcArea.bottom))
            return;
        const long long a = bColumn ? from.y : from.x, b = bColumn ? to.y : to.x;
        const long long lo = bColumn ? rcArea.top : rcArea.left, hi = (bColumn ? rcArea.bottom : rcArea.right) - 1;
        auto at = [&](long long v) {
            if (bColumn)
                plot(static_cast<int>(across), static_cast<int>(v));
            else
                plot(static_cast<int>(v), static_cast<int>(across));
        };
        // From a towards b, b left out.
        if (b > a)
            for (long long v = std::max(a, lo), end = std::min(b - 1, hi); v <= end; v++)
                at(v);
        else
            for (long long v = std::min(a, hi), end = std::max(b + 1, lo); v >= end; v--)
                at(v);
        return;
    }
    const CLineSpan span = ClipLine(from, to, rcArea);
    int x = span.first.x;
    int y = span.first.y;
    long long err = span.nError;
    for (long long n = span.nPixels; n > 0; --n) {
        plot(x, y);
        if (n == 1)
            break; // the step past the last pixel could leave the int range
        x += span.majorStep.x;
        y += span.majorStep.y;
        err += span.nErrorStep;
        if (err >= span.nWrap) {
            err -= span.nWrap;
            x += span.minorStep.x;
            y += span.minorStep.y;
        }
    }
}

// Calls run(x0, x1) for each stretch [x0, x1) of row y between left and right that none of
// rcExcluded covers, left to right.
template <typename Run>
void ForEachVisibleRun(const std::vector<CRect>& rcExcluded, int y, int left, int right, Run run)
{
    int x = left;
    while (x < right) {
        int next = right;
        bool bCovered = false;
        for (const CRect& rc : rcExcluded) {
            if (y < rc.top || y >= rc.bottom || rc.right <= x)
                continue;
            if (rc.left <= x) {
                x = rc.right;
                bCovered = true;
                break;
            }
            next = std::min(next, rc.left);
        }
        if (bCovered)
            continue;
        run(x, next);
        x = next;
    }
}

// Stretches rcSrc of a source buffer (srcSize.cy rows of srcSize.cx pixels) onto rcDest of a
// destination buffer by nearest neighbour: destination pixel d takes source pixel
// src0 + (d - dest0) * srcWidth / destWidth along each axis, and a mirrored rcDest mirrors the
// picture. Along an axis that the copy shrinks, pixel d stands for the source pixels from
// that one up to the one pixel d + 1 takes, and shows the AND of their colours (black on
// white: black wins, so no one-pixel line or letter stroke is lost); enlarging only repeats.
// Pixels inside any of rcExcluded, or outside either buffer, are left alone.
void StretchPixels(std::uint32_t* pDest, int nDestWidth, int nDestHeight, const CRect& rcDest,
                   const std::uint32_t* pSrc, CSize srcSize, const CRect& rcSrc, const std::vector<CRect>& rcExcluded);

// An affine map of a bitmap's pixel positions onto a device's: a position (x, y) of the
// bitmap (its top-left corner at 0, 0) lands on (m11 x + m12 y + dx, m21 x + m22 y + dy).
struct CImageTransform {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    double dx = 0, dy = 0;
};

// Lays a source buffer under a destination buffer, placed by toDest, as a drawing on tracing
// paper over it: each destination pixel the source covers is multiplied, channel by channel,
// by the source pixel there (nearest neighbour) faded towards white by nOpacity (0..255).
// White pixels of the destination take the faded source, black ones stay black. Pixels
// inside any of rcExcluded are left alone; a transform that flattens the source does nothing.
void MultiplyPixels(std::uint32_t* pDest, int nDestWidth, int nDestHeight, const std::uint32_t* pSrc, CSize srcSize,
                    const CImageTransform& toDest, int nOpacity, const std::vector<CRect>& rcExcluded);
