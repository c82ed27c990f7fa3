#pragma once
// Options > Limits...: the steepest slope, the tightest radius and the least clearance a
// designer allows, each on or off, remembered in the application's settings. The profile
// and the problems of the editor judge the track by LoadLimits().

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
// The limits that are on. Each call reads the settings: a caller that judges the track on
// every mouse move keeps the result, and reads again when its views are told to update,
// which a change of the limits does to every open track.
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

// The command: shows the dialog over pParentWnd and keeps what OK leaves; when that differs,
// every view of every open track is updated.
void EditLimits(CWnd* pParentWnd);
