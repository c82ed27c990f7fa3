/*
 * Keeps the limits as one LimitSettings value that is loaded from the settings, edited in a dialog
 * and written back. LoadLimitSettings fills the struct, CLimitsDlg works on its own copy and
 * replaces it on OK, and EditLimits saves that copy only when it differs from what is stored.
 * LoadLimits and LoadForceLimits turn the stored struct into what the analysis takes, passing on
 * just the limits that are switched on. Nothing is cached here, so a load after a save sees the
 * new values.
 */
#include "LimitsDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "DialogRows.h"
#include "doctempl.h"
#include "resource.h"

namespace {

const char* const kSection = "Limits";

double Read(const char* entry, double fallback) { return ReadProfileThousandths(kSection, entry, fallback); }
void Write(const char* entry, double value) { WriteProfileThousandths(kSection, entry, value); }

// One limit's row: its switch, and its value, usable while the switch is on.
struct Row {
    QCheckBox* pOn;
    QDoubleSpinBox* pValue;
};

// The spin box gets the object name as given and the check box the same name with "On" added, so
// "maxSlope" and "maxSlopeOn" belong to one row. The maximum comes before the minimum in the
// parameters so that the minimum can be left out.
Row AddRow(QFormLayout* pForm, const QString& name, const QString& text, const QString& suffix, bool on, double value,
           double maximum, double minimum = 0.001)
{
    auto* pOn = new QCheckBox(text);
    pOn->setObjectName(name + QStringLiteral("On"));
    pOn->setChecked(on);
    QDoubleSpinBox* pValue = ValueSpin(name, minimum, maximum, value, suffix, 2);
    AddOptionRow(pForm, pOn, pValue);
    return {pOn, pValue};
}

} // namespace

// Thousandths: the settings hold integers, and no limit needs more.
double ReadProfileThousandths(const char* section, const char* entry, double fallback)
{
    // The default goes through the same rounding as a stored value. lround is needed because a
    // bare cast would lose a thousandth whenever the product lands just under a whole number.
    const int nDefault = static_cast<int>(std::lround(fallback * 1000));
    const int n = static_cast<int>(AfxGetApp()->GetProfileInt(section, entry, nDefault));
    // Zero and negative entries count as no value: 2500 gives 2.5, while 0 gives the fallback.
    return n > 0 ? n / 1000.0 : fallback;
}

void WriteProfileThousandths(const char* section, const char* entry, double value)
{
    // The rounded product must fit an int. The dialog's largest value, 100000, becomes 100000000,
    // which does; values past about 2147483 would not.
    AfxGetApp()->WriteProfileInt(section, entry, static_cast<int>(std::lround(value * 1000)));
}

vantrel::analysis::ProfileLimits LimitSettings::Limits() const
{
    // A limit that is off is not assigned, so it keeps what a new ProfileLimits starts with. The
    // stored number stays behind in this struct for when the switch comes back on.
    vantrel::analysis::ProfileLimits limits;
    if (slopeOn)
        limits.maxSlope = maxSlope;
    if (radiusOn)
        limits.minRadius = minRadius;
    if (clearanceOn)
        limits.minClearance = minClearance;
    return limits;
}

vantrel::analysis::ForceLimits LimitSettings::ForceLimits() const
{
    vantrel::analysis::ForceLimits limits;
    if (sidewaysOn)
        limits.maxSideways = maxSideways;
    if (minVerticalOn)
        limits.minVertical = minVertical;
    if (maxVerticalOn)
        limits.maxVertical = maxVertical;
    return limits;
}

LimitSettings LoadLimitSettings()
{
    // A default-built struct supplies the fallbacks, so the starting values are written down once,
    // in the struct's declaration. A switch with no entry reads as off.
    const LimitSettings d;
    LimitSettings s;
    s.slopeOn = AfxGetApp()->GetProfileInt(kSection, "SlopeOn", 0) != 0;
    s.maxSlope = Read("MaxSlope", d.maxSlope);
    s.radiusOn = AfxGetApp()->GetProfileInt(kSection, "RadiusOn", 0) != 0;
    s.minRadius = Read("MinRadius", d.minRadius);
    s.clearanceOn = AfxGetApp()->GetProfileInt(kSection, "ClearanceOn", 0) != 0;
    s.minClearance = Read("MinClearance", d.minClearance);
    s.sidewaysOn = AfxGetApp()->GetProfileInt(kSection, "SidewaysOn", 0) != 0;
    s.maxSideways = Read("MaxSideways", d.maxSideways);
    s.minVerticalOn = AfxGetApp()->GetProfileInt(kSection, "MinVerticalOn", 0) != 0;
    // No more than 1 g whatever the entry says: 1200 loads as 1.0. This is also the top of the
    // dialog's range for the value.
    s.minVertical = std::min(Read("MinVertical", d.minVertical), 1.0);
    s.maxVerticalOn = AfxGetApp()->GetProfileInt(kSection, "MaxVerticalOn", 0) != 0;
    // The mirror of the least force: an entry of 800 loads as 1.0, the bottom of the dialog's
    // range.
    s.maxVertical = std::max(Read("MaxVertical", d.maxVertical), 1.0);
    return s;
}

// Values are written even while their switches are off; otherwise switching one back on in a later
// run would bring back the default. The entry names must match those in LoadLimitSettings.
void SaveLimitSettings(const LimitSettings& s)
{
    AfxGetApp()->WriteProfileInt(kSection, "SlopeOn", s.slopeOn);
    Write("MaxSlope", s.maxSlope);
    AfxGetApp()->WriteProfileInt(kSection, "RadiusOn", s.radiusOn);
    Write("MinRadius", s.minRadius);
    AfxGetApp()->WriteProfileInt(kSection, "ClearanceOn", s.clearanceOn);
    Write("MinClearance", s.minClearance);
    AfxGetApp()->WriteProfileInt(kSection, "SidewaysOn", s.sidewaysOn);
    Write("MaxSideways", s.maxSideways);
    AfxGetApp()->WriteProfileInt(kSection, "MinVerticalOn", s.minVerticalOn);
    Write("MinVertical", s.minVertical);
    AfxGetApp()->WriteProfileInt(kSection, "MaxVerticalOn", s.maxVerticalOn);
    Write("MaxVertical", s.maxVertical);
}

vantrel::analysis::ProfileLimits LoadLimits() { return LoadLimitSettings().Limits(); }

vantrel::analysis::ForceLimits LoadForceLimits() { return LoadLimitSettings().ForceLimits(); }

CLimitsDlg::CLimitsDlg(const LimitSettings& settings, CWnd* pParentWnd)
    : m_settings(settings), m_pParentWnd(pParentWnd)
{
}

// Builds the whole dialog anew on each call from m_settings, and leaves m_settings untouched
// unless OK is pressed.
int CLimitsDlg::DoModal()
{
    QDialog dialog(DialogParent(m_pParentWnd));
    QVBoxLayout* pLayout =
        BeginDialog(dialog, QStringLiteral("limitsDialog"), QCoreApplication::translate("CLimitsDlg", "Limits"),
                    QCoreApplication::translate("CLimitsDlg", "Where the track goes past a limit that is on, each stretch is a problem."));
    auto* pForm = new QFormLayout;
    pLayout->addLayout(pForm);
    const LimitSettings& s = m_settings;
    // The letter after each & is the row's keyboard shortcut: s, r, c, w, v and f here, which have
    // to stay different from each other.
    const Row slope = AddRow(pForm, QStringLiteral("maxSlope"), QCoreApplication::translate("CLimitsDlg", "Steepest &slope"),
                             QCoreApplication::translate("CLimitsDlg", " %"), s.slopeOn, s.maxSlope, 100000);
    const Row radius = AddRow(pForm, QStringLiteral("minRadius"), QCoreApplication::translate("CLimitsDlg", "Tightest &radius"), QString(),
                              s.radiusOn, s.minRadius, 100000);
    const Row clearance = AddRow(pForm, QStringLiteral("minClearance"), QCoreApplication::translate("CLimitsDlg", "Least &clearance"), QString(),
                                 s.clearanceOn, s.minClearance, 100000);
    auto* pForces = new QLabel(QCoreApplication::translate("CLimitsDlg", "At the design speed (Options > Design Speed...), in g:"));
    pForm->addRow(pForces);
    const Row sideways = AddRow(pForm, QStringLiteral("maxSideways"), QCoreApplication::translate("CLimitsDlg", "Largest side&ways force"),
                                QCoreApplication::translate("CLimitsDlg", " g"), s.sidewaysOn, s.maxSideways, 100);
    // The last two numbers are the maximum and then the minimum, so this force runs from 1 to 100
    // g. The least force below ends at 1 g, which keeps the two from crossing.
    const Row maxVertical = AddRow(pForm, QStringLiteral("maxVertical"), QCoreApplication::translate("CLimitsDlg", "Largest &vertical force"),
                                   QCoreApplication::translate("CLimitsDlg", " g"), s.maxVerticalOn, s.maxVertical, 100, 1.0);
    const Row minVertical = AddRow(pForm, QStringLiteral("minVertical"), QCoreApplication::translate("CLimitsDlg", "Least vertical &force"),
                                   QCoreApplication::translate("CLimitsDlg", " g"), s.minVerticalOn, s.minVertical, 1.0);
    EndDialog(dialog, pLayout);

    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // Filled by position in the order LimitSettings declares its fields, where the least vertical
    // force comes before the largest, the reverse of the rows on screen. Swapping two pairs would
    // still compile.
    m_settings = {slope.pOn->isChecked(),       slope.pValue->value(),       radius.pOn->isChecked(),
                  radius.pValue->value(),       clearance.pOn->isChecked(),  clearance.pValue->value(),
                  sideways.pOn->isChecked(),    sideways.pValue->value(),    minVertical.pOn->isChecked(),
                  minVertical.pValue->value(),  maxVertical.pOn->isChecked(), maxVertical.pValue->value()};
    return IDOK;
}

bool EditLimits(CWnd* pParentWnd)
{
    CLimitsDlg dialog(LoadLimitSettings(), pParentWnd);
    // The test for OK comes first, so Cancel ends here without reading the settings again. OK with
    // nothing changed also returns false, which spares the caller an update of the open tracks.
    if (dialog.DoModal() != IDOK || dialog.m_settings == LoadLimitSettings())
        return false;
    SaveLimitSettings(dialog.m_settings);
    return true;
}
