#include "ImportOutlineDlg.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QFormLayout>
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
#include "vantrelDoc.h"

namespace {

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
        dialog, QStringLiteral("importOutlineDialog"), QStringLiteral("Import Outline"),
        QStringLiteral("A new track is fitted to the closed outline of an SVG drawing, a GPX lap or a text file of \"x z\" "
                       "or \"x y z\" rows."));

    const ImportOutlineSettings& s = m_settings;
    auto* pFiles = new QGridLayout;
    auto* pPath = new QLineEdit(QString::fromStdString(s.path));
    pPath->setObjectName(QStringLiteral("outlineFile"));
    auto* pFileLabel = new QLabel(QStringLiteral("&File:"));
    pFileLabel->setBuddy(pPath);
    auto* pBrowse = new QPushButton(QStringLiteral("&Browse..."));
    pBrowse->setObjectName(QStringLiteral("browseOutline"));
    auto* pId = new QLineEdit(QString::fromStdString(s.svgId));
    pId->setObjectName(QStringLiteral("outlineId"));
    pId->setPlaceholderText(QStringLiteral("the first closed path"));
    auto* pIdLabel = new QLabel(QStringLiteral("SVG path &id:"));
    pIdLabel->setBuddy(pId);
    pFiles->addWidget(pFileLabel, 0, 0);
    pFiles->addWidget(pPath, 0, 1);
    pFiles->addWidget(pBrowse, 0, 2);
    pFiles->addWidget(pIdLabel, 1, 0);
    pFiles->addWidget(pId, 1, 1);
    pLayout->addLayout(pFiles);

    auto* pHeights = new QGroupBox(QStringLiteral("Heights"));
    auto* pHeightRows = new QFormLayout(pHeights);
    auto* pFromFile = new QRadioButton(QStringLiteral("From the file, at the track's scale (flat when it has &none)"));
    pFromFile->setObjectName(QStringLiteral("heightFromFile"));
    auto* pFlat = new QRadioButton(QStringLiteral("&Flat at"));
    pFlat->setObjectName(QStringLiteral("heightFlat"));
    QDoubleSpinBox* pHeight = ValueSpin(QStringLiteral("flatHeight"), 0, 400, s.dHeight, QStringLiteral(" units"), 3);
    (s.bFlat ? pFlat : pFromFile)->setChecked(true);
    AddOptionRow(pHeightRows, pFromFile);
    AddOptionRow(pHeightRows, pFlat, pHeight);
    pLayout->addWidget(pHeights);

    auto* pPlace = new QGroupBox(QStringLiteral("Size"));
    auto* pPlaceRows = new QFormLayout(pPlace);
    auto* pFill = new QRadioButton(QStringLiteral("Fill the &volume, keeping a margin of"));
    pFill->setObjectName(QStringLiteral("fillVolume"));
    QDoubleSpinBox* pMargin = ValueSpin(QStringLiteral("margin"), 0, 150, s.dMargin, QStringLiteral(" units"), 3);
    auto* pAtScale = new QRadioButton(QStringLiteral("At a &scale of"));
    pAtScale->setObjectName(QStringLiteral("atScale"));
    QDoubleSpinBox* pScale = ValueSpin(QStringLiteral("unitsPerMetre"), 0.001, 100000, s.dUnitsPerMetre,
                                       QStringLiteral(" units per metre"), 3);
    (s.bScale ? pAtScale : pFill)->setChecked(true);
    AddOptionRow(pPlaceRows, pFill, pMargin);
    AddOptionRow(pPlaceRows, pAtScale, pScale);
    pLayout->addWidget(pPlace);

    QPushButton* pOk = EndDialog(dialog, pLayout)->button(QDialogButtonBox::Ok);
    auto follow = [=] { pOk->setEnabled(!pPath->text().trimmed().isEmpty()); };
    QObject::connect(pPath, &QLineEdit::textChanged, &dialog, follow);
    QObject::connect(pBrowse, &QPushButton::clicked, &dialog, [&dialog, pPath] {
        const QString file = QFileDialog::getOpenFileName(
            &dialog, QStringLiteral("Import Outline"), QFileInfo(pPath->text()).path(),
            QStringLiteral("Outlines (*.svg *.gpx *.csv *.txt);;SVG drawings (*.svg);;GPX tracks (*.gpx);;"
                           "Coordinates (*.csv *.txt);;All files (*)"));
        if (!file.isEmpty())
            pPath->setText(file);
    });
    follow();

    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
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
    if (settings.bFlat)
        options.flatHeight = settings.dHeight;
    if (settings.bScale)
        options.unitsPerMetre = settings.dUnitsPerMetre;
    options.margin = settings.dMargin;
    fit::FitResult result;
    std::string error;
    if (!fit::ReadOutlineFile(settings.path, settings.svgId, outline, error) ||
        !fit::FitTrack(outline, options, result, error)) {
        AfxMessageBox(CString(("Cannot import the outline of " + name + ": it " + error + ".").c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    const std::vector<CDocTemplate*>& templates = AfxGetApp()->GetDocTemplates();
    CDocument* pNew = templates.empty() ? nullptr : templates.front()->OpenDocumentFile(nullptr);
    auto* pDoc = dynamic_cast<CVantrelDoc*>(pNew);
    if (pDoc == nullptr)
        return nullptr;
    std::string report = "The track is fitted to " + std::to_string(outline.points.size()) + " places of " + name +
                         ".\nLargest deviation: " + Figures(result.largest, result.Percent(result.largest)) +
                         "\nMean deviation: " + Figures(result.mean, result.Percent(result.mean));
    if (result.bHeightsSqueezed)
        report += "\nThe file's heights were squeezed to fit the volume.";
    // A new track, not an edit of one: no step back to the random track it replaces.
    pDoc->SetPoints(result.points);
    pDoc->m_outline.Set(std::move(result.outline), pDoc->GetUndoHistory().GetCount(), report);
    pDoc->SetModifiedFlag(TRUE);
    pDoc->UpdateAllViews(nullptr);
    AfxMessageBox(CString(report.c_str()), MB_OK | MB_ICONINFORMATION);
    return pDoc;
}

void ImportOutlineCommand(CWnd* pParentWnd)
{
    CImportOutlineDlg dialog(pParentWnd);
    if (dialog.DoModal() == IDOK)
        ImportOutline(dialog.m_settings);
}
