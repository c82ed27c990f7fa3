/*
 * Loads the design speed and scale from the application's settings, lets a modal dialog edit a
 * copy and stores the result. EditDesignSpeed runs these steps in order and saves only when OK
 * leaves values that differ from the stored ones. The dialog writes to its own m_settings alone,
 * and only after OK, so Cancel changes nothing.
 */
#include "DesignSpeedDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "DialogRows.h"
#include "LimitsDlg.h"
#include "doctempl.h"
#include "resource.h"

namespace {

const char* const kSection = "DesignSpeed";

} // namespace

std::optional<vantrel::analysis::DesignSpeed> DesignSpeedSettings::Speed() const
{
    if (!on)
        return std::nullopt;
    return vantrel::analysis::DesignSpeed{kmh, unitsPerMetre};
}

DesignSpeedSettings LoadDesignSpeedSettings()
{
    // A default-made object supplies the fallbacks for missing entries, so the default numbers
    // stand in the struct alone.
    const DesignSpeedSettings d;
    DesignSpeedSettings s;
    s.on = AfxGetApp()->GetProfileInt(kSection, "On", 0) != 0;
    s.kmh = ReadProfileThousandths(kSection, "Kmh", d.kmh);
    s.unitsPerMetre = ReadProfileThousandths(kSection, "UnitsPerMetre", d.unitsPerMetre);
    return s;
}

void SaveDesignSpeedSettings(const DesignSpeedSettings& s)
{
    AfxGetApp()->WriteProfileInt(kSection, "On", s.on);
    WriteProfileThousandths(kSection, "Kmh", s.kmh);
    WriteProfileThousandths(kSection, "UnitsPerMetre", s.unitsPerMetre);
}

CDesignSpeedDlg::CDesignSpeedDlg(const DesignSpeedSettings& settings, CWnd* pParentWnd)
    : m_settings(settings), m_pParentWnd(pParentWnd)
{
}

int CDesignSpeedDlg::DoModal()
{
    // The dialog is on the stack and owns the widgets put into its layout, so the pointers below
    // stay valid until this method returns, also after exec() has closed the window.
    QDialog dialog(DialogParent(m_pParentWnd));
    QVBoxLayout* pLayout = BeginDialog(
        dialog, QStringLiteral("designSpeedDialog"), QCoreApplication::translate("CDesignSpeedDlg", "Design Speed"),
        QCoreApplication::translate("CDesignSpeedDlg",
                                    "With a design speed, each stretch where a car at that speed leaves the road or "
                                    "feels more than the force limits of Options > Limits... is a problem, and the "
                                    "profile shows the forces."));
    auto* pForm = new QFormLayout;
    pLayout->addLayout(pForm);

    auto* pOn = new QCheckBox(QCoreApplication::translate("CDesignSpeedDlg", "&Design speed"));
    pOn->setObjectName(QStringLiteral("speedOn"));
    pOn->setChecked(m_settings.on);
    QDoubleSpinBox* pKmh = ValueSpin(QStringLiteral("speed"), 1, 1000, m_settings.kmh, QCoreApplication::translate("CDesignSpeedDlg", " km/h"), 1);
    AddOptionRow(pForm, pOn, pKmh);

    // Three decimals match the thousandths the settings keep, and the lower bound of 0.001 is the
    // smallest scale that is not stored as 0.
    QDoubleSpinBox* pScale =
        ValueSpin(QStringLiteral("unitsPerMetre"), 0.001, 1000, m_settings.unitsPerMetre, QString(), 3);
    pForm->addRow(QCoreApplication::translate("CDesignSpeedDlg", "Track &units per metre"), pScale);
    auto* pScaleNote = new QLabel(QCoreApplication::translate("CDesignSpeedDlg", "Default %1: the road, 21 units across, is 10.5 m wide.")
                                      .arg(vantrel::analysis::kDefaultUnitsPerMetre));
    pScaleNote->setObjectName(QStringLiteral("unitsPerMetreNote"));
    pForm->addRow(QString(), pScaleNote);
    EndDialog(dialog, pLayout);

    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // The values go in by position, so their order must follow the members of DesignSpeedSettings.
    // The speed is taken even when the switch is off.
    m_settings = {pOn->isChecked(), pKmh->value(), pScale->value()};
    return IDOK;
}

bool EditDesignSpeed(CWnd* pParentWnd)
{
    CDesignSpeedDlg dialog(LoadDesignSpeedSettings(), pParentWnd);
    // The settings are read again for the comparison, and only after OK.
    if (dialog.DoModal() != IDOK || dialog.m_settings == LoadDesignSpeedSettings())
        return false;
    SaveDesignSpeedSettings(dialog.m_settings);
    return true;
}
