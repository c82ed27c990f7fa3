/*
 * Keeps one settings object in use at a time, the installed one or a static default, and tells its
 * listeners of changes. Each setter stores its value first and then announces the kind of change,
 * without comparing it to the old value. Listeners belong to the object in use, so Install carries
 * them over when that object changes.
 */
#include "editorsettings.h"

#include <algorithm>

namespace {

CEditorSettings* g_pInstalled = nullptr;

} // namespace

CEditorSettings::~CEditorSettings()
{
    // The listeners must move to the defaults while this object's list still exists.
    if (g_pInstalled == this)
        Install(nullptr);
}

CEditorSettings& CEditorSettings::Get()
{
    static CEditorSettings s_defaults;
    return g_pInstalled ? *g_pInstalled : s_defaults;
}

void CEditorSettings::Install(CEditorSettings* pSettings)
{
    CEditorSettings& before = Get();
    g_pInstalled = pSettings;
    // The tracks open now listen to the settings in use from here on.
    CEditorSettings& after = Get();
    // Installing the object already in use must skip this, or the clear would drop its own
    // listeners. The move itself announces nothing.
    if (&after != &before) {
        for (CSettingsListener* p : before.m_listeners)
            after.AddListener(p);
        before.m_listeners.clear();
    }
}

void CEditorSettings::SetLimits(const vantrel::analysis::ProfileLimits& limits)
{
    // Set before anyone hears of it: a window that follows reads the new ones.
    m_limits = limits;
    m_nLimitsGeneration++;
    Announce(CSettingsListener::Limits);
}

void CEditorSettings::SetDesignSpeed(const std::optional<vantrel::analysis::DesignSpeed>& speed)
{
    m_speed = speed;
    m_nLimitsGeneration++;
    Announce(CSettingsListener::Limits);
}

void CEditorSettings::SetForceLimits(const vantrel::analysis::ForceLimits& limits)
{
    m_forceLimits = limits;
    m_nLimitsGeneration++;
    Announce(CSettingsListener::Limits);
}

void CEditorSettings::SetShowComb(bool bShow)
{
    m_bShowComb = bShow;
    Announce(CSettingsListener::Marks);
}

void CEditorSettings::SetDarkPaper(bool bDark)
{
    m_bDarkPaper = bDark;
    Announce(CSettingsListener::Marks);
}

void CEditorSettings::SetShowMarks(bool bShow)
{
    m_bShowMarks = bShow;
    Announce(CSettingsListener::Marks);
}

void CEditorSettings::SetPrintMarks(bool bPrint)
{
    m_bPrintMarks = bPrint;
    Announce(CSettingsListener::Marks);
}

void CEditorSettings::SetKeepClear(bool bKeep)
{
    m_bKeepClear = bKeep;
    Announce(CSettingsListener::KeepClear);
}

void CEditorSettings::SetPlacement(const CPlacementOptions& placement)
{
    m_placement = placement;
    Announce(CSettingsListener::Placement);
}

void CEditorSettings::AddListener(CSettingsListener* pListener)
{
    // Listed once at most, so one change is told once.
    if (std::find(m_listeners.begin(), m_listeners.end(), pListener) == m_listeners.end())
        m_listeners.push_back(pListener);
}

void CEditorSettings::RemoveListener(CSettingsListener* pListener)
{
    std::erase(m_listeners, pListener);
}

void CEditorSettings::Announce(CSettingsListener::Change what)
{
    // A listener may go while it is told (a window closing its track).
    const std::vector<CSettingsListener*> listeners = m_listeners;
    // The copy keeps the loop valid when a listener is added or removed meanwhile. The lookup in
    // the live list comes before the call, so a pointer already removed is never used; one added
    // during the round is not told of this change.
    for (CSettingsListener* p : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), p) != m_listeners.end())
            p->OnSettingsChanged(what);
}
