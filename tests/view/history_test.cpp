// What a drag records in the document: the modified mark and one step of the history, and
// Undo and Redo putting the points back bit for bit in every view.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cmdui.h"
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
        // A change of mode writes the handles back, which truncates the points to whole units:
        // no edit of the user's.
        {"mode switches", [](CDragFixture& f) {
             f.View().OnViewTopView();
             f.View().OnViewFrontView();
         }, false, nullptr, false},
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

} // namespace
