// The main frame's commands on the active track: the clipboard and File Export. They live
// here rather than in the view, which knows no Qt.

#include <QMainWindow>

#include "MainFrm.h"
#include "vantrelClipboard.h"
#include "vantrelExport.h"
#include "vantrelView.h"

namespace {

CSplinesView* ActiveTrackView(const CMainFrame& frame)
{
    auto* pView = dynamic_cast<CSplinesView*>(frame.GetActiveView());
    return pView != nullptr && pView->GetDocument() != nullptr ? pView : nullptr;
}

} // namespace

void CMainFrame::OnEditCopy()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        vantrel::clipboard::Copy(*pView);
}

void CMainFrame::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveTrackView(*this) != nullptr); }

void CMainFrame::OnEditPaste()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        vantrel::clipboard::Paste(*pView);
}

void CMainFrame::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ActiveTrackView(*this) != nullptr && vantrel::clipboard::CanPaste());
}

void CMainFrame::OnFileExport()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        vantrel::exporting::ExportTrack(*pView, GetMainWindow());
}

void CMainFrame::OnUpdateFileExport(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveTrackView(*this) != nullptr); }
