/*
 * Checks where a command ID ends up when it is sent along a route of targets, and what the view's
 * own message map claims. The document, frame and application classes here have small maps whose
 * handlers append a name to g_calls, so a test can read back who ran. The view records nothing
 * there; its part is seen through its state, its map entries and the marks its update handlers
 * set. Routes are built from a view and optional frames, then asked with IsHandled or run with
 * Dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cmdui.h"
#include "view_fixture.h"

namespace {

constexpr UINT ID_SHARED = 40001;   // handled by the document, the child frame and the application
constexpr UINT ID_APP_ONLY = 40002; // handled by the application alone
// No map in these tests lists this ID, so a dispatch has to pass the whole route and fail.
constexpr UINT ID_NOBODY = 40003;

// Shared by all the handlers below and kept between tests, so it has to be cleared before each
// dispatch that is checked.
std::vector<std::string> g_calls;

class CTestDoc : public CVantrelDoc {
    DECLARE_MESSAGE_MAP()
public:
    void OnShared() { g_calls.push_back("document"); }
    // Also claims a view command: the view must still get it first.
    void OnViewTunnel() { g_calls.push_back("document tunnel"); }
};
BEGIN_MESSAGE_MAP(CTestDoc, CVantrelDoc)
    ON_COMMAND(ID_SHARED, OnShared)
    ON_COMMAND(ID_VIEW_TUNNEL, OnViewTunnel)
END_MESSAGE_MAP()

class CTestFrame : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    // One class serves as both child and main frame; the name is what tells them apart in g_calls.
    explicit CTestFrame(std::string name) : m_name(std::move(name)) {}
    void OnShared() { g_calls.push_back(m_name); }
    std::string m_name;
};
BEGIN_MESSAGE_MAP(CTestFrame, CCmdTarget)
    ON_COMMAND(ID_SHARED, OnShared)
END_MESSAGE_MAP()

// A derived map that takes over its base's command and adds one.
class CTestApp : public CTestFrame {
    DECLARE_MESSAGE_MAP()
public:
    // This name would show up in g_calls if the inherited ID_SHARED entry won over the derived
    // one.
    CTestApp() : CTestFrame("app base") {}
    void OnShared2() { g_calls.push_back("app"); }
    void OnAppOnly() { g_calls.push_back("app only"); }
};
// A derived map is searched before its base's, so ID_SHARED runs OnShared2 although CTestFrame's
// map lists it too.
BEGIN_MESSAGE_MAP(CTestApp, CTestFrame)
    ON_COMMAND(ID_SHARED, OnShared2)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
END_MESSAGE_MAP()

TEST(CommandRouting, ViewMapListsItsEntriesInOrder)
{
    // Pairs of message and command ID, with 0 as the ID of window messages. The order matters:
    // window messages, then commands, then update handlers. 32779 is absent from both ID groups.
    const std::vector<std::pair<UINT, UINT>> expected = {
        {WM_LBUTTONDOWN, 0},
        {WM_LBUTTONUP, 0},
        {WM_MOUSEMOVE, 0},
        {WM_ERASEBKGND, 0},
        {WM_COMMAND, 57607},
        {WM_COMMAND, 57608},
        {WM_COMMAND, 57609},
        {WM_COMMAND, 32772},
        {WM_COMMAND, 32771},
        {WM_COMMAND, 32773},
        {WM_COMMAND, 32774},
        {WM_COMMAND, 32775},
        {WM_COMMAND, 32776},
        {WM_COMMAND, 32777},
        {WM_COMMAND, 32778},
        {WM_COMMAND, 32780},
        {WM_COMMAND, ID_VIEW_ZOOMIN},
        {WM_COMMAND, ID_VIEW_ZOOMOUT},
        {WM_COMMAND, ID_VIEW_FITTRACK},
        {WM_COMMAND, ID_VIEW_ACTUALSIZE},
        {WM_COMMAND, ID_VIEW_MEASURE},
        {CN_UPDATE_COMMAND_UI, 32771},
        {CN_UPDATE_COMMAND_UI, 32772},
        {CN_UPDATE_COMMAND_UI, 32773},
        {CN_UPDATE_COMMAND_UI, 32774},
        {CN_UPDATE_COMMAND_UI, 32775},
        {CN_UPDATE_COMMAND_UI, 32776},
        {CN_UPDATE_COMMAND_UI, 32777},
        {CN_UPDATE_COMMAND_UI, 32778},
        {CN_UPDATE_COMMAND_UI, 32780},
        {CN_UPDATE_COMMAND_UI, ID_VIEW_ZOOMIN},
        {CN_UPDATE_COMMAND_UI, ID_VIEW_ZOOMOUT},
        {CN_UPDATE_COMMAND_UI, ID_VIEW_FITTRACK},
        {CN_UPDATE_COMMAND_UI, ID_VIEW_ACTUALSIZE},
        {CN_UPDATE_COMMAND_UI, ID_VIEW_MEASURE},
    };
    std::vector<std::pair<UINT, UINT>> actual;
    // The table ends with an entry whose message is 0. Only the view's own entries are walked, not
    // those of its base classes.
    for (const AFX_MSGMAP_ENTRY* e = CSplinesView::GetThisMessageMap()->lpEntries; e->nMessage; ++e)
        actual.emplace_back(e->nMessage, e->nID);
    EXPECT_EQ(actual, expected);
}

TEST(CommandRouting, ViewHandlesItsCommandsAndNothingElse)
{
    CTrackWithViews t(SamplePoints());
    CSplinesView& v = t.View();
    // The range starts one below and ends one above the claimed IDs, so both borders are tested
    // along with the gap at 32779.
    for (UINT id = 32770; id <= 32781; id++)
        EXPECT_EQ(v.HasCmdHandler(id) != FALSE, id >= 32771 && id <= 32780 && id != 32779) << id;
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        EXPECT_TRUE(v.HasCmdHandler(id)) << id;
    // Window messages are not commands.
    EXPECT_FALSE(v.HasCmdHandler(WM_LBUTTONDOWN));
    // The entry lookup does find window messages, so the refusal above is not due to a missing
    // entry.
    EXPECT_NE(v.FindMessageEntry(WM_ERASEBKGND), nullptr);
    // The document has no map of its own.
    EXPECT_FALSE(t.m_doc.HasCmdHandler(ID_VIEW_TUNNEL));
    EXPECT_FALSE(t.m_doc.HasCmdHandler(ID_FILE_PRINT));
    EXPECT_FALSE(v.OnCmdMsg(32779));
}

// The marks of the View and Options items as a view's update handlers give them: "(*)" for
// a radio mark, "[x]" for a check mark, "[ ]" for neither, in the order of the ids below.
std::string Marks(CSplinesView& v)
{
    // This order fixes the columns of the mark strings that the tests compare.
    const UINT ids[] = {ID_VIEW_FRONTVIEW, ID_VIEW_TOPVIEW, ID_VIEW_3DVIEW, ID_OPTIONS_ANISOTROPIC, ID_OPTIONS_ISOTROPIC,
                        ID_VIEW_BEZIER, ID_VIEW_BEZIERPATH, ID_VIEW_TUNNEL, ID_VIEW_NOTUNNEL};
    std::string marks;
    for (UINT nID : ids) {
        CCmdUI ui(nID);
        EXPECT_TRUE(ui.DoUpdate(CCmdRoute::ForActiveView(&v))) << nID;
        EXPECT_TRUE(ui.m_bEnabled) << nID;
        // An item whose handler set no check and one set to 0 both count as off. The radio flag is
        // looked at only for items that are on, so an unchosen radio item also reads "[ ]".
        const bool bOn = ui.m_bCheckChanged && ui.m_nCheck != 0;
        marks += !bOn ? "[ ]" : ui.m_bRadio ? "(*)" : "[x]";
    }
    return marks;
}

TEST(CommandRouting, ViewAndOptionsMarksFollowTheViewAfterEachCommand)
{
    CTrackWithViews t(SamplePoints(), 2);
    CSplinesView& v = t.View(0);
    //                      Front Top 3D   Aniso Iso  Bez  Path Tun  NoTun
    EXPECT_EQ(Marks(v), "(*)[ ][ ][ ](*)[ ][x][x][ ]");
    // The steps build on each other: each row gives the marks after its command and all those
    // before it. ID_VIEW_BEZIER, for instance, still shows the No Tunnel mark left by the first
    // row.
    const std::pair<UINT, const char*> steps[] = {
        {ID_VIEW_NOTUNNEL, "(*)[ ][ ][ ](*)[ ][x][ ][x]"},
        {ID_VIEW_BEZIER, "(*)[ ][ ][ ](*)[x][ ][ ][x]"},
        {ID_VIEW_TOPVIEW, "[ ](*)[ ][ ](*)[x][ ][ ][x]"},
        {ID_OPTIONS_ANISOTROPIC, "[ ](*)[ ](*)[ ][x][ ][ ][x]"},
        {ID_VIEW_3DVIEW, "[ ][ ](*)(*)[ ][x][ ][ ][x]"},
        {ID_VIEW_TUNNEL, "[ ][ ](*)(*)[ ][x][ ][x][ ]"},
        {ID_VIEW_BEZIERPATH, "[ ][ ](*)(*)[ ][ ][x][x][ ]"},
        {ID_OPTIONS_ISOTROPIC, "[ ][ ](*)[ ](*)[ ][x][x][ ]"},
        {ID_VIEW_FRONTVIEW, "(*)[ ][ ][ ](*)[ ][x][x][ ]"},
        // Choosing what is chosen already changes nothing.
        {ID_VIEW_FRONTVIEW, "(*)[ ][ ][ ](*)[ ][x][x][ ]"},
    };
    for (const auto& [nID, marks] : steps) {
        // Fatal on failure, because the later rows would start from the wrong state.
        ASSERT_TRUE(CCmdRoute::ForActiveView(&v).Dispatch(nID));
        EXPECT_EQ(Marks(v), marks) << nID;
    }
    // Another view of the document keeps its own.
    CCmdRoute::ForActiveView(&v).Dispatch(ID_VIEW_NOTUNNEL);
    EXPECT_EQ(Marks(t.View(1)), "(*)[ ][ ][ ](*)[ ][x][x][ ]");
}

TEST(CommandRouting, FirstHandlerAlongViewDocumentChildMainAppRuns)
{
    CTestDoc doc;
    fixtures::SetTrackPoints(doc, SamplePoints());
    CSplinesView view;
    doc.AddView(&view);
    view.OnInitialUpdate();
    CTestFrame child("child frame"), main("main frame");
    CTestApp app;

    const CCmdRoute full = CCmdRoute::ForActiveView(&view, &child, &main, &app);
    // Four targets are passed but five are on the route: the document is taken from the view and
    // placed right after it.
    ASSERT_EQ(full.GetCount(), 5u);
    EXPECT_EQ(full.GetAt(1), &doc);

    struct Case {
        CCmdRoute route;
        UINT nID;
        std::vector<std::string> calls;
    };
    // The ID_SHARED rows drop targets from the front of the route one stage at a time, so the next
    // handler in line has to take over.
    const Case cases[] = {
        {full, ID_SHARED, {"document"}},
        {CCmdRoute::ForActiveView(nullptr, &child, &main, &app), ID_SHARED, {"child frame"}},
        {CCmdRoute::ForActiveView(nullptr, nullptr, &main, &app), ID_SHARED, {"main frame"}},
        {CCmdRoute::ForActiveView(nullptr, nullptr, nullptr, &app), ID_SHARED, {"app"}},
        {full, ID_APP_ONLY, {"app only"}},
        {full, ID_VIEW_TUNNEL, {}}, // the view ran it, not the document
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        g_calls.clear();
        // Cleared in each round, so the check after the loop passes only if the last case switched
        // it on again.
        view.m_bTunnel = false;
        // Asking must not run the handler; if it did, g_calls would hold two entries after the
        // dispatch.
        EXPECT_TRUE(c.route.IsHandled(c.nID));
        EXPECT_TRUE(c.route.Dispatch(c.nID));
        EXPECT_EQ(g_calls, c.calls);
    }
    EXPECT_TRUE(view.m_bTunnel);

    g_calls.clear();
    EXPECT_FALSE(full.IsHandled(ID_NOBODY));
    EXPECT_FALSE(full.Dispatch(ID_NOBODY));
    EXPECT_TRUE(g_calls.empty());
}

TEST(CommandRouting, ViewCommandsAreDisabledWithoutAView)
{
    CTestFrame main("main frame");
    CTestApp app;
    const CCmdRoute route = CCmdRoute::ForActiveView(nullptr, nullptr, &main, &app);
    // Null targets are left out of the route, and without a view there is no document either,
    // which leaves the main frame and the application.
    EXPECT_EQ(route.GetCount(), 2u);
    for (UINT id : {ID_VIEW_FRONTVIEW, ID_VIEW_TUNNEL, ID_FILE_PRINT})
        EXPECT_FALSE(route.IsHandled(id)) << id;
    EXPECT_FALSE(CCmdRoute().Dispatch(ID_SHARED));
}

TEST(CommandRouting, FrameworkCommandsGoToTheInstalledHandler)
{
    CTrackWithViews t(SamplePoints());
    // Static, so the lambda below can use it without a capture. It outlives one run of the test
    // and is therefore cleared first.
    static std::vector<std::pair<CCmdTarget*, UINT>> s_runs;
    s_runs.clear();
    const CCmdRoute route = CCmdRoute::ForActiveView(&t.View());

    // Accepted even before the backend installs its handler.
    EXPECT_TRUE(route.Dispatch(ID_FILE_PRINT));
    AfxSetFrameworkCommandHandler([](CCmdTarget* p, UINT id) { s_runs.emplace_back(p, id); });
    EXPECT_TRUE(route.Dispatch(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(route.Dispatch(ID_FILE_PRINT_DIRECT));
    // Removed again so that later tests do not run into this handler.
    AfxSetFrameworkCommandHandler(nullptr);

    // The first print command is missing here because it was dispatched before the handler was
    // installed.
    const std::vector<std::pair<CCmdTarget*, UINT>> expected = {{&t.View(), ID_FILE_PRINT_PREVIEW},
                                                                  {&t.View(), ID_FILE_PRINT_DIRECT}};
    EXPECT_EQ(s_runs, expected);
}

} // namespace
