#pragma once
// Device contexts, pens and bitmaps. CDC keeps what every device shares: the mapping mode
// with its window and viewport extents, the selected pen and bitmap, the current position
// and the clip exclusions. A backend (the Qt layer) only puts pixels on its device, always
// in device coordinates, through the protected Device* hooks.

#include <cstdint>
#include <memory>
#include <vector>

#include "afxdefs.h"
#include "cstring.h"
#include "geometry.h"
#include "object.h"
#include "raster.h"

constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr int PS_SOLID = 0;

constexpr DWORD SRCCOPY = 0x00CC0020;

// GetDeviceCaps indices.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// What the clipping calls return.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class CDC;
class CRgn;

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override = default;
    // Releases what the object holds; it can be created again afterwards.
    virtual BOOL DeleteObject() = 0;
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    ~CPen() override = default;

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL DeleteObject() override;

    bool m_bCreated = false;
    int m_nPenStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = RGB(0, 0, 0);
};

// A colour bitmap held in memory: rows top to bottom, each pixel a 32-bit word 0xFFRRGGBB
// (the layout of a 32-bit RGB image), so a backend can draw into it in place.
class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    ~CBitmap() override = default;

    // A bitmap of the given size that a context compatible with pDC can draw into; its
    // pixels start black. Fails for a size that is not positive.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL DeleteObject() override;

    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    std::uint32_t* GetBits() { return m_bits.data(); }
    const std::uint32_t* GetBits() const { return m_bits.data(); }
    // CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint32_t> m_bits;
};

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    ~CDC() override;

    // A memory context of the same kind of device, with no bitmap selected yet. The caller
    // owns it; destroying it is deleting the context.
    virtual std::unique_ptr<CDC> CreateCompatibleDC() = 0;
    // LOGPIXELSX and LOGPIXELSY; 0 for anything else.
    virtual int GetDeviceCaps(int nIndex) const;
    // Device pixels per device unit: above 1 on a scaled screen, whose units are larger than
    // its pixels. A memory context drawing a picture for such a screen is given the screen's
    // ratio, so that its text comes out at the size the screen shows it.
    virtual double GetDevicePixelRatio() const { return m_dDevicePixelRatio; }
    void SetDevicePixelRatio(double dRatio) { m_dDevicePixelRatio = dRatio > 0 ? dRatio : 1.0; }

    // Mapping. Outside the two scalable modes the extents are fixed at 1:1. In
    // MM_ISOTROPIC every change of an extent is followed by the adjustment that gives both
    // axes the same scale: the larger viewport extent (in physical size) shrinks.
    int SetMapMode(int nMapMode);
    int GetMapMode() const { return m_nMapMode; }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const { return m_sizeWindowExt; }
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const { return m_sizeViewportExt; }
    // Origins, kept in every mode: a device point is (logical - window org) scaled by the
    // extents, plus the viewport org. Both start at (0, 0).
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const { return m_ptWindowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const { return m_ptViewportOrg; }
    void LPtoDP(POINT* lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;

    // Selection returns what was selected before. A context starts with a black pen one
    // pixel wide and no bitmap.
    CPen* SelectObject(CPen* pPen);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBitmap* GetCurrentBitmap() const { return m_pBitmap; }

    // Drawing, in logical coordinates.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_ptCurrent; }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FillSolidRect(const RECT* lpRect, COLORREF clr);
    // Text in the default font, black on an opaque white background, its top-left corner
    // at (x, y).
    BOOL TextOut(int x, int y, const CString& str);
    // Copies from the bitmap selected into pSrcDC. Both rectangles are mapped by their own
    // context, so a scaled destination stretches the picture (nearest neighbour). Only
    // SRCCOPY is supported.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // Lays an image under what the device shows (MultiplyPixels in raster.h): white shows
    // the image faded by nOpacity (0..255), lines and fills darken it. toDevice maps the
    // image's pixels straight to device pixels, whatever the mapping mode. A device that
    // cannot blend so draws nothing.
    void MultiplyImage(const CBitmap& image, const CImageTransform& toDevice, int nOpacity);

    // Clipping. The only region that can be selected is none, which removes all clipping.
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(const RECT* lpRect);
    int SelectClipRgn(CRgn* pRgn);
    // Whether a device pixel lies outside every excluded rectangle.
    bool PtVisibleDevice(int x, int y) const;
    const std::vector<CRect>& GetExcludedRects() const { return m_rcExcluded; }

protected:
    // Device pixels of the backend. A rectangle is normalised (left <= right, top <= bottom)
    // and excludes its right and bottom edges. Each hook honours the clip exclusions.
    virtual void DeviceFillRect(const CRect& rc, COLORREF clr) = 0;
    virtual void DeviceLine(CPoint from, CPoint to, COLORREF clr) = 0;
    virtual void DeviceText(CPoint topLeft, const CString& str) = 0;
    // rcDest may be mirrored (right < left or bottom < top) when an extent is negative;
    // rcSrc lies inside the bitmap.
    virtual void DeviceStretchBlt(const CRect& rcDest, const CBitmap& src, const CRect& rcSrc) = 0;
    virtual void DeviceMultiplyImage(const CBitmap& image, const CImageTransform& toDevice, int nOpacity)
    {
        (void)image;
        (void)toDevice;
        (void)nOpacity;
    }

private:
    CPoint MapPoint(int x, int y) const;
    void AdjustIsotropic();

    int m_nMapMode = MM_TEXT;
    CSize m_sizeWindowExt{1, 1};
    CSize m_sizeViewportExt{1, 1};
    CPoint m_ptWindowOrg;
    CPoint m_ptViewportOrg;
    CPen m_penDefault;
    CPen* m_pPen;
    CBitmap* m_pBitmap = nullptr;
    CPoint m_ptCurrent;
    std::vector<CRect> m_rcExcluded;
    double m_dDevicePixelRatio = 1.0;
};

// StretchPixels from the pixels of a bitmap.
inline void StretchPixels(std::uint32_t* pDest, int nDestWidth, int nDestHeight, const CRect& rcDest,
                          const CBitmap& src, const CRect& rcSrc, const std::vector<CRect>& rcExcluded)
{
    StretchPixels(pDest, nDestWidth, nDestHeight, rcDest, src.GetBits(), src.GetSize(), rcSrc, rcExcluded);
}
