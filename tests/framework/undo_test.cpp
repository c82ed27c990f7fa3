/*
 * Tests a document's undo history together with its modified mark, its saves, its views and the
 * question asked before changes are lost. A document holding one number stands in for real
 * content, a view can hold an uncommitted edit, and an observer logs events in order. Edits go
 * through Set, which records a step; the tests then drive undo, redo and save through CDocument
 * and compare the number, the history and the mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdui.h"
#include "document.h"
#include "msgbox.h"
#include "temp_dir.h"
#include "view.h"

namespace {

// A document that holds one number; a step sets it from one value to another.
class CNumberDoc : public CDocument {
public:
    int m_nValue = 0;

    // Changes the number first and then hands the history a step holding both values, so Undo and
    // Redo just assign one of them. The step keeps a plain pointer to the document and is good
    // only while that lives.
    void Set(int nValue)
    {
        struct CStep : CUndoStep {
            CNumberDoc* pDoc;
            int nBefore, nAfter;
            CStep(CNumberDoc* p, int b, int a) : pDoc(p), nBefore(b), nAfter(a) {}
            void Undo() override { pDoc->m_nValue = nBefore; }
            void Redo() override { pDoc->m_nValue = nAfter; }
        };
        const int nBefore = m_nValue;
        m_nValue = nValue;
        AddUndoStep(std::make_unique<CStep>(this, nBefore, nValue));
    }

    void Serialize(CArchive& ar) override
    {
        // Two bytes are written, low byte first, so 4 is stored as 4, 0. Loading reads nothing and
        // leaves the number alone.
        if (ar.IsStoring())
            ar << static_cast<short>(m_nValue);
    }
};

// A view that may hold an edit in progress: the number it would set.
class CEditingView : public CView {
public:
    int m_nUpdates = 0;
    // Any negative value means no edit; 0 is a real pending edit.
    int m_nPending = -1;
    void OnUpdate(CView*, LPARAM, CObject*) override { m_nUpdates++; }
    void OnDraw(CDC*) override {}
    BOOL HasPendingEdit() const override { return m_nPending >= 0; }
    void CommitPendingEdit() override
    {
        if (m_nPending < 0)
            return;
        auto* pDoc = static_cast<CNumberDoc*>(GetDocument());
        // The pending value is cleared before Set runs, so a commit that comes in again during Set
        // finds nothing to record twice.
        const int nValue = m_nPending;
        m_nPending = -1;
        pDoc->Set(nValue);
    }
};

// Registers itself for its own lifetime and logs each notification as a word, so a test can
// compare the whole order at once.
class CRecordingObserver : public CDocumentObserver {
public:
    CRecordingObserver() { AfxAddDocumentObserver(this); }
    ~CRecordingObserver() override { AfxRemoveDocumentObserver(this); }
    void OnModifiedChanged(CDocument* pDoc) override { events.push_back(pDoc->IsModified() ? "marked" : "clean"); }
    void OnContentChanged(CDocument*) override { events.push_back("content"); }
    void OnDocumentDestroyed(CDocument*) override { events.push_back("gone"); }
    std::vector<std::string> events;
};

// Runs one of the document's update handlers on a fresh CCmdUI and returns the state it chose. The
// handler must have set that state itself; a default left untouched fails the check.
BOOL Enabled(CDocument& doc, void (CDocument::*pfnUpdate)(CCmdUI*))
{
    CCmdUI ui;
    (doc.*pfnUpdate)(&ui);
    EXPECT_TRUE(ui.m_bEnableChanged);
    return ui.m_bEnabled;
}

TEST(UndoHistory, StepsUndoRedoAndTheSavedPosition)
{
    CNumberDoc doc;
    CUndoHistory& h = doc.GetUndoHistory();
    // Each row: an action, then the number, the position, the step count, the saved position
    // and the mark.
    struct Row {
        const char* action;
        int nValue, nIndex, nCount, nClean;
        BOOL bModified;
    };
    // The rows build on each other. Undo at position 0 and redo at the end change nothing. The
    // mark is off exactly when the position equals the saved one. After the save at 1 and an undo
    // to 0, "set 5" drops the redo step and with it the saved state, so the saved position becomes
    // -1 and even undoing back to 0 leaves the document marked until the next save.
    const Row rows[] = {
        {"set 1", 1, 1, 1, 0, TRUE},  {"set 2", 2, 2, 2, 0, TRUE},   {"undo", 1, 1, 2, 0, TRUE},
        {"undo", 0, 0, 2, 0, FALSE},  {"undo", 0, 0, 2, 0, FALSE},   {"redo", 1, 1, 2, 0, TRUE},
        {"save", 1, 1, 2, 1, FALSE},  {"redo", 2, 2, 2, 1, TRUE},    {"undo", 1, 1, 2, 1, FALSE},
        {"undo", 0, 0, 2, 1, TRUE},   {"set 5", 5, 1, 1, -1, TRUE},  {"undo", 0, 0, 1, -1, TRUE},
        {"redo", 5, 1, 1, -1, TRUE},  {"redo", 5, 1, 1, -1, TRUE},   {"save", 5, 1, 1, 1, FALSE},
    };
    for (const Row& r : rows) {
        const std::string action = r.action;
        SCOPED_TRACE(action);
        // For "set 5", substr(4) skips "set " and leaves the number.
        if (action == "undo")
            doc.OnEditUndo();
        else if (action == "redo")
            doc.OnEditRedo();
        else if (action == "save")
            doc.SetModifiedFlag(FALSE);
        else
            doc.Set(std::stoi(action.substr(4)));
        EXPECT_EQ(doc.m_nValue, r.nValue);
        EXPECT_EQ(h.GetIndex(), r.nIndex);
        EXPECT_EQ(h.GetCount(), r.nCount);
        EXPECT_EQ(h.GetCleanIndex(), r.nClean);
        EXPECT_EQ(doc.IsModified(), r.bModified);
        // Undo must be offered when a step lies behind the position, redo when one lies ahead.
        EXPECT_EQ(Enabled(doc, &CDocument::OnUpdateEditUndo), r.nIndex > 0);
        EXPECT_EQ(Enabled(doc, &CDocument::OnUpdateEditRedo), r.nIndex < r.nCount);
    }

    // New and open start a fresh history.
    doc.Set(7);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(h.GetCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(Enabled(doc, &CDocument::OnUpdateEditUndo));
}

TEST(UndoHistory, SavesClearTheMarkOnlyWhenTheyWorkAndKeepTheHistory)
{
    TempDir dir;
    CMessageRecorder rec;
    // Declared outside the block so that it outlives the document and hears it being destroyed.
    CRecordingObserver observer;
    {
        CNumberDoc doc;
        doc.Set(3);
        doc.Set(4);
        // The folder "missing" does not exist, so this save fails; it must leave the mark on and
        // announce nothing.
        EXPECT_FALSE(doc.OnSaveDocument((dir / "missing/x.trk").c_str()));
        EXPECT_TRUE(doc.IsModified());
        ASSERT_TRUE(doc.OnSaveDocument((dir / "x.trk").c_str()));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.GetUndoHistory().GetCount(), 2);
        // The save made position 2 the clean one, so undoing to 3 sets the mark and redoing to 4
        // clears it again.
        doc.OnEditUndo();
        EXPECT_EQ(doc.m_nValue, 3);
        EXPECT_TRUE(doc.IsModified());
        doc.OnEditRedo();
        EXPECT_FALSE(doc.IsModified());
    }
    // The mark is announced when it changes, not on every edit.
    const std::vector<std::string> expected = {"marked", "content", "content", "clean",
                                               "marked", "content", "clean",   "content", "gone"};
    EXPECT_EQ(observer.events, expected);
}

TEST(UndoHistory, EveryViewRedrawsAndAnEditInProgressIsWhatUndoTakesBack)
{
    CNumberDoc doc;
    CEditingView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.Set(1);
    // Makes position 1 the saved one, so the undo below moves away from it and sets the mark.
    doc.SetModifiedFlag(FALSE);
    doc.OnEditUndo();
    EXPECT_EQ(a.m_nUpdates, 1);
    EXPECT_EQ(b.m_nUpdates, 1);
    EXPECT_TRUE(doc.IsModified());

    // View b holds an edit: Undo is offered, Redo is not, since recording it drops the redo.
    b.m_nPending = 9;
    EXPECT_TRUE(Enabled(doc, &CDocument::OnUpdateEditUndo));
    EXPECT_FALSE(Enabled(doc, &CDocument::OnUpdateEditRedo));
    // Redo first commits the 9, which discards the step that could have been redone. One step from
    // 0 to 9 remains, and nothing is left to redo.
    doc.OnEditRedo();
    EXPECT_EQ(doc.m_nValue, 9);
    EXPECT_EQ(doc.GetUndoHistory().GetCount(), 1);
    b.m_nPending = 6;
    // The pending 6 is committed as a step from 9 to 6 and then undone, so the number returns to 9
    // and the 6 can be redone.
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_nValue, 9);
    EXPECT_TRUE(Enabled(doc, &CDocument::OnUpdateEditRedo));

    // Saving records it too: the file holds it, and so does the history.
    TempDir dir;
    CMessageRecorder rec;
    // This time the other view holds the edit: a save must collect it from whichever view has it.
    a.m_nPending = 4;
    ASSERT_TRUE(doc.OnSaveDocument((dir / "n").c_str()));
    EXPECT_EQ(TempDir::Read(dir / "n"), (std::vector<unsigned char>{4, 0}));
    EXPECT_FALSE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_nValue, 9);
    // The views are declared after the document and so are destroyed before it; they are detached
    // first.
    doc.RemoveView(&a);
    doc.RemoveView(&b);
}

TEST(SaveModified, AsksOnlyForAModifiedDocumentAndDoesWhatTheAnswerSays)
{
    TempDir dir;
    // Static because the save handler below is a lambda without captures, as is the path it saves
    // to.
    static int s_nHandlerRuns;
    struct Case {
        const char* name;
        bool bModified;
        int nPending; // an edit a view still holds, or -1
        std::string path;
        bool bHandler; // the backend's save command is installed and saves to "h"
        int nAnswer;
        BOOL bResult;
        bool bModifiedAfter;
        std::vector<std::string> files;
        size_t nMessages; // the question, and the failure's report
    };
    // "No" lets the caller go on yet leaves the mark, while "cancel" and a save that does not
    // happen both return FALSE. A failed save adds its own report to the question, hence two
    // messages. In the last row the document starts clean, but the pending 5 is committed before
    // the question, so it is asked about and stays marked after the cancel.
    const Case cases[] = {
        {"unmodified", false, -1, dir / "a", false, IDYES, TRUE, false, {}, 0},
        {"yes with a file", true, -1, dir / "a", false, IDYES, TRUE, false, {"a"}, 1},
        {"yes, untitled, nobody asks for a name", true, -1, "", false, IDYES, FALSE, true, {}, 1},
        {"yes through the save command", true, -1, "", true, IDYES, TRUE, false, {"h"}, 1},
        {"yes, the save fails", true, -1, dir / "gone/a", false, IDYES, FALSE, true, {}, 2},
        {"no", true, -1, dir / "a", false, IDNO, TRUE, true, {}, 1},
        {"cancel", true, -1, dir / "a", false, IDCANCEL, FALSE, true, {}, 1},
        {"an edit in progress", false, 5, dir / "a", false, IDCANCEL, FALSE, true, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by all the cases, so files an earlier one saved must go before the
        // listing is compared.
        std::filesystem::remove(dir / "a");
        std::filesystem::remove(dir / "h");
        s_nHandlerRuns = 0;
        static std::string s_handlerPath;
        s_handlerPath = dir / "h";
        if (c.bHandler)
            AfxSetDocumentSaveHandler([](CDocument* pDoc) {
                s_nHandlerRuns++;
                return pDoc->OnSaveDocument(s_handlerPath.c_str());
            });
        CNumberDoc doc;
        CEditingView view;
        doc.AddView(&view);
        doc.SetPathName(c.path.c_str());
        doc.SetTitle("Vantre1");
        if (c.bModified)
            doc.Set(1);
        view.m_nPending = c.nPending;
        CMessageRecorder rec;
        rec.m_nAnswer = c.nAnswer;
        EXPECT_EQ(doc.SaveModified(), c.bResult);
        // The handler is global; left installed, it would answer for the untitled document of a
        // later case.
        AfxSetDocumentSaveHandler(nullptr);
        EXPECT_EQ(doc.IsModified(), c.bModifiedAfter ? TRUE : FALSE);
        EXPECT_EQ(dir.List(), c.files);
        EXPECT_EQ(s_nHandlerRuns, c.bHandler ? 1 : 0);
        ASSERT_EQ(rec.m_entries.size(), c.nMessages);
        if (c.nMessages > 0) {
            EXPECT_EQ(rec.m_entries[0].text, "Save changes to Vantre1?");
            EXPECT_EQ(rec.m_entries[0].type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        }
        doc.RemoveView(&view);
    }
}

} // namespace
