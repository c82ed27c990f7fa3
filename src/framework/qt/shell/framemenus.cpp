#include "frame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>

#include "bars.h"
#include "cmdui.h"
#include "frameinternal.h"
#include "recentfiles.h"
#include "resources.h"
#include "winapp.h"

// The frame's commands: routing, the enable and check states of menu items and toolbar
// buttons, the menu bar built from the menu resources, and the keys of the accelerator table.

using namespace frame_detail;

namespace {

QKeySequence AccelKeySequence(const ACCEL& accel)
{
    int nKey = 0;
    if ((accel.key >= 'A' && accel.key <= 'Z') || (accel.key >= '0' && accel.key <= '9'))
        nKey = accel.key; // Qt's codes of letters and digits are their characters too
    else if (accel.key == VK_BACK)
        nKey = Qt::Key_Backspace;
    else if (accel.key == VK_INSERT)
        nKey = Qt::Key_Insert;
    else if (accel.key == VK_DELETE)
        nKey = Qt::Key_Delete;
    else if (accel.key == VK_OEM_PLUS)
        nKey = Qt::Key_Equal;
    else if (accel.key == VK_ADD)
        nKey = Qt::Key_Plus;
    else if (accel.key == VK_OEM_MINUS)
        nKey = Qt::Key_Minus;
    else if (accel.key >= VK_F1 && accel.key <= VK_F24)
        nKey = Qt::Key_F1 + (accel.key - VK_F1);
    if (nKey == 0 || !(accel.fVirt & FVIRTKEY))
        return QKeySequence();
    Qt::KeyboardModifiers mods;
    if (accel.fVirt & FCONTROL)
        mods |= Qt::ControlModifier;
    if (accel.fVirt & FSHIFT)
        mods |= Qt::ShiftModifier;
    if (accel.fVirt & FALT)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(nKey)));
}

// See InstallMenuPrompts.
class CMenuPromptFilter : public QObject {
public:
    CMenuPromptFilter(QMenu* pMenu, CFrameWnd* pFrame) : QObject(pMenu), m_pMenu(pMenu), m_pFrame(pFrame) {}

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pObject != m_pMenu)
            return false;
        switch (pEvent->type()) {
        case QEvent::StatusTip:
            // Sent to the menu itself when no menu bar opened it; a menu is a window of its
            // own, so the event would go no further.
            m_pFrame->OnStatusTip(static_cast<QStatusTipEvent*>(pEvent)->tip());
            return true;
        case QEvent::MouseMove: {
            // The menu first: it clears the pane when the pointer leaves an enabled item.
            static_cast<QObject*>(m_pMenu)->event(pEvent);
            const QPoint pos = static_cast<QMouseEvent*>(pEvent)->position().toPoint();
            QAction* pAction = m_pMenu->actionAt(pos);
            QAction* pDisabled = pAction && !pAction->isEnabled() && !pAction->isSeparator() ? pAction : nullptr;
            // Over an enabled item the menu has said it already; leaving a disabled one for
            // a gap empties the pane as leaving an enabled one does.
            if (pDisabled != m_pDisabledShown && m_pMenu->activeAction() == nullptr)
                m_pFrame->OnStatusTip(pDisabled ? pDisabled->statusTip() : QString());
            m_pDisabledShown = pDisabled;
            return true;
        }
        case QEvent::Hide:
            m_pDisabledShown = nullptr;
            return false;
        default:
            return false;
        }
    }

private:
    QMenu* m_pMenu;
    CFrameWnd* m_pFrame;
    QPointer<QAction> m_pDisabledShown;
};

// Shows what the route said of a menu item or toolbar button. A state no update handler gave
// stays as the resource has it: grayed items stay gray, checked ones checked.
void ApplyCmdUI(QAction* pAction, const CCmdUI& ui, UINT nResourceFlags)
{
    pAction->setEnabled(!(nResourceFlags & MF_GRAYED) && ui.m_bEnabled);
    const bool bChecked = ui.m_bCheckChanged ? ui.m_nCheck != 0 : (nResourceFlags & MF_CHECKED) != 0;
    if (ui.m_bCheckChanged && ui.m_bRadio) {
        // Qt draws the dot of a choice for the items of an exclusive group; one group per
        // menu or bar holds its radio items.
        QObject* pOwner = pAction->parent();
        auto* pGroup = pOwner ? pOwner->findChild<QActionGroup*>(QStringLiteral("afxRadioGroup"), Qt::FindDirectChildrenOnly)
                              : nullptr;
        if (pGroup == nullptr && pOwner) {
            pGroup = new QActionGroup(pOwner);
            pGroup->setObjectName(QStringLiteral("afxRadioGroup"));
            pGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        if (pGroup && pAction->actionGroup() != pGroup)
            pGroup->addAction(pAction);
        pAction->setCheckable(true);
    } else {
        if (pAction->actionGroup())
            pAction->actionGroup()->removeAction(pAction);
        // Only a checked item is checkable: some styles draw an empty box for the others.
        pAction->setCheckable(bChecked);
    }
    pAction->setChecked(bChecked);
    if (ui.m_bTextChanged)
        pAction->setText(AfxToQString(ui.m_strText));
}

} // namespace

void frame_detail::InstallMenuPrompts(QMenu* pMenu, CFrameWnd* pFrame)
{
    pMenu->installEventFilter(new CMenuPromptFilter(pMenu, pFrame));
    // Back to the idle message once the menus are closed, as nothing else says so.
    QObject::connect(pMenu, &QMenu::aboutToHide, pMenu, [pFrame] {
        QWidget* pWidget = pFrame->GetWidget();
        if (pWidget == nullptr)
            return;
        // A print preview that the menu started shows its page there instead.
        QTimer::singleShot(0, pWidget, [pFrame] {
            if (QApplication::activePopupWidget() == nullptr && !pFrame->IsPrintPreview())
                pFrame->SetMessageText(nullptr);
        });
    });
}

void CFrameWnd::AddMenuPrompts(QMenu* pMenu) { InstallMenuPrompts(pMenu, this); }

void frame_detail::RemoveDynamicItems(QMenu* pPopup, UINT nFirst, UINT nLast)
{
    for (QAction* pAction : pPopup->actions()) {
        if (!IsDynamic(pAction))
            continue;
        const UINT nID = pAction->data().toUInt();
        if (nID >= nFirst && nID <= nLast) {
            pPopup->removeAction(pAction);
            pAction->deleteLater();
        }
    }
}

// Commands

CCmdRoute CFrameWnd::GetCommandRoute()
{
    return CCmdRoute::ForActiveView(GetActiveView(), nullptr, this, AfxGetApp());
}

BOOL CFrameWnd::OnCommand(UINT nID)
{
    if (IsPrintPreview())
        return FALSE;
    const CCmdRoute route = GetCommandRoute();
    // A key reaches here whatever its command's state: a disabled command does not run.
    CCmdUI ui(nID);
    route.UpdateCmdUI(&ui);
    if (!ui.m_bEnabled)
        return FALSE;
    // The frame goes together with its window, should the command close it.
    QPointer<QWidget> pGuard = m_pWidget;
    route.Dispatch(nID);
    if (pGuard)
        UpdateCmdUI();
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID)
{
    if (CControlBar* pBar = GetControlBar(nID)) {
        ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID);
}

BOOL CFrameWnd::HasCmdHandler(UINT nID) const
{
    return GetControlBar(nID) != nullptr || CWnd::HasCmdHandler(nID);
}

BOOL CFrameWnd::OnUpdateCmdUI(CCmdUI* pCmdUI)
{
    if (const CControlBar* pBar = GetControlBar(pCmdUI->m_nID)) {
        pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
        return TRUE;
    }
    return CWnd::OnUpdateCmdUI(pCmdUI);
}

void CFrameWnd::UpdateActions(const QList<QAction*>& actions, const CCmdRoute& route)
{
    for (QAction* pAction : actions) {
        if (QMenu* pSubMenu = pAction->menu()) {
            UpdateActions(pSubMenu->actions(), route);
            continue;
        }
        if (pAction->isSeparator() || !pAction->data().isValid())
            continue;
        CCmdUI ui(pAction->data().toUInt());
        route.UpdateCmdUI(&ui);
        ApplyCmdUI(pAction, ui, pAction->property(kFlagsProperty).toUInt());
    }
}

void CFrameWnd::UpdateCmdUI()
{
    for (QMenu* pPopup : GetMenuPopups())
        OnInitMenuPopup(pPopup);
    const CCmdRoute route = GetCommandRoute();
    for (CControlBar* pBar : m_controlBars)
        UpdateActions(pBar->GetCommandActions(), route);
}

void CFrameWnd::OnInitMenuPopup(QMenu* pPopup)
{
    UpdateRecentFiles(pPopup);
    UpdateActions(pPopup->actions(), GetCommandRoute());
}

void CFrameWnd::UpdateRecentFiles(QMenu* pPopup)
{
    QAction* pPlaceholder = nullptr;
    for (QAction* pAction : pPopup->actions())
        if (!IsDynamic(pAction) && pAction->data().isValid() && pAction->data().toUInt() == ID_FILE_MRU_FILE1)
            pPlaceholder = pAction;
    if (pPlaceholder == nullptr)
        return;
    RemoveDynamicItems(pPopup, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16);

    CWinApp* pApp = AfxGetApp();
    const CRecentFileList* pList = pApp ? pApp->GetRecentFileList() : nullptr;
    const int nCount = pList ? std::min(pList->GetCount(), static_cast<int>(ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1)) : 0;
    // The placeholder stands in for an empty list.
    pPlaceholder->setVisible(nCount == 0);
    for (int i = 0; i < nCount; i++) {
        const UINT nID = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        auto* pAction = new QAction(AfxToQString(pList->GetMenuText(i)), pPopup);
        pAction->setData(nID);
        pAction->setProperty(kFlagsProperty, 0u);
        pAction->setProperty(kDynamicProperty, true);
        pAction->setStatusTip(AfxToQString(AfxGetCommandPrompt(nID)));
        QObject::connect(pAction, &QAction::triggered, pPopup, [this, nID] { OnCommand(nID); });
        pPopup->insertAction(pPlaceholder, pAction);
    }
}

// Menus and keys

QMenu* CFrameWnd::BuildPopup(const CMenuItemRes& popup, QWidget* pParent)
{
    auto* pMenu = new QMenu(AfxToQString(AfxTranslateResource(popup.text)), pParent);
    for (const CMenuItemRes& item : popup.items) {
        if (item.nFlags & MF_SEPARATOR) {
            pMenu->addSeparator();
        } else if (item.nFlags & MF_POPUP) {
            pMenu->addMenu(BuildPopup(item, pMenu));
        } else {
            // Qt shows the text after a tab as the item's key.
            QAction* pAction = pMenu->addAction(AfxToQString(AfxTranslateResource(item.text)));
            const UINT nID = item.nID;
            pAction->setData(nID);
            pAction->setProperty(kFlagsProperty, item.nFlags);
            pAction->setStatusTip(AfxToQString(AfxGetCommandPrompt(nID)));
            QObject::connect(pAction, &QAction::triggered, pMenu, [this, nID] { OnCommand(nID); });
        }
    }
    QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [this, pMenu] { OnInitMenuPopup(pMenu); });
    InstallMenuPrompts(pMenu, this);
    return pMenu;
}

void CFrameWnd::SetMenuBar(UINT nIDMenu)
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pMainWindow == nullptr)
        return;
    auto it = m_menus.find(nIDMenu);
    if (it == m_menus.end()) {
        const CMenuRes* pRes = AfxFindMenu(nIDMenu);
        if (pRes == nullptr)
            return;
        // A menu bar holds popups only.
        std::vector<QMenu*> popups;
        for (const CMenuItemRes& item : *pRes)
            if (item.nFlags & MF_POPUP)
                popups.push_back(BuildPopup(item, pMainWindow));
        it = m_menus.emplace(nIDMenu, std::move(popups)).first;
    }
    if (nIDMenu == m_nIDMenuShown)
        return;
    // The popups stay the frame's; the bar only shows them.
    QMenuBar* pMenuBar = pMainWindow->menuBar();
    pMenuBar->clear();
    for (QMenu* pPopup : it->second)
        pMenuBar->addMenu(pPopup);
    m_nIDMenuShown = nIDMenu;
}

std::vector<QMenu*> CFrameWnd::GetMenuPopups() const
{
    auto it = m_menus.find(m_nIDMenuShown);
    return it == m_menus.end() ? std::vector<QMenu*>() : it->second;
}

namespace {

// Opens the first menu of the bar, unless the bar rests (print preview) or a menu is open.
void EnterMenuBar(QMenuBar* pMenuBar)
{
    if (pMenuBar->isEnabled() && pMenuBar->isVisible() && !pMenuBar->actions().isEmpty() &&
        QApplication::activePopupWidget() == nullptr)
        pMenuBar->setActiveAction(pMenuBar->actions().front());
}

// The style's own handling of a tap of Alt waits for a key press that carries the Alt
// modifier, and under X the press of Alt itself does not: the tap is recognised here
// instead, from the keys alone. Alt with another key, or with a click, is no tap.
class CAltTapFilter : public QObject {
public:
    CAltTapFilter(QMenuBar* pMenuBar, QWidget* pWindow) : QObject(pMenuBar), m_pMenuBar(pMenuBar), m_pWindow(pWindow) {}

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::KeyPress: {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            if (!pKey->isAutoRepeat())
                m_bTap = pKey->key() == Qt::Key_Alt && IsOurs(pObject);
            break;
        }
        case QEvent::KeyRelease:
            // The event passes every widget up to the window: act once.
            if (m_bTap && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Alt && IsOurs(pObject)) {
                m_bTap = false;
                QPointer<QMenuBar> pMenuBar = m_pMenuBar;
                QTimer::singleShot(0, m_pMenuBar, [pMenuBar] {
                    if (pMenuBar)
                        EnterMenuBar(pMenuBar);
                });
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::WindowDeactivate:
        case QEvent::FocusOut:
            m_bTap = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool IsOurs(QObject* pObject) const
    {
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        return pWidget && pWidget->window() == m_pWindow && m_pWindow->isActiveWindow();
    }

    QMenuBar* m_pMenuBar;
    QWidget* m_pWindow;
    bool m_bTap = false;
};

// The bar's own handling of Alt is off, so that a tap is not taken twice.
class CMenuBarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

} // namespace

void CFrameWnd::InstallMenuBarKeys()
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pMainWindow == nullptr)
        return;
    QMenuBar* pMenuBar = pMainWindow->menuBar();
    auto* pStyle = new CMenuBarStyle;
    pStyle->setParent(pMenuBar);
    pMenuBar->setStyle(pStyle);
    qApp->installEventFilter(new CAltTapFilter(pMenuBar, pMainWindow));
    auto* pShortcut = new QShortcut(QKeySequence(Qt::Key_F10), pMainWindow);
    QObject::connect(pShortcut, &QShortcut::activated, pMenuBar, [pMenuBar] { EnterMenuBar(pMenuBar); });
}

void CFrameWnd::InstallAccelerators(UINT nIDResource)
{
    const auto& tables = AfxGetResources().accelerators;
    auto it = tables.find(nIDResource);
    if (it == tables.end() || !m_pWidget)
        return;
    for (const ACCEL& accel : it->second) {
        const QKeySequence keys = AccelKeySequence(accel);
        if (keys.isEmpty())
            continue;
        auto* pShortcut = new QShortcut(keys, m_pWidget);
        // Keys work wherever the program has the keyboard, a floating toolbar included;
        // modal dialogs still keep them.
        pShortcut->setContext(Qt::ApplicationShortcut);
        const UINT nID = accel.cmd;
        QObject::connect(pShortcut, &QShortcut::activated, m_pWidget, [this, nID] { OnCommand(nID); });
    }
}
