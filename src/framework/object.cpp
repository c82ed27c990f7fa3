/*
 * Defines the root class record, whose null base ends the chain, and CCmdTarget's.
 */
#include "object.h"

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

#include "cmdtarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
