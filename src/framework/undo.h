#pragma once
// The history of a document's edits: a list of steps and a position in it, as an undo stack
// keeps them. Undo goes back one step, Redo forward again; a new step drops every step that
// was undone before it. The clean position is where the document was last saved: a document
// is unmodified exactly when the history stands there.

#include <memory>
#include <vector>

#include "afxdefs.h"

// One edit that has been carried out and can be taken back and made again.
class CUndoStep {
public:
    virtual ~CUndoStep() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

class CUndoHistory {
public:
    // Adds a step that has been carried out already; the steps undone before it go.
    void Push(std::unique_ptr<CUndoStep> pStep);
    // An edit that goes on from the last step (a run of nudges): pStep takes that step's
    // place. FALSE, with nothing changed, unless that step is the last one, just behind the
    // position, and the saved position is not after it.
    BOOL ReplaceLast(std::unique_ptr<CUndoStep> pStep);
    BOOL CanReplaceLast() const { return m_nIndex > 0 && m_nIndex == GetCount() && m_nCleanIndex != m_nIndex; }

    BOOL CanUndo() const { return m_nIndex > 0; }
    BOOL CanRedo() const { return m_nIndex < GetCount(); }
    // Each does nothing when there is nothing to undo or redo.
    void Undo();
    void Redo();

    // How many steps lie behind the current position.
    int GetIndex() const { return m_nIndex; }
    int GetCount() const { return static_cast<int>(m_steps.size()); }

    // The current position becomes the saved one.
    void SetClean() { m_nCleanIndex = m_nIndex; }
    BOOL IsClean() const { return m_nIndex == m_nCleanIndex; }
    // -1 once the saved position has been dropped: no undo or redo gets back to it.
    int GetCleanIndex() const { return m_nCleanIndex; }

    // No steps, clean where it stands.
    void Clear();

private:
    std::vector<std::unique_ptr<CUndoStep>> m_steps;
    int m_nIndex = 0;
    int m_nCleanIndex = 0;
};
