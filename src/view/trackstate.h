#pragma once
// A track's state in the editor, owned by its document and read by every window of it: its
// problem list with ids that persist, its profile, the place a window is hovered at, and the
// edit in progress with its Keep Track Clear walk. It hears the application's settings and
// tells the track's windows of each change.

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

#include "editorsettings.h"
#include "forces.h"
#include "profile.h"
#include "referenceimage.h"
#include "vantrelDoc.h"
#include "vantrelEdit.h"
#include "vantrelProblems.h"

// UpdateAllViews' hint of a change of the settings (the limits): the points are as they were.
constexpr LPARAM kHintSettings = 0x5E77;
// UpdateAllViews' hint of another problem chosen in the Problems panel: the points are as
// they were.
constexpr LPARAM kHintChosen = 0xC405;

class CTrackState : public CDocumentState, private CSettingsListener {
public:
    explicit CTrackState(CVantrelDoc& doc);
    ~CTrackState() override;
    CTrackState(const CTrackState&) = delete;
    CTrackState& operator=(const CTrackState&) = delete;

    // The document's state, made on first use.
    static CTrackState& Of(CVantrelDoc& doc);

    CTrackProblems& GetProblems() { return m_problems; }
    // Chooses the problem with this id (-1: none) and tells every window of the track.
    void ChooseProblem(int id);
    // The chosen problem as the last list has it, null when none is chosen or it went.
    const ShownProblem* GetChosenProblem() const;

    // Expires with the document: a window of the editor that shows a track without being
    // one of its views (the Problems panel) keeps it to know that the track is still there.
    std::weak_ptr<const void> GetLife() const { return m_pLife; }
    // The edit in progress, with its Keep Track Clear walk.
    CEditGesture& GetEdit() { return m_edit; }
    // The control points a fix shown for approval moves: every window of the track rings
    // them until it is kept or dropped (none then).
    const std::vector<int>& GetProposal() const { return m_proposal; }
    void SetProposal(std::vector<int> points);

    // The points selected in the track's Front and Top views (Ctrl+click, a rubber band,
    // Select All), the same in every window of the track; numbered as the document's.
    // Another selection repaints every window.
    using PointSet = std::bitset<24>;
    const PointSet& GetSelection() const { return m_selection; }
    void SetSelection(const PointSet& selection);
    // The selected points in ascending order.
    std::vector<int> SelectedPoints() const;

    // The place on the track that the pointer rests on in one of its windows (a profile
    // window hovered at some distance), so the other windows mark it too; none while the
    // pointer is elsewhere. Setting it asks every window of the track to repaint.
    using Place = std::array<float, 3>; // x, y, z as the document keeps them
    const std::optional<Place>& GetHoverPlace() const { return m_hover; }
    void SetHoverPlace(const std::optional<Place>& place);

    // The profile of the points as they stand, under the default switches (the track
    // windows keep the bodies they rebuilt with their own), made again only when the points
    // differ from the last time; with the centre point and the curvature (forces.h) of each
    // sample.
    struct Profile {
        vantrel::analysis::TrackProfile profile;
        std::vector<Place> centre;
        std::vector<vantrel::analysis::SampleCurvature> curvatures;
    };
    const Profile& GetProfile();

    // The images under the Front and Top views (referenceimage.h), kept beside the track's
    // file. Restored from there once, when the track's first window opens: whatever could
    // not be read is said in one message and the track opens all the same.
    CReferenceImages& GetReferences() { return m_references; }
    void RestoreReferences();
    // After a change of them: kept beside the track at once when it has a file (an untitled
    // track keeps them until its first save), and every window of the track repaints.
    void ReferencesChanged();

private:
    void OnSettingsChanged(Change what) override;
    void OnDocumentSaved(LPCTSTR lpszPathName) override;
    void StoreReferences(const std::string& trackPath);

    CVantrelDoc& m_doc;
    std::shared_ptr<const void> m_pLife = std::make_shared<int>(0);
    CTrackProblems m_problems;
    CEditGesture m_edit;
    PointSet m_selection;
    std::optional<Place> m_hover;
    std::vector<int> m_proposal;
    Profile m_profile;
    CTrackPoints m_profilePoints{};
    bool m_bProfileBuilt = false;
    CReferenceImages m_references;
    bool m_bReferencesRestored = false;
    bool m_bReferencesChanged = false;
};
