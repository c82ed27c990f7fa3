#pragma once
// The outline a track was fitted to (File > Import Outline...), which its Front and Top views
// draw over the picture until the first edit, and the words that told how close the fit came.
// A document holds one; nothing of it is saved.

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "SplinePoint.h"

// As vantrelDoc.h has it, which holds an outline.
using CTrackPoints = std::array<VERTEX, 24>;

class CTrackOutline {
public:
    // The outline in working-volume units, the points fitted to it and the report of the fit.
    void Set(std::vector<VERTEX> outline, const CTrackPoints& fitted, std::string report)
    {
        m_aOutline = std::move(outline);
        m_aFitted = fitted;
        m_strReport = std::move(report);
    }
    // The outline while the points are still those fitted to it; null from the first change
    // of them on, for good: an undo back to them does not bring it back.
    const std::vector<VERTEX>* Get(const CTrackPoints& points)
    {
        if (m_aOutline.empty())
            return nullptr;
        if (std::memcmp(points.data(), m_aFitted.data(), sizeof points) != 0) {
            Clear();
            return nullptr;
        }
        return &m_aOutline;
    }
    const std::string& GetReport() const { return m_strReport; }
    void Clear()
    {
        m_aOutline.clear();
        m_aOutline.shrink_to_fit();
        m_strReport.clear();
    }

private:
    std::vector<VERTEX> m_aOutline;
    CTrackPoints m_aFitted{};
    std::string m_strReport;
};
