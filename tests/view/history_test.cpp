// What a drag records in the document: the modified mark and one step of the history, and
// Undo and Redo putting the points back bit for bit in every view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "cmdui.h"
#include "trackformat.h"
#include "view_fixture.h"

namespace {

bool Same(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof(a)) == 0; }

// Client pixels of a handle-space position on a 400 x 400 client.
CPoint Pixel(int x, int y) { return CPoint(x, 400 - y); }

// A document with views whose last draw read back a 400 x 400 extent.
struct CDragFixture : CTrackWithViews {
    explicit CDragFixture(int nViews = 1) : CTrackWithViews(SamplePoints(), nViews)
    {
        for (int v = 0; v < nViews; v++)
            View(v).m_sizeClient = CSize(400, 400);
    }
    // Presses on handle i of view v, moves by (dx, dy), and releases unless told not to.
    void Drag(int v, int i, int dx, int dy, bool bRelease = true)
    {
        CSplinesView& view = View(v);
        const int x = view.m_pControlPoints[i]->m_nX;
        const int y = view.m_pControlPoints[i]->m_nY;
        view.OnLButtonDown(0, Pixel(x, y));
        view.OnMouseMove(1, Pixel(x + dx, y + dy));
        if (bRelease)
            view.OnLButtonUp(0, Pixel(x + dx, y + dy));
    }
    BOOL UndoOffered()
    {
        CCmdUI ui;
        m_doc.OnUpdateEditUndo(&ui);
        return ui.m_bEnabled;
    }
    BOOL RedoOffered()
    {
        CCmdUI ui;
        m_doc.OnUpdateEditRedo(&ui);
        return ui.m_bEnabled;
    }
};

TEST(DragHistory, OnlyADragThatMovesPointsMarksTheDocumentAndAddsOneStep)
{
    struct Case {
        const char* name;
        void (*act)(CDragFixture&);
        bool bEdit;
        void (*prepare)(CDragFixture&) = nullptr;
        // Whether a gesture that is no edit leaves every bit of the points as it was.
        bool bBitForBit = true;
    };
    const Case cases[] = {
        {"front drag", [](CDragFixture& f) { f.Drag(0, 4, 20, 10); }, true},
        {"top drag of an odd handle", [](CDragFixture& f) { f.Drag(0, 7, -3, 0); }, true,
         [](CDragFixture& f) { f.View().OnViewTopView(); }},
        {"many moves are one step", [](CDragFixture& f) {
             CSplinesView& v = f.View();
             v.OnLButtonDown(0, Pixel(69, 169));
             for (int k = 1; k <= 10; k++)
                 v.OnMouseMove(1, Pixel(69 + k, 169 + k));
             v.OnLButtonUp(0, Pixel(79, 179));
         }, true},
        {"click without moving", [](CDragFixture& f) { f.Drag(0, 4, 0, 0); }, false},
        {"away and back", [](CDragFixture& f) {
             f.Drag(0, 4, 30, 30, false);
             f.View().OnMouseMove(1, Pixel(69, 169));
             f.View().OnLButtonUp(0, Pixel(69, 169));
         }, false},
        {"3D view drag", [](CDragFixture& f) { f.Drag(0, 4, 50, 50); }, false,
         [](CDragFixture& f) { f.View().OnView3dView(); }},
        // A change of mode writes nothing.
        {"mode switches", [](CDragFixture& f) {
             f.View().OnViewTopView();
             f.View().OnViewFrontView();
         }, false},
        {"click away from every handle", [](CDragFixture& f) {
             f.View().OnLButtonDown(0, Pixel(250, 390));
             f.View().OnLButtonUp(0, Pixel(250, 390));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDragFixture f;
        if (c.prepare)
            c.prepare(f);
        const CTrackPoints before = f.m_doc.GetPoints();
        c.act(f);
        EXPECT_EQ(f.m_doc.IsModified(), c.bEdit ? TRUE : FALSE);
        EXPECT_EQ(f.m_doc.GetUndoHistory().GetCount(), c.bEdit ? 1 : 0);
        EXPECT_EQ(f.UndoOffered(), c.bEdit ? TRUE : FALSE);
        if (c.bEdit) {
            f.m_doc.OnEditUndo();
            EXPECT_TRUE(Same(f.m_doc.GetPoints(), before));
            EXPECT_FALSE(f.m_doc.IsModified());
        } else if (c.bBitForBit) {
            EXPECT_TRUE(Same(f.m_doc.GetPoints(), before));
        }
    }
}

TEST(DragHistory, UndoAndRedoRestoreThePointsBitForBitInEveryView)
{
    CDragFixture f(2);
    const CTrackPoints original = f.m_doc.GetPoints();
    f.Drag(0, 4, 20, 10);
    const CTrackPoints dragged = f.m_doc.GetPoints();
    ASSERT_FALSE(Same(dragged, original));
    EXPECT_EQ(f.View(1).m_pControlPoints[4]->m_nX, 89);

    f.m_doc.OnEditUndo();
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), original));
    for (int v : {0, 1}) {
        EXPECT_EQ(f.View(v).m_pControlPoints[4]->m_nX, 69) << v;
        EXPECT_EQ(f.View(v).m_pControlPoints[5]->m_nY, 161) << v; // the partner went back too
        EXPECT_FALSE(f.Window(v).m_erases.empty()) << v;
    }
    EXPECT_FALSE(f.UndoOffered());
    EXPECT_TRUE(f.RedoOffered());

    f.m_doc.OnEditRedo();
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), dragged));
    EXPECT_EQ(f.View(0).m_pControlPoints[4]->m_nX, 89);
    EXPECT_TRUE(f.m_doc.IsModified());

    // A new drag after an undo drops what could have been redone.
    f.m_doc.OnEditUndo();
    f.Drag(1, 10, -5, 5);
    EXPECT_FALSE(f.RedoOffered());
    EXPECT_EQ(f.m_doc.GetUndoHistory().GetCount(), 1);
    f.m_doc.OnEditUndo();
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), original));
}

// Undo while the button is still down (from the keyboard): the drag's edit so far must not
// slip past the history.
TEST(DragHistory, ADragWithoutItsButtonUpIsRecordedBeforeUndoAndBeforeAnotherDrag)
{
    CDragFixture f(2);
    const CTrackPoints original = f.m_doc.GetPoints();
    f.Drag(0, 4, 20, 10, false);
    EXPECT_TRUE(f.m_doc.HasPendingEdits());
    EXPECT_TRUE(f.UndoOffered());
    f.m_doc.OnEditUndo();
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), original));
    EXPECT_FALSE(f.m_doc.IsModified());

    // The drag goes on from the restored points: its next edit is a step of its own.
    f.View(0).OnMouseMove(MK_LBUTTON, Pixel(100, 200));
    const CTrackPoints first = f.m_doc.GetPoints();
    f.Drag(1, 12, 0, -15);
    EXPECT_EQ(f.m_doc.GetUndoHistory().GetCount(), 2);
    f.m_doc.OnEditUndo();
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), first));
    f.m_doc.OnEditUndo();
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), original));
}

// A drag writes the point it moves (and an on-track point's direction point, carried as far)
// and nothing else: the other points keep their bits, fractions and all. The dragged handle
// lands on whole units; an axis it does not leave keeps the point's own value.
TEST(EditGesture, ADragWritesOnlyThePointsItMoves)
{
    struct Case {
        const char* name;
        int nView, nHandle, dx, dy;
        std::vector<int> written;
    };
    const Case cases[] = {
        {"front, on-track point", 0, 6, 10, 5, {6, 7}},
        {"front, direction point", 0, 9, -7, 12, {9}},
        {"top, on-track point", 1, 12, 0, -8, {12, 13}},
        {"top, direction point", 1, 15, 9, 0, {15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDragFixture f;
        if (c.nView == 1)
            f.View().OnViewTopView();
        const CTrackPoints before = f.m_doc.GetPoints();
        f.Drag(0, c.nHandle, c.dx, c.dy);
        const CTrackPoints after = f.m_doc.GetPoints();
        for (int i = 0; i < 24; i++) {
            const bool bWritten = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
            EXPECT_EQ(std::memcmp(&before[size_t(i)], &after[size_t(i)], sizeof(VERTEX)) != 0, bWritten) << i;
        }
        const VERTEX& was = before[size_t(c.nHandle)];
        const VERTEX& now = after[size_t(c.nHandle)];
        const float vWas = c.nView == 0 ? was.y : was.z, vNow = c.nView == 0 ? now.y : now.z;
        const float other = c.nView == 0 ? now.z : now.y, otherWas = c.nView == 0 ? was.z : was.y;
        EXPECT_EQ(now.x, c.dx == 0 ? was.x : static_cast<float>(TruncToInt(was.x) + c.dx));
        EXPECT_EQ(vNow, c.dy == 0 ? vWas : static_cast<float>(TruncToInt(vWas) + c.dy));
        EXPECT_EQ(std::memcmp(&other, &otherWas, sizeof other), 0);
        if (c.written.size() == 2) {
            // The direction point goes as far as the handle did, keeping its own fraction.
            const VERTEX& p = after[size_t(c.nHandle + 1)];
            const VERTEX& pWas = before[size_t(c.nHandle + 1)];
            EXPECT_FLOAT_EQ(p.x - pWas.x, static_cast<float>(c.dx));
            EXPECT_FLOAT_EQ((c.nView == 0 ? p.y - pWas.y : p.z - pWas.z), static_cast<float>(c.dy));
        }
        EXPECT_EQ(f.m_doc.GetUndoHistory().GetCount(), 1);
        f.m_doc.OnEditUndo();
        EXPECT_TRUE(Same(f.m_doc.GetPoints(), before));
    }
}

// A drag carries a direction point no further than the file can hold, however far the
// pointer goes, and a direction point out there already is not pushed further out.
TEST(EditGesture, ADragNeverPushesADirectionPointOutOfTheFilesRange)
{
    struct Case {
        float partnerX, partnerY;
        int dx, dy;
        float expectedX, expectedY;
    };
    const float maxX = trackfile::HeldMax(0), minY = trackfile::HeldMin(1);
    for (const Case& c : {Case{1250.0f, 100.0f, 90, 0, maxX, 100.0f}, Case{300.0f, -1600.0f, 0, -70, 300.0f, minY},
                          Case{1250.0f, 100.0f, -20, 0, 1230.0f, 100.0f}}) {
        SCOPED_TRACE(std::to_string(c.partnerX) + ", " + std::to_string(c.partnerY));
        CDragFixture f;
        CTrackPoints points = f.m_doc.GetPoints();
        points[4] = VERTEX{300, 100, 200};
        points[5] = VERTEX{c.partnerX, c.partnerY, 200};
        f.m_doc.SetPoints(points);
        f.m_doc.UpdateAllViews(nullptr);
        f.Drag(0, 4, c.dx, c.dy);
        const VERTEX p = f.m_doc.GetPoints()[5];
        EXPECT_EQ(p.x, c.expectedX);
        EXPECT_EQ(p.y, c.expectedY);
        // Saved and read back, it is what the editor showed, within the file's resolution.
        EXPECT_NEAR(trackfile::DecodeX(trackfile::EncodeX(p.x)), p.x, 1.0 / 30);
        EXPECT_NEAR(trackfile::DecodeY(trackfile::EncodeY(p.y)), p.y, 1.5 / 30);
    }
}

// Escape in the middle of a drag puts every bit back and records nothing.
TEST(EditGesture, EscapeCancelsADragBitForBit)
{
    CDragFixture f(2);
    const CTrackPoints before = f.m_doc.GetPoints();
    f.Drag(0, 4, 33, -21, false);
    ASSERT_FALSE(Same(f.m_doc.GetPoints(), before));
    f.View(0).OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), before));
    EXPECT_FALSE(f.View(0).m_bDragging);
    EXPECT_EQ(f.m_doc.GetUndoHistory().GetCount(), 0);
    EXPECT_FALSE(f.m_doc.IsModified());
}

// Shift locks a drag to the axis the pointer went further along; on a tie the handle moves
// across (x) and keeps its height.
TEST(EditGesture, ShiftLocksTheAxisAndATieKeepsTheHeight)
{
    struct Case {
        int dx, dy;
        bool bXMoves, bYMoves;
    };
    for (const Case& c : {Case{12, 12, true, false}, Case{-7, 7, true, false}, Case{5, 6, false, true},
                          Case{9, -2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        CDragFixture f;
        CSplinesView& v = f.View();
        const int x = v.m_pControlPoints[10]->m_nX, y = v.m_pControlPoints[10]->m_nY;
        v.OnLButtonDown(MK_SHIFT, Pixel(x, y));
        v.OnMouseMove(MK_LBUTTON | MK_SHIFT, Pixel(x + c.dx, y + c.dy));
        v.OnLButtonUp(MK_SHIFT, Pixel(x + c.dx, y + c.dy));
        EXPECT_EQ(v.m_pControlPoints[10]->m_nX, c.bXMoves ? x + c.dx : x);
        EXPECT_EQ(v.m_pControlPoints[10]->m_nY, c.bYMoves ? y + c.dy : y);
    }
}

// Switching views writes nothing: the handles follow the points, never the other way.
TEST(EditGesture, ViewSwitchesLeaveThePointsBitForBit)
{
    CDragFixture f;
    const CTrackPoints before = f.m_doc.GetPoints();
    for (int k = 0; k < 2; k++) {
        f.View().OnViewTopView();
        f.View().OnView3dView();
        f.View().OnViewFrontView();
    }
    EXPECT_TRUE(Same(f.m_doc.GetPoints(), before));
    EXPECT_FALSE(f.m_doc.IsModified());
}

// Each problem keeps its id while it lasts, whatever the edits do around it; ids are never
// shared, and a problem of another kind never takes over the id of one that went.
TEST(EditGesture, ProblemIdsStayWithTheirProblemsAndNeverRepeat)
{
    CDragFixture f;
    CSplinesView& v = f.View();
    using vantrel::analysis::ProblemKind;
    // A problem by what it is: its kind and its point or first segment.
    auto key = [](const ShownProblem& s) {
        return std::to_string(int(s.problem.kind)) + "/" +
               std::to_string(s.problem.kind == ProblemKind::OutOfVolume ? s.problem.point : s.problem.segments[0]);
    };
    std::map<int, std::string> seen; // every id handed out, with the kind it went to
    std::map<std::string, int> last;
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        v.RebuildTrack();
        const std::vector<ShownProblem> list = v.UpdateProblems();
        std::set<int> ids;
        std::map<std::string, int> now;
        for (const ShownProblem& s : list) {
            EXPECT_TRUE(ids.insert(s.id).second) << "id " << s.id << " twice";
            const std::string kind = std::to_string(int(s.problem.kind));
            auto [it, bNew] = seen.emplace(s.id, kind);
            EXPECT_EQ(it->second, kind) << "id " << s.id << " went to another kind";
            now[key(s)] = s.id;
        }
        // The out-of-volume points that stayed out keep their ids.
        for (const auto& [k, id] : now)
            if (k.rfind(std::to_string(int(ProblemKind::OutOfVolume)) + "/", 0) == 0 && last.count(k)) {
                EXPECT_EQ(id, last[k]) << k;
            }
        last = now;
        return list.size();
    };
    // Moves point i by (dx, dy, dz) as one edit.
    auto move = [&](int i, double dx, double dy, double dz) {
        CEditGesture& edit = *v.GetEdit();
        const VERTEX p = f.m_doc.GetPoints()[size_t(i)];
        CPointMove m;
        m.nPoint = i;
        m.to = {p.x + dx, p.y + dy, p.z + dz};
        m.axes = {dx != 0, dy != 0, dz != 0};
        edit.Begin(&v);
        edit.Update(m, false);
        edit.Commit();
    };
    EXPECT_GT(check("as it is"), 1u);
    move(8, 0, -300, 0);
    check("point 8 below the ground");
    move(14, 500, 0, 0);
    check("point 14 beyond x");
    move(1, 30, 30, 30);
    check("point 1 inside");
    move(8, 0, 300, 0);
    check("point 8 back");
    move(20, -200, 0, -300);
    check("point 20 out");
    f.m_doc.OnEditUndo();
    check("undone");
    f.m_doc.OnEditRedo();
    check("redone");
}

// The matching itself, on crafted lists: a problem takes the id of the nearest like one that
// no other took; one of another kind in the same place never takes it, and two that split
// from one never share it.
TEST(EditGesture, ProblemIdsCarryOverOnlyToTheSameKindAndOnce)
{
    using vantrel::analysis::Problem;
    using vantrel::analysis::ProblemKind;
    auto problem = [](ProblemKind kind, int segment, double x, int point = -1) {
        Problem p{};
        p.kind = kind;
        p.position[0] = x;
        p.position[1] = 100;
        p.position[2] = 100;
        p.segments[0] = segment;
        p.segments[1] = -1;
        p.point = point;
        return p;
    };
    const Problem collision = problem(ProblemKind::Collision, 3, 50);
    const Problem slope = problem(ProblemKind::SteepSlope, 3, 50);
    const Problem turn = problem(ProblemKind::TightTurn, 3, 50);
    struct Case {
        const char* name;
        std::vector<ShownProblem> last;
        std::vector<Problem> now;
        std::vector<int> ids; // new ids count from 10
    };
    const Case cases[] = {
        {"the other kind at the same place stays", {{collision, 7}, {slope, 8}}, {slope}, {8}},
        {"a kind that went leaves its id", {{collision, 7}}, {turn}, {10}},
        {"two split from one", {{slope, 4}}, {problem(ProblemKind::SteepSlope, 3, 51), problem(ProblemKind::SteepSlope, 3, 52)}, {4, 10}},
        {"two collisions turned round",
         {{problem(ProblemKind::Collision, 1, 10), 1}, {problem(ProblemKind::Collision, 5, 300), 2}},
         {problem(ProblemKind::Collision, 5, 300), problem(ProblemKind::Collision, 1, 10)},
         {2, 1}},
        {"points outside by their number",
         {{problem(ProblemKind::OutOfVolume, -1, 0, 3), 1}, {problem(ProblemKind::OutOfVolume, -1, 0, 5), 2}},
         {problem(ProblemKind::OutOfVolume, -1, 0, 5), problem(ProblemKind::OutOfVolume, -1, 0, 7)},
         {2, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int nNextId = 10;
        const std::vector<ShownProblem> next = CarryIds(c.last, c.now, nNextId);
        std::vector<int> ids;
        for (const ShownProblem& s : next)
            ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    }
}

} // namespace
