#include "winapp.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <cstring>

#include "instancechannel.h"
#include "mdiframe.h"
#include "resources.h"
#include "winappinternal.h"

// One editor per desktop session: a start that hands its files over, or the editor that
// takes them (the channel is instancechannel.cpp).

using namespace winapp_detail;

// CWinApp

bool CWinApp::TakeHandOverArguments(std::vector<CString>& args, bool& bNewInstance)
{
    bNewInstance = false;
    std::vector<CString> kept;
    for (const CString& arg : args) {
        if (std::strcmp(static_cast<LPCTSTR>(arg), "--new-instance") == 0)
            bNewInstance = true;
        else
            kept.push_back(arg);
    }
    args = std::move(kept);
    if (bNewInstance)
        return false;
    // Only files go over: a print switch prints here, and a usage error is reported here.
    for (const CString& arg : args) {
        const char* psz = arg;
        if (psz[0] == '-' && psz[1] != '\0')
            return false;
    }
    return true;
}

BOOL CWinApp::ClaimInstance(const QString& display)
{
    bool bNewInstance = false;
    if (!TakeHandOverArguments(m_args, bNewInstance))
        return FALSE;
    const QString folder = CInstanceChannel::PrivateFolder(AfxToQString(m_strAppName));
    if (folder.isEmpty())
        return FALSE;
    const QString platform = qGuiApp ? QGuiApplication::platformName() : QString();
    const QString socketPath =
        folder + QStringLiteral("/editor-") + CInstanceChannel::SessionKey(platform, display);
    QStringList files;
    for (const CString& arg : m_args)
        files << QFileInfo(AfxToQString(arg)).absoluteFilePath();
    m_pInstance = std::make_unique<CInstanceChannel>();
    const qsizetype nFiles = files.size();
    switch (m_pInstance->ClaimOrHandOver(socketPath, files)) {
    case CInstanceChannel::HandedOver:
        m_pInstance.reset();
        return TRUE;
    case CInstanceChannel::Alone:
        m_pInstance.reset();
        // What went over before the running editor stopped answering opens there.
        if (files.size() < nFiles)
            m_args.erase(m_args.begin(), m_args.begin() + (nFiles - files.size()));
        return FALSE;
    case CInstanceChannel::Primary:
        // Served from now on; what comes waits for the start-up to be over.
        m_pInstance->Accept([this](const QStringList& handed) { QueueHandOver(handed); });
        return FALSE;
    }
    return FALSE;
}

void CWinApp::AcceptHandOvers()
{
    m_bOpenHandOvers = true;
    if (m_pInstance)
        m_pInstance->Accept([this](const QStringList& handed) { QueueHandOver(handed); });
    OpenHandedOverFiles();
}

void CWinApp::QueueHandOver(const QStringList& files)
{
    // Opened from the event loop, not inside the socket's signal.
    m_handOvers.push_back(files);
    QTimer::singleShot(0, qApp, [this] { OpenHandedOverFiles(); });
}

void CWinApp::OpenHandedOverFiles()
{
    if (m_handOvers.empty() || !m_bOpenHandOvers)
        return;
    // Not inside a dialog's loop, nor before the main window stands: once they are done.
    if (m_pMainWnd == nullptr || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr || m_bOpeningFiles) {
        QTimer::singleShot(200, qApp, [this] { OpenHandedOverFiles(); });
        return;
    }
    if (CMDIFrameWnd* pMain = MainFrame(); pMain && pMain->IsPrintPreview())
        pMain->ClosePrintPreview();
    const std::vector<QStringList> handOvers = std::move(m_handOvers);
    m_handOvers.clear();
    std::vector<CString> files;
    for (const QStringList& handed : handOvers) {
        if (handed.isEmpty() && !OnCmdMsg(ID_FILE_NEW))
            OnFileNew();
        for (const QString& file : handed)
            files.push_back(AfxFromQString(file));
    }
    OpenDocumentFiles(files);
    // The editor comes to the front, as a start of its own would have.
    if (QWidget* pWidget = MainWidget()) {
        if (pWidget->isMinimized())
            pWidget->setWindowState(pWidget->windowState() & ~Qt::WindowMinimized);
        pWidget->show();
        pWidget->raise();
        pWidget->activateWindow();
    }
}
