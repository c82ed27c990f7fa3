// A designer's edits are never lost: the modified mark in the titles, the question before a
// modified track goes, Undo and Redo of drags, and the recovery copies.

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app_fixture.h"
#include "trackformat.h"
#include "recovery.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool Same(const CTrackPoints& a, const CTrackPoints& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

// A track whose x and z words are among those that a save does not write back as they were
// read (decoding rounds to single precision, encoding truncates what is a hair below): only
// a copy that keeps every word gives the points back exactly. The handles lie on a diagonal.
void WriteTrickyTrack(const std::string& path)
{
    std::vector<unsigned char> bytes;
    auto put = [&bytes](int w) {
        bytes.push_back(static_cast<unsigned char>(w & 0xFF));
        bytes.push_back(static_cast<unsigned char>((w >> 8) & 0xFF));
    };
    auto tricky = [](int w) {
        while (trackfile::EncodeX(trackfile::DecodeX(static_cast<short>(w))) == w)
            w++;
        return w;
    };
    for (int i = 0; i < 24; i++) {
        put(tricky(-4500 + 375 * i));
        put(-1000 - 250 * i);
        put(tricky(-3000 + 200 * i));
    }
    TempDir::Write(path, bytes);
}

// What the recovery folder holds, every editor's folder with its copies and lock.
QStringList RecoveryContents()
{
    QStringList entries;
    const QDir root(CRecoveryManager::Folder());
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& file : QDir(root.filePath(folder)).entryList({"*.trk", "lock"}, QDir::Files))
            entries << folder + "/" + file;
    return entries;
}

class EditsTest : public AppTest {
protected:
    static CVantrelDoc* DocOf(CMDIChildWnd* pChild) { return ViewOf(pChild)->GetDocument(); }

    // Drags handle i of the view by about (dx, dy) handle units with real mouse events.
    static void DragHandle(CSplinesView* pView, int i, int dx, int dy)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return pView->m_sizeClient.cx > 0; }));
        const CSize client = pView->m_sizeClient;
        auto pixel = [&client](int x, int y) { return QPoint(x * client.cx / 400, (400 - y) * client.cy / 400); };
        const int x = pView->m_pControlPoints[i]->m_nX;
        const int y = pView->m_pControlPoints[i]->m_nY;
        QWidget* pWidget = WidgetOf(pView);
        QTest::mousePress(pWidget, Qt::LeftButton, {}, pixel(x, y));
        QTest::mouseMove(pWidget, pixel(x + dx, y + dy));
        QTest::mouseRelease(pWidget, Qt::LeftButton, {}, pixel(x + dx, y + dy));
    }

    void StartWith(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            m_paths.push_back(m_dir / name);
            WriteCircleTrack(m_paths.back());
        }
        ASSERT_TRUE(Start({m_paths.empty() ? std::vector<CString>() : std::vector<CString>{m_paths[0].c_str()}}));
        for (std::size_t i = 1; i < m_paths.size(); i++) {
            m_answers = {Q(m_paths[i])};
            Choose("&File", "&Open...\tCtrl+O");
        }
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }

    static std::vector<std::pair<QString, bool>> EditItems()
    {
        QMenu* pMenu = Popup("&Edit");
        emit pMenu->aboutToShow();
        std::vector<std::pair<QString, bool>> items;
        for (QAction* pAction : pMenu->actions())
            if (!pAction->isSeparator())
                items.emplace_back(pAction->text(), pAction->isEnabled());
        return items;
    }
    static std::vector<std::pair<QString, bool>> EditState(bool bUndo, bool bRedo)
    {
        return {{"&Undo\tCtrl+Z", bUndo},       {"&Redo\tCtrl+Y", bRedo},       {"Cut\tCtrl+X", false},
                {"&Copy\tCtrl+C", true},        {"&Paste\tCtrl+V", false},      {"Select &All\tCtrl+A", true},
                {"&Transform...", true},        {"Centre in &Volume", true},    {"&Fit to Volume", true}};
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(Window(), key, mods); }

    std::vector<std::string> m_paths;
};

TEST_F(EditsTest, DragMarksTheTitlesUndoAndRedoFollowTheSavedState)
{
    StartWith({"loop.trk"});
    CMDIChildWnd* pChild = Children()[0];
    CVantrelDoc* pDoc = DocOf(pChild);
    const CTrackPoints original = pDoc->GetPoints();
    EXPECT_EQ(EditItems(), EditState(false, false));
    EXPECT_EQ(Item("&Edit", "&Redo\tCtrl+Y")->statusTip(), "Redo the previously undone action");

    DragHandle(ViewOf(pChild), 0, -50, 50);
    const CTrackPoints dragged = pDoc->GetPoints();
    ASSERT_FALSE(Same(dragged, original));
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(Title(pChild), "loop.trk*");
    EXPECT_EQ(Title(Main()), "vantrel - loop.trk*");
    EXPECT_EQ(EditItems(), EditState(true, false));

    // Each key of Undo and Redo, in turn; the mark follows the saved state.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool bDragged;
    };
    const Step steps[] = {
        {Qt::Key_Z, Qt::ControlModifier, false},
        {Qt::Key_Z, Qt::ControlModifier, false}, // nothing more to undo
        {Qt::Key_Y, Qt::ControlModifier, true},
        {Qt::Key_Backspace, Qt::AltModifier, false},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QKeySequence(s.key | s.mods).toString().toStdString());
        Key(s.key, s.mods);
        EXPECT_TRUE(Same(pDoc->GetPoints(), s.bDragged ? dragged : original));
        EXPECT_EQ(pDoc->IsModified() != FALSE, s.bDragged);
        EXPECT_EQ(Title(pChild), s.bDragged ? "loop.trk*" : "loop.trk");
        EXPECT_EQ(EditItems(), EditState(s.bDragged, !s.bDragged));
    }

    // A save clears the mark and keeps the history: undoing goes away from the saved state.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(Title(Main()), "vantrel - loop.trk");
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_TRUE(Same(pDoc->GetPoints(), original));
    EXPECT_EQ(Title(Main()), "vantrel - loop.trk*");
    Choose("&Edit", "&Redo\tCtrl+Y");
    EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(EditsTest, UndoAndRedoServeEveryWindowOfTheDocumentAndA3DDragRecordsNothing)
{
    StartWith({"loop.trk"});
    Choose("&Window", "&New Window");
    Choose("&Window", "&Tile");
    CSplinesView* pFirst = ViewOf(Children()[0]);
    CSplinesView* pSecond = ViewOf(Children()[1]);
    CVantrelDoc* pDoc = pFirst->GetDocument();
    const CTrackPoints original = pDoc->GetPoints();

    DragHandle(pSecond, 6, 30, -40);
    const CTrackPoints dragged = pDoc->GetPoints();
    EXPECT_EQ(pFirst->m_pControlPoints[6]->m_nX, pSecond->m_pControlPoints[6]->m_nX);
    EXPECT_EQ(Title(Children()[0]), "loop.trk:1*");

    // Undo from the other window.
    Choose("&Window", "&1 loop.trk:1");
    ASSERT_EQ(ActiveView(), pFirst);
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_TRUE(Same(pDoc->GetPoints(), original));
    for (CSplinesView* pView : {pFirst, pSecond}) {
        EXPECT_EQ(pView->m_pControlPoints[6]->m_nX, static_cast<int>(original[6].x));
        EXPECT_EQ(pView->m_pControlPoints[7]->m_nY, static_cast<int>(original[7].y));
    }
    EXPECT_EQ(Title(Children()[1]), "loop.trk:2");
    Choose("&Edit", "&Redo\tCtrl+Y");
    EXPECT_TRUE(Same(pDoc->GetPoints(), dragged));
    EXPECT_EQ(pSecond->m_pControlPoints[6]->m_nX, static_cast<int>(dragged[6].x));

    // The 3D view writes nothing: no step, no mark of its own.
    Choose("&File", "&Save\tCtrl+S");
    Choose("&View", "3D view");
    DragHandle(pFirst, 10, 40, 40);
    EXPECT_TRUE(Same(pDoc->GetPoints(), dragged));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetUndoHistory().GetCount(), 1);
}

// The ways a track's last window closes, and what each answer to the question does.
TEST_F(EditsTest, ClosingAModifiedTrackAsksAndDoesWhatTheAnswerSays)
{
    enum How { FileClose, CloseButton, CtrlF4 };
    struct Case {
        const char* name;
        How how;
        bool bUntitled;
        std::vector<int> answers;
        QString saveAsAnswer; // the Save As dialog: a file name, empty to cancel
        bool bBrokenFolder;   // the file's folder is gone, so saving fails
        bool bClosed;
        bool bSaved;
    };
    const Case cases[] = {
        {"yes, titled", FileClose, false, {IDYES}, "", false, true, true},
        {"yes, untitled", CloseButton, true, {IDYES}, "named.trk", false, true, true},
        {"yes, untitled, Save As cancelled", FileClose, true, {IDYES}, "", false, false, false},
        {"yes, the save fails", FileClose, false, {IDYES, IDOK}, "", true, false, false},
        {"no", CtrlF4, false, {IDNO}, "", false, true, false},
        {"cancel, File Close", FileClose, false, {IDCANCEL}, "", false, false, false},
        {"cancel, close button", CloseButton, false, {IDCANCEL}, "", false, false, false},
        {"cancel, Ctrl+F4", CtrlF4, false, {IDCANCEL}, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = m_dir / "sub";
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/loop.trk";
        WriteCircleTrack(path);
        ASSERT_TRUE(Start(c.bUntitled ? std::vector<CString>() : std::vector<CString>{path.c_str()}));
        Window()->show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        CMDIChildWnd* pChild = Children()[0];
        CVantrelDoc* pDoc = DocOf(pChild);
        const CString title = pDoc->GetTitle();
        const std::vector<unsigned char> before = TempDir::Read(path);
        DragHandle(ViewOf(pChild), 2, 20, 20);
        const CTrackPoints dragged = pDoc->GetPoints();
        if (c.bBrokenFolder)
            std::filesystem::remove_all(folder);
        if (!c.saveAsAnswer.isEmpty())
            m_answers = {Q(m_dir / c.saveAsAnswer.toStdString())};
        m_messages.m_entries.clear();
        m_messages.m_answers.assign(c.answers.begin(), c.answers.end());

        switch (c.how) {
        case FileClose:
            Choose("&File", "&Close");
            break;
        case CloseButton:
            pChild->GetSubWindow()->close();
            break;
        case CtrlF4:
            QTest::keyClick(WidgetOf(ViewOf(pChild)), Qt::Key_F4, Qt::ControlModifier);
            break;
        }
        QTest::qWait(20);
        EXPECT_EQ(Children().empty(), c.bClosed);
        ASSERT_GE(m_messages.m_entries.size(), 1u);
        EXPECT_EQ(m_messages.m_entries[0].text, CString("Save changes to ") + title + "?");
        EXPECT_EQ(m_messages.m_entries[0].type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (!c.bClosed) {
            EXPECT_TRUE(pDoc->IsModified());
        }
        if (c.bSaved) {
            const std::string saved = c.bUntitled ? m_dir / c.saveAsAnswer.toStdString() : path;
            CVantrelDoc reread;
            ASSERT_TRUE(reread.OnOpenDocument(saved.c_str()));
            const CTrackPoints points = reread.GetPoints();
            for (std::size_t i = 0; i < points.size(); i++)
                EXPECT_NEAR(points[i].x, dragged[i].x, 1.0 / 30) << i;
        } else if (!c.bBrokenFolder) {
            EXPECT_EQ(TempDir::Read(path), before);
        }
        Stop();
        std::filesystem::remove_all(folder);
        std::filesystem::remove(m_dir / "named.trk");
    }
}

TEST_F(EditsTest, ExitAsksForEveryModifiedTrackAndCancelKeepsThemAll)
{
    StartWith({"a.trk", "b.trk", "c.trk"});
    DragHandle(ViewOf(Children()[0]), 0, 10, 10);
    DragHandle(ViewOf(Children()[2]), 0, 10, 10);
    m_messages.m_entries.clear();

    // Cancel on the first ends the questions there.
    m_messages.m_answers = {IDCANCEL, IDNO};
    Choose("&File", "E&xit");
    QTest::qWait(20);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text, "Save changes to a.trk?");
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(Children().size(), 3u);
    m_messages.m_entries.clear();
    m_messages.m_answers.clear();

    // No for the first, Cancel for the second: both stay open, and so does the program.
    m_messages.m_answers = {IDNO, IDCANCEL};
    Choose("&File", "E&xit");
    QTest::qWait(20);
    ASSERT_EQ(m_messages.m_entries.size(), 2u);
    EXPECT_EQ(m_messages.m_entries[0].text, "Save changes to a.trk?");
    EXPECT_EQ(m_messages.m_entries[1].text, "Save changes to c.trk?");
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(Children().size(), 3u);
    EXPECT_TRUE(DocOf(Children()[0])->IsModified());

    // The main window's close button, and Yes for both this time (each save shows its count).
    m_messages.m_entries.clear();
    m_messages.m_answers = {IDYES, IDOK, IDYES, IDOK};
    Window()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return AfxGetMainWnd() == nullptr; }));
    EXPECT_EQ(m_messages.m_entries.size(), 4u); // two questions, two "Num : " boxes
    CVantrelDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(m_paths[2].c_str()));
    EXPECT_NE(reread.m_pSplinePoints[0]->m_fX, CirclePoint(0).m_fX);
}

TEST_F(EditsTest, OnlyTheLastWindowOfATrackAsksAndTheSessionEndAsksToo)
{
    StartWith({"loop.trk"});
    Choose("&Window", "&New Window");
    DragHandle(ViewOf(Children()[1]), 4, -10, 10);
    m_messages.m_entries.clear();
    Children()[1]->GetSubWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return Children().size() == 1; }));
    EXPECT_TRUE(m_messages.m_entries.empty());
    EXPECT_EQ(Title(Children()[0]), "loop.trk*");

    // The desktop session ends: Cancel asks it to go on; without a way to ask, the copies
    // are written at once, and kept as the program ends.
    m_messages.m_answers = {IDCANCEL};
    EXPECT_FALSE(theApp.OnEndSession(TRUE));
    EXPECT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_TRUE(theApp.GetRecoveryManager()->GetFileOf(DocOf(Children()[0])).isEmpty());
    EXPECT_TRUE(theApp.OnEndSession(FALSE));
    EXPECT_EQ(m_messages.m_entries.size(), 1u);
    const QString copy = theApp.GetRecoveryManager()->GetFileOf(DocOf(Children()[0]));
    EXPECT_FALSE(copy.isEmpty());
    m_messages.m_answers = {IDNO};
    Stop();
    EXPECT_TRUE(QFile::exists(copy));
    QDir(CRecoveryManager::Folder()).removeRecursively();
}

TEST_F(EditsTest, TheRecoveryCopyFollowsTheMarkAndANormalEndLeavesNone)
{
    StartWith({"loop.trk", "two.trk"});
    CRecoveryManager* pRecovery = theApp.GetRecoveryManager();
    pRecovery->SetWriteDelay(0);
    CVantrelDoc* pDoc = DocOf(Children()[0]);
    DragHandle(ViewOf(Children()[0]), 0, 25, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pRecovery->GetFileOf(pDoc).isEmpty(); }));
    const QString copy = pRecovery->GetFileOf(pDoc);
    EXPECT_TRUE(copy.endsWith("-loop.trk.trk")) << copy.toStdString();
    CVantrelDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(AfxFromQString(copy)));
    EXPECT_TRUE(Same(reread.GetPoints(), pDoc->GetPoints()));

    // The copy goes with the mark: back at the saved state, after a save, when closed unsaved.
    Choose("&Window", "&1 loop.trk");
    Choose("&Edit", "&Undo\tCtrl+Z");
    EXPECT_FALSE(QFile::exists(copy));
    Choose("&Edit", "&Redo\tCtrl+Y");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pRecovery->GetFileOf(pDoc).isEmpty(); }));
    Choose("&File", "&Save\tCtrl+S");
    EXPECT_EQ(RecoveryContents().size(), 1u) << RecoveryContents().join(' ').toStdString(); // this editor's lock
    DragHandle(ViewOf(Children()[1]), 0, 25, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return RecoveryContents().size() == 2; }));
    Choose("&Window", "&2 two.trk");
    m_messages.m_answers = {IDNO};
    Choose("&File", "&Close");
    EXPECT_EQ(RecoveryContents().size(), 1u);

    // With the usual delay nothing is written at once.
    pRecovery->SetWriteDelay(CRecoveryManager::kDefaultWriteDelay);
    DragHandle(ViewOf(Children()[0]), 0, 25, 0);
    QTest::qWait(50);
    EXPECT_EQ(RecoveryContents().size(), 1u);

    m_messages.m_answers = {IDNO};
    Stop();
    EXPECT_TRUE(QDir(CRecoveryManager::Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(EditsTest, AtStartTheCopiesOfAnEditorThatIsGoneAreOfferedInsteadOfANewTrack)
{
    // Two editors' folders: one whose editor is gone (no lock held) with two copies of the
    // older kind (no description beside them) and a damaged one, and one whose lock is held,
    // as a running editor holds it. The folder is named after the program, which names itself
    // at start.
    QCoreApplication::setApplicationName("vantrel");
    const QString root = CRecoveryManager::Folder();
    const QString kept = root + "/kept";
    ASSERT_TRUE(QDir().mkpath(root + "/alive"));
    const std::string dead = (root + "/dead/").toStdString();
    WriteCircleTrack((root + "/alive/1-other.trk").toStdString());
    QLockFile aliveLock(root + "/alive/lock");
    ASSERT_TRUE(aliveLock.tryLock(0));

    for (int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer);
        QDir(kept).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root + "/dead"));
        WriteCircleTrack(dead + "1-Vantre1.trk");
        WriteCircleTrack(dead + "2-my%20loop.trk.trk");
        TempDir::Write(dead + "3-broken.trk", {1, 2, 3});
        m_messages.m_entries.clear();
        m_messages.m_answers = {nAnswer, IDOK};
        ASSERT_TRUE(Start());
        ASSERT_GE(m_messages.m_entries.size(), 1u);
        EXPECT_EQ(m_messages.m_entries[0].text, "vantrel did not close properly. Recover 3 unsaved tracks?\n\n"
                                                "If not, they are kept for 7 days in " + kept.toStdString() + ".");
        EXPECT_EQ(m_messages.m_entries[0].type, MB_YESNO | MB_ICONQUESTION);
        EXPECT_FALSE(QDir(root + "/dead").exists());
        EXPECT_TRUE(QFile::exists(root + "/alive/1-other.trk"));
        // The damaged copy is kept whatever the answer; declined ones too.
        const QStringList keptFiles = QDir(kept).entryList({"*.trk"}, QDir::Files);
        EXPECT_TRUE(keptFiles.contains("dead-3-broken.trk")) << keptFiles.join(' ').toStdString();
        if (nAnswer == IDYES) {
            EXPECT_EQ(keptFiles.size(), 1);
            // The recovered tracks and no new one; no two windows with one title, now or
            // after File New.
            ASSERT_EQ(Children().size(), 2u);
            Choose("&File", "&New\tCtrl+N");
            ASSERT_EQ(Children().size(), 3u);
            const QStringList titles = {Title(Children()[0]), Title(Children()[1]), Title(Children()[2])};
            EXPECT_EQ(titles, QStringList({"Vantre1 (recovered)*", "my loop.trk (recovered)*", "Vantre1"}));
            CVantrelDoc* pDoc = DocOf(Children()[1]);
            EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
            for (int i = 0; i < 24; i++)
                EXPECT_EQ(pDoc->m_pSplinePoints[i]->m_fZ, CirclePoint(i).m_fZ) << i;
            // Untitled: Save asks where the track goes, starting from its old name.
            Children()[1]->ActivateFrame();
            Choose("&File", "&Save\tCtrl+S");
            ASSERT_EQ(m_requests.size(), 1u);
            EXPECT_EQ(m_requests[0].fileName, "my loop.trk");
            // Nothing of the recovery joins the recent files.
            EXPECT_EQ(theApp.GetRecentFileList()->GetCount(), 0);
            // The copies live on in this editor's folder.
            EXPECT_FALSE(theApp.GetRecoveryManager()->GetFileOf(pDoc).isEmpty());
        } else {
            EXPECT_EQ(keptFiles.size(), 3);
            ASSERT_EQ(Children().size(), 1u);
            EXPECT_EQ(Title(Children()[0]), "Vantre1");
        }
        // Nothing left to offer.
        m_messages.m_entries.clear();
        EXPECT_EQ(theApp.OfferRecovery(), 0);
        EXPECT_TRUE(m_messages.m_entries.empty());
        m_messages.m_answers = {IDNO, IDNO, IDNO};
        Stop();
    }
    aliveLock.unlock();
    QDir(root + "/alive").removeRecursively();
    QDir(kept).removeRecursively();
}

// The real thing: an editor killed after a drag, and the next start.
TEST_F(EditsTest, AKilledEditorsDragsComeBackExactlyAtTheNextStart)
{
    WriteTrickyTrack(m_dir / "loop.trk");
    WriteCircleTrack(m_dir / "two.trk");
    const std::string ready = m_dir / "ready";
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p)
        env.emplace_back(*p);
    env.push_back("VANTREL_RECOVERY_CHILD=" + m_dir.path().string());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=EditsTest.KilledEditorChild";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    const bool bReady = QTest::qWaitFor([&] { return std::filesystem::exists(ready); }, 60000);
    if (!bReady) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "the child editor did not get ready";
    }

    // While it runs, its copies are its own.
    ASSERT_TRUE(Start());
    m_messages.m_entries.clear();
    EXPECT_EQ(theApp.OfferRecovery(), 0);
    EXPECT_TRUE(m_messages.m_entries.empty());

    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    // Meanwhile someone else changes two.trk.
    TempDir::Write(m_dir / "two-changed.trk", std::vector<unsigned char>(176, 0));
    std::filesystem::rename(m_dir / "two-changed.trk", m_dir / "two.trk");
    m_messages.m_answers = {IDYES};
    EXPECT_EQ(theApp.OfferRecovery(), 2);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_messages.m_entries[0].text)).rfind("vantrel did not close properly. Recover 2 unsaved tracks?\n\n", 0), 0u);
    ASSERT_EQ(Children().size(), 3u);
    const std::string names[] = {"loop.trk", "two.trk"};
    for (int i = 0; i < 2; i++) {
        CMDIChildWnd* pChild = Children()[static_cast<std::size_t>(i) + 1];
        CVantrelDoc* pDoc = DocOf(pChild);
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        // Its own file again, titled as a recovered copy until saved.
        EXPECT_EQ(Title(pChild).toStdString(), name + " (recovered)*");
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(pDoc->GetPathName())), m_dir / name);
        const std::vector<unsigned char> expected = TempDir::Read(m_dir / ("expected-" + name));
        const CTrackPoints points = pDoc->GetPoints();
        ASSERT_EQ(expected.size(), sizeof points);
        EXPECT_EQ(std::memcmp(expected.data(), points.data(), sizeof points), 0);
    }

    // Save writes to the file it came from, with no name asked; over a file that changed
    // since, only after asking (Yes).
    CVantrelDoc original;
    ASSERT_TRUE(original.OnOpenDocument((m_dir / "loop.trk").c_str()));
    EXPECT_FALSE(Same(original.GetPoints(), DocOf(Children()[1])->GetPoints()));
    m_messages.m_entries.clear();
    m_messages.m_answers = {IDOK, IDYES, IDOK};
    for (int i = 0; i < 2; i++) {
        Children()[static_cast<std::size_t>(i) + 1]->ActivateFrame();
        Choose("&File", "&Save\tCtrl+S");
    }
    EXPECT_TRUE(m_requests.empty());
    ASSERT_EQ(m_messages.m_entries.size(), 3u);
    EXPECT_EQ(m_messages.m_entries[1].text, (m_dir / "two.trk") + " has changed on disk since it was opened.\n\n"
                                            "Replace it with the recovered track?\nNo saves the recovered track under another name.");
    for (int i = 0; i < 2; i++) {
        CMDIChildWnd* pChild = Children()[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(Title(pChild).toStdString(), names[i]);
        CVantrelDoc saved;
        ASSERT_TRUE(saved.OnOpenDocument((m_dir / names[i]).c_str()));
        const CTrackPoints a = saved.GetPoints(), b = DocOf(pChild)->GetPoints();
        for (std::size_t k = 0; k < a.size(); k++)
            EXPECT_NEAR(a[k].x, b[k].x, 1.0 / 30) << names[i] << " " << k;
    }

    // A normal end leaves nothing behind.
    Stop();
    EXPECT_TRUE(QDir(CRecoveryManager::Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The editor that the test above starts as its child and kills: two tracks, a drag in each,
// their copies written, the points they hold left for the parent to compare. Registered only
// in that child (VANTREL_RECOVERY_CHILD names the parent's folder), so that no list of the
// binary's tests, CTest's included, shows it.
class KilledEditorChild : public EditsTest {
public:
    explicit KilledEditorChild(std::string folder) : m_folder(std::move(folder)) {}
    void TestBody() override;

private:
    std::string m_folder;
};

[[maybe_unused]] const bool g_bChildRegistered = [] {
    const char* folder = std::getenv("VANTREL_RECOVERY_CHILD");
    if (folder == nullptr || *folder == '\0')
        return false;
    ::testing::RegisterTest("EditsTest", "KilledEditorChild", nullptr, nullptr, __FILE__, __LINE__,
                            [dir = std::string(folder)]() -> EditsTest* { return new KilledEditorChild(dir); });
    return true;
}();

void KilledEditorChild::TestBody()
{
    const std::string& folder = m_folder;
    ASSERT_TRUE(Start({(folder + "/loop.trk").c_str()}));
    m_answers = {Q(folder + "/two.trk")};
    Choose("&File", "&Open...\tCtrl+O");
    ASSERT_EQ(Children().size(), 2u);
    theApp.GetRecoveryManager()->SetWriteDelay(0);
    for (CMDIChildWnd* pChild : Children()) {
        DragHandle(ViewOf(pChild), 8, -30, 20);
        CVantrelDoc* pDoc = DocOf(pChild);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !theApp.GetRecoveryManager()->GetFileOf(pDoc).isEmpty(); }));
        const CTrackPoints points = pDoc->GetPoints();
        const auto* pBytes = reinterpret_cast<const unsigned char*>(points.data());
        TempDir::Write(folder + "/expected-" + static_cast<LPCTSTR>(pDoc->GetTitle()),
                       std::vector<unsigned char>(pBytes, pBytes + sizeof points));
    }
    std::filesystem::remove_all(m_dir.path()); // this test's own folder: nobody cleans up after a kill
    TempDir::Write(folder + "/ready", {1});
    QTest::qWait(60000); // killed long before
}

} // namespace
