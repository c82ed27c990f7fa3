#include "vantrel.h"

#include "ChildFrm.h"
#include "MainFrm.h"
#include "ReferenceImageDlg.h"
#include "translate.h"
#include "vantrelDoc.h"
#include "vantrelView.h"

BEGIN_MESSAGE_MAP(CVantrelApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// No name: it comes from the string table. One editor per desktop session: a second start
// hands its files to the first.
CVantrelApp::CVantrelApp()
{
    m_bOneInstance = TRUE;
    CEditorSettings::Install(&m_settings);
}

CVantrelApp::~CVantrelApp() { CEditorSettings::Install(nullptr); }

CVantrelApp theApp;

BOOL CVantrelApp::InitInstance()
{
    Enable3dControlsStatic();
    // The view layer reads the images to trace over with Qt's readers.
    CReferenceImages::SetLoader(&LoadReferenceImage);

    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    AddDocTemplate(new CMultiDocTemplate(IDR_TRACKTYPE, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CSplinesView)));

    auto* pMainFrame = new CMainFrame;
    // A frame that fails to load is gone already.
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE;
    m_pMainWnd = pMainFrame;
    VantrelShowDesktopIcon(pMainFrame);
    // Size, place and bars as the last run left them.
    int nCmdShow = m_nCmdShow;
    pMainFrame->LoadWindowState("Main Window", nCmdShow);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    RestoreViewOptions();

    pMainFrame->ShowWindow(nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

CString CVantrelApp::GetRecoveryPrompt(int nCount) const
{
    CString prompt;
    prompt.Format(nCount == 1 ? AfxTranslate("CVantrelApp", "%s did not close properly. Recover %d unsaved track?")
                              : AfxTranslate("CVantrelApp", "%s did not close properly. Recover %d unsaved tracks?"),
                  static_cast<LPCTSTR>(m_strAppName), nCount);
    return prompt;
}

void CVantrelApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
