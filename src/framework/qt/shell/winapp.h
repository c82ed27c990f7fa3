#pragma once
// CWinApp: the application object. It owns the document templates and the recent-file list,
// keeps its settings in QSettings, carries out the command line and runs the Qt event loop.
// Exactly one exists at a time; AfxGetApp finds it.

#include <QStringList>

#include <memory>
#include <vector>

#include "afxres.h"
#include "document.h"

class CDocTemplate;
class CDocumentObserver;
class QString;
class CFrameWnd;
class CInstanceChannel;
class CRecoveryManager;
class CRecentFileList;
struct CResourceSet;
class CWnd;
struct CFileDialogRequest;

// What the command line asks for: nothing (a new document), files to open, "-p FILE" to
// print FILE or "-pt FILE PRINTER" to print it on PRINTER.
class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing = -1 };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // One argument: bFlag when it is a switch (given without its leading '-'); bLast for
    // the last argument, when the whole line is checked.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    // The first file, and every file in order.
    CString m_strFileName;
    std::vector<CString> m_fileNames;
    CString m_strPrinterName;
    // What makes the command line a usage error (an unknown switch, a missing argument);
    // empty when there is nothing wrong with it.
    CString m_strError;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()
public:
    // With no name the application takes the string AFX_IDS_APP_TITLE as its name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // Offers what a crashed run left (OfferRecovery), then runs the event loop until the main
    // window is gone; returns ExitInstance's result.
    virtual int Run();
    // Writes the settings back; returns the program's exit code.
    virtual int ExitInstance();

    // The three-dimensional look of dialogs and controls comes with the desktop's style
    // here: nothing to switch on.
    BOOL Enable3dControlsStatic() { return TRUE; }
    // Settings go to QSettings under organisation lpszRegistryKey and the application name.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // Reads the recent-file list (nMaxMRU entries, none when 0).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // A value remembered across runs, under a section of the caller's own; the default when
    // there is none. Writes are on disk at once.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // The application owns the template from now on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templateList; }
    CDocTemplate* GetTemplateOf(const CDocument* pDoc) const;

    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FALSE when the program should end: a usage error (one line on the standard error and
    // exit status 2), a print command, or no file that could be opened. Files open in order,
    // each in its own window, the last one active; one that fails has said why.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Opens the file, or activates its window when it is open already. Null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // Opens the files in order; from kOpenProgressFrom files on, a progress box tells how
    // far it got and Cancel leaves the rest. Returns how many opened.
    int OpenDocumentFiles(const std::vector<CString>& files);
    static constexpr std::size_t kOpenProgressFrom = 10;
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Whether a file dropped on the main window is a document of the program; when it is
    // not, reason may say why. The base class takes any file.
    virtual BOOL IsDocumentFile(LPCTSTR lpszPathName, CString& reason) const;
    // Bytes in the profile: *ppData is new[]ed for the caller to delete[]; FALSE, and null,
    // when there are none.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    // Asks for a file name; FALSE when the user cancels.
    BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    // Saves pDoc under lpszPathName, or under a name the user chooses when it is null. A
    // new name becomes the document's path and title and joins the recent files.
    BOOL DoSave(CDocument* pDoc, LPCTSTR lpszPathName);
    // Closes every window of the document, and with the last one the document. Nothing is
    // asked: callers ask first (CDocument::SaveModified, SaveAllModified).
    void CloseDocument(CDocument* pDoc);
    void CloseAllDocuments();
    // Asks every modified document whether to save it, in turn; FALSE as soon as one must
    // stay open (Cancel, or a save that failed), and then nothing is to close.
    BOOL SaveAllModified();
    // The desktop session is ending. When the session lets the program ask, every modified
    // document asks as at Exit, and FALSE asks the session not to end; when it does not, the
    // recovery copies are brought up to date and kept for the next start, and nothing is asked.
    BOOL OnEndSession(BOOL bMayAsk);

    // Crash recovery (recovery.h). At start, the unsaved work that editors which did not end
    // normally left behind is offered in one question, which says where declined copies are
    // kept: Yes opens each copy as a modified document with its original's path (none for an
    // untitled one), titled "NAME (recovered)" until it is saved. Returns how many opened.
    // Without a file on the command line this comes before the new document, and none is
    // made when a copy opens.
    int OfferRecovery();
    // The question, for nCount copies.
    virtual CString GetRecoveryPrompt(int nCount) const;
    // Before a save of a recovered document to its original file: when the file changed on
    // disk since it was opened, asks whether to replace it (Yes), save under another name,
    // into newName (No), or not at all (Cancel, FALSE).
    BOOL ConfirmRecoveredSave(CDocument* pDoc, CString& newName);
    // The name Save As proposes.
    CString GetSaveAsName(const CDocument* pDoc) const;
    bool IsRecovered(const CDocument* pDoc) const;
    CRecoveryManager* GetRecoveryManager() const { return m_pRecovery.get(); }

    // Standard commands. OnFileNew, OnFileOpen and OnFilePrintSetup are mapped by the
    // program's own application class.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    // The recent files, ID_FILE_MRU_FILE1 onwards.
    BOOL OnOpenRecentFile(UINT nID);
    BOOL OnCmdMsg(UINT nID) override;
    BOOL HasCmdHandler(UINT nID) const override;

    // A failure of the command line that no window reports (a print from the command line):
    // one line on the standard error, "name: message".
    void ReportCommandLineError(const QString& message) const;

    // Called by the main frame once its window is gone (pWnd no longer exists): ends the
    // event loop.
    void OnMainWindowDestroyed(const CWnd* pWnd);

    // One editor per desktop session (instancechannel.h), for a program that sets
    // m_bOneInstance. Takes "--new-instance" out of args (bNewInstance); true when what is
    // left may go to a running editor: files only, no switch.
    static bool TakeHandOverArguments(std::vector<CString>& args, bool& bNewInstance);
    // At start, before InitInstance: hands the files of the command line to the editor that
    // runs on this display (TRUE: this process has nothing more to do), or becomes that
    // editor, or neither with --new-instance, a switch or no private folder for the socket.
    BOOL ClaimInstance(const QString& display);
    // The channel is served from the moment ClaimInstance takes it: a start that hands its
    // files over while this one still asks its start-up questions (the recovery offer, a
    // file that cannot be opened) gets its answer at once. The files wait until then.
    // From AcceptHandOvers on, files handed over open here, each in its own window, and the
    // main window comes to the front; Run calls it once the start-up questions are answered.
    void AcceptHandOvers();
    // Opens what was handed over; while a dialog is up, once it is gone.
    void OpenHandedOverFiles();
    CInstanceChannel* GetInstanceChannel() const { return m_pInstance.get(); }
    BOOL m_bOneInstance = FALSE;

    // The command line, without the program name; AfxWinInit sets it.
    void SetCommandLine(std::vector<CString> args) { m_args = std::move(args); }

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    // The exit status when InitInstance ends the program: 1 for a failure, 2 for a usage
    // error of the command line, 0 once a print from the command line has run.
    int m_nStartupExitCode = 1;
    CString m_strAppName;
    CString m_strRegistryKey;

protected:
    std::vector<CString> m_args;
    std::vector<CDocTemplate*> m_templateList;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<CDocumentObserver> m_pDocumentObserver;
    std::unique_ptr<CRecoveryManager> m_pRecovery;
    std::unique_ptr<CInstanceChannel> m_pInstance;
    std::vector<QStringList> m_handOvers;
    bool m_bOpenHandOvers = false; // the start-up is over: handed files open at once
    bool m_bOpeningFiles = false;  // OpenDocumentFiles is at work
    void QueueHandOver(const QStringList& files);
    bool m_bRunning = false;

    friend BOOL AfxWinInit(const CResourceSet& resources, std::vector<CString> args);
    friend void AfxWinTerm();
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Program start: installs the resources, names the application after them, installs the
// backend's command handlers and keeps the command line. Run before InitInstance.
BOOL AfxWinInit(const CResourceSet& resources, std::vector<CString> args);
// Program end: destroys the windows and documents that are left and the templates, and
// uninstalls what AfxWinInit installed. The application object can be started again.
void AfxWinTerm();
// The whole program: QApplication, message boxes as dialogs, AfxWinInit, InitInstance, the
// event loop, ExitInstance and AfxWinTerm. Returns the exit code. The application is named
// here so that the linker keeps it.
int AfxWinMain(CWinApp& app, int argc, char** argv, const CResourceSet& resources);
