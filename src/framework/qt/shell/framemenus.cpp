#include "frame.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

#include "bars.h"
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

} // namespace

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
    const CCmdRoute route = GetCommandRoute();
    if (!route.IsHandled(nID))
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

bool CFrameWnd::IsCommandChecked(UINT nID, UINT nResourceFlags) const
{
    if (nResourceFlags & MF_CHECKED)
        return true;
    const CControlBar* pBar = GetControlBar(nID);
    return pBar != nullptr && pBar->IsVisible();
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
        const UINT nID = pAction->data().toUInt();
        const UINT nFlags = pAction->property(kFlagsProperty).toUInt();
        pAction->setEnabled(!(nFlags & MF_GRAYED) && route.IsHandled(nID));
        // Only a checked item is checkable: some styles draw an empty box for the others.
        const bool bChecked = IsCommandChecked(nID, nFlags);
        pAction->setCheckable(bChecked);
        pAction->setChecked(bChecked);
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
    auto* pMenu = new QMenu(AfxToQString(popup.text), pParent);
    for (const CMenuItemRes& item : popup.items) {
        if (item.nFlags & MF_SEPARATOR) {
            pMenu->addSeparator();
        } else if (item.nFlags & MF_POPUP) {
            pMenu->addMenu(BuildPopup(item, pMenu));
        } else {
            // Qt shows the text after a tab as the item's key.
            QAction* pAction = pMenu->addAction(AfxToQString(item.text));
            const UINT nID = item.nID;
            pAction->setData(nID);
            pAction->setProperty(kFlagsProperty, item.nFlags);
            pAction->setStatusTip(AfxToQString(AfxGetCommandPrompt(nID)));
            QObject::connect(pAction, &QAction::triggered, pMenu, [this, nID] { OnCommand(nID); });
        }
    }
    QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [this, pMenu] { OnInitMenuPopup(pMenu); });
    // Back to the idle message once the menus are closed, as nothing else says so.
    QObject::connect(pMenu, &QMenu::aboutToHide, pMenu, [this] {
        QTimer::singleShot(0, m_pWidget, [this] {
            if (QApplication::activePopupWidget() == nullptr)
                SetMessageText(nullptr);
        });
    });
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
