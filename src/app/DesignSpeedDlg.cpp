#include "DesignSpeedDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "LimitsDlg.h"
#include "doctempl.h"
#include "resource.h"

namespace {

const char* const kSection = "DesignSpeed";

QWidget* WidgetOf(CWnd* pWnd) { return pWnd ? dynamic_cast<QWidget*>(pWnd->GetNativeWindow()) : nullptr; }

} // namespace

std::optional<vantrel::analysis::DesignSpeed> DesignSpeedSettings::Speed() const
{
    if (!on)
        return std::nullopt;
    return vantrel::analysis::DesignSpeed{kmh, unitsPerMetre};
}

DesignSpeedSettings LoadDesignSpeedSettings()
{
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
    QWidget* pParent = WidgetOf(m_pParentWnd);
    if (pParent == nullptr)
        pParent = WidgetOf(AfxGetMainWnd());
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("designSpeedDialog"));
    dialog.setWindowTitle(QStringLiteral("Design Speed"));

    auto* pLayout = new QVBoxLayout(&dialog);
    auto* pIntro = new QLabel(QStringLiteral(
        "With a design speed, each stretch where a car at that speed leaves the road or feels more "
        "than the force limits of Options > Limits... is a problem, and the profile shows the forces."));
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);
    auto* pForm = new QFormLayout;
    pLayout->addLayout(pForm);

    auto* pOn = new QCheckBox(QStringLiteral("&Design speed"));
    pOn->setObjectName(QStringLiteral("speedOn"));
    pOn->setChecked(m_settings.on);
    auto* pKmh = new QDoubleSpinBox;
    pKmh->setObjectName(QStringLiteral("speed"));
    pKmh->setDecimals(1);
    pKmh->setRange(1, 1000);
    pKmh->setSuffix(QStringLiteral(" km/h"));
    pKmh->setValue(m_settings.kmh);
    pKmh->setEnabled(m_settings.on);
    QObject::connect(pOn, &QCheckBox::toggled, pKmh, &QWidget::setEnabled);
    pForm->addRow(pOn, pKmh);

    auto* pScale = new QDoubleSpinBox;
    pScale->setObjectName(QStringLiteral("unitsPerMetre"));
    pScale->setDecimals(3);
    pScale->setRange(0.001, 1000);
    pScale->setValue(m_settings.unitsPerMetre);
    pForm->addRow(QStringLiteral("Track &units per metre"), pScale);
    auto* pScaleNote = new QLabel(QStringLiteral("Default %1: the road, 21 units across, is 10.5 m wide.")
                                      .arg(vantrel::analysis::kDefaultUnitsPerMetre));
    pScaleNote->setObjectName(QStringLiteral("unitsPerMetreNote"));
    pForm->addRow(QString(), pScaleNote);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    pLayout->addWidget(pButtons);

    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_settings = {pOn->isChecked(), pKmh->value(), pScale->value()};
    return IDOK;
}

bool EditDesignSpeed(CWnd* pParentWnd)
{
    CDesignSpeedDlg dialog(LoadDesignSpeedSettings(), pParentWnd);
    if (dialog.DoModal() != IDOK || dialog.m_settings == LoadDesignSpeedSettings())
        return false;
    SaveDesignSpeedSettings(dialog.m_settings);
    return true;
}
