#pragma once
// CCmdTarget: the base of everything that can receive a command.

#include "object.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Handles the command nID if this object has a handler for it; returns TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID) { (void)nID; return FALSE; }
    // Whether this object has a handler for nID.
    virtual BOOL HasCmdHandler(UINT nID) const { (void)nID; return FALSE; }
};
