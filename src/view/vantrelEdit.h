#pragma once
// One edit of a track's points from its start to its end, whatever makes it: a drag, a run of
// nudges, a typed position, a paste. Begin takes the points as they stand; each Update puts
// the point it moves where it says, counted from those points, with the grid and Keep Track
// Clear applied here and nowhere else; Commit records the whole edit as one step of the
// history and tells the track's windows; Cancel puts every point back bit for bit. Only the
// points an update moves are written: every other point keeps its bits. One edit runs at a
// time in a track; its state (trackstate.h) holds it.

#include <array>
#include <vector>

#include "problems.h"
#include "vantrelDoc.h"

class CSplinesView;

// Where an update puts one point: the axes it sets (0 x, 1 y, 2 z), the others as they were.
// An on-track (even) point carries its direction point along by the same amount.
struct CPointMove {
    int nPoint = -1;
    std::array<double, 3> to{};
    std::array<bool, 3> axes{};
    // With bCarry, the direction point goes as far as from where the point was to carry
    // rather than to where it lands: as far as the handle went in whole units (a drag: as
    // far as the pointer went, before the grid and the drop's clamp into the volume).
    bool bCarry = false;
    std::array<double, 3> carry{};
};

class CEditGesture {
public:
    explicit CEditGesture(CVantrelDoc& doc) : m_doc(doc) {}

    // Starts an edit in pView (the window it is made in, whose rebuild switches Keep Track
    // Clear judges by) of the points as they stand; an edit still running is committed
    // first. bContinue: the edit goes on from the last one committed here if nothing has
    // happened to the track since (a run of nudges of one point), and its commit takes that
    // step's place in the history.
    void Begin(CSplinesView* pView, bool bContinue = false);
    bool IsActive() const { return m_pView != nullptr; }
    CSplinesView* GetView() const { return m_pView; }
    // The points as they stood at Begin.
    const CTrackPoints& GetStart() const { return m_start; }

    // Puts move.nPoint where move says, on the grid while snapping is on, within what the
    // file can hold. Under Keep Track Clear, a move that makes the road run into itself where
    // it did not at Begin goes back (bWalk: a drag, unit by unit towards the target until the
    // last position that makes none; else all the way, the point stays) with the status
    // bar's word why. False when it was held back.
    bool Update(const CPointMove& move, bool bWalk);
    // Gives every point the value of points (a paste, a group moved), as they are, or none
    // of them under Keep Track Clear as above: they stay at Begin's, or with bKeepLast where
    // the last update left them (a group dragged stops where it last stood clear). False
    // when it was held back.
    bool UpdateAll(const CTrackPoints& points, bool bKeepLast = false);
    // Shows points as they are, unjudged: a preview (the Transform dialog) whose end judges
    // it. Every window of the track follows.
    void Show(const CTrackPoints& points);
    // The problems of points, under the edit's window's switches, that the points at Begin
    // did not have.
    std::vector<vantrel::analysis::Problem> NewProblems(const CTrackPoints& points);
    // Whether the points differ from those at Begin, bit for bit.
    bool HasChanged() const;
    // Ends the edit: one step of the history when the points differ from those at Begin,
    // and every window of the track is updated. False when nothing changed.
    bool Commit();
    // Ends the edit with every point back as it was at Begin.
    void Cancel();
    // The points changed under the edit (an undo, a reload): it goes on from them.
    void Restart();
    // pView goes: an edit it runs ends where it stands, unrecorded.
    void Forget(const CSplinesView* pView);

    // Where Keep Track Clear held the last update back, for the status bar.
    static CString StoppedText(const vantrel::analysis::Problem& problem);

private:
    CTrackPoints Placed(const VERTEX& at, int nPoint) const;
    std::array<double, 3> m_carryOffset{}; // the update's carry less its target
    // The problems (or only the collisions) of points under the edit's window's switches.
    std::vector<vantrel::analysis::Problem> Problems(const CTrackPoints& points, bool bCollisionsOnly);
    std::vector<vantrel::analysis::Problem> Collisions(const CTrackPoints& points) { return Problems(points, true); }
    // The first collision of points that was not there at Begin, or null.
    const vantrel::analysis::Problem* NewCollision(const CTrackPoints& points);
    void Tell(bool bStopped);

    CVantrelDoc& m_doc;
    CSplinesView* m_pView = nullptr;
    CTrackPoints m_start{};  // at Begin
    CTrackPoints m_before{}; // what Undo puts back: m_start, or where a continued run began
    bool m_bContinuing = false;
    // Keep Track Clear: the collisions at Begin (once asked for), where the moved point last
    // stood clear, and whether the status bar says why it stopped.
    bool m_bClearKnown = false;
    std::vector<vantrel::analysis::Problem> m_clearBefore;
    vantrel::analysis::Problem m_blocked{};
    int m_nGoodPoint = -1;
    VERTEX m_good{};
    bool m_bNoticed = false;
    // The last commit, which a continued edit may replace.
    bool m_bCommitted = false;
    CTrackPoints m_lastBefore{};
    CTrackPoints m_lastAfter{};
    int m_nLastIndex = -1;
};
