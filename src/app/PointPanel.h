#pragma once
// The Point panel: the current point of the active view, its number, whether it lies on the
// track or sets a direction, and its x, y and z in whole working-volume units, to type.

#include <QWidget>

#include <functional>

class QLabel;
class QSpinBox;
class CSplinesView;

class CPointPanel : public QWidget {
public:
    // activeView gives the view whose current point the panel shows and moves.
    explicit CPointPanel(std::function<CSplinesView*()> activeView, QWidget* pParent = nullptr);

    // Shows the active view's current point as it is now, or that there is none.
    void Refresh();

private:
    void OnValueChanged();

    std::function<CSplinesView*()> m_activeView;
    QLabel* m_pNumber;
    QLabel* m_pKind;
    QSpinBox* m_pAxes[3];
    // Set while Refresh fills the boxes, whose changes then are no typing.
    bool m_bRefreshing = false;
};
