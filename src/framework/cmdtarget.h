#pragma once
// CCmdTarget: the base of everything that can receive a command, and the message maps that
// say which commands a class handles.
//
// A class lists its entries between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; lookups walk the
// class's map, then its base classes' maps. Commands travel along a CCmdRoute (active view,
// its document, child frame, main frame, application); the first target with an entry runs
// it. Before a menu item or toolbar button is shown, a CCmdUI (cmdui.h) asks the same route
// how to show it: the first target with an update handler for the id decides, and with none
// the item is enabled exactly when some target handles the command.

#include <array>
#include <cstddef>

#include "object.h"

class CCmdTarget;
class CCmdUI;
class CView;

// Window messages that a map can name. The backend delivers them to the virtual handlers of
// CWnd; the entries record that the class takes them.
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// Not a window message: the kind of the map entries that name update handlers.
constexpr UINT CN_UPDATE_COMMAND_UI = 0x10111;

// Standard command ids of the framework that documents and views take.
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

using AFX_PMSG = void (CCmdTarget::*)();
using AFX_PMSG_UPDATE = void (CCmdTarget::*)(CCmdUI*);

struct AFX_MSGMAP_ENTRY {
    // WM_COMMAND for a command, CN_UPDATE_COMMAND_UI for an update handler, else the window
    // message; 0 ends the map.
    UINT nMessage;
    UINT nID; // the command id; 0 for window messages
    // The handler of a command. Null for window messages, and for commands whose handler is
    // the framework's own (printing, preview), which the backend supplies.
    AFX_PMSG pfn;
    // The handler of a CN_UPDATE_COMMAND_UI entry; it takes an argument, so it has a field
    // of its own rather than a cast of pfn.
    AFX_PMSG_UPDATE pfnUpdate = nullptr;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Runs a framework command (an entry with no handler) for a target; the backend installs it.
// Until one is installed such commands are accepted and do nothing.
using FrameworkCommandHandler = void (*)(CCmdTarget* pTarget, UINT nID);
FrameworkCommandHandler AfxSetFrameworkCommandHandler(FrameworkCommandHandler pfn);

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // The map of this object's class; every map class overrides it (DECLARE_MESSAGE_MAP).
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    static const AFX_MSGMAP* GetThisMessageMap();

    // The entry for the message (and, for WM_COMMAND, the id) in this class's maps, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nID = 0) const;

    // Handles the command nID if this object has a handler for it; returns TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID);
    // Whether this object has a handler for nID.
    virtual BOOL HasCmdHandler(UINT nID) const;

    // Runs this object's update handler for pCmdUI->m_nID, if it has one; TRUE when it ran.
    // Classes whose commands are not in their map (ranges made at run time) override it.
    virtual BOOL OnUpdateCmdUI(CCmdUI* pCmdUI);
};

#define DECLARE_MESSAGE_MAP()                                                      \
public:                                                                            \
    static const AFX_MSGMAP* GetThisMessageMap();                                  \
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()             \
    {                                                           \
        using ThisClass [[maybe_unused]] = theClass;            \
        using TheBaseClass = baseClass;                         \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                               \
        {0, 0, nullptr}                                                                 \
        };                                                                              \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                             \
    }

// ON_COMMAND(ID_X, OnX) names a member of the map's class; ON_COMMAND(ID_X, Base::OnX) a base's.
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, (id), static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
// ON_UPDATE_COMMAND_UI(ID_X, OnUpdateX) names a member void OnUpdateX(CCmdUI*) that says how
// the items of ID_X look: enabled, checked, their text.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {CN_UPDATE_COMMAND_UI, (id), nullptr, static_cast<AFX_PMSG_UPDATE>(&ThisClass::memberFxn)},
// A command carried out by the framework's own handler.
#define ON_FRAMEWORK_COMMAND(id) {WM_COMMAND, (id), nullptr},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, nullptr},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, nullptr},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, nullptr},
#define ON_WM_ERASEBKGND() {WM_ERASEBKGND, 0, nullptr},

// The targets a command visits, in order. Null links (no active view, no frame yet) are
// skipped, so callers pass whatever part of the chain exists.
class CCmdRoute {
public:
    static constexpr std::size_t kMaxTargets = 5;

    CCmdRoute() = default;
    // The standard route: the active view, its document, the child frame, the main frame
    // and the application. Defined with CView (view.cpp), which knows its document.
    static CCmdRoute ForActiveView(CView* pActiveView, CCmdTarget* pChildFrame = nullptr,
                                   CCmdTarget* pMainFrame = nullptr, CCmdTarget* pApp = nullptr);

    // Appends a target; a null one is ignored.
    void Add(CCmdTarget* pTarget);
    std::size_t GetCount() const { return m_nCount; }
    CCmdTarget* GetAt(std::size_t i) const { return m_targets[i]; }

    // Runs the first handler along the route; FALSE when nobody handles nID.
    BOOL Dispatch(UINT nID) const;
    // Whether any target on the route handles nID: the enable state of a menu item that no
    // update handler speaks for.
    BOOL IsHandled(UINT nID) const;
    // How the items of pCmdUI->m_nID look; see CCmdUI::DoUpdate. TRUE when a handler ran.
    BOOL UpdateCmdUI(CCmdUI* pCmdUI) const;

private:
    std::array<CCmdTarget*, kMaxTargets> m_targets{};
    std::size_t m_nCount = 0;
};
