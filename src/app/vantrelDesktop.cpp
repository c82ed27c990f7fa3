// The editor on the desktop: which dropped files are tracks, and the view options that the
// newest window had when the editor ended, given to the windows of the next start.

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "MainFrm.h"
#include "dc.h"
#include "trackformat.h"
#include "vantrel.h"
#include "vantrelView.h"

namespace {

const char kViewSection[] = "Newest View";

} // namespace

namespace {

// Text as the desktop's own rule has it, without the byte-order marks: no control bytes but
// blanks and line ends in the first 128 bytes.
bool LooksLikeText(const QByteArray& bytes)
{
    for (const char c : bytes.left(128))
        if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            return false;
    return true;
}

} // namespace

BOOL CVantrelApp::IsDocumentFile(LPCTSTR lpszPathName, CString& reason) const
{
    // A track file has no header: 24 points, then whole vertex records. What the desktop
    // recognises by its content (a picture, a text) is something else all the same.
    QFile file(QString::fromLocal8Bit(lpszPathName));
    const qint64 nSize = file.size();
    if (nSize < trackfile::kPointBlockBytes || (nSize - trackfile::kPointBlockBytes) % trackfile::kVertexRecordBytes != 0) {
        reason = "not a track file";
        return FALSE;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = "cannot be read";
        return FALSE;
    }
    const QByteArray head = file.read(4096);
    const QMimeType type = QMimeDatabase().mimeTypeForData(head);
    // Plain text is told by its bytes alone: a track whose first word reads like a UTF-16
    // byte-order mark (x word -257 or -2) is no text for that.
    if (type.name() == QLatin1String("text/plain") && !LooksLikeText(head))
        return TRUE;
    if (!type.isDefault()) {
        reason.Format("not a track file (%s)", type.comment().toLocal8Bit().constData());
        return FALSE;
    }
    return TRUE;
}

void CMainFrame::OnSaveWindowState(LPCTSTR)
{
    // The newest window is the last one made.
    if (GetChildFrames().empty())
        return;
    auto* pView = dynamic_cast<CSplinesView*>(GetChildFrames().back()->GetActiveView());
    CWinApp* pApp = AfxGetApp();
    if (pView == nullptr || pApp == nullptr)
        return;
    pApp->WriteProfileInt(kViewSection, "View", pView->n_mView);
    pApp->WriteProfileInt(kViewSection, "Isotropic", pView->m_nMapMode == MM_ISOTROPIC ? 1 : 0);
    pApp->WriteProfileInt(kViewSection, "Bezier Path", pView->m_bBezierPath ? 1 : 0);
    pApp->WriteProfileInt(kViewSection, "Tunnel", pView->m_bTunnel ? 1 : 0);
}

void CVantrelApp::RestoreViewOptions()
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (pMain == nullptr || GetProfileInt(kViewSection, "View", -1) == static_cast<UINT>(-1))
        return;
    const int nView = static_cast<int>(GetProfileInt(kViewSection, "View", 0));
    const bool bIsotropic = GetProfileInt(kViewSection, "Isotropic", 0) != 0;
    const bool bBezierPath = GetProfileInt(kViewSection, "Bezier Path", 1) != 0;
    const bool bTunnel = GetProfileInt(kViewSection, "Tunnel", 1) != 0;
    // Through the views' own commands, as the menu would set them.
    for (CMDIChildWnd* pChild : pMain->GetChildFrames()) {
        auto* pView = dynamic_cast<CSplinesView*>(pChild->GetActiveView());
        if (pView == nullptr)
            continue;
        if (nView == 1)
            pView->OnViewTopView();
        else if (nView == 2)
            pView->OnView3dView();
        else
            pView->OnViewFrontView();
        if (bIsotropic)
            pView->OnOptionsIsotropic();
        else
            pView->OnOptionsAnisotropic();
        if (bBezierPath)
            pView->OnViewBezierPath();
        else
            pView->OnViewBezier();
        if (bTunnel)
            pView->OnViewTunnel();
        else
            pView->OnViewNoTunnel();
    }
}
