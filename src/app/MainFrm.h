#pragma once
// The main window: the document windows, the toolbar and the status bar.

#include <QPointer>

#include "resource.h"

class CProblemsPanel;
class CSplinesView;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
    DECLARE_MESSAGE_MAP()
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnOptionsLimits();
    // The editor's problem lists judge the tracks by the limits of the settings from now on.
    static void UseLimits();
    void OnUpdateOptionsLimits(CCmdUI* pCmdUI);
    void OnFilePrintPlan();
    void OnUpdateFilePrintPlan(CCmdUI* pCmdUI);

    // Copy, Paste and Export on the active track (MainFrmTrack.cpp).
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnFileExport();
    void OnUpdateFileExport(CCmdUI* pCmdUI);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    // Problems (MainFrmProblems.cpp): the count pane, the list panel and the switches,
    // remembered in the profile.
    BOOL CreateProblemBars();
    // The count and the list follow the active view; a change of another document's list
    // shows nothing.
    void ShowActiveProblems();
    CSplinesView* GetActiveTrackView() const;
    void OnViewProblems();
    void OnUpdateViewProblems(CCmdUI* pCmdUI);
    void OnOptionsKeepClear();
    void OnUpdateOptionsKeepClear(CCmdUI* pCmdUI);
    void OnOptionsPrintMarks();
    void OnUpdateOptionsPrintMarks(CCmdUI* pCmdUI);
    CDockPanel m_wndProblemsBar;
    QPointer<CProblemsPanel> m_pProblemsPanel;
};
