#pragma once
// The main window: the document windows, the toolbar and the status bar.

#include <QPointer>

#include "resource.h"

class CProblemsPanel;
class CPointPanel;
class CSplinesView;
class CVantrelDoc;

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
    // The editor's problem lists and profile windows judge the tracks by the limits, the
    // force limits and the design speed of the settings from now on.
    static void UseLimits();
    void OnUpdateOptionsLimits(CCmdUI* pCmdUI);
    // Options > Design Speed... (the speed is one of the limits UseLimits puts to use) and
    // View > Curvature Comb, both kept in the profile.
    void OnOptionsDesignSpeed();
    void OnUpdateOptionsDesignSpeed(CCmdUI* pCmdUI);
    void OnViewComb();
    void OnUpdateViewComb(CCmdUI* pCmdUI);
    void LoadCombSwitch();
    // Options > Appearance (system, light, dark) and View > Dark Paper (MainFrmLook.cpp),
    // application settings kept in the profile.
    void OnOptionsAppearanceSystem();
    void OnOptionsAppearanceLight();
    void OnOptionsAppearanceDark();
    void OnUpdateOptionsAppearanceSystem(CCmdUI* pCmdUI);
    void OnUpdateOptionsAppearanceLight(CCmdUI* pCmdUI);
    void OnUpdateOptionsAppearanceDark(CCmdUI* pCmdUI);
    void OnViewDarkPaper();
    void OnUpdateViewDarkPaper(CCmdUI* pCmdUI);
    void LoadLook();
    // Accessible names and descriptions of the toolbar's buttons and the docks (MainFrmLook.cpp).
    void NameBarsForAccessibility();
    // F6 and Shift+F6: the keyboard focus round the active track window and the panels shown.
    void OnNextPane();
    void OnPrevPane();
    void MovePaneFocus(int nStep);
    void OnFilePrintPlan();
    // File > Import Outline... (ImportOutlineDlg.cpp): a new track fitted to an outline.
    void OnFileImportOutline();
    void OnUpdateFileImportOutline(CCmdUI* pCmdUI);
    void OnUpdateFilePrintPlan(CCmdUI* pCmdUI);

    // The active track's reference images (MainFrmTrack.cpp, ReferenceImageDlg.cpp): the
    // dialog, and showing or hiding them.
    void OnViewReferenceImage();
    void OnUpdateViewReferenceImage(CCmdUI* pCmdUI);
    void OnViewReferenceShown();
    void OnUpdateViewReferenceShown(CCmdUI* pCmdUI);

    // Copy, Paste and Export on the active track (MainFrmTrack.cpp).
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    // Edit > Transform... (TransformDlg.cpp) and Edit > Select All on the active track.
    void OnEditTransform();
    void OnUpdateEditTransform(CCmdUI* pCmdUI);
    void OnEditSelectAll();
    void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
    void OnEditCentreVolume();
    void OnEditFitVolume();
    // Both need a track with a road to place.
    void OnUpdateEditPlaceInVolume(CCmdUI* pCmdUI);
    void OnFileExport();
    void OnUpdateFileExport(CCmdUI* pCmdUI);

    // Window > New 3D Preview (TrackWindowFrm.cpp).
    void OnWindowNewPreview();
    void OnUpdateWindowNewPreview(CCmdUI* pCmdUI);
    // Window > New Profile (TrackWindowFrm.cpp).
    void OnWindowNewProfile();
    void OnUpdateWindowNewProfile(CCmdUI* pCmdUI);
    // The newest window's view options, with the window's state (vantrelDesktop.cpp).
    void OnSaveWindowState(LPCTSTR lpszSection) override;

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
    // Fix in the Problems panel (MainFrmFix.cpp), for the problem chosen there: disabled
    // while none is.
    void OnProblemsFix();
    void OnUpdateProblemsFix(CCmdUI* pCmdUI);
    // The track whose chosen problem Fix acts on, null when no problem is chosen.
    CVantrelDoc* GetFixDocument() const;
    CDockPanel m_wndProblemsBar;
    QPointer<CProblemsPanel> m_pProblemsPanel;
    // Menus and buttons follow the commands; the point panel and the status bar's panes the
    // active view.
    void UpdateCmdUI() override;

    // Placement (MainFrmPoint.cpp): the point panel, the status bar's pointer and point, the
    // grid and snapping, all kept across runs.
    void CreatePlacementBars();
    // pView's pointer, current point or points may have changed; null: the active view.
    void UpdatePlacement(CSplinesView* pView);
    void OnViewGrid();
    void OnUpdateViewGrid(CCmdUI* pCmdUI);
    void OnOptionsSnapToGrid();
    void OnUpdateOptionsSnapToGrid(CCmdUI* pCmdUI);
    void OnOptionsGrid5();
    void OnOptionsGrid10();
    void OnOptionsGrid25();
    void OnOptionsGrid50();
    void OnUpdateOptionsGrid5(CCmdUI* pCmdUI);
    void OnUpdateOptionsGrid10(CCmdUI* pCmdUI);
    void OnUpdateOptionsGrid25(CCmdUI* pCmdUI);
    void OnUpdateOptionsGrid50(CCmdUI* pCmdUI);

    CDockPanel m_wndPointPanel;
    CPointPanel* m_pPointPanel = nullptr;

private:
    void SetGridSpacing(int nSpacing);
    // The view whose pointer the status bar shows; compared, never followed.
    const CSplinesView* m_pPointerView = nullptr;
};
