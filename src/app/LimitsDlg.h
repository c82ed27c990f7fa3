#pragma once
// Options > Limits...: the steepest slope, the tightest radius and the least clearance a
// designer allows, and the largest sideways and the largest and least vertical force a car
// may feel at the design speed (Options > Design Speed...), each on or off, remembered in the application's settings. The editor's
// settings object (editorsettings.h) holds LoadLimits() once a change is made.

#include "forces.h"
#include "profilelimits.h"

class CWnd;

// The limits with their values kept while they are off, so that switching one back on
// brings back what it was.
struct LimitSettings {
    bool slopeOn = false;
    double maxSlope = 25.0; // percent
    bool radiusOn = false;
    double minRadius = 20.0;
    bool clearanceOn = false;
    double minClearance = vantrel::analysis::kDefaultMinClearance;
    // In g. A least vertical force no more than 1 g and a largest no less: every track has
    // level samples, where the car feels 1 g.
    bool sidewaysOn = false;
    double maxSideways = 1.5;
    bool minVerticalOn = false;
    double minVertical = 0.5;
    bool maxVerticalOn = false;
    double maxVertical = 2.5;

    vantrel::analysis::ProfileLimits Limits() const;
    vantrel::analysis::ForceLimits ForceLimits() const;
    bool operator==(const LimitSettings&) const = default;
};

// From and to the section "Limits" of the settings; values are kept in thousandths, the
// dialog shows hundredths.
LimitSettings LoadLimitSettings();
// A value above 0 in thousandths; fallback where there is none.
double ReadProfileThousandths(const char* section, const char* entry, double fallback);
void WriteProfileThousandths(const char* section, const char* entry, double value);
void SaveLimitSettings(const LimitSettings& settings);
// The limits that are on. Each call reads the settings; the editor keeps the result in its
// settings object, which tells every open track of a change.
vantrel::analysis::ProfileLimits LoadLimits();
vantrel::analysis::ForceLimits LoadForceLimits();

// The dialog: the settings it shows, and after OK those it was left with.
class CLimitsDlg {
public:
    explicit CLimitsDlg(const LimitSettings& settings, CWnd* pParentWnd = nullptr);
    // IDOK or IDCANCEL.
    int DoModal();

    LimitSettings m_settings;

private:
    CWnd* m_pParentWnd;
};

// The command: shows the dialog over pParentWnd and keeps what OK leaves in the settings.
// True when that differs from what they held; the caller then puts the new limits to use.
bool EditLimits(CWnd* pParentWnd);
