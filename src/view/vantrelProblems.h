#pragma once
// The problems of a document as the editor shows them: one list per set of rebuild switches,
// kept in the document's state (trackstate.h), shared by all its views and recomputed only
// when its points change, so a repaint of an unchanged track costs no analysis. Each problem keeps an id
// while it persists from one list to the next, so a list row and a selection can follow it.

#include <vector>

#include "TrackBody.h"
#include "problems.h"
#include "profilelimits.h"
#include "vantrelDoc.h"

struct ShownProblem {
    vantrel::analysis::Problem problem;
    int id;
};

// Whether b is a in a later list: the same kind over the same segments or near the same
// place, so a collision that slides along its segments while a strand is dragged stays one.
bool SameProblem(const vantrel::analysis::Problem& a, const vantrel::analysis::Problem& b);

// The list now with ids: each problem takes the id of the nearest same problem of last that
// no other took, or a new one from nNextId, so no two share an id.
std::vector<ShownProblem> CarryIds(const std::vector<ShownProblem>& last,
                                   const std::vector<vantrel::analysis::Problem>& now, int& nNextId);

class CTrackProblems {
public:
    // After a rebuild of doc under sw: its problems, recomputed only when the points or
    // switches differ from the last time. True when the points changed for that list.
    bool Update(const CVantrelDoc& doc, const TrackSwitches& sw);
    // The list under sw, empty before the first Update with them.
    const std::vector<ShownProblem>& Get(const TrackSwitches& sw) const;
    // The list the last Update left, whatever its switches.
    const std::vector<ShownProblem>& Latest() const;
    // Bumped with every recomputed list.
    unsigned GetGeneration() const { return m_nGeneration; }
    vantrel::analysis::CCollisionFinder& GetFinder() { return m_finder; }

    // The problem chosen in the panel (an id), -1 for none.
    int m_nSelectedId = -1;

private:
    struct Entry {
        TrackSwitches sw;
        CTrackPoints points;
        unsigned nLimits = 0; // the limits' generation the list was made under
        std::vector<ShownProblem> list;
    };
    Entry* FindEntry(const TrackSwitches& sw);

    std::vector<Entry> m_entries;
    std::size_t m_nLatest = 0;
    vantrel::analysis::CCollisionFinder m_finder;
    int m_nNextId = 1;
    unsigned m_nGeneration = 0;
};
