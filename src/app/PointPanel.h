#pragma once
// The Point panel: the current point of the active view, its number, whether it lies on the
// track or sets a direction, and its x, y and z as the track holds them, to type; with several
// points selected, an offset to type that moves them all.

#include <QWidget>

#include <cstddef>
#include <functional>

#include "SplinePoint.h"

class QLabel;
class CCoordinateBox;
class CSplinesView;

class CPointPanel : public QWidget {
public:
    // activeView gives the view whose current point the panel shows and moves.
    explicit CPointPanel(std::function<CSplinesView*()> activeView, QWidget* pParent = nullptr);

    // Shows the active view's current point as it is now, or that there is none.
    void Refresh();

private:
    // The value of box nAxis counts (Enter, leaving the box, a step).
    void OnValueChanged(int nAxis);
    // The offset typed in box nAxis moves the selection.
    void OnOffsetChanged(int nAxis);

    std::function<CSplinesView*()> m_activeView;
    QLabel* m_pNumber;
    QLabel* m_pKind;
    CCoordinateBox* m_pAxes[3];
    QLabel* m_pOffsetLabel;
    QWidget* m_pOffsetRow;
    CCoordinateBox* m_pOffset[3];
    // Set while Refresh fills the boxes, whose changes then are no typing.
    bool m_bRefreshing = false;
    // What the panel shows, so that a refresh that changes nothing leaves a half-typed value
    // alone: the view, the point (-2 before the first refresh) and its coordinates.
    const CSplinesView* m_pShownView = nullptr;
    int m_nShownPoint = -2;
    std::size_t m_nShownSelected = 0;
    VERTEX m_shown{};
};
