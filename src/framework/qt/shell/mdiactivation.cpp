#include "mdiframe.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

#include <algorithm>
#include <functional>
#include <utility>

#include "mdichild.h"

// Which document window is active: the activation order, Ctrl+F6 and Ctrl+Shift+F6, and the
// window that takes over when the active one goes.

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild)
{
    if (pChild && pChild->GetSubWindow() && m_pMdiArea)
        m_pMdiArea->setActiveSubWindow(pChild->GetSubWindow());
    m_pActiveChild = pChild;
    if (pChild)
        NoteActivation(pChild);
    OnActiveChildChanged();
}

void CMDIFrameWnd::NoteActivation(CMDIChildWnd* pChild)
{
    auto it = std::find(m_activationOrder.begin(), m_activationOrder.end(), pChild);
    if (it != m_activationOrder.end())
        m_activationOrder.erase(it);
    m_activationOrder.insert(m_activationOrder.begin(), pChild);
}

void CMDIFrameWnd::MDINext()
{
    if (m_activationOrder.size() < 2 || IsPrintPreview())
        return;
    CMDIChildWnd* pActive = m_activationOrder.front();
    MDIActivate(m_activationOrder[1]);
    // The window left behind goes to the back, so that repeating the key visits them all.
    auto it = std::find(m_activationOrder.begin(), m_activationOrder.end(), pActive);
    if (it != m_activationOrder.end()) {
        m_activationOrder.erase(it);
        m_activationOrder.push_back(pActive);
    }
}

void CMDIFrameWnd::MDIPrev()
{
    if (m_activationOrder.size() < 2 || IsPrintPreview())
        return;
    MDIActivate(m_activationOrder.back());
}

void CMDIFrameWnd::InstallWindowKeys()
{
    // Keys of the document windows, besides the program's own: Ctrl+F4 closes the active
    // one, Ctrl+F6 and Ctrl+Shift+F6 step through them.
    QWidget* pWidget = m_pWidget;
    const std::pair<QKeyCombination, std::function<void()>> keys[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F4),
         [this] {
             if (m_pActiveChild && m_pActiveChild->GetSubWindow() && !IsPrintPreview())
                 m_pActiveChild->GetSubWindow()->close();
         }},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F6), [this] { MDINext(); }},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F6), [this] { MDIPrev(); }},
    };
    for (const auto& [key, action] : keys) {
        auto* pShortcut = new QShortcut(QKeySequence(key), pWidget);
        pShortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(pShortcut, &QShortcut::activated, pWidget, action);
    }
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* pChild)
{
    m_children.push_back(pChild);
    // Behind the others until it is activated.
    m_activationOrder.push_back(pChild);
}

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* pChild)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
    m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), pChild),
                            m_activationOrder.end());
    if (m_pNextActive == pChild)
        m_pNextActive = nullptr;
    if (m_pActiveChild == pChild) {
        m_pActiveChild = nullptr;
        // The window that was active before it, passing over minimized ones: the user
        // carries on where he was, not in a window he cannot see. Chosen now, before Qt
        // activates a window of its own choice as the native window goes.
        m_pNextActive = m_activationOrder.empty() ? nullptr : m_activationOrder.front();
        for (CMDIChildWnd* pCandidate : m_activationOrder) {
            QMdiSubWindow* pSub = pCandidate->GetSubWindow();
            if (pSub && !pSub->isMinimized()) {
                m_pNextActive = pCandidate;
                break;
            }
        }
    } else if (m_pActiveChild != nullptr) {
        // Another window goes (one whose file failed to open, say): the active one stays.
        m_pNextActive = m_pActiveChild;
    }
    m_bChildGoing = true;
    // The next window starts again at the top left of an empty area.
    if (m_children.empty())
        m_nNextCascade = 0;
}

void CMDIFrameWnd::OnChildDestroyed()
{
    m_bChildGoing = false;
    if (m_bDestroying)
        return;
    CMDIChildWnd* pNext = m_pNextActive;
    m_pNextActive = nullptr;
    if (pNext != nullptr && std::find(m_children.begin(), m_children.end(), pNext) != m_children.end()) {
        MDIActivate(pNext);
        return;
    }
    if (m_pActiveChild == nullptr && !m_children.empty()) {
        MDIActivate(m_activationOrder.empty() ? m_children.back() : m_activationOrder.front());
        return;
    }
    OnActiveChildChanged();
}
