/*
 * Fills the Window menu with the open document windows and carries out the commands those entries
 * send. An entry's id is AFX_IDM_FIRST_MDICHILD plus a position in the list from
 * GetWindowMenuChildren, so UpdateWindowList and OnCmdMsg must both go through that method.
 * HasCmdHandler answers for the same ids by count alone. When there are more windows than the menu
 * lists, one more entry opens a dialog that shows them all.
 */
#include "mdiframe.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "frameinternal.h"
#include "mdichild.h"
#include "resources.h"

// The Window menu's list of document windows, and "More Windows..." with its dialog.

using namespace frame_detail;

namespace {

// The window list of the Window menu stops at this many windows; the next id is that of
// "More Windows...".
constexpr int kMaxWindowList = 9;
constexpr UINT ID_WINDOW_MORE = AFX_IDM_FIRST_MDICHILD + kMaxWindowList;

// Qt reads a single ampersand in menu text as the mark of a shortcut letter, and a doubled one as
// the character itself: a window titled "R&D" goes in as "R&&D".
CString EscapeAmpersands(const CString& text)
{
    QString s = AfxToQString(text);
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return AfxFromQString(s);
}

} // namespace

// The list is filled first, so the base class gets the popup with the window entries already in
// it.
void CMDIFrameWnd::OnInitMenuPopup(QMenu* pPopup)
{
    UpdateWindowList(pPopup);
    CFrameWnd::OnInitMenuPopup(pPopup);
}

void CMDIFrameWnd::UpdateWindowList(QMenu* pPopup)
{
    // The Window popup is the one with the window commands.
    bool bWindowMenu = false;
    for (QAction* pAction : pPopup->actions()) {
        const UINT nID = pAction->data().toUInt();
        if (!IsDynamic(pAction) && nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_SPLIT)
            bWindowMenu = true;
    }
    if (!bWindowMenu)
        return;
    // The separator has no command id, so it cannot be found by the id range used below and is
    // removed here by its property. actions() returns a list of its own, so taking actions out of
    // the popup does not disturb the loop.
    for (QAction* pAction : pPopup->actions()) {
        if (IsDynamic(pAction) && pAction->isSeparator()) {
            pPopup->removeAction(pAction);
            pAction->deleteLater();
        }
    }
    RemoveDynamicItems(pPopup, AFX_IDM_FIRST_MDICHILD, ID_WINDOW_MORE);
    // The old entries are gone by now, so with no windows open the menu ends without a stray
    // separator.
    if (m_children.empty())
        return;
    QAction* pSeparator = pPopup->addSeparator();
    pSeparator->setProperty(kDynamicProperty, true);
    const QString prompt = AfxToQString(AfxLoadString(AFX_IDS_MDICHILD));
    auto addItem = [&](const CString& text, UINT nID, UINT nFlags) {
        QAction* pAction = pPopup->addAction(AfxToQString(text));
        pAction->setData(nID);
        pAction->setProperty(kFlagsProperty, nFlags);
        pAction->setProperty(kDynamicProperty, true);
        pAction->setStatusTip(prompt);
        // The slot keeps its own copy of nID, as it runs after this function has returned. With
        // the popup as context, the connection ends when the popup does.
        QObject::connect(pAction, &QAction::triggered, pPopup, [this, nID] { OnCommand(nID); });
    };
    const std::vector<CMDIChildWnd*> listed = GetWindowMenuChildren();
    for (std::size_t i = 0; i < listed.size(); i++) {
        CString text;
        // The number shown starts at 1 and the id offset at 0: the third window reads "&3" and its
        // title, and sends AFX_IDM_FIRST_MDICHILD + 2.
        text.Format("&%d %s", static_cast<int>(i) + 1, static_cast<LPCTSTR>(EscapeAmpersands(listed[i]->GetWindowText())));
        addItem(text, AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i), listed[i] == m_pActiveChild ? MF_CHECKED : 0u);
    }
    // Nine windows all fit and this entry is left out; the tenth brings it in.
    if (m_children.size() > listed.size())
        addItem("&More Windows...", ID_WINDOW_MORE, 0u);
}

// Takes the first windows in m_children order, nine at most. With 12 windows and the 11th active,
// the result is the first eight followed by the 11th.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetWindowMenuChildren() const
{
    const std::size_t nListed = std::min(m_children.size(), static_cast<std::size_t>(kMaxWindowList));
    std::vector<CMDIChildWnd*> listed(m_children.begin(), m_children.begin() + static_cast<std::ptrdiff_t>(nListed));
    // An active window further down takes the last place, so the check mark is always there.
    if (m_pActiveChild && !listed.empty() && std::find(listed.begin(), listed.end(), m_pActiveChild) == listed.end())
        listed.back() = m_pActiveChild;
    return listed;
}

void CMDIFrameWnd::OnWindowMore()
{
    if (m_children.empty())
        return;
    QDialog dialog(m_pWidget);
    dialog.setObjectName(QStringLiteral("selectWindowDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("CMDIFrameWnd", "Select Window"));
    auto* pLayout = new QVBoxLayout(&dialog);
    auto* pLabel = new QLabel(QCoreApplication::translate("CMDIFrameWnd", "&Select Window:"), &dialog);
    auto* pList = new QListWidget(&dialog);
    pList->setObjectName(QStringLiteral("windowList"));
    pLabel->setBuddy(pList);
    // A copy, so that row n of the list still means windows[n] if m_children changes while the
    // dialog runs.
    const std::vector<CMDIChildWnd*> windows = m_children;
    for (CMDIChildWnd* pChild : windows) {
        pList->addItem(AfxToQString(pChild->GetWindowText()));
        if (pChild == m_pActiveChild)
            pList->setCurrentRow(pList->count() - 1);
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(pList, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    pLayout->addWidget(pLabel);
    pLayout->addWidget(pList);
    pLayout->addWidget(pButtons);
    pList->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The row is -1 when nothing is selected. The pointer from the copy is only compared until it
    // has been found in m_children, and used after that.
    const int nRow = pList->currentRow();
    // A window may have gone while the list was open.
    if (nRow < 0 || nRow >= static_cast<int>(windows.size()) ||
        std::find(m_children.begin(), m_children.end(), windows[static_cast<std::size_t>(nRow)]) == m_children.end())
        return;
    CMDIChildWnd* pChild = windows[static_cast<std::size_t>(nRow)];
    if (QMdiSubWindow* pSub = pChild->GetSubWindow(); pSub && pSub->isMinimized())
        pSub->showNormal();
    MDIActivate(pChild);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID)
{
    // The list is worked out afresh, so an id stands for the position at the moment the command
    // runs.
    const std::vector<CMDIChildWnd*> listed = GetWindowMenuChildren();
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + listed.size()) {
        CMDIChildWnd* pChild = listed[nID - AFX_IDM_FIRST_MDICHILD];
        if (QMdiSubWindow* pSub = pChild->GetSubWindow(); pSub && pSub->isMinimized())
            pSub->showNormal();
        MDIActivate(pChild);
        return TRUE;
    }
    if (nID == ID_WINDOW_MORE && m_children.size() > listed.size()) {
        OnWindowMore();
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID);
}

BOOL CMDIFrameWnd::HasCmdHandler(UINT nID) const
{
    // The ids accepted here must match those OnCmdMsg carries out. The count is enough:
    // GetWindowMenuChildren may replace its last entry but does not change the length.
    const std::size_t nListed = std::min(m_children.size(), static_cast<std::size_t>(kMaxWindowList));
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + nListed)
        return TRUE;
    if (nID == ID_WINDOW_MORE && m_children.size() > nListed)
        return TRUE;
    return CFrameWnd::HasCmdHandler(nID);
}
