#pragma once
// The program's message boxes as modal QMessageBox dialogs.

#include "msgbox.h"

class CQtMessageSink : public CMessageSink {
public:
    // Shows a modal box over the active window and returns IDOK, IDCANCEL, IDYES or IDNO.
    int Show(const CString& text, const CString& caption, UINT nType) override;
};
