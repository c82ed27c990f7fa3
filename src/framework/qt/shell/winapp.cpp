#include "winapp.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include "doctempl.h"
#include "instancechannel.h"
#include "mdiframe.h"
#include "qtmsgsink.h"
#include "qtprint.h"
#include "recentfiles.h"
#include "recovery.h"
#include "resources.h"
#include "translations.h"
#include "winappinternal.h"

// The application's life cycle: the application object, program start and end, and the
// handlers the shell installs in the core. The command line, the settings and recent files,
// the documents, the recovery offer and the session's end have files of their own
// (winappcmdline.cpp, winappsettings.cpp, winappdocs.cpp, winapprecovery.cpp,
// winappsession.cpp).

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

CWinApp* g_pApp = nullptr;
FrameworkCommandHandler g_pfnPreviousHandler = nullptr;
DocumentSaveHandler g_pfnPreviousSave = nullptr;
QMetaObject::Connection g_endSession;

} // namespace

namespace winapp_detail {

QWidget* MainWidget()
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pFrame ? pFrame->GetWidget() : nullptr;
}

CMDIFrameWnd* MainFrame() { return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); }

} // namespace winapp_detail

using namespace winapp_detail;

namespace {

// The framework's own handlers of commands that classes take without a handler of theirs:
// printing and print preview of views, with the dialogs over the main window and the
// preview inside it.
void RunFrameworkCommand(CCmdTarget* pTarget, UINT nID)
{
    if (nID == ID_FILE_PRINT_PREVIEW) {
        auto* pView = dynamic_cast<CView*>(pTarget);
        if (CMDIFrameWnd* pMain = MainFrame(); pMain && pView) {
            pMain->DoPrintPreview(pView);
            return;
        }
    }
    AfxRunPrintCommand(pTarget, nID, MainWidget());
}

// File Save for a document that asks before it goes: Save As when it has no file yet.
BOOL SaveDocument(CDocument* pDoc)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const CString path = pDoc->GetPathName();
    return pApp->DoSave(pDoc, path.IsEmpty() ? nullptr : static_cast<LPCTSTR>(path));
}

// Window titles carry the modified mark of their document. Menus and buttons (Undo, Redo,
// Save) follow edits once the event that made them is done, however many edits it made.
class CShellDocumentObserver : public CDocumentObserver {
public:
    CShellDocumentObserver()
    {
        m_update.setSingleShot(true);
        m_update.setInterval(0);
        QObject::connect(&m_update, &QTimer::timeout, [] {
            if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
                pFrame->UpdateCmdUI();
        });
    }
    void OnModifiedChanged(CDocument* pDoc) override
    {
        if (CMDIFrameWnd* pMain = MainFrame())
            pMain->UpdateFrameTitlesOf(pDoc);
        m_update.start();
    }
    void OnContentChanged(CDocument*) override { m_update.start(); }

private:
    QTimer m_update;
};

} // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

// CWinApp

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    for (CDocTemplate* pTemplate : m_templateList)
        delete pTemplate;
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    OfferRecovery();
    AcceptHandOvers();
    m_bRunning = true;
    QApplication::exec();
    m_bRunning = false;
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templateList.push_back(pTemplate); }

CDocTemplate* CWinApp::GetTemplateOf(const CDocument* pDoc) const
{
    for (CDocTemplate* pTemplate : m_templateList)
        for (CDocument* p : pTemplate->GetDocuments())
            if (p == pDoc)
                return pTemplate;
    return nullptr;
}

void CWinApp::OnAppExit()
{
    // The main window closes from the event loop, not from inside its own menu.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        pFrame->PostClose();
}

void CWinApp::OnMainWindowDestroyed(const CWnd* pWnd)
{
    if (m_pMainWnd != pWnd)
        return;
    m_pMainWnd = nullptr;
    if (m_bRunning)
        QCoreApplication::exit(0);
}

// Program start and end

BOOL AfxWinInit(const CResourceSet& resources, std::vector<CString> args)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    AfxSetResources(&resources);
    if (pApp->m_strAppName.IsEmpty())
        pApp->m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    AfxSetAppName(pApp->m_strAppName);
    QCoreApplication::setApplicationName(AfxToQString(pApp->m_strAppName));
    // "1, 0, 0, 1" as "1.0.0.1".
    QString version = AfxToQString(resources.version.productVersion);
    version.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    QCoreApplication::setApplicationVersion(version);
    // The main window's end ends the program, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    pApp->SetCommandLine(std::move(args));
    pApp->m_nStartupExitCode = 1;
    g_pfnPreviousHandler = AfxSetFrameworkCommandHandler(&RunFrameworkCommand);
    g_pfnPreviousSave = AfxSetDocumentSaveHandler(&SaveDocument);
    pApp->m_pDocumentObserver = std::make_unique<CShellDocumentObserver>();
    AfxAddDocumentObserver(pApp->m_pDocumentObserver.get());
    pApp->m_pRecovery = std::make_unique<CRecoveryManager>();
    AfxAddDocumentObserver(pApp->m_pRecovery.get());
    // A desktop logout's SIGTERM writes the copies before the program ends.
    pApp->m_pRecovery->CatchTermination();
    if (qGuiApp)
        g_endSession = QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &OnCommitDataRequest);
    return TRUE;
}

void AfxWinTerm()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd)) {
        pFrame->SaveWindowState();
        pApp->CloseAllDocuments();
        pFrame->DestroyWindow();
    }
    pApp->m_pMainWnd = nullptr;
    for (CDocTemplate* pTemplate : pApp->m_templateList)
        delete pTemplate;
    pApp->m_templateList.clear();
    pApp->m_pRecentFileList.reset();
    pApp->m_pInstance.reset();
    pApp->m_handOvers.clear();
    pApp->m_bOpenHandOvers = false;
    AfxSetFrameworkCommandHandler(g_pfnPreviousHandler);
    g_pfnPreviousHandler = nullptr;
    AfxSetDocumentSaveHandler(g_pfnPreviousSave);
    g_pfnPreviousSave = nullptr;
    QObject::disconnect(g_endSession);
    // The documents are gone by now: the program ended normally, and its copies go too.
    AfxRemoveDocumentObserver(pApp->m_pRecovery.get());
    pApp->m_pRecovery.reset();
    AfxRemoveDocumentObserver(pApp->m_pDocumentObserver.get());
    pApp->m_pDocumentObserver.reset();
}

int AfxWinMain(CWinApp& app, int argc, char** argv, const CResourceSet& resources)
{
    // The display names the desktop session; Qt takes its -display option out of argv.
    const char* pszDisplayVariable = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? "WAYLAND_DISPLAY" : "DISPLAY";
    QString display = qEnvironmentVariable(pszDisplayVariable);
    for (int i = 1; i + 1 < argc; i++)
        if (qstrcmp(argv[i], "-display") == 0 || qstrcmp(argv[i], "--display") == 0)
            display = QString::fromLocal8Bit(argv[i + 1]);
    QApplication application(argc, argv);
    // The desktop's language for our texts and Qt's own.
    AfxLoadTranslations();
    CQtMessageSink sink;
    CMessageSink* pPreviousSink = AfxSetMessageSink(&sink);
    // Qt has taken its own options out of argv by now.
    std::vector<CString> args;
    for (int i = 1; i < argc; i++)
        args.emplace_back(argv[i]);

    int nExitCode = 1;
    if (AfxGetApp() == &app && AfxWinInit(resources, std::move(args))) {
        if (app.m_bOneInstance && app.ClaimInstance(display)) {
            nExitCode = 0;
        } else if (app.InitInstance()) {
            nExitCode = app.Run();
        } else {
            app.ExitInstance();
            nExitCode = app.m_nStartupExitCode;
        }
    }
    AfxWinTerm();
    AfxSetMessageSink(pPreviousSink);
    return nExitCode;
}
