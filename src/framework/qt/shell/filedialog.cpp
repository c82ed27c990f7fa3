/*
 * Asks the user for the name of a file to open or save, through Qt's file dialog or through an
 * installed hook that answers in its place. One form of AfxPromptFileName builds the request from
 * a document template, the other takes a finished request from its caller. Both return FALSE and
 * leave the caller's file name as it was when nothing is chosen.
 */
#include "filedialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "doctempl.h"
#include "resources.h"

namespace {

// Shared by both prompts; while it is empty they show the dialog.
FileDialogHook g_hook;

// Qt's open dialog answers a name in a missing folder with "File not found"; the folder is
// what is wrong, and Save names it so: the open says the same and stays for a new name.
class CFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == QFileDialog::AcceptOpen && !files.isEmpty()) {
            const QFileInfo info(files.first());
            // Steps in only when the file and its folder are both missing. A missing file in an
            // existing folder goes on to Qt's own handling.
            if (!info.exists() && !info.dir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QCoreApplication::translate("CFileDialog", "The folder %1 does not exist.").arg(info.absolutePath()));
                // Leaving without the base accept() keeps the dialog open.
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

FileDialogHook AfxSetFileDialogHook(FileDialogHook hook)
{
    // The old hook is moved out before the new one takes its place and goes back to the caller,
    // who can reinstall it later.
    FileDialogHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

// fileName goes in as the proposed name and comes out as the chosen one.
BOOL AfxPromptFileName(CString& fileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate, QWidget* pParent)
{
    CFileDialogRequest request;
    request.bOpenFileDialog = bOpenFileDialog;
    request.title = bOpenFileDialog ? QCoreApplication::translate("CFileDialog", "Open") : QCoreApplication::translate("CFileDialog", "Save As");
    request.fileName = AfxToQString(fileName);
    CString filterName;
    CString filterExt;
    // The template's filter needs both a name and an extension; otherwise "All Files" is the only
    // filter and no default suffix is set.
    if (pTemplate && pTemplate->GetDocString(filterName, CDocTemplate::filterName) &&
        pTemplate->GetDocString(filterExt, CDocTemplate::filterExt) && !filterName.IsEmpty() && !filterExt.IsEmpty()) {
        const QString ext = AfxToQString(filterExt);
        request.nameFilters << QStringLiteral("%1 (*%2)").arg(AfxToQString(filterName), ext);
        // The pattern keeps the dot and the suffix loses it: ".txt" gives "(*.txt)" and "txt".
        request.defaultSuffix = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
    }
    request.nameFilters << QCoreApplication::translate("CFileDialog", "All Files (*)");

    QString chosen;
    if (g_hook) {
        // A hook that returns false or leaves the name empty counts as a cancel.
        if (!g_hook(request, chosen) || chosen.isEmpty())
            return FALSE;
    } else {
        CFileDialog dialog(pParent, request.title);
        dialog.setObjectName(QStringLiteral("fileDialog"));
        dialog.setAcceptMode(bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // AnyFile lets a save name a file that does not exist yet.
        dialog.setFileMode(bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(request.nameFilters);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return FALSE;
        chosen = dialog.selectedFiles().first();
    }
    fileName = AfxFromQString(chosen);
    return TRUE;
}

BOOL AfxPromptFileName(CFileDialogRequest& request, QString& rFileName, QWidget* pParent)
{
    QString chosen;
    if (g_hook) {
        if (!g_hook(request, chosen) || chosen.isEmpty())
            return FALSE;
    } else {
        CFileDialog dialog(pParent, request.title);
        dialog.setObjectName(QStringLiteral("fileDialog"));
        dialog.setAcceptMode(request.bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(request.nameFilters);
        // "Name (*.ext *.other)": the first pattern's extension.
        auto suffixOf = [](const QString& filter) {
            // In "Images (*.png *.jpg)" the mark is found at 7, the extension starts at 10 and the
            // space at 13 ends it, giving "png". "All Files (*)" has no such mark and gives an
            // empty suffix.
            const qsizetype nAt = filter.indexOf(QStringLiteral("(*."));
            if (nAt < 0)
                return QString();
            const qsizetype nFrom = nAt + 3;
            qsizetype nTo = nFrom;
            while (nTo < filter.size() && filter[nTo] != QLatin1Char(' ') && filter[nTo] != QLatin1Char(')'))
                nTo++;
            return filter.mid(nFrom, nTo - nFrom);
        };
        if (!request.selectedFilter.isEmpty())
            dialog.selectNameFilter(request.selectedFilter);
        // A preselected filter decides the suffix even when its own is empty; defaultSuffix counts
        // only without one.
        dialog.setDefaultSuffix(request.selectedFilter.isEmpty() ? request.defaultSuffix : suffixOf(request.selectedFilter));
        // Keeps the suffix in step when the user changes the filter, so a name typed without an
        // extension gets that of the filter now selected.
        QObject::connect(&dialog, &QFileDialog::filterSelected,
                         [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return FALSE;
        chosen = dialog.selectedFiles().first();
        // Hands the filter in use back through the request, so a caller that keeps the request can
        // start from it next time; a cancel leaves it unchanged.
        request.selectedFilter = dialog.selectedNameFilter();
    }
    rFileName = chosen;
    return TRUE;
}
