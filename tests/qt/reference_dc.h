#pragma once
// A memory context that draws the plain way, one pixel at a time: each line walked from end
// to end, each pixel tested against the bitmap and every excluded rectangle, the stretched
// copy dividing for every pixel and, where it shrinks, combining every source pixel a
// destination pixel stands for. The memory context must give exactly its pixels, however
// it gets there.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "qtdc.h"

class CReferenceDC : public CQtMemoryDC {
public:
    using CQtMemoryDC::CQtMemoryDC;

    std::unique_ptr<CDC> CreateCompatibleDC() override
    {
        return std::make_unique<CReferenceDC>(GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(LOGPIXELSY));
    }

protected:
    void DeviceFillRect(const CRect& rc, COLORREF clr) override
    {
        if (GetCurrentBitmap() == nullptr)
            return;
        const CSize size = GetCurrentBitmap()->GetSize();
        for (int y = std::max(0, rc.top); y < std::min(size.cy, rc.bottom); y++)
            for (int x = std::max(0, rc.left); x < std::min(size.cx, rc.right); x++)
                Put(x, y, ColorToPixel(clr));
    }

    void DeviceLine(CPoint from, CPoint to, COLORREF clr) override
    {
        if (GetCurrentBitmap() == nullptr)
            return;
        // A line whose bounding box misses the bitmap paints nothing: skipping it only saves
        // the walk.
        const CSize size = GetCurrentBitmap()->GetSize();
        if (std::max(from.x, to.x) < 0 || std::min(from.x, to.x) >= size.cx || std::max(from.y, to.y) < 0 ||
            std::min(from.y, to.y) >= size.cy)
            return;
        // Bresenham over all octants, the end pixel left out.
        const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
        const long long dy = -std::llabs(static_cast<long long>(to.y) - from.y);
        const int sx = from.x < to.x ? 1 : -1;
        const int sy = from.y < to.y ? 1 : -1;
        long long err = dx + dy;
        int x = from.x;
        int y = from.y;
        while (x != to.x || y != to.y) {
            Put(x, y, ColorToPixel(clr));
            const long long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    void DeviceStretchBlt(const CRect& rcDest, const CBitmap& src, const CRect& rcSrc) override
    {
        if (GetCurrentBitmap() == nullptr || GetCurrentBitmap() == &src)
            return;
        // Destination pixel d takes source pixel src0 + (d - dest0) * srcWidth / destWidth,
        // counted from the right or bottom edge when the destination is mirrored. Along a
        // shrunk axis it shows the AND of the source pixels up to the one that d + 1 takes.
        const int dw = rcDest.right - rcDest.left;
        const int dh = rcDest.bottom - rcDest.top;
        const int sw = rcSrc.right - rcSrc.left;
        const int sh = rcSrc.bottom - rcSrc.top;
        const int adw = std::abs(dw);
        const int adh = std::abs(dh);
        const CSize srcSize = src.GetSize();
        auto at = [&](int i, int src0, int sn, int adn) {
            return src0 + static_cast<int>(static_cast<long long>(i) * sn / adn);
        };
        for (int j = 0; j < adh; j++) {
            const int y = dh < 0 ? rcDest.top - 1 - j : rcDest.top + j;
            const int sy = at(j, rcSrc.top, sh, adh);
            const int syEnd = sh > adh ? std::min(srcSize.cy, at(j + 1, rcSrc.top, sh, adh)) : sy + 1;
            for (int i = 0; i < adw; i++) {
                const int x = dw < 0 ? rcDest.left - 1 - i : rcDest.left + i;
                const int sx = at(i, rcSrc.left, sw, adw);
                const int sxEnd = sw > adw ? std::min(srcSize.cx, at(i + 1, rcSrc.left, sw, adw)) : sx + 1;
                if (sx < 0 || sy < 0 || sx >= srcSize.cx || sy >= srcSize.cy)
                    continue;
                std::uint32_t px = 0xFFFFFFFFu;
                for (int v = sy; v < syEnd; v++)
                    for (int u = sx; u < sxEnd; u++)
                        px &= src.GetBits()[static_cast<std::size_t>(v) * static_cast<std::size_t>(srcSize.cx) +
                                            static_cast<std::size_t>(u)];
                Put(x, y, px);
            }
        }
    }

private:
    void Put(int x, int y, std::uint32_t px)
    {
        CBitmap* pBitmap = GetCurrentBitmap();
        const CSize size = pBitmap->GetSize();
        if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
            return;
        for (const CRect& rc : GetExcludedRects())
            if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)
                return;
        pBitmap->GetBits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) +
                           static_cast<std::size_t>(x)] = px;
    }
};
