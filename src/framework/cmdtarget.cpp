/*
 * Finds command handlers in message maps and offers commands to the targets of a route in order.
 * Each target searches its chain of maps through FindMessageEntry, and the first one that reports
 * the command as handled ends the walk.
 */
#include "cmdtarget.h"

#include "cmdui.h"

namespace {
FrameworkCommandHandler g_pfnFrameworkCommand = nullptr;
}

// Returns the previous handler so that the caller can restore it; null removes the current one.
FrameworkCommandHandler AfxSetFrameworkCommandHandler(FrameworkCommandHandler pfn)
{
    FrameworkCommandHandler prev = g_pfnFrameworkCommand;
    g_pfnFrameworkCommand = pfn;
    return prev;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // Holds only the terminator and has no base map, which is where a walk up the class chain
    // ends.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nID) const
{
    // The derived class's entries first, so a class can take over a base's command.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nMessage != 0; ++e)
            if (e->nMessage == nMessage && e->nID == nID)
                return e;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID)
{
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, nID);
    if (!e)
        return FALSE;
    // An entry without a function still ends the route, whether or not a framework handler is
    // installed.
    if (e->pfn)
        (this->*(e->pfn))();
    else if (g_pfnFrameworkCommand)
        g_pfnFrameworkCommand(this, nID);
    return TRUE;
}

BOOL CCmdTarget::HasCmdHandler(UINT nID) const { return FindMessageEntry(WM_COMMAND, nID) != nullptr; }

BOOL CCmdTarget::OnUpdateCmdUI(CCmdUI* pCmdUI)
{
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(CN_UPDATE_COMMAND_UI, pCmdUI->m_nID);
    if (!e || !e->pfnUpdate)
        return FALSE;
    (this->*(e->pfnUpdate))(pCmdUI);
    return TRUE;
}

void CCmdRoute::Add(CCmdTarget* pTarget)
{
    if (!pTarget)
        return;
    // A sixth target fails the assertion instead of writing past the array.
    ASSERT(m_nCount < kMaxTargets);
    m_targets[m_nCount++] = pTarget;
}

BOOL CCmdRoute::Dispatch(UINT nID) const
{
    for (std::size_t i = 0; i < m_nCount; i++)
        if (m_targets[i]->OnCmdMsg(nID))
            return TRUE;
    return FALSE;
}

BOOL CCmdRoute::IsHandled(UINT nID) const
{
    for (std::size_t i = 0; i < m_nCount; i++)
        if (m_targets[i]->HasCmdHandler(nID))
            return TRUE;
    return FALSE;
}

BOOL CCmdRoute::UpdateCmdUI(CCmdUI* pCmdUI) const { return pCmdUI->DoUpdate(*this); }
