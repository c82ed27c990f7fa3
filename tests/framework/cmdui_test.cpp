/*
 * Checks how the state of a command (enabled, checked, text) is found by asking a route of targets
 * in order. The test classes stand for a view, a document, a frame and an application, and their
 * message maps and overrides give each command ID a different mix of update and command handlers.
 * Handlers log their names in a shared list, which shows who was asked. If the handler that
 * answers leaves the enable state alone, or none answers, the state depends on whether a target on
 * the route handles the command itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cmdui.h"

namespace {

constexpr UINT ID_DOC_COMMAND = 41001;  // the document handles it; nobody has an update handler
constexpr UINT ID_NOBODY = 41002;       // nobody handles it
constexpr UINT ID_VIEW_SAYS_OFF = 41003; // the view's update handler disables what the document handles
constexpr UINT ID_DOC_DECIDES = 41004;  // update handlers in the document and the application
constexpr UINT ID_CHECK_ONLY = 41005;   // the frame's handler only checks; the application handles it
constexpr UINT ID_RANGE_FIRST = 41100;  // a range the frame answers for without map entries

// Shared by all handlers, so it has to be cleared before each case; otherwise names from the
// previous route would be compared too.
std::vector<std::string> g_ran;

class CTestView : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    void OnUpdateOff(CCmdUI* pCmdUI)
    {
        g_ran.push_back("view");
        pCmdUI->Enable(FALSE);
    }
};
BEGIN_MESSAGE_MAP(CTestView, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SAYS_OFF, OnUpdateOff)
END_MESSAGE_MAP()

class CTestDoc : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    void OnCommand() {}
    // Must not run on the full route: the view comes earlier and has already answered for this ID.
    void OnUpdateOff(CCmdUI*) { g_ran.push_back("document off"); }
    void OnUpdateDecides(CCmdUI* pCmdUI)
    {
        g_ran.push_back("document");
        // No map has a command handler for this ID, so the item is enabled only because of this
        // explicit call.
        pCmdUI->Enable(TRUE);
        pCmdUI->SetText("&Undo Move\tCtrl+Z");
    }
};
BEGIN_MESSAGE_MAP(CTestDoc, CCmdTarget)
    ON_COMMAND(ID_DOC_COMMAND, OnCommand)
    ON_COMMAND(ID_VIEW_SAYS_OFF, OnCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SAYS_OFF, OnUpdateOff)
    ON_UPDATE_COMMAND_UI(ID_DOC_DECIDES, OnUpdateDecides)
END_MESSAGE_MAP()

class CTestFrame : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    void OnUpdateCheck(CCmdUI* pCmdUI)
    {
        g_ran.push_back("frame");
        // Sets the check and leaves the enable state open, so that still comes from the command
        // handler in the application's base class.
        pCmdUI->SetCheck(1);
    }
    // Three commands made at run time: the middle one is a checked radio choice.
    BOOL OnUpdateCmdUI(CCmdUI* pCmdUI) override
    {
        // IDs outside the three go on to the message map; without this call ID_CHECK_ONLY would
        // never reach OnUpdateCheck.
        if (pCmdUI->m_nID < ID_RANGE_FIRST || pCmdUI->m_nID >= ID_RANGE_FIRST + 3)
            return CCmdTarget::OnUpdateCmdUI(pCmdUI);
        g_ran.push_back("frame range");
        pCmdUI->SetRadio(pCmdUI->m_nID == ID_RANGE_FIRST + 1);
        // TRUE ends the search along the route, as a handler found in a map would.
        return TRUE;
    }
};
BEGIN_MESSAGE_MAP(CTestFrame, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_CHECK_ONLY, OnUpdateCheck)
END_MESSAGE_MAP()

class CTestAppBase : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    void OnCommand() {}
    void OnUpdateBase(CCmdUI* pCmdUI)
    {
        g_ran.push_back("application base");
        pCmdUI->Enable(FALSE);
    }
};
BEGIN_MESSAGE_MAP(CTestAppBase, CCmdTarget)
    ON_COMMAND(ID_CHECK_ONLY, OnCommand)
    ON_UPDATE_COMMAND_UI(ID_DOC_DECIDES, OnUpdateBase)
    ON_UPDATE_COMMAND_UI(ID_NOBODY + 100, OnUpdateBase)
END_MESSAGE_MAP()

// Takes over one of its base's update handlers and inherits the other.
class CTestApp : public CTestAppBase {
    DECLARE_MESSAGE_MAP()
public:
    // Leaves the item untouched. With no command handler for the ID either, the item ends up
    // disabled.
    void OnUpdateDerived(CCmdUI*) { g_ran.push_back("application"); }
};
BEGIN_MESSAGE_MAP(CTestApp, CTestAppBase)
    ON_UPDATE_COMMAND_UI(ID_DOC_DECIDES, OnUpdateDerived)
END_MESSAGE_MAP()

struct Route {
    CTestView view;
    CTestDoc doc;
    CTestFrame frame;
    CTestApp app;
    // The route is given the addresses of this object's members, so the Route must outlive it. The
    // order of the Add calls is the order in which targets are asked.
    CCmdRoute Full()
    {
        CCmdRoute route;
        route.Add(&view);
        route.Add(&doc);
        route.Add(&frame);
        route.Add(&app);
        return route;
    }
};

TEST(CmdUI, FirstUpdateHandlerAlongTheRouteDecidesAndCommandsDecideTheRest)
{
    Route r;
    const CCmdRoute full = r.Full();
    // Without the frame, ID_NOBODY + 100 = 41102 reaches the application's maps. On the full route
    // the frame would answer first, since its range covers 41100 to 41102.
    CCmdRoute appOnly;
    appOnly.Add(&r.app);

    struct Case {
        const char* name;
        CCmdRoute route;
        UINT nID;
        std::vector<std::string> ran;
        BOOL bEnabled;
        BOOL bChecked;
    };
    const Case cases[] = {
        {"command without update handler", full, ID_DOC_COMMAND, {}, TRUE, FALSE},
        {"nobody", full, ID_NOBODY, {}, FALSE, FALSE},
        {"view disables a handled command", full, ID_VIEW_SAYS_OFF, {"view"}, FALSE, FALSE},
        {"document before application", full, ID_DOC_DECIDES, {"document"}, TRUE, FALSE},
        {"derived map first", appOnly, ID_DOC_DECIDES, {"application"}, FALSE, FALSE},
        {"inherited update handler", appOnly, ID_NOBODY + 100, {"application base"}, FALSE, FALSE},
        {"check only, enable from the command", full, ID_CHECK_ONLY, {"frame"}, TRUE, TRUE},
        {"check only, no command without the app", CCmdRoute(), ID_CHECK_ONLY, {}, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_ran.clear();
        CCmdUI ui(c.nID);
        // The result says whether an update handler answered, not whether the item is enabled:
        // ID_DOC_COMMAND gives FALSE here and is still enabled.
        EXPECT_EQ(c.route.UpdateCmdUI(&ui), c.ran.empty() ? FALSE : TRUE);
        EXPECT_EQ(g_ran, c.ran);
        // Holds even for ID_NOBODY, where no handler runs, because the route itself sets the
        // default state.
        EXPECT_TRUE(ui.m_bEnableChanged);
        EXPECT_EQ(ui.m_bEnabled, c.bEnabled);
        EXPECT_EQ(ui.m_bCheckChanged, c.bChecked);
    }

    // The text a handler gives.
    CCmdUI ui(ID_DOC_DECIDES);
    full.UpdateCmdUI(&ui);
    EXPECT_TRUE(ui.m_bTextChanged);
    EXPECT_EQ(ui.m_strText, "&Undo Move\tCtrl+Z");
}

TEST(CmdUI, TargetsAnswerForRangesAndABackendSeesEveryState)
{
    // A backend's item: every state arrives through the virtual calls, the default enable too.
    struct CItem : CCmdUI {
        using CCmdUI::CCmdUI;
        std::vector<std::string> calls;
        void Enable(BOOL bOn) override
        {
            CCmdUI::Enable(bOn);
            calls.push_back(bOn ? "enable" : "disable");
        }
        void SetRadio(BOOL bOn) override
        {
            CCmdUI::SetRadio(bOn);
            calls.push_back(bOn ? "radio on" : "radio off");
        }
    };
    Route r;
    const CCmdRoute full = r.Full();
    // The default enable arrives after the handler's own calls. ID_RANGE_FIRST + 3 is the first ID
    // past the range, so only the default is seen there.
    const std::pair<UINT, std::vector<std::string>> cases[] = {
        {ID_RANGE_FIRST, {"radio off", "disable"}},
        {ID_RANGE_FIRST + 1, {"radio on", "disable"}},
        {ID_RANGE_FIRST + 3, {"disable"}},
        {ID_DOC_COMMAND, {"enable"}},
    };
    for (const auto& [nID, calls] : cases) {
        SCOPED_TRACE(nID);
        CItem item(nID);
        full.UpdateCmdUI(&item);
        EXPECT_EQ(item.calls, calls);
        // Two calls mean SetRadio was among them. m_bRadio marks the item as a radio choice, so it
        // is TRUE for "radio off" as well.
        EXPECT_EQ(item.m_bRadio, calls.size() == 2 ? TRUE : FALSE);
    }

    // One object asked again for another command starts from a clean record.
    CCmdUI ui(ID_RANGE_FIRST + 1);
    full.UpdateCmdUI(&ui);
    EXPECT_EQ(ui.m_nCheck, 1);
    ui.m_nID = ID_DOC_COMMAND;
    full.UpdateCmdUI(&ui);
    EXPECT_FALSE(ui.m_bCheckChanged);
    EXPECT_TRUE(ui.m_bEnabled);
}

} // namespace
