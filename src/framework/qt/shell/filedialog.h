#pragma once
// The Open and Save As dialogs of the document commands.

#include <QString>
#include <QStringList>

#include <functional>

#include "cstring.h"

class QWidget;
class CDocTemplate;

// What the dialog is set up with.
struct CFileDialogRequest {
    BOOL bOpenFileDialog = TRUE;
    QString title;
    QString fileName;        // the name it starts with
    QStringList nameFilters; // the template's filter, if it has one, then all files
    QString defaultSuffix;   // added to a name typed without one; empty for none
    QString selectedFilter;  // the filter shown first, if not the first one
};

// Stands in for the dialog, in tests: gets the request and returns whether the user
// accepted, with the chosen name in rFileName.
using FileDialogHook = std::function<bool(const CFileDialogRequest& request, QString& rFileName)>;
// Installs a hook (empty for the real dialog) and returns the one it replaces.
FileDialogHook AfxSetFileDialogHook(FileDialogHook hook);

// Asks for the name of a file to open or to save to, starting from fileName; FALSE when the
// user cancels. The filters come from the template's strings; with none the dialog offers
// all files and adds no extension.
BOOL AfxPromptFileName(CString& fileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate, QWidget* pParent);
// The same for a request of the caller's own. request.selectedFilter comes back as the filter
// chosen; while the dialog shows, the suffix added to a bare name is that filter's first.
BOOL AfxPromptFileName(CFileDialogRequest& request, QString& rFileName, QWidget* pParent);
