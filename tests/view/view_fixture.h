#pragma once
// A track document with its views, each on a fake native window that counts repaints.

#include <array>
#include <memory>
#include <vector>

#include "tracks.h"
#include "vantrelView.h"

class CFakeWindow : public CNativeWindow {
public:
    void Invalidate(bool bErase) override { m_erases.push_back(bErase); }
    CRect GetClientRect() const override { return m_rcClient; }

    std::vector<bool> m_erases; // one entry per Invalidate, true when erasing
    CRect m_rcClient{0, 0, 400, 400};
};

// A document and any number of views on it, each with its initial update done.
class CTrackWithViews {
public:
    explicit CTrackWithViews(const std::array<CSplinePoint, 24>& points, int nViews = 1)
    {
        fixtures::SetTrackPoints(m_doc, points);
        for (int v = 0; v < nViews; v++) {
            m_windows.push_back(std::make_unique<CFakeWindow>());
            m_views.push_back(std::make_unique<CSplinesView>());
            m_doc.AddView(m_views.back().get());
            m_views.back()->SetNativeWindow(m_windows.back().get());
            m_views.back()->OnInitialUpdate();
        }
        for (auto& w : m_windows)
            w->m_erases.clear();
    }

    CSplinesView& View(int v = 0) { return *m_views[static_cast<size_t>(v)]; }
    CFakeWindow& Window(int v = 0) { return *m_windows[static_cast<size_t>(v)]; }

    CVantrelDoc m_doc;

private:
    std::vector<std::unique_ptr<CFakeWindow>> m_windows;
    std::vector<std::unique_ptr<CSplinesView>> m_views;
};

// 24 points with fractions, signs and a few values at the ends of the working volume.
inline std::array<CSplinePoint, 24> SamplePoints()
{
    std::array<CSplinePoint, 24> pts{
        CSplinePoint(12.7f, 30.2f, 5.5f),   CSplinePoint(-3.7f, -0.5f, -12.9f), CSplinePoint(399.99f, 0.0f, 400.0f),
        CSplinePoint(0.99f, 399.5f, 0.01f), CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),
        CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),
        CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),
        CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),
        CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),
        CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),
        CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0),              CSplinePoint(0, 0, 0)};
    for (int i = 4; i < 24; i++)
        pts[static_cast<size_t>(i)] = CSplinePoint(17.25f * i, 200.5f - 7.75f * i, 390.125f - 15.5f * i);
    return pts;
}
