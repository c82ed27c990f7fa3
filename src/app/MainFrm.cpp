/*
 * Connects the main window's commands to their handlers, builds its bars when the window is
 * created, and puts changed limits, design speed and curvature comb to use. An options command
 * first lets its dialog store the change; UseLimits then reads the stored values back and hands
 * them to the shared CEditorSettings. The comb goes the other way: its handler changes the shared
 * settings first and stores the result, which LoadCombSwitch reads at the next start. Creation
 * follows a fixed order, since the bars must exist before they are docked or named.
 */
#include "MainFrm.h"

#include "DesignSpeedDlg.h"
#include "ImportOutlineDlg.h"
#include "LimitsDlg.h"
#include "editorsettings.h"
#include "planprint.h"

// The counterpart of DECLARE_DYNAMIC in the class: it gives run-time class information, as
// IsKindOf uses, but no creation of the window from its class object. In the map below, a command
// without an entry goes on to CMDIFrameWnd.
IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_OPTIONS_LIMITS, OnOptionsLimits)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_LIMITS, OnUpdateOptionsLimits)
    ON_COMMAND(ID_OPTIONS_DESIGNSPEED, OnOptionsDesignSpeed)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_DESIGNSPEED, OnUpdateOptionsDesignSpeed)
    ON_COMMAND(ID_OPTIONS_APPEARANCE_SYSTEM, OnOptionsAppearanceSystem)
    ON_COMMAND(ID_OPTIONS_APPEARANCE_LIGHT, OnOptionsAppearanceLight)
    ON_COMMAND(ID_OPTIONS_APPEARANCE_DARK, OnOptionsAppearanceDark)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_APPEARANCE_SYSTEM, OnUpdateOptionsAppearanceSystem)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_APPEARANCE_LIGHT, OnUpdateOptionsAppearanceLight)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_APPEARANCE_DARK, OnUpdateOptionsAppearanceDark)
    ON_COMMAND(ID_VIEW_DARKPAPER, OnViewDarkPaper)
    ON_COMMAND(ID_NEXT_PANE, OnNextPane)
    ON_COMMAND(ID_PREV_PANE, OnPrevPane)
    ON_UPDATE_COMMAND_UI(ID_VIEW_DARKPAPER, OnUpdateViewDarkPaper)
    ON_COMMAND(ID_VIEW_COMB, OnViewComb)
    ON_UPDATE_COMMAND_UI(ID_VIEW_COMB, OnUpdateViewComb)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_TRANSFORM, OnEditTransform)
    ON_UPDATE_COMMAND_UI(ID_EDIT_TRANSFORM, OnUpdateEditTransform)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
    ON_COMMAND(ID_EDIT_CENTRE_VOLUME, OnEditCentreVolume)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CENTRE_VOLUME, OnUpdateEditPlaceInVolume)
    ON_COMMAND(ID_EDIT_FIT_VOLUME, OnEditFitVolume)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIT_VOLUME, OnUpdateEditPlaceInVolume)
    ON_COMMAND(ID_FILE_EXPORT, OnFileExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, OnUpdateFileExport)
    ON_COMMAND(ID_VIEW_PROBLEMS, OnViewProblems)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PROBLEMS, OnUpdateViewProblems)
    ON_COMMAND(ID_OPTIONS_KEEPCLEAR, OnOptionsKeepClear)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_KEEPCLEAR, OnUpdateOptionsKeepClear)
    ON_COMMAND(ID_OPTIONS_PRINTMARKS, OnOptionsPrintMarks)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_PRINTMARKS, OnUpdateOptionsPrintMarks)
    ON_COMMAND(ID_PROBLEMS_FIX, OnProblemsFix)
    ON_UPDATE_COMMAND_UI(ID_PROBLEMS_FIX, OnUpdateProblemsFix)
    ON_COMMAND(ID_FILE_PRINT_PLAN, OnFilePrintPlan)
    ON_COMMAND(ID_FILE_IMPORT_OUTLINE, OnFileImportOutline)
    ON_UPDATE_COMMAND_UI(ID_FILE_IMPORT_OUTLINE, OnUpdateFileImportOutline)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PLAN, OnUpdateFilePrintPlan)
    ON_COMMAND(ID_VIEW_REFERENCEIMAGE, OnViewReferenceImage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REFERENCEIMAGE, OnUpdateViewReferenceImage)
    ON_COMMAND(ID_VIEW_REFERENCESHOWN, OnViewReferenceShown)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REFERENCESHOWN, OnUpdateViewReferenceShown)
    ON_COMMAND(ID_VIEW_GRID, OnViewGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateViewGrid)
    ON_COMMAND(ID_OPTIONS_SNAPTOGRID, OnOptionsSnapToGrid)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_SNAPTOGRID, OnUpdateOptionsSnapToGrid)
    ON_COMMAND(ID_OPTIONS_GRID5, OnOptionsGrid5)
    ON_COMMAND(ID_OPTIONS_GRID10, OnOptionsGrid10)
    ON_COMMAND(ID_OPTIONS_GRID25, OnOptionsGrid25)
    ON_COMMAND(ID_OPTIONS_GRID50, OnOptionsGrid50)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID5, OnUpdateOptionsGrid5)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID10, OnUpdateOptionsGrid10)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID25, OnUpdateOptionsGrid25)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_GRID50, OnUpdateOptionsGrid50)
    ON_COMMAND(ID_WINDOW_NEW_PREVIEW, OnWindowNewPreview)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW_PREVIEW, OnUpdateWindowNewPreview)
    ON_COMMAND(ID_WINDOW_NEW_PROFILE, OnWindowNewProfile)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW_PROFILE, OnUpdateWindowNewProfile)
END_MESSAGE_MAP()

namespace {

// The status bar's panes, left to right.
const UINT indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
    ID_INDICATOR_PROBLEMS,
    ID_INDICATOR_POINTER,
    ID_INDICATOR_POINT,
};

} // namespace

// Returning -1 from here makes the framework destroy the window, so the steps that return it are
// those the window cannot do without.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class goes first, because it sets up the frame's client area that the bars are laid
    // out around.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    // Creating the bar and loading its buttons count as one step: || stops at the first failure,
    // so LoadToolBar never runs on a bar that was not created.
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        TRACE("Failed to create toolbar\n");
        return -1;
    }

    // The pane count is worked out from the array, seven at present, so a new pane needs only an
    // entry there. A pane's index is its place in that array, so inserting one shifts those after
    // it.
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT))) {
        TRACE("Failed to create status bar\n");
        return -1;
    }

    // Tooltips, prompts in the status bar while the pointer rests on a button, and a
    // shape of its own when the bar floats.
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);

    // Docking takes consent from both sides, the bar and the frame, and both must be given before
    // DockControlBar.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    CreatePlacementBars();
    LoadCombSwitch();
    LoadLook();

    // Unlike the placement bars, the problems panel reports failure, and the window is not opened
    // without it.
    if (!CreateProblemBars()) {
        TRACE("Failed to create the problems panel\n");
        return -1;
    }
    // Comes after the toolbar and both panels are set up, because it reaches each through its
    // widget and passes over one that has none.
    NameBarsForAccessibility();

    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }

void CMainFrame::AssertValid() const { CMDIFrameWnd::AssertValid(); }

void CMainFrame::Dump(CDumpContext& dc) const { CMDIFrameWnd::Dump(dc); }

void CMainFrame::OnOptionsLimits()
{
    // The new limits are in the settings before any window hears of them.
    if (EditLimits(this))
        UseLimits();
}

// Static, as it works on the shared settings and not on a frame. It reads all values from the
// stored settings instead of taking them as arguments, so Limits and Design Speed can both end
// here.
void CMainFrame::UseLimits()
{
    // Every open track hears of them and has its windows follow.
    CEditorSettings& settings = CEditorSettings::Get();
    settings.SetLimits(LoadLimits());
    settings.SetForceLimits(LoadForceLimits());
    // Set even when only the limits were edited; the stored speed is then simply handed over
    // again.
    settings.SetDesignSpeed(LoadDesignSpeedSettings().Speed());
}

// The limits apply to every track, open or not.
void CMainFrame::OnUpdateOptionsLimits(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMainFrame::OnFilePrintPlan() { PrintPlan(this); }

// Asked each time the menu or button is updated, so the command follows whether there is a plan to
// print at that moment.
void CMainFrame::OnUpdateFilePrintPlan(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPrintPlan(this)); }

void CMainFrame::OnFileImportOutline() { ImportOutlineCommand(this); }

// A new track needs no open one.
void CMainFrame::OnUpdateFileImportOutline(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMainFrame::OnOptionsDesignSpeed()
{
    // The same order as for the limits: the dialog's change is stored first, and UseLimits picks
    // it up from there. The force limits are judged at this speed, so they are handed over
    // together.
    if (EditDesignSpeed(this))
        UseLimits();
}

// The speed applies to every track, open or not.
void CMainFrame::OnUpdateOptionsDesignSpeed(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

namespace {

// Shared by LoadCombSwitch and OnViewComb, which must use the same section and entry for the
// switch to survive a restart.
const char* const kCombSection = "DesignSpeed";

} // namespace

void CMainFrame::LoadCombSwitch()
{
    CWinApp* pApp = AfxGetApp();
    // With no application object the test stops before the profile is read and the comb is off, as
    // it is when there is no entry.
    CEditorSettings::Get().SetShowComb(pApp && pApp->GetProfileInt(kCombSection, "Comb", 0) != 0);
}

void CMainFrame::OnViewComb()
{
    CEditorSettings& settings = CEditorSettings::Get();
    // Flipped in the shared settings first; what is stored below is read back from there, so the
    // entry matches what the views were told.
    settings.SetShowComb(!settings.ShowComb());
    // Without an application object the comb still changes for this run but is not remembered.
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kCombSection, "Comb", settings.ShowComb() ? 1 : 0);
}

// The Front and Top views of every track show it; the 3D view has none.
void CMainFrame::OnUpdateViewComb(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CEditorSettings::Get().ShowComb() ? 1 : 0); }
