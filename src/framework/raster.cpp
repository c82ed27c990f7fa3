#include "raster.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bresenham over all octants; the end pixel is left out.
void RasterLine(CPoint from, CPoint to, std::vector<CPoint>& pixels)
{
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = -std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    long long err = dx + dy;
    int x = from.x;
    int y = from.y;
    pixels.reserve(pixels.size() + static_cast<std::size_t>(std::max(dx, -dy)));
    while (x != to.x || y != to.y) {
        pixels.emplace_back(x, y);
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

// Pixel k of the walk above in closed form: one step per pixel along the major axis, and
// floor((2 minor k + major) / (2 major)) steps along the minor one, the same rounding the
// walk's error term makes. Checked against the walk for every direction and length.
class CLineSteps {
public:
    CLineSteps(CPoint from, CPoint to)
        : m_from(from),
          m_dx(std::llabs(static_cast<long long>(to.x) - from.x)),
          m_dy(std::llabs(static_cast<long long>(to.y) - from.y)),
          m_sx(from.x < to.x ? 1 : -1),
          m_sy(from.y < to.y ? 1 : -1),
          m_bXMajor(m_dx >= m_dy)
    {
    }

    long long Count() const { return std::max(m_dx, m_dy); }

    // Steps taken along the minor axis by pixel k; never decreases as k grows.
    long long Minor(long long k) const
    {
        const long long major = m_bXMajor ? m_dx : m_dy;
        const long long minor = m_bXMajor ? m_dy : m_dx;
        // Within 2^30 the products fit 64 bits, and a 64-bit division is much cheaper.
        constexpr long long kSmall = 1LL << 30;
        if (minor < kSmall && k < kSmall && major < kSmall)
            return (2 * minor * k + major) / (2 * major);
        return static_cast<long long>((static_cast<__int128>(2) * minor * k + major) / (2 * major));
    }

    // The error term and the steps for a walk that starts at pixel k.
    void Walk(long long k, CLineSpan& span) const
    {
        const long long major = m_bXMajor ? m_dx : m_dy;
        const long long minor = m_bXMajor ? m_dy : m_dx;
        span.nWrap = 2 * major;
        span.nErrorStep = 2 * minor;
        span.nError = k == 0 ? major
                             : static_cast<long long>((static_cast<__int128>(2) * minor * k + major) % (2 * major));
        span.majorStep = m_bXMajor ? CPoint(m_sx, 0) : CPoint(0, m_sy);
        span.minorStep = m_bXMajor ? CPoint(0, m_sy) : CPoint(m_sx, 0);
    }

    CPoint At(long long k) const
    {
        const long long m = Minor(k);
        return m_bXMajor ? CPoint(static_cast<int>(m_from.x + m_sx * k), static_cast<int>(m_from.y + m_sy * m))
                         : CPoint(static_cast<int>(m_from.x + m_sx * m), static_cast<int>(m_from.y + m_sy * k));
    }

    // The pixels k0..k1 of the line that lie inside rc; false when there are none.
    bool Range(const CRect& rc, long long& k0, long long& k1) const
    {
        const long long majorFrom = m_bXMajor ? m_from.x : m_from.y;
        const long long minorFrom = m_bXMajor ? m_from.y : m_from.x;
        const int sMajor = m_bXMajor ? m_sx : m_sy;
        const int sMinor = m_bXMajor ? m_sy : m_sx;
        const long long majorLo = m_bXMajor ? rc.left : rc.top, majorHi = (m_bXMajor ? rc.right : rc.bottom) - 1LL;
        const long long minorLo = m_bXMajor ? rc.top : rc.left, minorHi = (m_bXMajor ? rc.bottom : rc.right) - 1LL;

        k0 = std::max(0LL, sMajor > 0 ? majorLo - majorFrom : majorFrom - majorHi);
        k1 = std::min(Count() - 1, sMajor > 0 ? majorHi - majorFrom : majorFrom - majorLo);
        const long long mLo = sMinor > 0 ? minorLo - minorFrom : minorFrom - minorHi;
        const long long mHi = sMinor > 0 ? minorHi - minorFrom : minorFrom - minorLo;
        if (k0 > k1 || mLo > mHi || Minor(k0) > mHi || Minor(k1) < mLo)
            return false;
        // Minor grows by at most one per pixel, so the pixels inside are one run: from the
        // first with Minor >= mLo to the last with Minor <= mHi.
        long long lo = k0, hi = k1;
        while (lo < hi) {
            const long long mid = lo + (hi - lo) / 2;
            if (Minor(mid) >= mLo)
                hi = mid;
            else
                lo = mid + 1;
        }
        k0 = lo;
        hi = k1;
        while (lo < hi) {
            const long long mid = hi - (hi - lo) / 2;
            if (Minor(mid) <= mHi)
                lo = mid;
            else
                hi = mid - 1;
        }
        k1 = lo;
        return k0 <= k1;
    }

private:
    CPoint m_from;
    long long m_dx, m_dy;
    int m_sx, m_sy;
    bool m_bXMajor;
};

} // namespace

std::vector<CPoint> LinePixels(CPoint from, CPoint to)
{
    std::vector<CPoint> pixels;
    RasterLine(from, to, pixels);
    return pixels;
}

CLineSpan ClipLine(CPoint from, CPoint to, const CRect& rcArea)
{
    // Straight to the part of the line inside the area: a line that runs far outside the
    // picture (from a wild coordinate, or just a long one) costs only what it paints.
    CLineSpan span;
    // The walk stays within the box of its ends: a line whose box misses the area has
    // nothing to paint there.
    if (std::max(from.x, to.x) < rcArea.left || std::min(from.x, to.x) >= rcArea.right ||
        std::max(from.y, to.y) < rcArea.top || std::min(from.y, to.y) >= rcArea.bottom)
        return span;
    const CLineSteps steps(from, to);
    long long k0 = 0, k1 = steps.Count() - 1;
    // A line whose ends both lie inside, as most lines of a picture do, stays inside.
    const bool bInside = rcArea.PtInRect(from) && rcArea.PtInRect(to);
    if (steps.Count() == 0 || (!bInside && !steps.Range(rcArea, k0, k1)))
        return span;
    span.first = k0 == 0 ? from : steps.At(k0);
    span.nPixels = k1 - k0 + 1;
    steps.Walk(k0, span);
    return span;
}

std::vector<CPoint> LinePixels(CPoint from, CPoint to, const CRect& rcArea)
{
    std::vector<CPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(ClipLine(from, to, rcArea).nPixels));
    ForEachLinePixel(from, to, rcArea, [&](int x, int y) { pixels.emplace_back(x, y); });
    return pixels;
}

namespace {

// How many destination columns in a row share each source column, when they all do alike:
// the column map is first, first, .., first + 1, .. with each source column repeated that
// many times (the last perhaps fewer); 0 when the map is anything else.
int RepeatOf(const std::vector<int>& columns)
{
    std::size_t repeat = 1;
    while (repeat < columns.size() && columns[repeat] == columns[0])
        ++repeat;
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (static_cast<std::size_t>(columns[k] - columns[0]) != k / repeat)
            return 0;
    return static_cast<int>(repeat);
}

// out[k] = in[k / repeat] for k < n: a row scaled by a whole factor. Twice and three times
// (a client two or three times the picture's size) go four source pixels at a time.
void ExpandRow(const std::uint32_t* in, std::uint32_t* out, std::size_t n, int repeat)
{
    std::size_t k = 0;
    if (repeat == 1) {
        std::copy(in, in + n, out);
        return;
    }
#if defined(__SSE2__)
    if (repeat == 2) {
        for (; k + 8 <= n; k += 8, in += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi32(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 4), _mm_unpackhi_epi32(v, v));
        }
    } else if (repeat == 3) {
        for (; k + 12 <= n; k += 12, in += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 4), _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
        }
    }
#endif
    for (int r = 0; k < n; ++k) {
        out[k] = *in;
        if (++r == repeat) {
            r = 0;
            ++in;
        }
    }
}

} // namespace

void StretchPixels(std::uint32_t* pDest, int nDestWidth, int nDestHeight, const CRect& rcDest,
                   const std::uint32_t* pSrc, CSize srcSize, const CRect& rcSrc, const std::vector<CRect>& rcExcluded)
{
    const int dw = rcDest.right - rcDest.left;
    const int dh = rcDest.bottom - rcDest.top;
    const int sw = rcSrc.right - rcSrc.left;
    const int sh = rcSrc.bottom - rcSrc.top;
    if (dw == 0 || dh == 0 || sw <= 0 || sh <= 0)
        return;
    const long long adw = dw < 0 ? -static_cast<long long>(dw) : dw;
    const long long adh = dh < 0 ? -static_cast<long long>(dh) : dh;
    // Along a shrunk axis each destination pixel stands for a run of source pixels, which it
    // combines; along any other it shows one.
    const bool bShrinkX = sw > adw;
    const bool bShrinkY = sh > adh;

    // Destination column x counts i from the left edge, or from the right one when mirrored;
    // the same for rows.
    auto source = [](long long i, int src0, int sn, long long adn) {
        return src0 + static_cast<int>(i * sn / adn);
    };
    auto index = [](int d, int dest0, bool bMirrored) {
        return bMirrored ? static_cast<long long>(dest0) - 1 - d : static_cast<long long>(d) - dest0;
    };
    // The destination columns whose source column exists, found once: a source column is
    // monotonic in the destination one, so they are a single run. On a shrunk axis a column
    // also notes where its run of source columns ends.
    const int x0 = std::max(0, dw < 0 ? rcDest.right : rcDest.left);
    const int x1 = std::min(nDestWidth, dw < 0 ? rcDest.left : rcDest.right);
    thread_local std::vector<int> columns;
    thread_local std::vector<int> columnEnds;
    thread_local std::vector<std::uint32_t> line;
    thread_local std::vector<std::uint32_t> rowLine;
    columns.clear();
    columnEnds.clear();
    int xFirst = x1;
    for (int x = x0; x < x1; ++x) {
        const long long i = index(x, rcDest.left, dw < 0);
        const int sx = source(i, rcSrc.left, sw, adw);
        if (sx < 0 || sx >= srcSize.cx) {
            if (!columns.empty())
                break;
            continue;
        }
        if (columns.empty())
            xFirst = x;
        columns.push_back(sx);
        if (bShrinkX)
            columnEnds.push_back(std::min(srcSize.cx, source(i + 1, rcSrc.left, sw, adw)));
    }
    if (columns.empty())
        return;
    const int xEnd = xFirst + static_cast<int>(columns.size());
    line.resize(columns.size());
    rowLine.resize(columns.size());
    const int repeat = bShrinkX ? 0 : RepeatOf(columns);

    // One source row as the destination columns show it. A shrunk row keeps a pixel black
    // where any pixel of its run is black: the AND of their colours, so that a line one
    // pixel wide is never dropped.
    auto gather = [&](int sy, std::uint32_t* pOut) {
        const std::uint32_t* pRow = pSrc + static_cast<std::size_t>(sy) * static_cast<std::size_t>(srcSize.cx);
        if (bShrinkX) {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                std::uint32_t v = pRow[columns[k]];
                for (int c = columns[k] + 1; c < columnEnds[k]; ++c)
                    v &= pRow[c];
                pOut[k] = v;
            }
        } else if (repeat > 0) {
            ExpandRow(pRow + columns[0], pOut, columns.size(), repeat);
        } else {
            for (std::size_t k = 0; k < columns.size(); ++k)
                pOut[k] = pRow[columns[k]];
        }
    };

    // Each source row (or run of rows, shrunk) is gathered once into a line, which every
    // destination row that shows it copies in runs between the excluded rectangles.
    const int y0 = std::max(0, dh < 0 ? rcDest.bottom : rcDest.top);
    const int y1 = std::min(nDestHeight, dh < 0 ? rcDest.top : rcDest.bottom);
    int syLine = -1;
    for (int y = y0; y < y1; ++y) {
        const long long i = index(y, rcDest.top, dh < 0);
        const int sy = source(i, rcSrc.top, sh, adh);
        if (sy < 0 || sy >= srcSize.cy)
            continue;
        if (sy != syLine) {
            gather(sy, line.data());
            if (bShrinkY) {
                const int syEnd = std::min(srcSize.cy, source(i + 1, rcSrc.top, sh, adh));
                for (int r = sy + 1; r < syEnd; ++r) {
                    gather(r, rowLine.data());
                    for (std::size_t k = 0; k < line.size(); ++k)
                        line[k] &= rowLine[k];
                }
            }
            syLine = sy;
        }
        std::uint32_t* pRow = pDest + static_cast<std::size_t>(y) * static_cast<std::size_t>(nDestWidth);
        ForEachVisibleRun(rcExcluded, y, xFirst, xEnd, [&](int a, int b) {
            std::copy(line.begin() + (a - xFirst), line.begin() + (b - xFirst), pRow + a);
        });
    }
}

void MultiplyPixels(std::uint32_t* pDest, int nDestWidth, int nDestHeight, const std::uint32_t* pSrc, CSize srcSize,
                    const CImageTransform& t, int nOpacity, const std::vector<CRect>& rcExcluded)
{
    const int sw = srcSize.cx;
    const int sh = srcSize.cy;
    const double det = t.m11 * t.m22 - t.m12 * t.m21;
    if (sw <= 0 || sh <= 0 || nDestWidth <= 0 || nDestHeight <= 0 || !std::isfinite(det) || std::abs(det) < 1e-12 ||
        !std::isfinite(t.dx) || !std::isfinite(t.dy))
        return;
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(nOpacity, 0, 255));
    if (a == 0)
        return;
    // The device pixels the source can reach: the box of its corners, cut to the buffer.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const auto& [x, y] : {std::pair<double, double>{0, 0}, {sw, 0}, {0, sh}, {sw, sh}}) {
        const double px = t.m11 * x + t.m12 * y + t.dx;
        const double py = t.m21 * x + t.m22 * y + t.dy;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    const int x0 = static_cast<int>(std::clamp(std::floor(left), 0.0, static_cast<double>(nDestWidth)));
    const int x1 = static_cast<int>(std::clamp(std::ceil(right), 0.0, static_cast<double>(nDestWidth)));
    const int y0 = static_cast<int>(std::clamp(std::floor(top), 0.0, static_cast<double>(nDestHeight)));
    const int y1 = static_cast<int>(std::clamp(std::ceil(bottom), 0.0, static_cast<double>(nDestHeight)));
    // Device to source, for the centre of each device pixel.
    const double i11 = t.m22 / det, i12 = -t.m12 / det, i21 = -t.m21 / det, i22 = t.m11 / det;
    auto channel = [a](std::uint32_t d, std::uint32_t s) {
        const std::uint32_t faded = 255 - (a * (255 - s) + 127) / 255;
        return (d * faded + 127) / 255;
    };
    for (int y = y0; y < y1; y++) {
        std::uint32_t* pRow = pDest + static_cast<std::size_t>(y) * static_cast<std::size_t>(nDestWidth);
        ForEachVisibleRun(rcExcluded, y, x0, x1, [&](int from, int to) {
            for (int x = from; x < to; x++) {
                const double cx = x + 0.5 - t.dx;
                const double cy = y + 0.5 - t.dy;
                const double sx = std::floor(i11 * cx + i12 * cy);
                const double sy = std::floor(i21 * cx + i22 * cy);
                if (!(sx >= 0 && sx < sw && sy >= 0 && sy < sh))
                    continue;
                const std::uint32_t s = pSrc[static_cast<std::size_t>(sy) * static_cast<std::size_t>(sw) +
                                             static_cast<std::size_t>(sx)];
                const std::uint32_t d = pRow[x];
                pRow[x] = 0xFF000000u | (channel((d >> 16) & 0xFF, (s >> 16) & 0xFF) << 16) |
                          (channel((d >> 8) & 0xFF, (s >> 8) & 0xFF) << 8) | channel(d & 0xFF, s & 0xFF);
            }
        });
    }
}
