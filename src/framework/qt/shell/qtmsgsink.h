#pragma once
// The program's message boxes as QMessageBox dialogs: modal ones that answer, and notices.

#include "msgbox.h"

class CQtMessageSink : public CMessageSink {
public:
    // Shows a modal box over the active window and returns IDOK, IDCANCEL, IDYES or IDNO.
    int Show(const CString& text, const CString& caption, UINT nType) override;
    // A box that is not modal and deletes itself when closed.
    void Notify(const CString& text, const CString& caption, UINT nType) override;
};
