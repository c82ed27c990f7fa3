// Placement without a window: where the grid puts a position, and which nudges make one step
// of the history.

#include <gtest/gtest.h>

#include <cstring>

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
