#pragma once
// Options > Design Speed...: the speed a car is thought to keep round the track, on or off,
// and the scale that makes the track's units metres, remembered in the application's
// settings. With a speed the editor judges the forces on the car against the force limits
// of Options > Limits....

#include <optional>

#include "forces.h"

class CWnd;

// The speed with its value kept while it is off.
struct DesignSpeedSettings {
    bool on = false;
    double kmh = 140.0;
    double unitsPerMetre = vantrel::analysis::kDefaultUnitsPerMetre;

    // None while it is off.
    std::optional<vantrel::analysis::DesignSpeed> Speed() const;
    bool operator==(const DesignSpeedSettings&) const = default;
};

// From and to the section "DesignSpeed" of the settings, kept in thousandths.
DesignSpeedSettings LoadDesignSpeedSettings();
void SaveDesignSpeedSettings(const DesignSpeedSettings& settings);

// The dialog: the settings it shows, and after OK those it was left with.
class CDesignSpeedDlg {
public:
    explicit CDesignSpeedDlg(const DesignSpeedSettings& settings, CWnd* pParentWnd = nullptr);
    // IDOK or IDCANCEL.
    int DoModal();

    DesignSpeedSettings m_settings;

private:
    CWnd* m_pParentWnd;
};

// The command: shows the dialog over pParentWnd and keeps what OK leaves in the settings.
// True when that differs from what they held; the caller then puts the speed to use.
bool EditDesignSpeed(CWnd* pParentWnd);
