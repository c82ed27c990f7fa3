/*
 * Checks a handle's starting state, the area its hit test accepts, and how a hit marks it as
 * selected until later misses and moves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ControlPoint.h"

TEST(ControlPointTest, NewHandle)
{
    CControlPoint h(7, 9);
    EXPECT_EQ(h.m_nX, 7);
    EXPECT_EQ(h.m_nY, 9);
    EXPECT_EQ(h.m_nSize, 10);
    EXPECT_FALSE(h.m_bSelected);
    std::unique_ptr<CPoint> pt(h.GetPoint());
    EXPECT_EQ(*pt, CPoint(7, 9));
}

// A handle of size 10 at 100 reaches 5 to each side, borders excluded: 96 and 104 hit, 95 and 105
// miss.
TEST(ControlPointTest, HitTestIsStrictOnAllSides)
{
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {104, 104, true}, {96, 96, true}, {100, 100, true}, {104, 96, true},
        {105, 100, false}, {95, 100, false}, {100, 105, false}, {100, 95, false}, {105, 105, false},
    };
    for (const auto& c : cases) {
        // Each case needs a new handle, since a selection would survive the next miss.
        CControlPoint h(100, 100);
        EXPECT_EQ(h.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(h.m_bSelected, c.hit);
    }
}

TEST(ControlPointTest, SelectionSticksThroughMissesAndMoves)
{
    CControlPoint h(100, 100);
    ASSERT_TRUE(h.HitTest(100, 100));
    EXPECT_FALSE(h.HitTest(0, 0));
    EXPECT_TRUE(h.m_bSelected);
    h.SetPosition(3, 4);
    EXPECT_TRUE(h.m_bSelected);
    EXPECT_EQ(h.m_nSize, 10);
    EXPECT_EQ(h.m_nX, 3);
    EXPECT_EQ(h.m_nY, 4);
}
