// Placement without a window: where the grid puts a position, and which nudges make one step
// of the history.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "trackformat.h"
#include "view_fixture.h"

namespace {

struct Options {
    ~Options() { CEditorSettings::Get().SetPlacement(CPlacementOptions()); }
};

TEST(Placement, SnapToGridRoundsToTheNearestLineOrStepsToTheNextOne)
{
    Options restore;
    struct Case {
        int nSpacing, v, nDirection, expected;
    };
    const Case cases[] = {
        {10, 14, 0, 10},  {10, 15, 0, 20},  {10, -14, 0, -10}, {10, -16, 0, -20}, {25, 112, 0, 100},
        {25, 113, 0, 125}, {25, 100, 1, 125}, {25, 101, 1, 125}, {25, 100, -1, 75},  {25, 101, -1, 100},
        {5, -3, 1, 0},    {5, -3, -1, -5},   {50, 400, 0, 400},
    };
    for (const Case& c : cases) {
        CPlacementOptions options;
        options.nGridSpacing = c.nSpacing;
        CEditorSettings::Get().SetPlacement(options);
        EXPECT_EQ(CSplinesView::SnapToGrid(c.v, c.nDirection), c.expected)
            << c.v << " on " << c.nSpacing << " towards " << c.nDirection;
    }
}

// A save ends a run of nudges: the saved state stays reachable by Undo and Redo.
TEST(Placement, ASaveOrAnotherPointEndsARunOfNudges)
{
    CTrackWithViews t(SamplePoints());
    CSplinesView& v = t.View();
    v.SetCurrentPoint(6);
    ASSERT_TRUE(v.NudgeCurrentPoint(1, 0));
    ASSERT_TRUE(v.NudgeCurrentPoint(0, 1));
    EXPECT_EQ(t.m_doc.GetUndoHistory().GetCount(), 1);
    t.m_doc.SetModifiedFlag(FALSE); // what a save does
    const CTrackPoints saved = t.m_doc.GetPoints();
    ASSERT_TRUE(v.NudgeCurrentPoint(1, 0));
    EXPECT_EQ(t.m_doc.GetUndoHistory().GetCount(), 2);
    EXPECT_TRUE(t.m_doc.IsModified());
    t.m_doc.OnEditUndo();
    EXPECT_FALSE(t.m_doc.IsModified());
    EXPECT_EQ(std::memcmp(t.m_doc.GetPoints().data(), saved.data(), sizeof saved), 0);
    t.m_doc.OnEditRedo();

    v.SetCurrentPoint(8);
    ASSERT_TRUE(v.NudgeCurrentPoint(-1, 0));
    EXPECT_EQ(t.m_doc.GetUndoHistory().GetCount(), 3);
    // The 3D view nudges nothing.
    v.OnView3dView();
    EXPECT_FALSE(v.NudgeCurrentPoint(1, 0));
}

} // namespace

// What the status bar and the Point panel show of a coordinate: the value held, to two
// decimals, whole numbers whole.
TEST(Placement, CoordinatesShowAsHeldWithoutTrailingZeros)
{
    const std::pair<float, const char*> cases[] = {
        {100.0f, "100"},  {12.4f, "12.4"},     {0.05f, "0.05"},     {-892.0f, "-892"},   {-0.0f, "0"},
        {-0.001f, "0"},   {200.0333f, "200.03"}, {399.96667f, "399.97"}, {-17.35f, "-17.35"}, {1292.2333f, "1292.23"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_STREQ(static_cast<LPCTSTR>(CSplinesView::CoordinateText(v)), text) << v;
}

// Any two values a file can hold along an axis show differently.
TEST(Placement, NeighbouringFileValuesShowApart)
{
    for (int w = -32768; w < 32767; w++) {
        const short a = static_cast<short>(w), b = static_cast<short>(w + 1);
        ASSERT_NE(std::string(CSplinesView::CoordinateText(trackfile::DecodeX(a))),
                  std::string(CSplinesView::CoordinateText(trackfile::DecodeX(b))))
            << w;
        ASSERT_NE(std::string(CSplinesView::CoordinateText(trackfile::DecodeY(a))),
                  std::string(CSplinesView::CoordinateText(trackfile::DecodeY(b))))
            << w;
    }
}

// A nudge goes one unit (ten with Shift) from where the point is, fraction and all; inside
// the volume it stops at its edge, outside it steps from where it is; with snapping it goes
// to the next grid line. The direction point goes as far.
TEST(Placement, NudgesStepFromWhereThePointIs)
{
    Options restore;
    struct Case {
        const char* name;
        float from;
        int dx;
        bool bSnap;
        float expected;
    };
    const Case cases[] = {
        {"keeps the fraction", 12.4f, 1, false, 13.4f},
        {"ten keep it too", 12.4f, 10, false, 22.4f},
        {"left keeps it", 12.4f, -1, false, 11.4f},
        {"stops at the edge", 399.5f, 1, false, 400.0f},
        {"stops at zero", 0.5f, -10, false, 0.0f},
        {"outside, towards the volume", -892.0f, 1, false, -891.0f},
        {"outside, ten", -892.0f, 10, false, -882.0f},
        {"outside, away", -880.0f, -1, false, -881.0f},
        {"outside, as far as a file holds", -892.0f, -1, false, trackfile::HeldMin(0)},
        {"outside beyond the far edge", 410.25f, -1, false, 409.25f},
        {"snapping: the next line", 12.4f, 1, true, 20.0f},
        {"snapping outside: the next line", -892.0f, 1, true, -890.0f},
        {"snapping stops at the edge", 395.0f, 1, true, 400.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlacementOptions options;
        options.bSnap = c.bSnap;
        options.nGridSpacing = 10;
        CEditorSettings::Get().SetPlacement(options);
        auto points = SamplePoints();
        points[6].m_fX = c.from;
        CTrackWithViews t(points);
        CSplinesView& v = t.View();
        const CTrackPoints before = t.m_doc.GetPoints();
        v.SetCurrentPoint(6);
        ASSERT_TRUE(v.NudgeCurrentPoint(c.dx, 0));
        const CTrackPoints after = t.m_doc.GetPoints();
        EXPECT_EQ(after[6].x, c.expected);
        EXPECT_FLOAT_EQ(after[7].x - before[7].x, c.expected - c.from + (c.bSnap ? c.from - std::trunc(c.from) : 0));
        for (int i = 0; i < 24; i++) {
            if (i != 6 && i != 7) {
                EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(VERTEX)), 0) << i;
            }
        }
        EXPECT_EQ(std::memcmp(&after[6].y, &before[6].y, 2 * sizeof(float)), 0);
    }
}

// A typed value is kept as typed, bit for bit, with its direction point carried as far; a
// coordinate not given stays as it was.
TEST(Placement, TypedValuesAreKeptAsTyped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CTrackWithViews t(SamplePoints());
    CSplinesView& v = t.View();
    const CTrackPoints before = t.m_doc.GetPoints();
    ASSERT_TRUE(v.MovePoint(4, 123.45, nan, 0.05));
    const CTrackPoints after = t.m_doc.GetPoints();
    EXPECT_EQ(after[4].x, 123.45f);
    EXPECT_EQ(std::memcmp(&after[4].y, &before[4].y, sizeof(float)), 0);
    EXPECT_EQ(after[4].z, 0.05f);
    EXPECT_FLOAT_EQ(after[5].x, before[5].x + (123.45f - before[4].x));
    EXPECT_FALSE(v.MovePoint(4, nan, nan, nan));
    EXPECT_FALSE(v.MovePoint(4, after[4].x, after[4].y, after[4].z));
    EXPECT_EQ(t.m_doc.GetUndoHistory().GetCount(), 1);
}
