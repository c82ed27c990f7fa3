#pragma once
// The lock keys' indicators (Caps, Num and Scroll Lock), read from the X keyboard through
// libX11 loaded at run time, so that the program neither needs X11 to build nor X to run.

#include "afxres.h"

// The X keyboard's name of the indicator of a lock key (ID_INDICATOR_CAPS, _NUM, _SCRL);
// null for any other id.
const char* AfxGetLockKeyName(UINT nIndicatorID);

// The state of the named indicator of the X keyboard: 1 on, 0 off, -1 when it cannot be
// asked (no X display, no libX11).
int AfxReadKeyboardIndicator(const char* pszName);

// Whether the lock key of an indicator is on, as the X keyboard reports it; false when it
// cannot be asked. The status bar counts the key's presses in that case.
bool AfxGetKeyLockState(UINT nIndicatorID);
