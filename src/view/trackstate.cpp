/*
 * Holds what the windows of one track share: the chosen problem, a proposal, the selection, the
 * hovered place, a cached profile and the reference images. The state hangs on its document and is
 * made on first request through Of. Setters return early when nothing changed, and otherwise store
 * the value before the views are updated or invalidated. It listens to the editor settings for as
 * long as it lives.
 */
#include "trackstate.h"

#include <cstring>

#include "TrackBody.h"
#include "figures.h"
#include "msgbox.h"
#include "translate.h"

CTrackState::CTrackState(CVantrelDoc& doc) : m_doc(doc), m_edit(doc)
{
    CEditorSettings::Get().AddListener(this);
}

// Install moves listeners along with the settings in use, so asking for the current object finds
// this one even if another was in use at construction.
CTrackState::~CTrackState() { CEditorSettings::Get().RemoveListener(this); }

CTrackState& CTrackState::Of(CVantrelDoc& doc)
{
    // The cast also fails for a document without a state or with one of another type; a new state
    // then takes its place.
    if (auto* pState = dynamic_cast<CTrackState*>(doc.m_pState.get()))
        return *pState;
    auto pState = std::make_unique<CTrackState>(doc);
    CTrackState& state = *pState;
    doc.m_pState = std::move(pState);
    return state;
}

void CTrackState::ChooseProblem(int id)
{
    if (id == m_problems.m_nSelectedId)
        return;
    m_problems.m_nSelectedId = id;
    m_doc.UpdateAllViews(nullptr, kHintChosen);
}

const ShownProblem* CTrackState::GetChosenProblem() const
{
    // A negative id means none is chosen. An id whose problem is no longer in the latest list also
    // gives null, so callers must check. The result points into that list and shouldn't be kept.
    if (m_problems.m_nSelectedId < 0)
        return nullptr;
    for (const ShownProblem& s : m_problems.Latest())
        if (s.id == m_problems.m_nSelectedId)
            return &s;
    return nullptr;
}

void CTrackState::SetProposal(std::vector<int> points)
{
    if (points == m_proposal)
        return;
    m_proposal = std::move(points);
    m_doc.UpdateAllViews(nullptr, kHintChosen);
}

void CTrackState::SetSelection(const PointSet& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    for (CView* pView : m_doc.GetViews())
        pView->Invalidate(FALSE);
}

std::vector<int> CTrackState::SelectedPoints() const
{
    std::vector<int> points;
    for (int i = 0; i < 24; i++)
        if (m_selection.test(static_cast<std::size_t>(i)))
            points.push_back(i);
    return points;
}

void CTrackState::SetHoverPlace(const std::optional<Place>& place)
{
    if (place == m_hover)
        return;
    m_hover = place;
    for (CView* pView : m_doc.GetViews())
        pView->Invalidate(TRUE);
}

// Rebuilt only when the points differ from those of the last call. The returned reference is to
// the one cached profile, which a later call with other points overwrites.
const CTrackState::Profile& CTrackState::GetProfile()
{
    const CTrackPoints points = m_doc.GetPoints();
    // Bytes, not floats: a NaN point equals itself here.
    if (m_bProfileBuilt && std::memcmp(points.data(), m_profilePoints.data(), sizeof points) == 0)
        return m_profile;
    m_profilePoints = points;
    m_bProfileBuilt = true;
    // A document of its own: the track windows keep the body they rebuilt with their switches.
    CVantrelDoc scratch;
    scratch.SetPoints(points);
    // Has to come before the measuring below, which reads the path samples this leaves in scratch.
    CTrackBody::RebuildTrack(scratch, TrackSwitches());
    m_profile.profile = vantrel::analysis::MakeProfile(scratch, vantrel::analysis::Measure(scratch));
    m_profile.centre.clear();
    for (int i = 0; i < scratch.m_nSamples; i++)
        m_profile.centre.push_back({scratch.m_aPathPoints[i].x, scratch.m_aPathPoints[i].y, scratch.m_aPathPoints[i].z});
    m_profile.curvatures = vantrel::analysis::Curvatures(scratch);
    return m_profile;
}

void CTrackState::OnSettingsChanged(Change what)
{
    switch (what) {
    case Limits:
        // The lists are made again at their next update, under the limits already set; every
        // window updates, a profile window to the new limits and shading.
        m_doc.UpdateAllViews(nullptr, kHintSettings);
        break;
    case Marks:
    case Placement:
        for (CView* pView : m_doc.GetViews())
            pView->Invalidate(FALSE);
        break;
    // Changes nothing that is drawn, so no window is repainted.
    case KeepClear:
        break;
    }
}

void CTrackState::RestoreReferences()
{
    if (m_bReferencesRestored)
        return;
    // Set before anything can return or show a message, so the file is tried once only, even if a
    // window asks again while the message box is open.
    m_bReferencesRestored = true;
    const CString& path = m_doc.GetPathName();
    if (path.IsEmpty())
        return;
    std::vector<std::string> problems;
    m_references.Restore(static_cast<LPCTSTR>(path), problems);
    if (problems.empty())
        return;
    std::string text;
    for (const std::string& line : problems)
        text += (text.empty() ? "" : "\n") + line;
    text += std::string("\n") + AfxTranslate("CTrackState", "The track opens without it.");
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// A track without a name yet has no place for the file; the changed flag then makes
// OnDocumentSaved write it at the first save.
void CTrackState::ReferencesChanged()
{
    m_bReferencesRestored = true; // what was kept beside the track is superseded
    m_bReferencesChanged = true;
    if (const CString& path = m_doc.GetPathName(); !path.IsEmpty())
        StoreReferences(static_cast<LPCTSTR>(path));
    for (CView* pView : m_doc.GetViews())
        pView->Invalidate(TRUE);
}

// The changed flag counts even when no image is left, because storing an empty set is what removes
// the old file.
void CTrackState::OnDocumentSaved(LPCTSTR lpszPathName)
{
    // Only what the editor holds: a file beside the track that it never read stays as it is.
    if (m_bReferencesChanged || !m_references.IsEmpty())
        StoreReferences(lpszPathName);
}

// A failure is shown to the user and goes no further: callers get no result and carry on.
void CTrackState::StoreReferences(const std::string& trackPath)
{
    std::string error;
    if (m_references.Store(trackPath, error))
        return;
    CString text;
    text.Format(AfxTranslate("CTrackState", "The reference images could not be kept in \"%s\": %s"),
                CReferenceImages::FilePath(trackPath).c_str(), error.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
