#pragma once
// The application object and the About box.

#include "editorsettings.h"
#include "resource.h"

class CVantrelApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CVantrelApp();
    ~CVantrelApp() override;

    BOOL InitInstance() override;
    // "... Recover 2 unsaved tracks?"
    CString GetRecoveryPrompt(int nCount) const override;
    // A dropped file is a track when it has a track file's length and no other known content.
    BOOL IsDocumentFile(LPCTSTR lpszPathName, CString& reason) const override;
    // The newest window's view options of the last run, for the windows the start opened.
    void RestoreViewOptions();

    void OnAppAbout();

    // The switches, limits and placement of every track and window, in use while the
    // application lives.
    CEditorSettings m_settings;
};

extern CVantrelApp theApp;

class CAboutDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
