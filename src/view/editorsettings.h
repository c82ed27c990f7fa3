#pragma once
// What the application decides for every track and every window: the switches of the View
// and Options menus, the limits, the design speed, how positions are placed, and where the views' news go (the
// status bar, the Problems panel). One object, which the application owns; each change is
// announced to every open track, whose windows then follow at once.

#include <functional>
#include <optional>
#include <vector>

#include "cstring.h"
#include "forces.h"
#include "profilelimits.h"

class CVantrelDoc;

// How positions are placed, the same in every view; the application keeps them across runs.
struct CPlacementOptions {
    bool bSnap = false;     // dragged, nudged and typed positions land on the grid
    int nGridSpacing = 10;  // in working-volume units
    bool bShowGrid = false; // the grid drawn faintly over the Front and Top pictures

    bool operator==(const CPlacementOptions&) const = default;
};

// Told of every change of the settings; a track's state is one.
class CSettingsListener {
public:
    enum Change { Limits, Marks, Placement, KeepClear };
    virtual void OnSettingsChanged(Change what) = 0;

protected:
    ~CSettingsListener() = default;
};

class CEditorSettings {
public:
    CEditorSettings() = default;
    ~CEditorSettings();
    CEditorSettings(const CEditorSettings&) = delete;
    CEditorSettings& operator=(const CEditorSettings&) = delete;

    // The settings in use: those the application installed, or else one set of defaults (a
    // tool or a test without the application).
    static CEditorSettings& Get();
    // pSettings becomes the one in use; null goes back to the defaults.
    static void Install(CEditorSettings* pSettings);

    // Options > Limits...: the stretches past them are problems too. Every list is made
    // again, and every window of every track shows the new limits.
    const vantrel::analysis::ProfileLimits& GetLimits() const { return m_limits; }
    // Bumped with each new set of limits.
    unsigned GetLimitsGeneration() const { return m_nLimitsGeneration; }
    void SetLimits(const vantrel::analysis::ProfileLimits& limits);

    // Options > Design Speed... and the force limits of Options > Limits...: with a speed,
    // the stretches past the force limits (and where the car leaves the road) are problems
    // too, and the profile windows show the forces. Each change is a new set of limits.
    const std::optional<vantrel::analysis::DesignSpeed>& GetDesignSpeed() const { return m_speed; }
    void SetDesignSpeed(const std::optional<vantrel::analysis::DesignSpeed>& speed);
    const vantrel::analysis::ForceLimits& GetForceLimits() const { return m_forceLimits; }
    void SetForceLimits(const vantrel::analysis::ForceLimits& limits);

    bool ShowMarks() const { return m_bShowMarks; } // View > Problems
    void SetShowMarks(bool bShow);
    bool PrintMarks() const { return m_bPrintMarks; } // Options > Print Problem Marks
    void SetPrintMarks(bool bPrint);
    bool KeepClear() const { return m_bKeepClear; } // Options > Keep Track Clear
    void SetKeepClear(bool bKeep);
    bool ShowComb() const { return m_bShowComb; } // View > Curvature Comb
    void SetShowComb(bool bShow);
    // View > Dark Paper: the pictures light on dark in the windows; prints, renders and
    // copies keep their white paper.
    bool DarkPaper() const { return m_bDarkPaper; }
    void SetDarkPaper(bool bDark);

    const CPlacementOptions& GetPlacement() const { return m_placement; }
    void SetPlacement(const CPlacementOptions& placement);

    // A track's problem list changed (a view drew it with new points).
    std::function<void(const CVantrelDoc*)> onChanged;
    // An edit's word for the status bar; empty for none.
    std::function<void(const CString&)> onNotice;
    void Notice(const CString& text) const
    {
        if (onNotice)
            onNotice(text);
    }

    void AddListener(CSettingsListener* pListener);
    void RemoveListener(CSettingsListener* pListener);

private:
    void Announce(CSettingsListener::Change what);

    vantrel::analysis::ProfileLimits m_limits;
    unsigned m_nLimitsGeneration = 0;
    bool m_bShowMarks = true;
    bool m_bPrintMarks = false;
    bool m_bKeepClear = false;
    bool m_bShowComb = false;
    bool m_bDarkPaper = false;
    std::optional<vantrel::analysis::DesignSpeed> m_speed;
    vantrel::analysis::ForceLimits m_forceLimits;
    CPlacementOptions m_placement;
    std::vector<CSettingsListener*> m_listeners;
};
