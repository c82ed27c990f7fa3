#pragma once
// Edit > Transform...: moving, turning, scaling or mirroring the selected points (or the whole
// track when none are selected) about a centre, shown live in every window of the track while
// the dialog is open, and one step of the history on OK. Also the rule that Edit > Centre in
// Volume and Fit to Volume keep: a result the file cannot hold, or one that makes the road run
// into itself under Keep Track Clear, is refused with the reason.

#include "afxwin.h"

struct TransformResult;
class CEditGesture;
class CSplinesView;

// Why result may not become the track: the points a track file could not hold, or under
// Keep Track Clear where the road would run into itself anew; empty when it may. The edit
// must be running.
CString ShapeRefusal(CEditGesture& edit, const TransformResult& result);

// The dialog on view's track, over pParentWnd.
void TransformCommand(CSplinesView& view, CWnd* pParentWnd);
