/*
 * Keeps the steps in one list, with m_nIndex splitting it into done steps before it and undone
 * ones from it on.
 */
#include "undo.h"

void CUndoHistory::Push(std::unique_ptr<CUndoStep> pStep)
{
    if (!pStep)
        return;
    // With 5 steps, position 3 and clean position 4, steps 3 and 4 go and the clean position
    // becomes -1, as no redo can reach it now.
    m_steps.resize(static_cast<std::size_t>(m_nIndex));
    if (m_nCleanIndex > m_nIndex)
        m_nCleanIndex = -1;
    m_steps.push_back(std::move(pStep));
    m_nIndex++;
}

BOOL CUndoHistory::ReplaceLast(std::unique_ptr<CUndoStep> pStep)
{
    if (!pStep || !CanReplaceLast())
        return FALSE;
    m_steps.back() = std::move(pStep);
    return TRUE;
}

void CUndoHistory::Undo()
{
    if (!CanUndo())
        return;
    // The step to undo lies just behind the position, so the index drops first; Redo runs its step
    // before moving on.
    m_nIndex--;
    m_steps[static_cast<std::size_t>(m_nIndex)]->Undo();
}

void CUndoHistory::Redo()
{
    if (!CanRedo())
        return;
    m_steps[static_cast<std::size_t>(m_nIndex)]->Redo();
    m_nIndex++;
}

void CUndoHistory::Clear()
{
    m_steps.clear();
    m_nIndex = 0;
    m_nCleanIndex = 0;
}
