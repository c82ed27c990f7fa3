// Dragging handles through the view's own mouse handlers, on a view whose last draw set
// the client extent that the handlers invert.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "null_dc.h"
#include "view_fixture.h"

namespace {

// Moves are made with the left button down; a hover is a move with no button.
enum class Mouse { Down, Move, Up, Hover };

struct Event {
    Mouse kind;
    CPoint pixel; // in the client area
};

// The pixel of handle-space (x, y) in a 400 x 400 client area: the vertical axis flips.
CPoint H(int x, int y) { return CPoint(x, 400 - y); }

struct Placed {
    int i;
    int x, y;
};

struct DragCase {
    const char* name;
    int nView; // 0 Front, 1 Top
    int nMapMode;
    CSize client;
    std::vector<Placed> handles; // before the events; every other handle is parked far off
    std::vector<Event> events;
    std::vector<Placed> expected; // after the events
    int nSelected;                // after the events: the dragged handle, -1 at rest
    bool bWritten;                // whether the drag moved a point (they follow the handles either way)
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

const CSize k400(400, 400);
constexpr int kIso = MM_ISOTROPIC;
constexpr Mouse D = Mouse::Down, M = Mouse::Move, U = Mouse::Up, Hv = Mouse::Hover;

const DragCase kCases[] = {
    // Grabbed 2 right of and 3 below its centre, and its partner 28 left and 23 below:
    // both keep their offsets from the pointer. Only the dropped handle is clamped.
    {"EvenHandleCarriesItsPartner", 0, kIso, k400,
     {{4, 100, 100}, {5, 130, 120}},
     {{D, H(102, 97)}, {M, H(152, 147)}, {U, H(420, 447)}},
     {{4, 400, 400}, {5, 448, 470}}, -1, true},
    {"OddHandleMovesAlone", 0, kIso, k400,
     {{4, 100, 100}, {5, 130, 120}},
     {{D, H(131, 121)}, {M, H(231, 221)}, {U, H(241, 201)}},
     {{4, 100, 100}, {5, 240, 200}}, -1, true},
    {"OffCentreGrabKeepsItsOffsetAtTheDrop", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(203, 196)}, {M, H(233, 236)}, {U, H(250, 260)}},
     {{9, 247, 264}}, -1, true},
    // A direction point on its on-track point: the first press takes the on-track point,
    // which carries the other along.
    {"OnTrackOfTwoHandlesOnOnePlaceWins", 0, kIso, k400,
     {{6, 50, 50}, {7, 50, 50}},
     {{D, H(50, 50)}, {M, H(60, 70)}, {U, H(60, 70)}},
     {{6, 60, 70}, {7, 60, 70}}, -1, true},
    // Of two under the pointer, the one centred nearer.
    {"NearerOfTwoHandlesUnderThePointerWins", 0, kIso, k400,
     {{6, 50, 50}, {9, 54, 50}},
     {{D, H(53, 50)}, {M, H(63, 70)}, {U, H(63, 70)}},
     {{6, 50, 50}, {9, 64, 70}}, -1, true},
    {"DropBeyondTheLeftEdge", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(200, 200)}, {M, H(-7, 100)}, {U, H(-7, 100)}},
     {{9, 0, 100}}, -1, true},
    {"DropBeyondTheRightEdge", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(200, 200)}, {U, H(405, 100)}},
     {{9, 400, 100}}, -1, true},
    {"DropBeyondTheBottomEdge", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(200, 200)}, {M, H(100, -7)}, {U, H(100, -7)}},
     {{9, 100, 0}}, -1, true},
    {"DropBeyondTheTopEdge", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(200, 200)}, {U, H(100, 405)}},
     {{9, 100, 400}}, -1, true},
    // The Top view's vertical coordinate is z; it is clamped with the height.
    {"TopViewDragsXAndZ", 1, kIso, k400,
     {{10, 300, 50}, {11, 320, 60}},
     {{D, H(300, 50)}, {M, H(310, 80)}, {U, H(320, -90)}},
     {{10, 320, 0}, {11, 340, -80}}, -1, true},
    // Nothing moves while the pointer is away from every handle; a down there does not end
    // a drag either.
    {"DownAwayFromEveryHandle", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(390, 10)}, {M, H(250, 250)}, {U, H(250, 250)}},
     {{9, 200, 200}}, -1, false},
    // The view holds the mouse for the drag: the button-up outside it ends the drag there.
    {"ReleaseOutsideTheViewEndsTheDragThere", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(200, 200)}, {M, H(250, 250)}, {U, H(520, -30)}},
     {{9, 400, 0}}, -1, true},
    // A button-up that never came (another window took the mouse): the first move without
    // the button ends the drag where the handle was last seen.
    {"AMoveWithoutTheButtonEndsTheDragWhereTheHandleWas", 0, kIso, k400,
     {{9, 200, 200}},
     {{D, H(200, 200)}, {M, H(250, 250)}, {Hv, H(260, 240)}},
     {{9, 250, 250}}, -1, true},
    {"AClickOnAnotherHandleTakesTheDragOver", 0, kIso, k400,
     {{9, 200, 200}, {11, 100, 300}},
     {{D, H(200, 200)}, {M, H(250, 250)}, {D, H(101, 300)}, {U, H(151, 280)}},
     {{9, 250, 250}, {11, 150, 280}}, -1, true},
    // The pointer maps through the extent the last draw read back. Isotropic on 800 x 400
    // draws 400 x 400, so (700, 100) lies outside the working volume; anisotropic
    // stretches, and x = 3 * 400 / 800 truncates to 1.
    {"IsotropicWideClient", 0, MM_ISOTROPIC, CSize(800, 400),
     {{9, 100, 300}},
     {{D, CPoint(100, 100)}, {M, CPoint(700, 100)}},
     {{9, 700, 300}}, 9, true},
    {"AnisotropicWideClient", 0, MM_ANISOTROPIC, CSize(800, 400),
     {{9, 50, 300}},
     {{D, CPoint(100, 100)}, {M, CPoint(3, 399)}, {U, CPoint(3, 399)}},
     {{9, 1, 1}}, -1, true},
};

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, HandlesFollowThePointer)
{
    const DragCase& c = GetParam();
    CTrackWithViews t(SamplePoints(), 2);
    CSplinesView& v = t.View(0);
    if (c.nView == 1)
        v.OnViewTopView();
    v.m_nMapMode = c.nMapMode;
    t.Window(0).m_rcClient = CRect(0, 0, c.client.cx, c.client.cy);
    CNullDC dc;
    v.OnDraw(&dc);

    // The handles follow the points: every other point parked far off, in whole units.
    CTrackPoints points = t.m_doc.GetPoints();
    auto place = [&](int i, int x, int y) {
        points[static_cast<size_t>(i)].x = static_cast<float>(x);
        (c.nView == 0 ? points[static_cast<size_t>(i)].y : points[static_cast<size_t>(i)].z) = static_cast<float>(y);
    };
    for (int i = 0; i < 24; i++)
        place(i, 1000 + 20 * i, 2000);
    for (const Placed& p : c.handles)
        place(p.i, p.x, p.y);
    t.m_doc.SetPoints(points);
    t.m_doc.UpdateAllViews(nullptr);
    t.Window(1).m_erases.clear();
    std::vector<CSplinePoint> before;
    for (CSplinePoint* p : t.m_doc.m_pSplinePoints)
        before.push_back(*p);

    // A drag ends at its button-up, at a move without the button, or at a press that takes
    // the drag over: each one an edit of its own.
    std::size_t nEnded = 0;
    for (const Event& e : c.events) {
        nEnded += e.kind != Mouse::Move && v.m_bDragging;
        switch (e.kind) {
        case Mouse::Down: v.OnLButtonDown(0, e.pixel); break;
        case Mouse::Move: v.OnMouseMove(MK_LBUTTON, e.pixel); break;
        case Mouse::Hover: v.OnMouseMove(0, e.pixel); break;
        case Mouse::Up: v.OnLButtonUp(0, e.pixel); break;
        }
    }

    for (const Placed& p : c.expected) {
        SCOPED_TRACE(p.i);
        EXPECT_EQ(v.m_pControlPoints[p.i]->m_nX, p.x);
        EXPECT_EQ(v.m_pControlPoints[p.i]->m_nY, p.y);
    }
    EXPECT_EQ(v.m_nSelected, c.nSelected);
    EXPECT_EQ(v.m_bDragging, c.nSelected >= 0);

    // The points are where the handles show them (all whole here); the third coordinate
    // never changes.
    for (int i = 0; i < 24; i++) {
        SCOPED_TRACE(i);
        const CSplinePoint& p = *t.m_doc.m_pSplinePoints[i];
        const CSplinePoint& old = before[static_cast<size_t>(i)];
        const CControlPoint& h = *v.m_pControlPoints[i];
        const float fVertical = c.nView == 0 ? p.m_fY : p.m_fZ;
        EXPECT_EQ(c.nView == 0 ? p.m_fZ : p.m_fY, c.nView == 0 ? old.m_fZ : old.m_fY);
        EXPECT_EQ(p.m_fX, static_cast<float>(h.m_nX));
        EXPECT_EQ(fVertical, static_cast<float>(h.m_nY));
    }

    // The other view hears of a drag once, when it ends.
    EXPECT_EQ(t.Window(1).m_erases.size(), nEnded);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
