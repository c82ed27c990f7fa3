#pragma once
// The Problems panel: one row per problem of the active document, in the words and the order
// of the command-line check, and what the chosen one covers. The chosen row follows its
// problem while it persists, wherever an edit moves it in the list.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "trackstate.h"
#include "vantrelView.h"

class QAction;
class QLabel;
class QListWidget;
class CMDIFrameWnd;

class CProblemsPanel : public QWidget {
public:
    explicit CProblemsPanel(CMDIFrameWnd* pFrame);

    // Shows the list of pView's document as pView's rebuild finds it; null empties the panel.
    void ShowProblemsOf(CSplinesView* pView);
    // The document shown, null when none is or it has closed since.
    CVantrelDoc* GetDocument() const { return m_life.expired() ? nullptr : m_pDoc; }
    QSize sizeHint() const override;

protected:
    // Enter on a row runs Fix.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    void RunFix();
    void ShowMenu(const QPoint& at);
    void OnSelectionChanged();
    void OnActivated();
    void UpdateDetail();
    // The state of the document shown; once it has closed, null, and the panel empty.
    CTrackState* State();
    void Clear();

    CMDIFrameWnd* m_pFrame;
    QListWidget* m_pList;
    QLabel* m_pDetail;
    QAction* m_pFix;
    // Followed only while its state lives: the panel hears of a closed track from the frame
    // after the track has gone.
    CVantrelDoc* m_pDoc = nullptr;
    std::weak_ptr<const void> m_life;
    std::vector<ShownProblem> m_shown; // what the rows show, row by row
    bool m_bFilling = false;
};
