/*
 * Turns logical coordinates into device pixels and hands the drawing to the Device functions,
 * which receive mapped positions. MapPoint does the conversion for lines, fills, text, blits and
 * clipping, using the window and viewport origins and extents. Extents are accepted only in
 * MM_ISOTROPIC and MM_ANISOTROPIC, so the map mode has to be set first. Selected pens and bitmaps
 * are held by pointer and must stay alive while selected.
 */
#include "dc.h"

#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// a * b / c rounded half away from zero, in 64 bits so that large extents cannot overflow.
long long MulDivRound(long long a, long long b, long long c)
{
    const long long p = a * b;
    const bool negative = (p < 0) != (c < 0);
    const long long ap = std::llabs(p);
    const long long ac = std::llabs(c);
    // Adding half the divisor before dividing does the rounding: 5 * 1 / 2 gives (10 + 2) / 4 = 3,
    // and the sign put back afterwards makes -5 give -3. c must not be zero.
    const long long q = (2 * ap + ac) / (2 * ac);
    return negative ? -q : q;
}

int SaturateInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Zero counts as positive, so the result can be used as a factor without wiping out a size.
int Sign(int v) { return v < 0 ? -1 : 1; }

// Extents of opposite sign mirror an axis and leave a mapped rectangle with its edges swapped;
// this puts them back in order.
CRect Normalized(CRect rc)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    return rc;
}

} // namespace

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    m_nPenStyle = nPenStyle;
    m_nWidth = nWidth;
    m_crColor = crColor;
    m_bCreated = true;
    return TRUE;
}

BOOL CPen::DeleteObject()
{
    // A second delete reports FALSE, as does deleting a pen that was never created.
    if (!m_bCreated)
        return FALSE;
    m_bCreated = false;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // Every context of ours draws in 32-bit colour, so the context only has to exist.
    if (pDC == nullptr || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // Widening before multiplying keeps the pixel count from overflowing int. Any earlier contents
    // are replaced.
    m_bits.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight), 0xFF000000u);
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    if (m_bits.empty())
        return FALSE;
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_nWidth = 0;
    m_nHeight = 0;
    return TRUE;
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    // Pixels lie row by row: in a bitmap 10 wide, (3, 2) is element 2 * 10 + 3 = 23.
    return PixelToColor(m_bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
                               static_cast<std::size_t>(x)]);
}

// The default pen lives inside the context, so there is a pen to draw with before any is selected.
CDC::CDC() : m_penDefault(PS_SOLID, 1, RGB(0, 0, 0)), m_pPen(&m_penDefault) {}

CDC::~CDC() = default;

int CDC::GetDeviceCaps(int nIndex) const
{
    if (nIndex == LOGPIXELSX || nIndex == LOGPIXELSY)
        return 96;
    return 0;
}

int CDC::SetMapMode(int nMapMode)
{
    const int nPrevious = m_nMapMode;
    m_nMapMode = nMapMode;
    // Isotropic mode refits the extents already set; anisotropic mode keeps them as they are.
    if (nMapMode == MM_ISOTROPIC)
        AdjustIsotropic();
    else if (nMapMode != MM_ANISOTROPIC) {
        // The fixed modes we know draw one logical unit per pixel.
        m_sizeWindowExt = CSize(1, 1);
        m_sizeViewportExt = CSize(1, 1);
    }
    return nPrevious;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize previous = m_sizeWindowExt;
    // A zero extent would make the mapping divide by zero: it is refused and the old one stays.
    if ((m_nMapMode == MM_ISOTROPIC || m_nMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_sizeWindowExt = CSize(cx, cy);
        // A new window extent changes the ratio, so the viewport is fitted again. Fitting only
        // shrinks the viewport, hence the window extent is best set before the viewport extent.
        if (m_nMapMode == MM_ISOTROPIC)
            AdjustIsotropic();
    }
    return previous;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    // Taken before the change. In isotropic mode the extent finally kept may be smaller than the
    // one requested.
    const CSize previous = m_sizeViewportExt;
    if ((m_nMapMode == MM_ISOTROPIC || m_nMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_sizeViewportExt = CSize(cx, cy);
        if (m_nMapMode == MM_ISOTROPIC)
            AdjustIsotropic();
    }
    return previous;
}

void CDC::AdjustIsotropic()
{
    // Compare the physical length of one logical unit along x and y, and shrink the
    // viewport extent of the longer one, keeping its sign.
    long long dpiX = GetDeviceCaps(LOGPIXELSX);
    long long dpiY = GetDeviceCaps(LOGPIXELSY);
    // Without usable resolutions both axes count as equally dense.
    if (dpiX <= 0 || dpiY <= 0)
        dpiX = dpiY = 1;
    const long long wx = std::llabs(m_sizeWindowExt.cx);
    const long long wy = std::llabs(m_sizeWindowExt.cy);
    const long long vx = std::llabs(m_sizeViewportExt.cx);
    const long long vy = std::llabs(m_sizeViewportExt.cy);
    // The unit lengths vx / (wx * dpiX) and vy / (wy * dpiY) are compared by cross-multiplying,
    // which avoids fractions.
    const long long xUnit = vx * wy * dpiY;
    const long long yUnit = vy * wx * dpiX;
    if (xUnit > yUnit) {
        // With a 100 by 100 window, a 400 by 200 viewport and equal resolutions, x is the longer
        // unit and cx shrinks to 200. The minimum of 1 keeps a viewport extent from collapsing to
        // zero.
        const long long n = std::max(1LL, MulDivRound(vy * wx, dpiX, wy * dpiY));
        m_sizeViewportExt.cx = Sign(m_sizeViewportExt.cx) * static_cast<int>(n);
    } else if (yUnit > xUnit) {
        const long long n = std::max(1LL, MulDivRound(vx * wy, dpiY, wx * dpiX));
        m_sizeViewportExt.cy = Sign(m_sizeViewportExt.cy) * static_cast<int>(n);
    }
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint previous = m_ptWindowOrg;
    m_ptWindowOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = m_ptViewportOrg;
    m_ptViewportOrg = CPoint(x, y);
    return previous;
}

// With window origin 10, window extent 100, viewport extent 50 and viewport origin 5, x = 31 gives
// 21 * 50 / 100 = 10.5, rounded to 11, plus 5 is 16.
CPoint CDC::MapPoint(int x, int y) const
{
    // Equal extents map a unit to a pixel, as in every memory context of the pictures: no
    // division needed, and MulDivRound would give the same. 64 bits: origins may move a
    // far-off point past the range of int, and the result saturates there.
    const long long lx = static_cast<long long>(x) - m_ptWindowOrg.x;
    const long long ly = static_cast<long long>(y) - m_ptWindowOrg.y;
    const long long dx = m_sizeViewportExt.cx == m_sizeWindowExt.cx
                             ? lx
                             : MulDivRound(lx, m_sizeViewportExt.cx, m_sizeWindowExt.cx);
    const long long dy = m_sizeViewportExt.cy == m_sizeWindowExt.cy
                             ? ly
                             : MulDivRound(ly, m_sizeViewportExt.cy, m_sizeWindowExt.cy);
    return CPoint(SaturateInt(dx + m_ptViewportOrg.x), SaturateInt(dy + m_ptViewportOrg.y));
}

void CDC::LPtoDP(POINT* lpPoints, int nCount) const
{
    for (int i = 0; i < nCount; ++i) {
        const CPoint p = MapPoint(lpPoints[i].x, lpPoints[i].y);
        lpPoints[i].x = p.x;
        lpPoints[i].y = p.y;
    }
}

// Only the two corners are mapped, so left may end up greater than right; callers that need
// ordered edges normalize the result.
void CDC::LPtoDP(LPRECT lpRect) const
{
    const CPoint a = MapPoint(lpRect->left, lpRect->top);
    const CPoint b = MapPoint(lpRect->right, lpRect->bottom);
    *lpRect = CRect(a.x, a.y, b.x, b.y);
}

CPen* CDC::SelectObject(CPen* pPen)
{
    CPen* pPrevious = m_pPen;
    // Null brings back the default pen, so LineTo can use m_pPen without a check.
    m_pPen = pPen ? pPen : &m_penDefault;
    return pPrevious;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    CBitmap* pPrevious = m_pBitmap;
    // Null is kept here and means no bitmap; BitBlt refuses such a source.
    m_pBitmap = pBitmap;
    return pPrevious;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_ptCurrent;
    m_ptCurrent = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    // The current position is stored in logical units and mapped only now, so a mapping changed
    // after MoveTo moves the start of the line too.
    const CPoint from = MapPoint(m_ptCurrent.x, m_ptCurrent.y);
    const CPoint to = MapPoint(x, y);
    DeviceLine(from, to, m_pPen->m_crColor);
    m_ptCurrent = CPoint(x, y);
    return TRUE;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Mapping the edges instead of the size makes neighbours meet: at half scale, 0 to 3 and 3 to
    // 6 share the edge at pixel 2.
    CRect rc(x, y, x + cx, y + cy);
    LPtoDP(&rc);
    rc = Normalized(rc);
    // A rectangle that rounds down to no pixels draws nothing.
    if (!rc.IsRectEmpty())
        DeviceFillRect(rc, clr);
}

void CDC::FillSolidRect(const RECT* lpRect, COLORREF clr)
{
    FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clr);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    DeviceText(MapPoint(x, y), str);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (dwRop != SRCCOPY || pSrcDC == nullptr || pSrcDC->m_pBitmap == nullptr)
        return FALSE;
    const CBitmap& bitmap = *pSrcDC->m_pBitmap;
    CRect rcDest(x, y, x + nWidth, y + nHeight);
    LPtoDP(&rcDest);
    // The source rectangle goes through the source context's own mapping, so differing scales
    // stretch the picture.
    CRect rcSrc(xSrc, ySrc, xSrc + nWidth, ySrc + nHeight);
    pSrcDC->LPtoDP(&rcSrc);
    rcSrc = Normalized(rcSrc);
    const CSize size = bitmap.GetSize();
    // A source that reaches outside the bitmap is refused as a whole, not clipped.
    if (rcSrc.left < 0 || rcSrc.top < 0 || rcSrc.right > size.cx || rcSrc.bottom > size.cy)
        return FALSE;
    DeviceStretchBlt(rcDest, bitmap, rcSrc);
    return TRUE;
}

void CDC::MultiplyImage(const CBitmap& image, const CImageTransform& toDevice, int nOpacity)
{
    // An opacity of zero or less draws nothing, and values above 255 count as 255.
    if (image.GetSize().cx > 0 && image.GetSize().cy > 0 && nOpacity > 0)
        DeviceMultiplyImage(image, toDevice, std::min(nOpacity, 255));
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    CRect rc(x1, y1, x2, y2);
    LPtoDP(&rc);
    rc = Normalized(rc);
    // Kept in device pixels, so later changes of the mapping do not move the excluded area.
    if (!rc.IsRectEmpty())
        m_rcExcluded.push_back(rc);
    // Reports on the whole list, so an empty rectangle still gives COMPLEXREGION if others were
    // excluded earlier.
    return m_rcExcluded.empty() ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::ExcludeClipRect(const RECT* lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // The program only ever removes its clipping; a real region is never selected.
    (void)pRgn;
    m_rcExcluded.clear();
    return SIMPLEREGION;
}

bool CDC::PtVisibleDevice(int x, int y) const
{
    // One excluded rectangle containing the point is enough to hide it; overlapping ones do no
    // harm.
    for (const CRect& rc : m_rcExcluded)
        if (rc.PtInRect(CPoint(x, y)))
            return false;
    return true;
}
