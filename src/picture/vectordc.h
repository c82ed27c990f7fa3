#pragma once
// A device context that puts the view's picture onto a QPainter as vector line art. The view
// draws into a compatible memory context and then copies it to the device; here the memory
// context draws its lines, fills and text straight onto the painter where that copy would
// land, scaled, and the copy itself does nothing.

#include <QRect>

#include <functional>
#include <optional>

#include "dc.h"

class QPainter;

class CVectorDC : public CDC {
public:
    // pPainter must stay active for the life of the context; rcDevice is the drawable area.
    CVectorDC(QPainter* pPainter, const QRect& rcDevice);
    ~CVectorDC() override;

    // A context in picture units: what it draws goes onto the painter where a copy of its
    // whole bitmap to this context's origin would land, under this context's mapping.
    std::unique_ptr<CDC> CreateCompatibleDC() override;
    int GetDeviceCaps(int nIndex) const override;

    // Every colour drawn, text's black ink and white ground included, goes through the map
    // first; what it maps to nothing is left out. So one picture can be laid over another
    // in other colours. None: as drawn.
    using ColourMap = std::function<std::optional<COLORREF>(COLORREF)>;
    void SetColourMap(ColourMap map) { m_colourMap = std::move(map); }

protected:
    void DeviceFillRect(const CRect& rc, COLORREF clr) override;
    void DeviceLine(CPoint from, CPoint to, COLORREF clr) override;
    void DeviceText(CPoint topLeft, const CString& str) override;
    void DeviceStretchBlt(const CRect& rcDest, const CBitmap& src, const CRect& rcSrc) override;

private:
    void ApplyClip();
    std::optional<COLORREF> Map(COLORREF clr) const { return m_colourMap ? m_colourMap(clr) : clr; }

    QPainter* m_pPainter;
    QRect m_rcDevice;
    ColourMap m_colourMap;
    friend class CVectorPictureDC;
};
