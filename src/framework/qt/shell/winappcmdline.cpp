#include "winapp.h"

#include <QCoreApplication>
#include <QPrinter>

#include <cstdio>
#include <cstring>

#include "qtprint.h"
#include "resources.h"

// The command line: what it asks for, and carrying it out at start.

// CCommandLineInfo

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag) {
        if (std::strcmp(pszParam, "p") == 0)
            m_nShellCommand = FilePrint;
        else if (std::strcmp(pszParam, "pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (m_strError.IsEmpty())
            m_strError.Format("unknown option -%s", pszParam);
    } else if (m_nShellCommand == FilePrintTo && !m_strFileName.IsEmpty() && m_strPrinterName.IsEmpty()) {
        // After -pt the printer follows the file.
        m_strPrinterName = pszParam;
    } else {
        if (m_strFileName.IsEmpty())
            m_strFileName = pszParam;
        m_fileNames.emplace_back(pszParam);
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    }
    if (!bLast || !m_strError.IsEmpty())
        return;
    // A print command prints one file, and -pt names the printer: guessing either would
    // print something the user did not ask for.
    if (m_nShellCommand == FilePrint && m_fileNames.size() != 1)
        m_strError = "-p takes one FILE";
    else if (m_nShellCommand == FilePrintTo && (m_fileNames.size() != 1 || m_strPrinterName.IsEmpty()))
        m_strError = "-pt takes one FILE and a PRINTER";
}

// CWinApp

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
    if (!rCmdInfo.m_strError.IsEmpty()) {
        ReportCommandLineError(QCoreApplication::translate("CWinApp", "%1; see '%2 --help'")
                                   .arg(AfxToQString(rCmdInfo.m_strError), AfxToQString(m_strAppName)));
        m_nStartupExitCode = 2;
        return FALSE;
    }
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Unsaved work from a crash comes instead of a new track, not beside it.
        if (OfferRecovery() > 0)
            return m_pMainWnd != nullptr;
        // Through the message map, where the program names its New.
        if (!OnCmdMsg(ID_FILE_NEW))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: {
        std::vector<CString> files = rCmdInfo.m_fileNames;
        if (files.empty())
            files.push_back(rCmdInfo.m_strFileName);
        // Files another start handed over meanwhile keep the editor, whose answer they had.
        return OpenDocumentFiles(files) > 0 || !m_handOvers.empty();
    }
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
            ReportCommandLineError(QCoreApplication::translate("CWinApp", "cannot print to %1").arg(printer));
            return FALSE;
        }
        m_nStartupExitCode = 0;
        return FALSE;
    }
    default:
        return TRUE;
    }
}

void CWinApp::ReportCommandLineError(const QString& message) const
{
    // One line on the standard error, in the manner of command-line programs.
    std::fprintf(stderr, "%s: %s\n", static_cast<LPCTSTR>(m_strAppName), message.toLocal8Bit().constData());
    std::fflush(stderr);
}
