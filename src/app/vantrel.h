#pragma once
// The application object and the About box.

#include "resource.h"

class CVantrelApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CVantrelApp();

    BOOL InitInstance() override;
    // "... Recover 2 unsaved tracks?"
    CString GetRecoveryPrompt(int nCount) const override;

    void OnAppAbout();
};

extern CVantrelApp theApp;

class CAboutDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
