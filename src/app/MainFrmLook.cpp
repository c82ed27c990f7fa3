// How the editor looks and how it is reached: Options > Appearance, View > Dark Paper, the
// accessible names of the bars and panels, and F6 / Shift+F6 going round the active window
// and the panels.

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QToolBar>

#include <algorithm>
#include <utility>
#include <vector>

#include "MainFrm.h"
#include "PointPanel.h"
#include "ProblemsPanel.h"
#include "editorsettings.h"

namespace {

// Used by both helpers below, so that an entry is read from the section it was written to.
const char* const kLookSection = "Settings";

// Gives the caller's default when there is no application object as well as when there is no
// entry, so callers need not tell the two apart.
int ProfileInt(const char* pszEntry, int nDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetProfileInt(kLookSection, pszEntry, nDefault) : nDefault;
}

// Without an application object the value is dropped silently; the look on screen has changed all
// the same.
void WriteProfileInt(const char* pszEntry, int nValue)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kLookSection, pszEntry, nValue);
}

// The ground behind the track windows follows too; the desktop's look keeps Qt's grey.
void ShowAppearance(CMainFrame* pFrame, CAppearance appearance)
{
    // The area's ground is set here by hand because it is a brush of its own. Only Dark gets the
    // near-black one; Light and System share the grey.
    AfxSetAppearance(appearance);
    if (QMdiArea* pArea = pFrame->GetMdiArea())
        pArea->setBackground(appearance == CAppearance::Dark ? QBrush(QColor(24, 24, 26)) : QBrush(Qt::gray));
}

// What the three menu commands do: show the look at once, then store it for the next start.
// LoadLook calls ShowAppearance directly, as it has nothing new to store.
void ChooseAppearance(CMainFrame* pFrame, CAppearance appearance)
{
    ShowAppearance(pFrame, appearance);
    // Stored as the enumerator's number, so changing the order of CAppearance would give existing
    // settings another meaning.
    WriteProfileInt("Appearance", static_cast<int>(appearance));
}

// What a screen reader says of each field of the panels, by the field's object name.
struct CFieldName {
    // Compared exactly with the widget's objectName. The two texts below are kept untranslated and
    // are translated only when NameFields applies them.
    const char* pszObject;
    const char* pszName;
    const char* pszDescription;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools. Its context, "CMainFrame", must
// equal the one NameFields passes to translate, or the translation is not found. A widget renamed
// elsewhere loses its description here without any error, so both names must change together.
const CFieldName kPanelFields[] = {
    {"problemsPanel", QT_TRANSLATE_NOOP("CMainFrame", "Problems"), QT_TRANSLATE_NOOP("CMainFrame", "The problems of the active track")},
    {"problemsList", QT_TRANSLATE_NOOP("CMainFrame", "Problem list"), QT_TRANSLATE_NOOP("CMainFrame", "One line a problem; choosing one marks it in the views, Enter or a double click shows it")},
    {"problemsDetail", QT_TRANSLATE_NOOP("CMainFrame", "Problem detail"), QT_TRANSLATE_NOOP("CMainFrame", "What the chosen problem is and where it lies")},
    {"pointPanel", QT_TRANSLATE_NOOP("CMainFrame", "Point"), QT_TRANSLATE_NOOP("CMainFrame", "The current point of the active view")},
    {"pointNumber", QT_TRANSLATE_NOOP("CMainFrame", "Point number"), QT_TRANSLATE_NOOP("CMainFrame", "The number of the current point, none when no point is current")},
    {"pointKind", QT_TRANSLATE_NOOP("CMainFrame", "Point kind"), QT_TRANSLATE_NOOP("CMainFrame", "Whether the current point lies on the track or sets a direction")},
    {"pointX", QT_TRANSLATE_NOOP("CMainFrame", "x"), QT_TRANSLATE_NOOP("CMainFrame", "The x coordinate of the current point; type a value and press Enter to move it")},
    {"pointY", QT_TRANSLATE_NOOP("CMainFrame", "y"), QT_TRANSLATE_NOOP("CMainFrame", "The y coordinate (height) of the current point; type a value and press Enter to move it")},
    {"pointZ", QT_TRANSLATE_NOOP("CMainFrame", "z"), QT_TRANSLATE_NOOP("CMainFrame", "The z coordinate of the current point; type a value and press Enter to move it")},
    {"offsetRow", QT_TRANSLATE_NOOP("CMainFrame", "Offset"), QT_TRANSLATE_NOOP("CMainFrame", "Moves every selected point at once by the offsets typed in x, y and z")},
    {"offsetX", QT_TRANSLATE_NOOP("CMainFrame", "Offset x"), QT_TRANSLATE_NOOP("CMainFrame", "How far to move the selected points in x; type a value and press Enter to move them")},
    {"offsetY", QT_TRANSLATE_NOOP("CMainFrame", "Offset y"), QT_TRANSLATE_NOOP("CMainFrame", "How far to move the selected points in y (height); type a value and press Enter to move them")},
    {"offsetZ", QT_TRANSLATE_NOOP("CMainFrame", "Offset z"), QT_TRANSLATE_NOOP("CMainFrame", "How far to move the selected points in z; type a value and press Enter to move them")},
    {"problemsFixButton", QT_TRANSLATE_NOOP("CMainFrame", "Fix"), QT_TRANSLATE_NOOP("CMainFrame", "Proposes the smallest change of a few points that removes the chosen problem")},
};

// Goes through a panel and all the widgets within it, at any depth, and names those the table
// lists; the rest stay as they are.
void NameFields(QWidget* pPanel)
{
    if (pPanel == nullptr)
        return;
    QList<QWidget*> widgets = pPanel->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, yet the table has entries for the panels
    // themselves, such as "pointPanel".
    widgets.prepend(pPanel);
    for (QWidget* pWidget : widgets)
        for (const CFieldName& field : kPanelFields)
            if (pWidget->objectName() == QLatin1String(field.pszObject)) {
                pWidget->setAccessibleName(QCoreApplication::translate("CMainFrame", field.pszName));
                pWidget->setAccessibleDescription(QCoreApplication::translate("CMainFrame", field.pszDescription));
            }
}

// Names the dock and then the fields inside it. A bar with no widget, or one that is not a dock
// widget, is left alone, since qobject_cast gives null for both.
void NameDock(CControlBar& bar, const char* pszDescription)
{
    if (auto* pDock = qobject_cast<QDockWidget*>(bar.GetWidget())) {
        // The title is copied once, so a title changed later would need this run again. The dock's
        // content may be null, which NameFields accepts.
        pDock->setAccessibleName(pDock->windowTitle());
        pDock->setAccessibleDescription(QCoreApplication::translate("CMainFrame", pszDescription));
        NameFields(pDock->widget());
    }
}

} // namespace

void CMainFrame::LoadLook()
{
    const int nAppearance = ProfileInt("Appearance", static_cast<int>(CAppearance::System));
    // Clamped before the cast, so that a damaged entry cannot give a value outside the range: 7
    // becomes 2 and -1 becomes 0.
    const auto appearance = static_cast<CAppearance>(std::clamp(nAppearance, 0, 2));
    // The desktop's look needs nothing done, and stays the desktop's to follow.
    if (appearance != CAppearance::System || AfxGetAppearance() != CAppearance::System)
        ShowAppearance(this, appearance);
    // Set whatever the appearance is, because dark paper is a switch of its own; without an entry
    // it is off.
    CEditorSettings::Get().SetDarkPaper(ProfileInt("DarkPaper", 0) != 0);
}

void CMainFrame::OnOptionsAppearanceSystem() { ChooseAppearance(this, CAppearance::System); }

void CMainFrame::OnOptionsAppearanceLight() { ChooseAppearance(this, CAppearance::Light); }

void CMainFrame::OnOptionsAppearanceDark() { ChooseAppearance(this, CAppearance::Dark); }

// The windows have one look at a time, open tracks or not.
void CMainFrame::OnUpdateOptionsAppearanceSystem(CCmdUI* pCmdUI)
{
    // Asks for the look in force and not the stored entry, so the mark shows what is on screen.
    // The three handlers test different values, so no more than one is marked.
    pCmdUI->SetRadio(AfxGetAppearance() == CAppearance::System);
}

void CMainFrame::OnUpdateOptionsAppearanceLight(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(AfxGetAppearance() == CAppearance::Light);
}

void CMainFrame::OnUpdateOptionsAppearanceDark(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(AfxGetAppearance() == CAppearance::Dark);
}

void CMainFrame::OnViewDarkPaper()
{
    CEditorSettings& settings = CEditorSettings::Get();
    settings.SetDarkPaper(!settings.DarkPaper());
    // Reads the switch back after the flip, so the new state is stored and not the old one.
    WriteProfileInt("DarkPaper", settings.DarkPaper() ? 1 : 0);
}

void CMainFrame::OnUpdateViewDarkPaper(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CEditorSettings::Get().DarkPaper() ? 1 : 0); }

// Run at the end of OnCreate, once the bars exist. The toolbar is named directly, and the two
// panels go through NameDock, which also names their fields.
void CMainFrame::NameBarsForAccessibility()
{
    if (QWidget* pBar = m_wndToolBar.GetWidget()) {
        pBar->setAccessibleName(QCoreApplication::translate("CMainFrame", "Toolbar"));
        pBar->setAccessibleDescription(QCoreApplication::translate("CMainFrame", "The commands used most, one button each"));
    }
    NameDock(m_wndProblemsBar, QT_TRANSLATE_NOOP("CMainFrame", "The problems of the active track; F6 reaches it from the track window"));
    NameDock(m_wndPointPanel, QT_TRANSLATE_NOOP("CMainFrame", "The current point's coordinates, to read and to type; F6 reaches it from the track window"));
}

namespace {

// Where F6 goes next: the active window, then each panel that shows.
QWidget* FocusTarget(QWidget* pWidget)
{
    // isVisible is false as well when a parent is hidden, so a closed panel drops out of the
    // round.
    if (pWidget == nullptr || !pWidget->isVisible())
        return nullptr;
    // A panel that accepts the focus itself is taken before any of its fields.
    if (pWidget->focusPolicy() != Qt::NoFocus && pWidget->isEnabled())
        return pWidget;
    // Otherwise the first shown and enabled field that Tab can reach. One that takes focus by
    // mouse click alone lacks the TabFocus bit and is passed over.
    for (QWidget* pChild : pWidget->findChildren<QWidget*>())
        if (pChild->isVisible() && pChild->isEnabled() && (pChild->focusPolicy() & Qt::TabFocus))
            return pChild;
    return nullptr;
}

} // namespace

void CMainFrame::OnNextPane() { MovePaneFocus(1); }

void CMainFrame::OnPrevPane() { MovePaneFocus(-1); }

// Collects the stops afresh on each key press, finds the one that holds the focus now, and moves
// nStep places round the ring. A panel shown or closed in between therefore needs no bookkeeping.
void CMainFrame::MovePaneFocus(int nStep)
{
    // Each stop: what holds the focus while there, and what takes it on arrival.
    std::vector<std::pair<QWidget*, QWidget*>> stops;
    if (CView* pView = GetActiveView())
        if (auto* pWidget = dynamic_cast<QWidget*>(pView->GetNativeWindow()))
            stops.emplace_back(pWidget, pWidget);
    // This order is the order of F6 after the track window: problems, then point. A panel's stop
    // pairs the whole dock with one field, so focus anywhere in the dock counts as being there,
    // while arriving goes to that field.
    for (CControlBar* pBar : {static_cast<CControlBar*>(&m_wndProblemsBar), static_cast<CControlBar*>(&m_wndPointPanel)})
        if (auto* pDock = qobject_cast<QDockWidget*>(pBar->GetWidget()))
            if (QWidget* pTarget = FocusTarget(pDock->widget()))
                stops.emplace_back(pDock, pTarget);
    if (stops.empty())
        return;
    const QWidget* pFocus = QApplication::focusWidget();
    const int n = static_cast<int>(stops.size());
    // Stays -1 when the focus is in none of the stops, for example on the toolbar, or when nothing
    // has it.
    int nAt = -1;
    // isAncestorOf does not count a widget as its own ancestor, hence the separate test for
    // equality.
    for (int i = 0; i < n && pFocus != nullptr; i++)
        if (stops[static_cast<size_t>(i)].first == pFocus || stops[static_cast<size_t>(i)].first->isAncestorOf(pFocus))
            nAt = i;
    // From outside the ring, forward starts at the first stop and backward at the last. Otherwise
    // the step wraps: with three stops, 2 + 1 gives 0. Going back from 0, -1 % 3 is -1 in C++, so
    // n is added and the remainder taken again, which gives 2.
    const int nNext = nAt < 0 ? (nStep > 0 ? 0 : n - 1) : ((nAt + nStep) % n + n) % n;
    // The reason tells the widget which way the focus came, as Tab and Shift+Tab do; some fields
    // react to it, a line edit by selecting its text.
    stops[static_cast<size_t>(nNext)].second->setFocus(nStep > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
