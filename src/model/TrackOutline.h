#pragma once
// The outline a track was fitted to (File > Import Outline...), which its Front and Top views
// draw over the picture until the first edit, and the words that told how close the fit came.
// A document holds one; nothing of it is saved.

#include <string>
#include <vector>

#include "SplinePoint.h"

class CTrackOutline {
public:
    // The outline in working-volume units, the number of steps the document's history held
    // when the track was fitted, and the report of the fit.
    void Set(std::vector<VERTEX> outline, int nHistorySteps, std::string report)
    {
        m_aOutline = std::move(outline);
        m_nHistorySteps = nHistorySteps;
        m_strReport = std::move(report);
    }
    // The outline until the first edit, which is the first step the history gains: null from
    // then on, for good (an undo does not bring it back). Edits are what the history counts,
    // not every change of the points: a view that takes its handles' whole units back into
    // the points when it switches between Front and Top is no edit.
    const std::vector<VERTEX>* Get(int nHistorySteps)
    {
        if (m_aOutline.empty())
            return nullptr;
        if (nHistorySteps != m_nHistorySteps) {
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
    int m_nHistorySteps = 0;
    std::string m_strReport;
};
