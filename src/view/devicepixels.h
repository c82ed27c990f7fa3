#pragma once
// Drawing over a view's picture in device pixels: marks, rings and grids keep their size in
// pixels whatever the mapping and zoom.

#include "dc.h"

// Draws in device pixels for as long as it lives, then gives the context its mapping back.
class CDevicePixels {
public:
    explicit CDevicePixels(CDC* pDC)
        : m_pDC(pDC), m_nMode(pDC->GetMapMode()), m_sizeWindow(pDC->GetWindowExt()), m_sizeViewport(pDC->GetViewportExt()),
          m_ptWindowOrg(pDC->GetWindowOrg()), m_ptViewportOrg(pDC->GetViewportOrg())
    {
        pDC->SetMapMode(MM_TEXT);
        // A zoomed view moves its picture with the origins, which every mode keeps.
        pDC->SetWindowOrg(0, 0);
        pDC->SetViewportOrg(0, 0);
    }
    ~CDevicePixels()
    {
        m_pDC->SetMapMode(m_nMode);
        if (m_nMode == MM_ISOTROPIC || m_nMode == MM_ANISOTROPIC) {
            m_pDC->SetWindowExt(m_sizeWindow);
            m_pDC->SetViewportExt(m_sizeViewport);
        }
        m_pDC->SetWindowOrg(m_ptWindowOrg.x, m_ptWindowOrg.y);
        m_pDC->SetViewportOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
    }
    CDevicePixels(const CDevicePixels&) = delete;
    CDevicePixels& operator=(const CDevicePixels&) = delete;

private:
    CDC* m_pDC;
    int m_nMode;
    CSize m_sizeWindow;
    CSize m_sizeViewport;
    CPoint m_ptWindowOrg;
    CPoint m_ptViewportOrg;
};
