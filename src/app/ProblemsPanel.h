#pragma once
// The Problems panel: one row per problem of the active document, in the words of the
// command-line check, and what the chosen one covers. Rows stay where they are while their
// problems persist, so a drag does not shuffle them.

#include <QPointer>
#include <QWidget>

#include <vector>

#include "vantrelView.h"

class QLabel;
class QListWidget;
class CMDIFrameWnd;

class CProblemsPanel : public QWidget {
public:
    explicit CProblemsPanel(CMDIFrameWnd* pFrame);

    // Shows the list of pView's document as pView's rebuild finds it; null empties the panel.
    void ShowProblemsOf(CSplinesView* pView);
    CVantrelDoc* GetDocument() const { return m_pDoc; }
    QSize sizeHint() const override;

private:
    void OnSelectionChanged();
    void OnActivated();
    void UpdateDetail();
    // The lists of the document shown, null once it has closed.
    CTrackProblems* Problems() const;

    CMDIFrameWnd* m_pFrame;
    QListWidget* m_pList;
    QLabel* m_pDetail;
    CVantrelDoc* m_pDoc = nullptr;
    std::vector<ShownProblem> m_shown; // what the rows show, row by row
    bool m_bFilling = false;
};
