#pragma once
// A track document with one view whose handles are built, and a memory context of the
// view's client size to draw it on.

#include <array>

#include "qtdc.h"
#include "vantrelView.h"

inline std::array<CSplinePoint, 24> AllPointsAt(float x, float y, float z)
{
    return {CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z),
            CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z),
            CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z),
            CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z),
            CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z),
            CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z), CSplinePoint(x, y, z)};
}

template <typename View = CSplinesView>
class CTrackFixture {
public:
    explicit CTrackFixture(const std::array<CSplinePoint, 24>& points, CSize client = CSize(400, 400))
    {
        for (int i = 0; i < 24; i++) {
            delete m_doc.m_pSplinePoints[i];
            m_doc.m_pSplinePoints[i] = new CSplinePoint(points[static_cast<std::size_t>(i)]);
        }
        m_doc.AddView(&m_view);
        m_view.OnInitialUpdate();
        m_view.SetDetachedClientSize(client);
        m_targetBitmap.CreateCompatibleBitmap(&m_target, client.cx, client.cy);
        m_target.SelectObject(&m_targetBitmap);
    }

    // Puts every handle at one place of handle space, out of the way of what a test looks at.
    void ParkHandles(int x, int y)
    {
        for (CControlPoint* p : m_view.m_pControlPoints)
            p->SetPosition(x, y);
    }

    void Draw() { m_view.OnDraw(&m_target); }

    // A pixel of the view's 400 x 400 picture.
    COLORREF Picture(int x, int y) const { return m_view.m_pBackBitmap->GetPixel(x, y); }

    // Declared first so that it outlives its view.
    CVantrelDoc m_doc;
    View m_view;
    CQtMemoryDC m_target;
    CBitmap m_targetBitmap;
};
