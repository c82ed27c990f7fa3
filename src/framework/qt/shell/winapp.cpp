#include "winapp.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QSessionManager>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "doctempl.h"
#include "filedialog.h"
#include "frame.h"
#include "qtmsgsink.h"
#include "qtprint.h"
#include "recentfiles.h"
#include "recovery.h"
#include "resources.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

CWinApp* g_pApp = nullptr;
FrameworkCommandHandler g_pfnPreviousHandler = nullptr;
DocumentSaveHandler g_pfnPreviousSave = nullptr;
QMetaObject::Connection g_endSession;

QWidget* MainWidget()
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pFrame ? pFrame->GetWidget() : nullptr;
}

CMDIFrameWnd* MainFrame() { return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); }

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

void OnCommitDataRequest(QSessionManager& manager)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    const bool bMayAsk = manager.allowsInteraction();
    const BOOL bEnd = pApp->OnEndSession(bMayAsk);
    if (bMayAsk)
        manager.release();
    if (!bEnd)
        manager.cancel();
}

bool SameFile(const CString& a, const CString& b)
{
    if (a == b)
        return true;
    const QFileInfo infoA(AfxToQString(a));
    const QFileInfo infoB(AfxToQString(b));
    return infoA.exists() && infoB.exists() && infoA.canonicalFilePath() == infoB.canonicalFilePath();
}

} // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

// CCommandLineInfo

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    if (bFlag) {
        if (std::strcmp(pszParam, "p") == 0)
            m_nShellCommand = FilePrint;
        else if (std::strcmp(pszParam, "pt") == 0)
            m_nShellCommand = FilePrintTo;
        return;
    }
    // The file first; after -pt the printer follows it.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    }
}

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

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }

namespace {

std::unique_ptr<QSettings> OpenSettings(const CWinApp& app)
{
    const QString application = AfxToQString(app.m_strAppName);
    const QString organisation = app.m_strRegistryKey.IsEmpty() ? application : AfxToQString(app.m_strRegistryKey);
    return std::make_unique<QSettings>(organisation, application);
}

} // namespace

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                          static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList(*OpenSettings(*this));
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList == nullptr)
        return;
    auto pSettings = OpenSettings(*this);
    m_pRecentFileList->WriteList(*pSettings);
    pSettings->sync();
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

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (std::size_t i = 0; i < m_args.size(); i++) {
        const char* pszArg = m_args[i];
        const BOOL bFlag = pszArg[0] == '-' && pszArg[1] != '\0';
        rCmdInfo.ParseParam(bFlag ? pszArg + 1 : pszArg, bFlag, i + 1 == m_args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Through the message map, where the program names its New.
        if (!OnCmdMsg(ID_FILE_NEW))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // Printing is all the program was asked to do: it ends either way, and its exit
        // status says whether the pages went to a printer.
        QPrinter* pPrinter = AfxGetAppPrinter();
        const QString name = rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo
                                 ? AfxToQString(rCmdInfo.m_strPrinterName)
                                 : QString();
        QString error;
        if (!AfxSelectPrinter(pPrinter, name, error)) {
            ReportCommandLineError(error);
            return FALSE;
        }
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (pDoc == nullptr || pDoc->GetViews().empty())
            return FALSE;
        if (!AfxPrintView(pDoc->GetViews().front(), pPrinter, true)) {
            const QString printer = pPrinter->outputFormat() == QPrinter::PdfFormat ? pPrinter->outputFileName()
                                                                                     : pPrinter->printerName();
            ReportCommandLineError(QStringLiteral("cannot print to %1").arg(printer));
            return FALSE;
        }
        m_nStartupExitCode = 0;
        return FALSE;
    }
    default:
        return TRUE;
    }
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0' || m_templateList.empty())
        return nullptr;
    const CString path = AfxFromQString(QFileInfo(AfxToQString(CString(lpszFileName))).absoluteFilePath());
    // A file that is open already gets its window brought forward instead.
    for (CDocTemplate* pTemplate : m_templateList) {
        for (CDocument* pDoc : pTemplate->GetDocuments()) {
            if (pDoc->GetPathName().IsEmpty() || !SameFile(pDoc->GetPathName(), path))
                continue;
            if (CMDIFrameWnd* pMain = MainFrame()) {
                const auto frames = pMain->GetChildFramesOf(pDoc);
                if (!frames.empty())
                    frames.front()->ActivateFrame();
            }
            return pDoc;
        }
    }
    return m_templateList.front()->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList == nullptr)
        return;
    m_pRecentFileList->Add(lpszPathName);
    // Written at once as well as at the end, so a session that is killed keeps its list.
    SaveStdProfileSettings();
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        pFrame->UpdateCmdUI();
}

BOOL CWinApp::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr && !m_templateList.empty())
        pTemplate = m_templateList.front();
    return AfxPromptFileName(fileName, bOpenFileDialog, pTemplate, MainWidget());
}

BOOL CWinApp::DoSave(CDocument* pDoc, LPCTSTR lpszPathName)
{
    CString newName = lpszPathName ? CString(lpszPathName) : CString();
    if (newName.IsEmpty()) {
        newName = pDoc->GetPathName();
        if (newName.IsEmpty())
            newName = pDoc->GetTitle();
        if (!DoPromptFileName(newName, FALSE, GetTemplateOf(pDoc)))
            return FALSE;
    }
    // A failed save has told the user why and left the old file as it was.
    if (!pDoc->OnSaveDocument(newName))
        return FALSE;
    if (!(newName == pDoc->GetPathName())) {
        pDoc->SetPathName(newName);
        AddToRecentFileList(newName);
        if (CMDIFrameWnd* pMain = MainFrame())
            pMain->UpdateFrameTitlesOf(pDoc);
    }
    return TRUE;
}

void CWinApp::CloseDocument(CDocument* pDoc)
{
    CMDIFrameWnd* pMain = MainFrame();
    const std::vector<CMDIChildWnd*> frames = pMain ? pMain->GetChildFramesOf(pDoc) : std::vector<CMDIChildWnd*>();
    if (frames.empty()) {
        // No window: the template lets go of it directly.
        if (CDocTemplate* pTemplate = GetTemplateOf(pDoc)) {
            pTemplate->RemoveDocument(pDoc);
            delete pDoc;
        }
        return;
    }
    // The last window takes the document with it.
    for (CMDIChildWnd* pFrame : frames)
        pFrame->DestroyWindow();
}

void CWinApp::CloseAllDocuments()
{
    for (CDocTemplate* pTemplate : m_templateList) {
        const std::vector<CDocument*> docs = pTemplate->GetDocuments();
        for (CDocument* pDoc : docs)
            CloseDocument(pDoc);
    }
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* pTemplate : m_templateList) {
        const std::vector<CDocument*> docs = pTemplate->GetDocuments();
        for (CDocument* pDoc : docs)
            if (!pDoc->SaveModified())
                return FALSE;
    }
    return TRUE;
}

BOOL CWinApp::OnEndSession(BOOL bMayAsk)
{
    if (!bMayAsk) {
        // Nobody to ask: whatever is unsaved is left where the next start finds it.
        if (m_pRecovery)
            m_pRecovery->WritePending();
        return TRUE;
    }
    return SaveAllModified();
}

CString CWinApp::GetRecoveryPrompt(int nCount) const
{
    CString prompt;
    prompt.Format("%s did not close properly. Recover %d unsaved document%s?", static_cast<LPCTSTR>(m_strAppName),
                  nCount, nCount == 1 ? "" : "s");
    return prompt;
}

int CWinApp::OfferRecovery()
{
    if (m_pRecovery == nullptr || m_templateList.empty())
        return 0;
    CRecoveryManager::COrphans orphans = m_pRecovery->TakeOrphans();
    if (orphans.m_files.empty()) {
        // Folders of editors that ended with nothing unsaved.
        orphans.Discard();
        return 0;
    }
    const int nCount = static_cast<int>(orphans.m_files.size());
    if (AfxMessageBox(GetRecoveryPrompt(nCount), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        orphans.Discard();
        return 0;
    }
    int nOpened = 0;
    for (const CRecoveryManager::COrphans::CFile& file : orphans.m_files) {
        CDocument* pDoc = m_templateList.front()->OpenDocumentFile(AfxFromQString(file.path), TRUE, FALSE);
        if (pDoc == nullptr)
            continue;
        // Untitled, so that Save asks where the track goes, but named as it was.
        pDoc->SetPathName("");
        pDoc->SetTitle(AfxFromQString(file.title));
        pDoc->SetModifiedFlag(TRUE);
        if (CMDIFrameWnd* pMain = MainFrame())
            pMain->UpdateFrameTitlesOf(pDoc);
        nOpened++;
    }
    // The copies live on in this editor's own folder before the old ones go.
    m_pRecovery->WritePending();
    orphans.Discard();
    return nOpened;
}

void CWinApp::OnFileNew()
{
    if (!m_templateList.empty())
        m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString fileName;
    if (DoPromptFileName(fileName, TRUE, nullptr))
        OpenDocumentFile(fileName);
}

void CWinApp::OnFilePrintSetup() { AfxPrintSetup(AfxGetAppPrinter(), MainWidget()); }

void CWinApp::ReportCommandLineError(const QString& message) const
{
    // One line on the standard error, in the manner of command-line programs.
    std::fprintf(stderr, "%s: %s\n", static_cast<LPCTSTR>(m_strAppName), message.toLocal8Bit().constData());
    std::fflush(stderr);
}

void CWinApp::OnAppExit()
{
    // The main window closes from the event loop, not from inside its own menu.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        pFrame->PostClose();
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (m_pRecentFileList == nullptr || nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return FALSE;
    const CString path = (*m_pRecentFileList)[nIndex];
    // A file that cannot be opened any more leaves the list.
    if (OpenDocumentFile(path) == nullptr) {
        m_pRecentFileList->Remove(nIndex);
        SaveStdProfileSettings();
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            pFrame->UpdateCmdUI();
    }
    return TRUE;
}

BOOL CWinApp::OnCmdMsg(UINT nID)
{
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16)
        return OnOpenRecentFile(nID);
    return CCmdTarget::OnCmdMsg(nID);
}

BOOL CWinApp::HasCmdHandler(UINT nID) const
{
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16)
        return m_pRecentFileList != nullptr && static_cast<int>(nID - ID_FILE_MRU_FILE1) < m_pRecentFileList->GetCount();
    return CCmdTarget::HasCmdHandler(nID);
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
        pApp->CloseAllDocuments();
        pFrame->DestroyWindow();
    }
    pApp->m_pMainWnd = nullptr;
    for (CDocTemplate* pTemplate : pApp->m_templateList)
        delete pTemplate;
    pApp->m_templateList.clear();
    pApp->m_pRecentFileList.reset();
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
    QApplication application(argc, argv);
    CQtMessageSink sink;
    CMessageSink* pPreviousSink = AfxSetMessageSink(&sink);
    // Qt has taken its own options out of argv by now.
    std::vector<CString> args;
    for (int i = 1; i < argc; i++)
        args.emplace_back(argv[i]);

    int nExitCode = 1;
    if (AfxGetApp() == &app && AfxWinInit(resources, std::move(args))) {
        if (app.InitInstance()) {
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
