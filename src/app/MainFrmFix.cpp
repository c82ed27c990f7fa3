// Fix in the Problems panel: the smallest change of the fewest control points that removes
// the chosen problem and makes no new one, shown in the track's windows for approval and kept
// as one step of the history, or dropped with every point as it was.

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "DialogRows.h"
#include "MainFrm.h"
#include "ProblemsPanel.h"
#include "fix.h"
#include "translate.h"
#include "vantrelView.h"

using vantrel::analysis::Problem;

namespace {

// The window whose edit the fix is: the active one when it shows the track, else its first.
CSplinesView* TrackViewOf(CMainFrame& frame, CVantrelDoc* pDoc)
{
    CSplinesView* pActive = frame.GetActiveTrackView();
    if (pActive && pActive->GetDocument() == pDoc)
        return pActive;
    for (CView* pView : pDoc->GetViews())
        if (auto* pTrack = dynamic_cast<CSplinesView*>(pView))
            return pTrack;
    return nullptr;
}

// The rules the editor judges a track by, as its settings hold them.
vantrel::analysis::FixRules EditorRules()
{
    const CEditorSettings& settings = CEditorSettings::Get();
    return {settings.GetLimits(), settings.GetDesignSpeed(), settings.GetForceLimits()};
}

// The search runs a rebuild and a whole check per move it tries: the pointer says so.
class CBusyCursor {
public:
    CBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CBusyCursor() { QApplication::restoreOverrideCursor(); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
};

// Asks whether to keep the fix that the track's windows show now.
bool ApproveFix(CWnd* pParent, const Problem& problem, const std::string& words)
{
    QDialog dialog(DialogParent(pParent));
    QVBoxLayout* pLayout = BeginDialog(
        dialog, QStringLiteral("fixDialog"), QCoreApplication::translate("CMainFrame", "Fix"),
        QCoreApplication::translate("CMainFrame", "The windows show the track as the fix leaves it, the points it moves "
                                                  "ringed. OK keeps it; Cancel puts every point back."));
    auto* pWhat = new QLabel(QString::fromStdString(problem.words + ": " + words));
    pWhat->setObjectName(QStringLiteral("fixWords"));
    pWhat->setWordWrap(true);
    pWhat->setMinimumWidth(pWhat->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    pLayout->addWidget(pWhat);
    EndDialog(dialog, pLayout);
    // Beside the main window's middle, so that the track shows.
    if (QWidget* pOver = dialog.parentWidget()) {
        dialog.adjustSize();
        const QRect frame = pOver->frameGeometry();
        dialog.move(frame.right() - dialog.width() - 40, frame.bottom() - dialog.height() - 60);
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

CVantrelDoc* CMainFrame::GetFixDocument() const
{
    CVantrelDoc* pDoc = m_pProblemsPanel ? m_pProblemsPanel->GetDocument() : nullptr;
    return pDoc && CTrackState::Of(*pDoc).GetChosenProblem() ? pDoc : nullptr;
}

void CMainFrame::OnProblemsFix()
{
    CVantrelDoc* pDoc = GetFixDocument();
    CSplinesView* pView = pDoc ? TrackViewOf(*this, pDoc) : nullptr;
    if (pView == nullptr)
        return;
    CTrackState& state = CTrackState::Of(*pDoc);
    const Problem chosen = state.GetChosenProblem()->problem;
    const vantrel::analysis::FixRules rules = EditorRules();
    const CTrackPoints points = pDoc->GetPoints();
    vantrel::analysis::TrackFix fix;
    {
        CBusyCursor busy;
        const vantrel::analysis::TrackAnalysis before = vantrel::analysis::AnalysePoints(points, rules);
        // The same problem as the check sees it; the panel's, should its window's switches
        // see it otherwise.
        const Problem* pProblem = &chosen;
        for (const Problem& p : before.problems)
            if (vantrel::analysis::SameProblemAfterChange(p, chosen) && (pProblem == &chosen || p.words == chosen.words))
                pProblem = &p;
        fix = vantrel::analysis::ProposeFix(points, before, *pProblem, rules);
    }
    if (!fix.found) {
        CString text;
        text.Format(AfxTranslate("CMainFrame", "No fix of a few points found for \"%s\": nothing was changed."),
                    chosen.words.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Shown live as an edit of the track, which OK records as one step and Cancel takes back.
    CEditGesture& edit = state.GetEdit();
    edit.Begin(pView);
    if (!edit.UpdateAll(fix.points)) {
        edit.Cancel();
        CString text;
        text.Format(AfxTranslate("CMainFrame",
                                 "The fix for %s would run the road into itself: Keep Track Clear keeps it from being made."),
                    chosen.words.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    state.SetProposal(fix.moved);
    pDoc->UpdateAllViews(nullptr);
    const std::weak_ptr<const void> life = state.GetLife();
    const bool bKeep = ApproveFix(this, chosen, fix.words);
    // The track may have closed meanwhile, taking its edit with it: nothing is left to do.
    if (life.expired())
        return;
    state.SetProposal({});
    if (!edit.IsActive())
        return;
    if (bKeep)
        edit.Commit();
    else
        edit.Cancel();
}

void CMainFrame::OnUpdateProblemsFix(CCmdUI* pCmdUI) { pCmdUI->Enable(GetFixDocument() != nullptr); }
