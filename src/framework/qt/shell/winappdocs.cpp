/*
 * Opens, saves and closes documents by walking the templates and the main frame's child windows.
 * Opening by name first searches every template for the same file, and only then has the first
 * template load it. Saving settles the name, then the question about a recovered file, then
 * writes, and records the new path last. Closing asks nothing, so SaveAllModified has to succeed
 * before CloseAllDocuments runs. While a list of files is opening, m_bOpeningFiles makes
 * OpenHandedOverFiles wait and try again.
 */
#include "winapp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

#include "doctempl.h"
#include "filedialog.h"
#include "mdichild.h"
#include "mdiframe.h"
#include "qtprint.h"
#include "resources.h"
#include "winappinternal.h"

// Opening, saving and closing documents, and the questions they ask.

using namespace winapp_detail;

namespace {

// Equal text settles it without touching the disk; otherwise canonical paths are compared, so a
// symbolic link matches its target. Both files must exist, because canonicalFilePath is empty for
// a missing file and two missing files would compare equal.
bool SameFile(const CString& a, const CString& b)
{
    if (a == b)
        return true;
    const QFileInfo infoA(AfxToQString(a));
    const QFileInfo infoB(AfxToQString(b));
    return infoA.exists() && infoB.exists() && infoA.canonicalFilePath() == infoB.canonicalFilePath();
}

} // namespace

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0' || m_templateList.empty())
        return nullptr;
    // Made absolute against the current directory, so the search and the template both get a full
    // path: "a.txt" started from /tmp becomes "/tmp/a.txt".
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
            // Returned even when it has no window to activate, so callers count an open file as a
            // success.
            return pDoc;
        }
    }
    return m_templateList.front()->OpenDocumentFile(path);
}

int CWinApp::OpenDocumentFiles(const std::vector<CString>& files)
{
    // A long list shows how far it got and may be given up; between files the program
    // answers (repaints, SIGTERM).
    std::unique_ptr<QProgressDialog> pProgress;
    if (files.size() >= kOpenProgressFrom) {
        pProgress = std::make_unique<QProgressDialog>(QString(), QCoreApplication::translate("CWinApp", "Cancel"), 0,
                                                      static_cast<int>(files.size()), MainWidget());
        pProgress->setObjectName(QStringLiteral("openProgress"));
        pProgress->setWindowTitle(AfxToQString(m_strAppName));
        pProgress->setWindowModality(Qt::WindowModal);
        pProgress->setMinimumDuration(500);
        pProgress->setAutoClose(false);
        pProgress->setAutoReset(false);
    }
    int nOpened = 0;
    const bool bOuter = !m_bOpeningFiles;
    m_bOpeningFiles = true;
    for (std::size_t i = 0; i < files.size(); i++) {
        if (pProgress) {
            // The label counts from 1 but the value is the number of files already tried: the
            // third of 12 files shows "Opening 3 of 12" with the bar at 2.
            pProgress->setLabelText(QCoreApplication::translate("CWinApp", "Opening %1 of %2...").arg(i + 1).arg(files.size()));
            pProgress->setValue(static_cast<int>(i));
            QCoreApplication::processEvents();
            if (pProgress->wasCanceled())
                break;
        }
        if (OpenDocumentFile(files[i]) != nullptr)
            nOpened++;
    }
    // Only the outermost call clears the flag; a nested call would otherwise let handed-over files
    // in while the outer list is still opening.
    if (bOuter)
        m_bOpeningFiles = false;
    return nOpened;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr && !m_templateList.empty())
        pTemplate = m_templateList.front();
    return AfxPromptFileName(fileName, bOpenFileDialog, pTemplate, MainWidget());
}

BOOL CWinApp::DoSave(CDocument* pDoc, LPCTSTR lpszPathName)
{
    // An empty name is treated like null: both lead to the prompt.
    CString newName = lpszPathName ? CString(lpszPathName) : CString();
    if (newName.IsEmpty()) {
        newName = pDoc->GetPathName();
        if (newName.IsEmpty())
            newName = GetSaveAsName(pDoc);
        if (!DoPromptFileName(newName, FALSE, GetTemplateOf(pDoc)))
            return FALSE;
    }
    // May replace newName, so it comes before the write and before the comparison with the old
    // path.
    if (!ConfirmRecoveredSave(pDoc, newName))
        return FALSE;
    // A recovered document saved to its own file loses its recovered title.
    const bool bRecovered = IsRecovered(pDoc);
    // A failed save has told the user why and left the old file as it was.
    if (!pDoc->OnSaveDocument(newName))
        return FALSE;
    if (!(newName == pDoc->GetPathName()) || bRecovered) {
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
    // The list is held here because destroying the windows changes what the frame has. Without a
    // main frame it is empty, and the document goes the windowless way.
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
        // A copy, since CloseDocument takes documents out of the template's own list during the
        // loop.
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

void CWinApp::OnFileNew()
{
    // Null asks the template for a new document; this goes straight to it because
    // CWinApp::OpenDocumentFile refuses a null name.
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
