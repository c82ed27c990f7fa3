#pragma once
// Options > Limits...: the steepest slope, the tightest radius and the least clearance a
// designer allows, each on or off, remembered in the application's settings. The editor's
// settings object (editorsettings.h) holds LoadLimits() once a change is made.

#include "profilelimits.h"

class CWnd;

// The three limits with their values kept while they are off, so that switching one back on
// brings back what it was.
struct LimitSettings {
    bool slopeOn = false;
    double maxSlope = 25.0; // percent
    bool radiusOn = false;
    double minRadius = 20.0;
    bool clearanceOn = false;
    double minClearance = vantrel::analysis::kDefaultMinClearance;

    vantrel::analysis::ProfileLimits Limits() const;
    bool operator==(const LimitSettings&) const = default;
};

// From and to the section "Limits" of the settings; values are kept in thousandths, the
// dialog shows hundredths.
LimitSettings LoadLimitSettings();
void SaveLimitSettings(const LimitSettings& settings);
// The limits that are on. Each call reads the settings; the editor keeps the result in its
// settings object, which tells every open track of a change.
vantrel::analysis::ProfileLimits LoadLimits();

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
