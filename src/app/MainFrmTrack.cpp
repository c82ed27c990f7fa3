// The main frame's commands on the active track: the clipboard, File Export and the
// reference images. They live
// here rather than in the view, which knows no Qt.

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>

#include "MainFrm.h"
#include "ReferenceImageDlg.h"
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
    CSplinesView* pView = ActiveTrackView(*this);
    if (pView == nullptr)
        return;
    // While a measurement shows, its numbers are what is copied.
    const CString measured = pView->GetMeasurementText();
    if (!measured.IsEmpty())
        QGuiApplication::clipboard()->setText(AfxToQString(measured));
    else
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

void CMainFrame::OnViewReferenceImage()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        ReferenceImageCommand(*pView, this);
}

void CMainFrame::OnUpdateViewReferenceImage(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveTrackView(*this) != nullptr); }

void CMainFrame::OnViewReferenceShown()
{
    CSplinesView* pView = ActiveTrackView(*this);
    if (pView == nullptr)
        return;
    CTrackState& state = CTrackState::Of(*pView->GetDocument());
    state.GetReferences().m_bShown = !state.GetReferences().m_bShown;
    state.ReferencesChanged();
}

void CMainFrame::OnUpdateViewReferenceShown(CCmdUI* pCmdUI)
{
    CSplinesView* pView = ActiveTrackView(*this);
    const CReferenceImages* pReferences = pView ? &CTrackState::Of(*pView->GetDocument()).GetReferences() : nullptr;
    pCmdUI->Enable(pReferences != nullptr && !pReferences->IsEmpty());
    pCmdUI->SetCheck(pReferences != nullptr && !pReferences->IsEmpty() && pReferences->m_bShown);
}
