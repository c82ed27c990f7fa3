// The main window's share of the problem display: the count in the status bar, the
// Problems panel, and the switches of the View and Options menus, kept in the profile.

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "MainFrm.h"
#include "ProblemsPanel.h"
#include "translate.h"
#include "vantrelView.h"

namespace {

const char* const kSection = "Problems";

bool ReadProfileFlag(const char* pszName, bool bDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetProfileInt(kSection, pszName, bDefault ? 1 : 0) != 0 : bDefault;
}

void WriteProfileFlag(const char* pszName, bool bValue)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSection, pszName, bValue ? 1 : 0);
}

// "2 problems", "1 problem"; nothing when the track is clean.
CString CountText(std::size_t n)
{
    if (n == 0)
        return CString();
    CString text;
    text.Format(n == 1 ? AfxTranslate("CMainFrame", "%zu problem") : AfxTranslate("CMainFrame", "%zu problems"), n);
    return text;
}

} // namespace

CMainFrame::~CMainFrame()
{
    // The views outlive nothing of ours: they must not call a frame that is gone.
    CEditorSettings::Get().onChanged = nullptr;
    CEditorSettings::Get().onNotice = nullptr;
}

BOOL CMainFrame::CreateProblemBars()
{
    CEditorSettings& settings = CEditorSettings::Get();
    settings.SetShowMarks(ReadProfileFlag("ShowMarks", true));
    settings.SetKeepClear(ReadProfileFlag("KeepClear", false));
    settings.SetPrintMarks(ReadProfileFlag("PrintMarks", false));
    UseLimits();
    const bool bListVisible = ReadProfileFlag("ListVisible", false);

    m_pProblemsPanel = new CProblemsPanel(this);
    if (!m_wndProblemsBar.Create(this, AfxTranslate("CMainFrame", "Problems"), m_pProblemsPanel, WS_CHILD | CBRS_RIGHT, ID_VIEW_PROBLEMLIST))
        return FALSE;
    ShowControlBar(&m_wndProblemsBar, bListVisible, FALSE);
    if (auto* pDock = qobject_cast<QDockWidget*>(m_wndProblemsBar.GetWidget())) {
        // Closed from its own title bar or from the menu: either way it is remembered. A
        // panel hidden with its window at the end stays shown for the next run.
        QObject::connect(pDock, &QDockWidget::visibilityChanged, pDock,
                         [pDock](bool) { WriteProfileFlag("ListVisible", !pDock->isHidden()); });
    }

    settings.onChanged = [this](const CVantrelDoc* pDoc) {
        if (GetActiveDocument() == pDoc)
            ShowActiveProblems();
    };
    settings.onNotice = [this](const CString& text) { SetMessageText(text.IsEmpty() ? nullptr : static_cast<LPCTSTR>(text)); };
    // The active window changes after the area's signal; the list follows once it has.
    if (QMdiArea* pArea = GetMdiArea())
        QObject::connect(pArea, &QMdiArea::subWindowActivated, pArea, [this] { ShowActiveProblems(); },
                         Qt::QueuedConnection);
    ShowActiveProblems();
    return TRUE;
}

void CMainFrame::ShowActiveProblems()
{
    // A window without a track view of its own (the 3-D preview) shows the problems of its
    // track as the track's first view finds them.
    CSplinesView* pView = GetActiveTrackView();
    if (pView == nullptr) {
        if (CDocument* pDoc = GetActiveDocument()) {
            for (CView* pOther : pDoc->GetViews())
                if ((pView = dynamic_cast<CSplinesView*>(pOther)) != nullptr)
                    break;
        }
    }
    std::size_t n = 0;
    if (pView) {
        if (CTrackProblems* pProblems = pView->GetProblems())
            n = pProblems->Get(TrackSwitches{pView->m_nEdgeAngle, pView->m_bTunnel}).size();
    }
    for (int i = 0; i < m_wndStatusBar.GetCount(); i++)
        if (m_wndStatusBar.GetItemID(i) == ID_INDICATOR_PROBLEMS)
            m_wndStatusBar.SetPaneText(i, CountText(n));
    if (m_pProblemsPanel)
        m_pProblemsPanel->ShowProblemsOf(pView);
}

void CMainFrame::OnViewProblems()
{
    CEditorSettings& settings = CEditorSettings::Get();
    settings.SetShowMarks(!settings.ShowMarks());
    WriteProfileFlag("ShowMarks", settings.ShowMarks());
}

void CMainFrame::OnUpdateViewProblems(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CEditorSettings::Get().ShowMarks()); }

void CMainFrame::OnOptionsKeepClear()
{
    CEditorSettings& settings = CEditorSettings::Get();
    settings.SetKeepClear(!settings.KeepClear());
    WriteProfileFlag("KeepClear", settings.KeepClear());
}

void CMainFrame::OnUpdateOptionsKeepClear(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CEditorSettings::Get().KeepClear()); }

void CMainFrame::OnOptionsPrintMarks()
{
    CEditorSettings& settings = CEditorSettings::Get();
    settings.SetPrintMarks(!settings.PrintMarks());
    WriteProfileFlag("PrintMarks", settings.PrintMarks());
}

void CMainFrame::OnUpdateOptionsPrintMarks(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CEditorSettings::Get().PrintMarks()); }
