#include "LimitsDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <cmath>

#include "DialogRows.h"
#include "doctempl.h"
#include "resource.h"

namespace {

const char* const kSection = "Limits";

// Thousandths: the settings hold integers, and no limit needs more.
double Read(const char* entry, double fallback)
{
    const int nDefault = static_cast<int>(std::lround(fallback * 1000));
    const int n = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, entry, nDefault));
    return n > 0 ? n / 1000.0 : fallback;
}

void Write(const char* entry, double value)
{
    AfxGetApp()->WriteProfileInt(kSection, entry, static_cast<int>(std::lround(value * 1000)));
}

// One limit's row: its switch, and its value, usable while the switch is on.
struct Row {
    QCheckBox* pOn;
    QDoubleSpinBox* pValue;
};

Row AddRow(QFormLayout* pForm, const QString& name, const QString& text, const QString& suffix, bool on, double value,
           double maximum)
{
    auto* pOn = new QCheckBox(text);
    pOn->setObjectName(name + QStringLiteral("On"));
    pOn->setChecked(on);
    QDoubleSpinBox* pValue = ValueSpin(name, 0.001, maximum, value, suffix, 2);
    AddOptionRow(pForm, pOn, pValue);
    return {pOn, pValue};
}

} // namespace

vantrel::analysis::ProfileLimits LimitSettings::Limits() const
{
    vantrel::analysis::ProfileLimits limits;
    if (slopeOn)
        limits.maxSlope = maxSlope;
    if (radiusOn)
        limits.minRadius = minRadius;
    if (clearanceOn)
        limits.minClearance = minClearance;
    return limits;
}

LimitSettings LoadLimitSettings()
{
    const LimitSettings d;
    LimitSettings s;
    s.slopeOn = AfxGetApp()->GetProfileInt(kSection, "SlopeOn", 0) != 0;
    s.maxSlope = Read("MaxSlope", d.maxSlope);
    s.radiusOn = AfxGetApp()->GetProfileInt(kSection, "RadiusOn", 0) != 0;
    s.minRadius = Read("MinRadius", d.minRadius);
    s.clearanceOn = AfxGetApp()->GetProfileInt(kSection, "ClearanceOn", 0) != 0;
    s.minClearance = Read("MinClearance", d.minClearance);
    return s;
}

void SaveLimitSettings(const LimitSettings& s)
{
    AfxGetApp()->WriteProfileInt(kSection, "SlopeOn", s.slopeOn);
    Write("MaxSlope", s.maxSlope);
    AfxGetApp()->WriteProfileInt(kSection, "RadiusOn", s.radiusOn);
    Write("MinRadius", s.minRadius);
    AfxGetApp()->WriteProfileInt(kSection, "ClearanceOn", s.clearanceOn);
    Write("MinClearance", s.minClearance);
}

vantrel::analysis::ProfileLimits LoadLimits() { return LoadLimitSettings().Limits(); }

CLimitsDlg::CLimitsDlg(const LimitSettings& settings, CWnd* pParentWnd)
    : m_settings(settings), m_pParentWnd(pParentWnd)
{
}

int CLimitsDlg::DoModal()
{
    QDialog dialog(DialogParent(m_pParentWnd));
    QVBoxLayout* pLayout =
        BeginDialog(dialog, QStringLiteral("limitsDialog"), QStringLiteral("Limits"),
                    QStringLiteral("Where the track goes past a limit that is on, each stretch is a problem."));
    auto* pForm = new QFormLayout;
    pLayout->addLayout(pForm);
    const LimitSettings& s = m_settings;
    const Row slope = AddRow(pForm, QStringLiteral("maxSlope"), QStringLiteral("Steepest &slope"),
                             QStringLiteral(" %"), s.slopeOn, s.maxSlope, 100000);
    const Row radius = AddRow(pForm, QStringLiteral("minRadius"), QStringLiteral("Tightest &radius"), QString(),
                              s.radiusOn, s.minRadius, 100000);
    const Row clearance = AddRow(pForm, QStringLiteral("minClearance"), QStringLiteral("Least &clearance"), QString(),
                                 s.clearanceOn, s.minClearance, 100000);
    EndDialog(dialog, pLayout);

    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_settings = {slope.pOn->isChecked(),     slope.pValue->value(),     radius.pOn->isChecked(),
                  radius.pValue->value(),     clearance.pOn->isChecked(), clearance.pValue->value()};
    return IDOK;
}

bool EditLimits(CWnd* pParentWnd)
{
    CLimitsDlg dialog(LoadLimitSettings(), pParentWnd);
    if (dialog.DoModal() != IDOK || dialog.m_settings == LoadLimitSettings())
        return false;
    SaveLimitSettings(dialog.m_settings);
    return true;
}
