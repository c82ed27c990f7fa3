// The main frame's commands on the active track: the clipboard, File Export and the
// reference images. They live
// here rather than in the view, which knows no Qt.

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>

#include <optional>
#include <string>

#include "MainFrm.h"
#include "Transforms.h"
#include "msgbox.h"
#include "translate.h"
#include "vantrelEdit.h"
#include "ReferenceImageDlg.h"
#include "TransformDlg.h"
#include "vantrelClipboard.h"
#include "vantrelExport.h"
#include "vantrelView.h"

namespace {

CSplinesView* ActiveTrackView(const CMainFrame& frame)
{
    auto* pView = dynamic_cast<CSplinesView*>(frame.GetActiveView());
    return pView != nullptr && pView->GetDocument() != nullptr ? pView : nullptr;
}

// The whole track moved (and scaled) as placed says, as one edit: refused with a message when a
// point would go where a track file cannot hold it, or under Keep Track Clear the road would
// run into itself.
void PlaceTrack(CSplinesView& view, const std::optional<TransformResult>& placed)
{
    if (!placed) {
        AfxMessageBox(AfxTranslate("CMainFrame", "The track has no road to place."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CEditGesture* pEdit = view.GetEdit();
    if (pEdit == nullptr)
        return;
    pEdit->Begin(&view);
    const CString why = ShapeRefusal(*pEdit, *placed);
    if (!why.IsEmpty()) {
        pEdit->Cancel();
        AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pEdit->Show(placed->points);
    pEdit->Commit();
}

// The margin Fit to Volume leaves on every side, in units.
constexpr double kFitMargin = 20.0;

} // namespace

void CMainFrame::OnEditCentreVolume()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        PlaceTrack(*pView, CentreInVolume(pView->GetDocument()->GetPoints()));
}

void CMainFrame::OnEditFitVolume()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        PlaceTrack(*pView, FitToVolume(pView->GetDocument()->GetPoints(), kFitMargin));
}

void CMainFrame::OnUpdateEditPlaceInVolume(CCmdUI* pCmdUI)
{
    const CSplinesView* pView = ActiveTrackView(*this);
    pCmdUI->Enable(pView != nullptr && pView->GetDocument()->m_nSamples > 0);
}

void CMainFrame::OnEditTransform()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        TransformCommand(*pView, this);
}

// Any track view: the selection made in the Front and Top views counts in the 3D view too.
void CMainFrame::OnUpdateEditTransform(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveTrackView(*this) != nullptr); }

void CMainFrame::OnEditSelectAll()
{
    if (CSplinesView* pView = ActiveTrackView(*this))
        pView->SelectAll();
}

void CMainFrame::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    const CSplinesView* pView = ActiveTrackView(*this);
    pCmdUI->Enable(pView != nullptr && pView->CanSelect());
}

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
