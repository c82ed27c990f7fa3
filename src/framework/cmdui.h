#pragma once
// CCmdUI: how the items of one command look, asked of the command route before they are
// shown. Menu items and toolbar buttons of the same command share the answer.
//
// An update handler (ON_UPDATE_COMMAND_UI in a message map) receives the CCmdUI and calls
// Enable, SetCheck, SetRadio or SetText. The calls are recorded; a backend either reads the
// record after DoUpdate or derives a class that applies each call to its widgets.

#include "cmdtarget.h"
#include "cstring.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    // A check drawn as the dot of one choice among several.
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Walks the route: the first target with an update handler for m_nID runs it, and no
    // other does. Whatever enable state no handler gave follows the commands themselves:
    // enabled exactly when some target on the route handles m_nID. Check and text that no
    // handler gave stay as the item has them. TRUE when a handler ran.
    BOOL DoUpdate(const CCmdRoute& route);

    UINT m_nID;

    // The record of the calls; each flag says whether its state was given at all.
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bEnabled = FALSE;
    BOOL m_bCheckChanged = FALSE;
    int m_nCheck = 0;
    BOOL m_bRadio = FALSE;
    BOOL m_bTextChanged = FALSE;
    CString m_strText;
};
