/*
 * Asks for an outline file and its placement, fits a track to it and opens the result as a new
 * document. ImportOutlineCommand passes the dialog's settings to ImportOutline only after OK.
 * Reading and fitting come before the document is opened, so a file that fails leaves no new track
 * behind. The fitted points go into the document first, then the outline with the undo count, and
 * the views are updated once both are in place.
 */
#include "ImportOutlineDlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

#include "DialogRows.h"
#include "doctempl.h"
#include "resource.h"
#include "trackfit.h"
#include "translate.h"
#include "vantrelDoc.h"

namespace {

// For example, 1.5 and 0.25 give "1.50 units (0.25 %)". snprintf cuts the text at the buffer's
// size instead of writing past it.
std::string Figures(double units, double percent)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.2f units (%.2f %%)", units, percent);
    return buffer;
}

} // namespace

CImportOutlineDlg::CImportOutlineDlg(CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {}

int CImportOutlineDlg::DoModal()
{
    QDialog dialog(DialogParent(m_pParentWnd));
    QVBoxLayout* pLayout = BeginDialog(
        dialog, QStringLiteral("importOutlineDialog"), QCoreApplication::translate("CImportOutlineDlg", "Import Outline"),
        QCoreApplication::translate("CImportOutlineDlg",
                                    "A new track is fitted to the closed outline of an SVG drawing, a GPX lap or a "
                                    "text file of \"x z\" or \"x y z\" rows."));

    // A reference, not a copy: the widgets start from m_settings, which is not written until the
    // dialog is accepted.
    const ImportOutlineSettings& s = m_settings;
    auto* pFiles = new QGridLayout;
    auto* pPath = new QLineEdit(QString::fromStdString(s.path));
    pPath->setObjectName(QStringLiteral("outlineFile"));
    auto* pFileLabel = new QLabel(QCoreApplication::translate("CImportOutlineDlg", "&File:"));
    pFileLabel->setBuddy(pPath);
    auto* pBrowse = new QPushButton(QCoreApplication::translate("CImportOutlineDlg", "&Browse..."));
    pBrowse->setObjectName(QStringLiteral("browseOutline"));
    auto* pId = new QLineEdit(QString::fromStdString(s.svgId));
    pId->setObjectName(QStringLiteral("outlineId"));
    pId->setPlaceholderText(QCoreApplication::translate("CImportOutlineDlg", "the first closed path"));
    auto* pIdLabel = new QLabel(QCoreApplication::translate("CImportOutlineDlg", "SVG path &id:"));
    pIdLabel->setBuddy(pId);
    pFiles->addWidget(pFileLabel, 0, 0);
    pFiles->addWidget(pPath, 0, 1);
    pFiles->addWidget(pBrowse, 0, 2);
    pFiles->addWidget(pIdLabel, 1, 0);
    pFiles->addWidget(pId, 1, 1);
    pLayout->addLayout(pFiles);

    // Qt makes radio buttons with the same parent exclude each other. A group box for each pair
    // keeps the choice of heights apart from the choice of size.
    auto* pHeights = new QGroupBox(QCoreApplication::translate("CImportOutlineDlg", "Heights"));
    auto* pHeightRows = new QFormLayout(pHeights);
    auto* pFromFile = new QRadioButton(QCoreApplication::translate("CImportOutlineDlg", "From the file, at the track's scale (flat when it has &none)"));
    pFromFile->setObjectName(QStringLiteral("heightFromFile"));
    auto* pFlat = new QRadioButton(QCoreApplication::translate("CImportOutlineDlg", "&Flat at"));
    pFlat->setObjectName(QStringLiteral("heightFlat"));
    QDoubleSpinBox* pHeight = ValueSpin(QStringLiteral("flatHeight"), 0, 400, s.dHeight, QCoreApplication::translate("CImportOutlineDlg", " units"), 3);
    (s.bFlat ? pFlat : pFromFile)->setChecked(true);
    // The buttons are checked before the rows are made, because AddOptionRow reads the switch for
    // the value's first state: with bFlat false the flat height starts disabled.
    AddOptionRow(pHeightRows, pFromFile);
    AddOptionRow(pHeightRows, pFlat, pHeight);
    pLayout->addWidget(pHeights);

    auto* pPlace = new QGroupBox(QCoreApplication::translate("CImportOutlineDlg", "Size"));
    auto* pPlaceRows = new QFormLayout(pPlace);
    auto* pFill = new QRadioButton(QCoreApplication::translate("CImportOutlineDlg", "Fill the &volume, keeping a margin of"));
    pFill->setObjectName(QStringLiteral("fillVolume"));
    QDoubleSpinBox* pMargin = ValueSpin(QStringLiteral("margin"), 0, 150, s.dMargin, QCoreApplication::translate("CImportOutlineDlg", " units"), 3);
    auto* pAtScale = new QRadioButton(QCoreApplication::translate("CImportOutlineDlg", "At a &scale of"));
    pAtScale->setObjectName(QStringLiteral("atScale"));
    QDoubleSpinBox* pScale = ValueSpin(QStringLiteral("unitsPerMetre"), 0.001, 100000, s.dUnitsPerMetre,
                                       QCoreApplication::translate("CImportOutlineDlg", " units per metre"), 3);
    (s.bScale ? pAtScale : pFill)->setChecked(true);
    AddOptionRow(pPlaceRows, pFill, pMargin);
    AddOptionRow(pPlaceRows, pAtScale, pScale);
    pLayout->addWidget(pPlace);

    QPushButton* pOk = EndDialog(dialog, pLayout)->button(QDialogButtonBox::Ok);
    // The pointers are captured by value, as the connection outlives this statement. A path of
    // spaces alone counts as empty and keeps OK disabled.
    auto follow = [=] { pOk->setEnabled(!pPath->text().trimmed().isEmpty()); };
    QObject::connect(pPath, &QLineEdit::textChanged, &dialog, follow);
    QObject::connect(pBrowse, &QPushButton::clicked, &dialog, [&dialog, pPath] {
        const QString file = QFileDialog::getOpenFileName(
            &dialog, QCoreApplication::translate("CImportOutlineDlg", "Import Outline"), QFileInfo(pPath->text()).path(),
            QCoreApplication::translate("CImportOutlineDlg",
                                        "Outlines (*.svg *.gpx *.csv *.txt);;SVG drawings (*.svg);;GPX tracks (*.gpx);;"
                                        "Coordinates (*.csv *.txt);;All files (*)"));
        // Cancelling the file picker returns an empty name, which leaves the typed path alone.
        // Setting a new path sends textChanged, so OK follows without a further call.
        if (!file.isEmpty())
            pPath->setText(file);
    });
    // Sets OK for the path the dialog opens with, since no text has changed yet.
    follow();

    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // Every value is kept, those of the options not chosen included; ImportOutline uses the two
    // flags to decide whether the height and the scale count.
    m_settings.path = pPath->text().trimmed().toStdString();
    m_settings.svgId = pId->text().trimmed().toStdString();
    m_settings.bFlat = pFlat->isChecked();
    m_settings.dHeight = pHeight->value();
    m_settings.bScale = pAtScale->isChecked();
    m_settings.dUnitsPerMetre = pScale->value();
    m_settings.dMargin = pMargin->value();
    return IDOK;
}

CDocument* ImportOutline(const ImportOutlineSettings& settings)
{
    namespace fit = vantrel::fit;
    const std::string name = QFileInfo(QString::fromStdString(settings.path)).fileName().toStdString();
    fit::Outline outline;
    fit::FitOptions options;
    // Without the flag flatHeight stays as FitOptions made it, so the height of 50 in the settings
    // has no effect. The scale below works alike, while the margin is passed either way.
    if (settings.bFlat)
        options.flatHeight = settings.dHeight;
    if (settings.bScale)
        options.unitsPerMetre = settings.dUnitsPerMetre;
    options.margin = settings.dMargin;
    fit::FitResult result;
    std::string error;
    // The fit runs only when the file was read. Whichever step fails fills `error`, which has to
    // continue the words "it ..." in the message.
    if (!fit::ReadOutlineFile(settings.path, settings.svgId, outline, error) ||
        !fit::FitTrack(outline, options, result, error)) {
        CString message;
        message.Format(AfxTranslate("CImportOutlineDlg", "Cannot import the outline of %s: it %s."), name.c_str(),
                       error.c_str());
        AfxMessageBox(message,
                      MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    const std::vector<CDocTemplate*>& templates = AfxGetApp()->GetDocTemplates();
    // A null path makes the template open a new untitled document.
    CDocument* pNew = templates.empty() ? nullptr : templates.front()->OpenDocumentFile(nullptr);
    // One test covers no template, a document that could not be opened and one of another type;
    // each returns null without a message.
    auto* pDoc = dynamic_cast<CVantrelDoc*>(pNew);
    if (pDoc == nullptr)
        return nullptr;
    CString fitted;
    // Format takes C strings, and the temporaries behind the c_str() calls last until it returns.
    fitted.Format(AfxTranslate("CImportOutlineDlg", "The track is fitted to %zu places of %s.\nLargest deviation: "
                                                    "%s\nMean deviation: %s"),
                  outline.points.size(), name.c_str(), Figures(result.largest, result.Percent(result.largest)).c_str(),
                  Figures(result.mean, result.Percent(result.mean)).c_str());
    std::string report = static_cast<LPCTSTR>(fitted);
    if (result.bHeightsSqueezed)
        report += std::string("\n") + AfxTranslate("CImportOutlineDlg", "The file's heights were squeezed to fit the volume.");
    // A new track, not an edit of one: no step back to the random track it replaces.
    pDoc->SetPoints(result.points);
    // The undo count is read after SetPoints, so it belongs to the fitted track and not to the one
    // it replaces. The outline is moved out of `result` and must not be read from there
    // afterwards.
    pDoc->m_outline.Set(std::move(result.outline), pDoc->GetUndoHistory().GetCount(), report);
    // The new track exists in no file yet, so it is marked as modified and closing it asks whether
    // to save.
    pDoc->SetModifiedFlag(TRUE);
    pDoc->UpdateAllViews(nullptr);
    AfxMessageBox(CString(report.c_str()), MB_OK | MB_ICONINFORMATION);
    return pDoc;
}

void ImportOutlineCommand(CWnd* pParentWnd)
{
    CImportOutlineDlg dialog(pParentWnd);
    // The result can be ignored, as ImportOutline itself tells the user when the file cannot be
    // read or fitted.
    if (dialog.DoModal() == IDOK)
        ImportOutline(dialog.m_settings);
}
