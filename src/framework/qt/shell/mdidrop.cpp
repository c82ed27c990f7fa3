/*
 * Dropped files travel in two stages. An event filter on the main window accepts drags and drops
 * that carry URLs, then queues the URL list on the event loop. OnDropFiles later takes the list
 * one entry at a time, either passing the path to the application to open or adding a line to a
 * list of refusals, which is shown after the last entry. InstallFileDrop joins the two and needs
 * the main window to exist already.
 */
#include "mdiframe.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "msgbox.h"
#include "resources.h"
#include "translate.h"
#include "winapp.h"

// Files dropped on the main window from a file manager: documents open, each in its own
// window; whatever else came is named in one message.

namespace {

class CFileDropFilter : public QObject {
public:
    CFileDropFilter(QObject* pParent, CMDIFrameWnd* pFrame) : QObject(pParent), m_pFrame(pFrame) {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* pDrag = static_cast<QDragMoveEvent*>(pEvent);
            // Returning false leaves the event to the window's normal handling; during a print
            // preview even file drags go that way.
            if (!pDrag->mimeData()->hasUrls() || m_pFrame->IsPrintPreview())
                return false;
            // Copy is forced because a source told that the drop was a move may delete its
            // originals.
            pDrag->setDropAction(Qt::CopyAction);
            pDrag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* pDrop = static_cast<QDropEvent*>(pEvent);
            if (!pDrop->mimeData()->hasUrls() || m_pFrame->IsPrintPreview())
                return false;
            pDrop->setDropAction(Qt::CopyAction);
            pDrop->accept();
            // Opened once the drop is over: the file manager waits for its end, and opening
            // may ask questions.
            const QList<QUrl> urls = pDrop->mimeData()->urls();
            // The lambda holds its own copy of the list, since the event's mime data may be gone
            // by then; with this as context, the call is dropped if the filter is destroyed first.
            QTimer::singleShot(0, this, [this, urls] { m_pFrame->OnDropFiles(urls); });
            return true;
        }
        default:
            return QObject::eventFilter(pWatched, pEvent);
        }
    }

private:
    CMDIFrameWnd* m_pFrame;
};

} // namespace

void CMDIFrameWnd::InstallFileDrop()
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pMainWindow == nullptr)
        return;
    pMainWindow->setAcceptDrops(true);
    // The main window is the filter's parent and deletes it.
    pMainWindow->installEventFilter(new CFileDropFilter(pMainWindow, this));
}

void CMDIFrameWnd::OnDropFiles(const QList<QUrl>& urls)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    QStringList refused;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) {
            refused << QCoreApplication::translate("CMDIFrameWnd", "%1: not a file on this computer").arg(url.toDisplayString());
            continue;
        }
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        // An empty reason after the tests below means the file is to be opened. IsDocumentFile is
        // handed reason too, and the general text is used only if it returns false and leaves
        // reason empty.
        CString reason;
        if (info.isDir())
            reason = AfxTranslate("CMDIFrameWnd", "a folder");
        else if (!info.exists())
            reason = AfxTranslate("CMDIFrameWnd", "no such file");
        else if (!info.isFile() || !info.isReadable())
            reason = AfxTranslate("CMDIFrameWnd", "cannot be read");
        else if (!pApp->IsDocumentFile(AfxFromQString(path), reason) && reason.IsEmpty())
            reason = AfxTranslate("CMDIFrameWnd", "not a document");
        if (!reason.IsEmpty()) {
            // A path ending in a slash, such as "/data/docs/", has an empty fileName(), so the
            // whole path is shown. The two-argument arg() fills both places in one pass, so a "%2"
            // within a file name stays as it is.
            refused << QStringLiteral("%1: %2").arg(info.fileName().isEmpty() ? path : info.fileName(),
                                                     AfxToQString(reason));
            continue;
        }
        // One that fails here has said why in a message of its own.
        pApp->OpenDocumentFile(AfxFromQString(path));
    }
    if (refused.isEmpty())
        return;
    const QString text = (refused.size() == 1 ? QCoreApplication::translate("CMDIFrameWnd", "This could not be opened:\n\n")
                                              : QCoreApplication::translate("CMDIFrameWnd", "These could not be opened:\n\n")) +
                         refused.join(QLatin1Char('\n'));
    AfxMessageBox(AfxFromQString(text), MB_OK | MB_ICONEXCLAMATION);
}
