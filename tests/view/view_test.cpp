/*
 * Checks the state a view keeps for itself against the document it shows: 24 integer handles, the
 * view mode, the mapping mode and two switches. Most tests copy handles, points or state by value,
 * act through the view, the document or a command route, and compare the copies afterwards. The
 * fake windows of the fixture log repaints, which shows which views were redrawn. The handles are
 * made from the points by truncation, so an unwanted write back would show up as lost fractions.
 * The last tests cover random seeding, creation by class and print preparation.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "view_fixture.h"

namespace {

struct Handle {
    int x;
    int y;
    bool operator==(const Handle&) const = default;
};

// Copies the positions out, so a snapshot stays as it was when the view later moves or replaces
// its handles. The view must have had its initial update, since the pointers are used unchecked.
std::array<Handle, 24> Handles(const CSplinesView& v)
{
    std::array<Handle, 24> h{};
    for (int i = 0; i < 24; i++)
        h[static_cast<size_t>(i)] = {v.m_pControlPoints[i]->m_nX, v.m_pControlPoints[i]->m_nY};
    return h;
}

// Where the handles of a Front (0) or Top (1) view belong for the document's points.
std::array<Handle, 24> ExpectedHandles(const CVantrelDoc& doc, int nMode)
{
    std::array<Handle, 24> h{};
    for (int i = 0; i < 24; i++) {
        const CSplinePoint& p = *doc.m_pSplinePoints[i];
        // The horizontal position is x in both modes; the vertical one is y in Front and z in Top.
        // The point (12.7, 30.2, 5.5) gives {12, 30} in mode 0 and {12, 5} in mode 1. Other values
        // of nMode count as Top.
        h[static_cast<size_t>(i)] = {TruncToInt(p.m_fX), TruncToInt(nMode == 0 ? p.m_fY : p.m_fZ)};
    }
    return h;
}

// Compared exactly, without a tolerance, because the tests expect points that nobody wrote to.
struct Point3 {
    float x, y, z;
    bool operator==(const Point3&) const = default;
};

std::array<Point3, 24> Points(const CVantrelDoc& doc)
{
    std::array<Point3, 24> p{};
    for (int i = 0; i < 24; i++)
        p[static_cast<size_t>(i)] = {doc.m_pSplinePoints[i]->m_fX, doc.m_pSplinePoints[i]->m_fY,
                                     doc.m_pSplinePoints[i]->m_fZ};
    return p;
}

TEST(SplinesView, NewViewHasInitialStateAndTruncatedFrontHandles)
{
    CTrackWithViews t(SamplePoints());
    const CSplinesView& v = t.View();
    EXPECT_EQ(v.n_mView, 0);
    EXPECT_EQ(v.m_nMapMode, 7);
    EXPECT_TRUE(v.m_bBezierPath);
    EXPECT_TRUE(v.m_bTunnel);
    EXPECT_EQ(v.m_nSelected, -1);
    EXPECT_FALSE(v.m_bDragging);
    EXPECT_EQ(v.m_nEdgeAngle, -45);
    EXPECT_EQ(v.m_sizeClient, CSize(0, 0));
    EXPECT_EQ(v.m_pBackBitmap, nullptr);
    EXPECT_EQ(v.m_nSizeX, 400);
    EXPECT_EQ(v.m_nSizeY, 400);
    EXPECT_EQ(v.m_nSizeZ, 400);
    for (int i = 0; i < 24; i++) {
        EXPECT_EQ(v.m_pControlPoints[i]->m_nSize, 10);
        EXPECT_FALSE(v.m_pControlPoints[i]->m_bSelected);
    }
    // Toward zero: 12.7 -> 12, -3.7 -> -3, -0.5 -> 0, 399.99 -> 399.
    EXPECT_EQ(Handles(v)[0], (Handle{12, 30}));
    // Rounding down would give -4 and -1 here, so this point tells truncation from floor.
    EXPECT_EQ(Handles(v)[1], (Handle{-3, 0}));
    EXPECT_EQ(Handles(v)[2], (Handle{399, 0}));
    EXPECT_EQ(Handles(v), ExpectedHandles(t.m_doc, 0));
}

// A mode switch reads the points into the handles and writes nothing back: the fractions stay.
TEST(SplinesView, ModeSwitchLeavesThePointsAsTheyAre)
{
    CTrackWithViews t(SamplePoints());
    CSplinesView& v = t.View();
    const CSplinePoint& p = *t.m_doc.m_pSplinePoints[0];

    v.OnViewTopView();
    // Had the handles been written back on the switch, x and y would now be 12 and 30.
    EXPECT_EQ((Point3{p.m_fX, p.m_fY, p.m_fZ}), (Point3{12.7f, 30.2f, 5.5f}));
    EXPECT_EQ(Handles(v)[0], (Handle{12, 5}));
    EXPECT_EQ(Handles(v), ExpectedHandles(t.m_doc, 1));

    v.OnViewFrontView();
    EXPECT_EQ((Point3{p.m_fX, p.m_fY, p.m_fZ}), (Point3{12.7f, 30.2f, 5.5f}));
    EXPECT_EQ(Handles(v)[0], (Handle{12, 30}));
    EXPECT_EQ(Handles(v), ExpectedHandles(t.m_doc, 0));
    // One erasing repaint for each switch; the fixture has already dropped those of the initial
    // update.
    EXPECT_EQ(t.Window().m_erases, (std::vector<bool>{true, true}));
}

TEST(SplinesView, ThreeDViewWritesNothingAndKeepsHandles)
{
    CTrackWithViews t(SamplePoints());
    CSplinesView& v = t.View();
    v.OnView3dView();
    const auto handles = Handles(v);

    // Makes the document differ from the handles: rereading it would move handle 5 from x 86 to
    // 77.
    t.m_doc.m_pSplinePoints[5]->m_fX = 77.75f;
    // Taken after the change, so a view that wrote its old handle back would be noticed.
    const auto points = Points(t.m_doc);
    v.OnView3dView();
    EXPECT_EQ(v.n_mView, 2);
    EXPECT_EQ(Points(t.m_doc), points);
    EXPECT_EQ(Handles(v), handles);
    EXPECT_EQ(t.Window().m_erases.size(), 2u);
}

TEST(SplinesView, UpdateInThreeDViewLeavesHandlesAtOriginAndNothingReachesTheDocument)
{
    CTrackWithViews t(SamplePoints());
    CSplinesView& v = t.View();
    v.OnView3dView();
    const auto points = Points(t.m_doc);

    t.m_doc.UpdateAllViews(nullptr); // as a save does
    for (const Handle& h : Handles(v))
        EXPECT_EQ(h, (Handle{0, 0}));

    // The handles are all at the origin now. If leaving the 3D view stored them first, every point
    // would lose its x and y.
    v.OnViewFrontView();
    EXPECT_EQ(Points(t.m_doc), points);
    EXPECT_EQ(Handles(v), ExpectedHandles(t.m_doc, 0));
}

TEST(SplinesView, EveryUpdateGivesFreshUnselectedHandles)
{
    CTrackWithViews t(SamplePoints(), 2);
    for (int mode : {0, 1}) {
        CSplinesView& v = t.View(1);
        mode == 0 ? v.OnViewFrontView() : v.OnViewTopView();
        // Marks and moves one handle, so that a handle surviving the update could be recognised.
        v.m_pControlPoints[3]->m_bSelected = true;
        v.m_pControlPoints[3]->SetPosition(1234, -99);
        // The mode switch above repaints as well, and only the update's repaint is to be counted.
        t.Window(1).m_erases.clear();

        t.m_doc.UpdateAllViews(&t.View(0)); // another view ends a drag
        for (int i = 0; i < 24; i++)
            EXPECT_FALSE(v.m_pControlPoints[i]->m_bSelected);
        EXPECT_EQ(Handles(v), ExpectedHandles(t.m_doc, mode));
        EXPECT_EQ(t.Window(1).m_erases, std::vector<bool>{true});
        EXPECT_TRUE(t.Window(0).m_erases.empty()); // the sender is left out
    }
}

// What a command may change in a view.
struct ViewState {
    int nView;
    int nMapMode;
    bool bBezierPath;
    bool bTunnel;
    std::array<Handle, 24> handles;
    bool operator==(const ViewState&) const = default;
};

ViewState StateOf(const CSplinesView& v)
{
    // The values are matched to the fields by position, so this order has to follow the
    // declaration of ViewState.
    return {v.n_mView, v.m_nMapMode, v.m_bBezierPath, v.m_bTunnel, Handles(v)};
}

struct CommandCase {
    UINT nID;
    // Turns the state before the command into the expected one.
    std::function<void(ViewState&, const CVantrelDoc&)> expect;
};

TEST(SplinesView, EachCommandChangesOnlyItsOwnViewAndRepaintsIt)
{
    // Front and Top expect handles made anew from the points, while the 3D view expects those of
    // the mode it was entered from.
    const CommandCase cases[] = {
        {ID_VIEW_FRONTVIEW, [](ViewState& s, const CVantrelDoc& d) { s.nView = 0; s.handles = ExpectedHandles(d, 0); }},
        {ID_VIEW_TOPVIEW, [](ViewState& s, const CVantrelDoc& d) { s.nView = 1; s.handles = ExpectedHandles(d, 1); }},
        {ID_VIEW_3DVIEW, [](ViewState& s, const CVantrelDoc&) { s.nView = 2; }},
        {ID_OPTIONS_ANISOTROPIC, [](ViewState& s, const CVantrelDoc&) { s.nMapMode = 8; }},
        {ID_OPTIONS_ISOTROPIC, [](ViewState& s, const CVantrelDoc&) { s.nMapMode = 7; }},
        {ID_VIEW_BEZIER, [](ViewState& s, const CVantrelDoc&) { s.bBezierPath = false; }},
        {ID_VIEW_BEZIERPATH, [](ViewState& s, const CVantrelDoc&) { s.bBezierPath = true; }},
        {ID_VIEW_TUNNEL, [](ViewState& s, const CVantrelDoc&) { s.bTunnel = true; }},
        {ID_VIEW_NOTUNNEL, [](ViewState& s, const CVantrelDoc&) { s.bTunnel = false; }},
    };
    // Start each command from a state it changes, in both directions of the switches.
    const std::function<void(CSplinesView&)> starts[] = {
        [](CSplinesView&) {},
        [](CSplinesView& v) {
            // Gives the opposite of a new view in all four settings, so each switch is tested from
            // on and from off.
            v.OnViewTopView();
            v.OnOptionsAnisotropic();
            v.OnViewBezier();
            v.OnViewNoTunnel();
        },
    };
    for (const auto& c : cases) {
        for (const auto& start : starts) {
            SCOPED_TRACE(c.nID);
            // Built anew for each pairing of command and start, so nothing carries over between
            // rounds.
            CTrackWithViews t(SamplePoints(), 2);
            start(t.View(0));
            t.Window(0).m_erases.clear();
            ViewState expected = StateOf(t.View(0));
            const ViewState other = StateOf(t.View(1));

            ASSERT_TRUE(CCmdRoute::ForActiveView(&t.View(0)).Dispatch(c.nID));
            c.expect(expected, t.m_doc);
            EXPECT_EQ(StateOf(t.View(0)), expected);
            // One repaint is expected even when the command changes nothing, such as Front on a
            // new view.
            EXPECT_EQ(t.Window(0).m_erases, std::vector<bool>{true});
            EXPECT_EQ(StateOf(t.View(1)), other);
            EXPECT_TRUE(t.Window(1).m_erases.empty());
        }
    }
}

TEST(SplinesView, UnknownModeIsReportedAndChangesNothing)
{
    CTrackWithViews t(SamplePoints());
    CSplinesView& v = t.View();
    CMessageRecorder rec;
    // The known modes are 0, 1 and 2, so both calls below have to take their fallback branch.
    v.n_mView = 3;
    const auto handles = Handles(v);
    const auto points = Points(t.m_doc);
    // Sets handle 0 apart from its point. A reread would put it back to (12, 30), and a write back
    // would change the point to 1 and 2.
    v.m_pControlPoints[0]->SetPosition(1, 2);
    const auto moved = Handles(v);

    v.SetupControlPoints();
    v.UpdateSplinePoints();
    ASSERT_EQ(rec.m_entries.size(), 2u);
    EXPECT_EQ(rec.m_entries[0].text, CString("Unhandled case (CSplinesView::SetupControlPoints)"));
    EXPECT_EQ(rec.m_entries[1].text, CString("Unhandled case (CSplinesView::UpdateSplinePoints)"));
    for (const auto& e : rec.m_entries) {
        EXPECT_EQ(e.caption, AfxGetAppName());
        EXPECT_EQ(e.type, MB_OK);
    }
    EXPECT_EQ(Handles(v), moved);
    // Confirms that the move took effect; otherwise the check above would prove little.
    EXPECT_NE(Handles(v), handles);
    EXPECT_EQ(Points(t.m_doc), points);
}

TEST(SplinesView, ConstructionSeedsTheGeneratorFromTheClock)
{
    // Retried when the clock ticks between the two readings.
    for (int attempt = 0; attempt < 5; attempt++) {
        const std::time_t before = std::time(nullptr);
        // A known seed first: a constructor that did not seed would leave the sequence of seed 1
        // running.
        crt::srand(1);
        CSplinesView v;
        const int a = crt::rand(), b = crt::rand();
        // If the second changed, the constructor may have used either reading, so the comparison
        // would be unreliable.
        if (std::time(nullptr) != before)
            continue;
        // Seeding with the same second has to give the same first two numbers, which also shows
        // that the constructor draws none after seeding.
        crt::srand(static_cast<unsigned>(before));
        EXPECT_EQ(crt::rand(), a);
        EXPECT_EQ(crt::rand(), b);
        return;
    }
    FAIL() << "clock kept ticking";
}

TEST(SplinesView, IsCreatableByClassAndPreparesPrintingTheStandardWay)
{
    std::unique_ptr<CObject> obj(RUNTIME_CLASS(CSplinesView)->CreateObject());
    ASSERT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CView)));
    EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, "CSplinesView");

    auto& v = static_cast<CSplinesView&>(*obj);
    AfxSetPreparePrintingHook([](CView*, CPrintInfo*) -> BOOL { return FALSE; }); // dialog cancelled
    CPrintInfo print, preview;
    preview.m_bPreview = TRUE;
    // The hook's refusal stops an ordinary print job, while a preview goes ahead regardless of it.
    EXPECT_FALSE(v.OnPreparePrinting(&print));
    EXPECT_TRUE(v.OnPreparePrinting(&preview));
    AfxSetPreparePrintingHook(nullptr);
}

} // namespace
