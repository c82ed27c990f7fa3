/*
 * Records the look that update handlers give a command's items and falls back on the route for the
 * enable state.
 */
#include "cmdui.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    m_bEnabled = bOn ? TRUE : FALSE;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_bCheckChanged = TRUE;
    m_nCheck = nCheck;
    m_bRadio = FALSE;
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_bCheckChanged = TRUE;
    m_nCheck = bOn ? 1 : 0;
    m_bRadio = TRUE;
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    m_bTextChanged = TRUE;
    m_strText = lpszText ? lpszText : "";
}

BOOL CCmdUI::DoUpdate(const CCmdRoute& route)
{
    m_bEnableChanged = FALSE;
    m_bCheckChanged = FALSE;
    m_bTextChanged = FALSE;
    BOOL bHandled = FALSE;
    for (std::size_t i = 0; i < route.GetCount() && !bHandled; i++)
        bHandled = route.GetAt(i)->OnUpdateCmdUI(this);
    // Also reached when a handler set only the check or text. Calling the virtual Enable lets
    // derived classes apply the default too.
    if (!m_bEnableChanged)
        Enable(route.IsHandled(m_nID));
    return bHandled;
}
