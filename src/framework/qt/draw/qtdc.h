#pragma once
// The framework's device contexts on Qt Gui. CQtMemoryDC draws into the CBitmap selected into
// it (every primitive of the program's pictures goes there); CQtPainterDC draws through a
// QPainter onto any paint device, which in practice (a widget or a printer, see the shell's
// devicedc.h, or a PDF or SVG writer) only receives the copy of a picture, the erase and the
// marks over it; a printer and the PDF and SVG writers take the picture as line art instead
// of the copy (SetVectorPictures), through the one vector picture context of qtdc.cpp.

#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

#include "dc.h"

class QPainter;

// The contexts' default font, sized in pixels so that a picture looks the same on every
// screen and in every printout.
QFont AfxGetDefaultDCFont();

// The resolution of the primary screen, 96 when there is none.
int AfxGetScreenDpi();

class CQtMemoryDC : public CDC {
public:
    explicit CQtMemoryDC(int nDpiX = 96, int nDpiY = 96);
    ~CQtMemoryDC() override = default;

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    int GetDeviceCaps(int nIndex) const override;

    // The selected bitmap as an image that shares its pixels; a null image with no bitmap.
    QImage GetImage() const;

protected:
    void DeviceFillRect(const CRect& rc, COLORREF clr) override;
    void DeviceLine(CPoint from, CPoint to, COLORREF clr) override;
    void DeviceText(CPoint topLeft, const CString& str) override;
    void DeviceStretchBlt(const CRect& rcDest, const CBitmap& src, const CRect& rcSrc) override;
    void DeviceMultiplyImage(const CBitmap& image, const CImageTransform& toDevice, int nOpacity) override;

private:
    int m_nDpiX;
    int m_nDpiY;
};

class CQtPainterDC : public CDC {
public:
    // pPainter must be active for the life of the context; rcDevice is the drawable area in
    // this context's device units.
    CQtPainterDC(QPainter* pPainter, const QRect& rcDevice, int nDpiX, int nDpiY);
    ~CQtPainterDC() override;

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    int GetDeviceCaps(int nIndex) const override;
    QRect GetDeviceRect() const { return m_rcDevice; }
    // With vector pictures on, a compatible context draws its lines, fills and text straight
    // onto the painter where the copy of its bitmap to this context would land, and the copy
    // of a bitmap so drawn does nothing: a printout then holds line art rather than an image.
    // A bitmap filled some other way (a rendered scene) is still copied.
    void SetVectorPictures(bool bVector) { m_bVectorPictures = bVector; }
    bool GetVectorPictures() const { return m_bVectorPictures; }
    // Every colour drawn, text's black ink and white ground included, goes through the map
    // first; what it maps to nothing is left out. So one picture can be laid over another
    // in other colours. None: as drawn.
    using ColourMap = std::function<std::optional<COLORREF>(COLORREF)>;
    void SetColourMap(ColourMap map) { m_colourMap = std::move(map); }
    // For a view that draws with Qt itself: the painter, in this context's device units.
    QPainter* GetPainter() const { return m_pPainter; }

protected:
    void DeviceFillRect(const CRect& rc, COLORREF clr) override;
    void DeviceLine(CPoint from, CPoint to, COLORREF clr) override;
    void DeviceText(CPoint topLeft, const CString& str) override;
    void DeviceStretchBlt(const CRect& rcDest, const CBitmap& src, const CRect& rcSrc) override;
    // Through the painter's multiply mode; a device without it (a PDF writer) gets the image
    // faded over what it shows instead.
    void DeviceMultiplyImage(const CBitmap& image, const CImageTransform& toDevice, int nOpacity) override;

    QPainter* m_pPainter;

private:
    void ApplyClip();
    std::optional<COLORREF> Map(COLORREF clr) const { return m_colourMap ? m_colourMap(clr) : clr; }

    QRect m_rcDevice;
    ColourMap m_colourMap;
    int m_nDpiX;
    int m_nDpiY;
    bool m_bVectorPictures = false;
    // The bitmaps whose pictures are on the painter already.
    std::vector<const CBitmap*> m_drawnBitmaps;
    friend class CQtVectorPictureDC;
};
