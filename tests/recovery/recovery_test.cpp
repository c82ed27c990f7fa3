// Crash recovery without a window: when copies are written, when they go, and what a start
// after a crash finds. Time is a clock the tests move by hand.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include <sys/stat.h>

#include "recovery.h"
#include "temp_dir.h"

namespace {

class CFakeClock : public CRecoveryClock {
public:
    void Start(int nMilliseconds, std::function<void()> fn) override
    {
        m_nDue = m_nNow + nMilliseconds;
        m_fn = std::move(fn);
    }
    void Stop() override { m_nDue = -1; }
    bool IsActive() const override { return m_nDue >= 0; }
    QDateTime Now() const override { return QDateTime::fromMSecsSinceEpoch(kStart + m_nNow, Qt::UTC); }

    // Moves time on by nMilliseconds, firing the wait when it comes due on the way.
    void Advance(qint64 nMilliseconds)
    {
        const qint64 target = m_nNow + nMilliseconds;
        while (m_nDue >= 0 && m_nDue <= target) {
            m_nNow = m_nDue;
            m_nDue = -1;
            m_fn();
        }
        m_nNow = target;
    }
    qint64 Elapsed() const { return m_nNow; }

    static constexpr qint64 kStart = 1'800'000'000'000;

private:
    qint64 m_nNow = 0;
    qint64 m_nDue = -1;
    std::function<void()> m_fn;
};

// A document whose copy is its value as text, and whose writer can be made to fail.
class CTestDoc : public CDocument {
public:
    int m_nValue = 0;
    bool m_bFail = false;
    mutable std::vector<qint64> m_writes; // when copies were written, by the clock
    const CFakeClock* m_pClock = nullptr;

    BOOL WriteRecoveryFile(LPCTSTR lpszPathName, CFileException* pError) const override
    {
        if (m_bFail) {
            if (pError)
                *pError = CFileException(CFileException::accessDenied, EACCES, lpszPathName);
            return FALSE;
        }
        QFile file(QString::fromLocal8Bit(lpszPathName));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return FALSE;
        file.write(QByteArray::number(m_nValue));
        m_writes.push_back(m_pClock ? m_pClock->Elapsed() : 0);
        return TRUE;
    }

    // An edit as the views make one: carried out, then recorded.
    void Edit()
    {
        m_nValue++;
        AddUndoStep(std::make_unique<CStep>(this));
    }

private:
    class CStep : public CUndoStep {
    public:
        explicit CStep(CTestDoc* pDoc) : m_pDoc(pDoc) {}
        void Undo() override { m_pDoc->m_nValue--; }
        void Redo() override { m_pDoc->m_nValue++; }

    private:
        CTestDoc* m_pDoc;
    };
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecoveryTest : public ::testing::Test {
public:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start()
    {
        auto pClock = std::make_unique<CFakeClock>();
        m_pClock = pClock.get();
        m_pManager = std::make_unique<CRecoveryManager>(Root(), std::move(pClock));
        m_pManager->SetFailureReporter([this](const CString& text) { m_reports << static_cast<LPCTSTR>(text); });
        AfxAddDocumentObserver(m_pManager.get());
    }
    void Stop()
    {
        if (m_pManager)
            AfxRemoveDocumentObserver(m_pManager.get());
        m_pManager.reset();
        m_pClock = nullptr;
    }
    std::unique_ptr<CTestDoc> NewDoc()
    {
        auto pDoc = std::make_unique<CTestDoc>();
        pDoc->m_pClock = m_pClock;
        pDoc->SetTitle("Vantre1");
        return pDoc;
    }
    QString Root() const { return Q(m_dir / "recovery"); }
    // Every file under the root but the locks, as "folder/file".
    QStringList Files() const
    {
        QStringList files;
        const QDir root(Root());
        for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            for (const QString& file : QDir(root.filePath(folder)).entryList(QDir::Files, QDir::Name))
                if (file != "lock")
                    files << folder + "/" + file;
        return files;
    }

    // A crashed editor's folder with one copy per title, each described as the program
    // describes them; the lock is written as given (none when null).
    QString CrashedFolder(const QString& name, const QStringList& titles, const char* lock = nullptr,
                          const QString& original = QString())
    {
        const QString folder = Root() + "/" + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        int nSerial = 1;
        for (const QString& title : titles) {
            const QString copy = folder + "/" + QString::number(nSerial++) + "-" + title + ".trk";
            QFile file(copy);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("7");
            QFile info(copy + ".info");
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
            info.write("title=" + QUrl::toPercentEncoding(title) + "\noriginal=" + QUrl::toPercentEncoding(original) +
                       "\nmodified=-1\nsize=-1\n");
        }
        if (lock) {
            QFile file(folder + "/lock");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(lock);
        }
        return folder;
    }

    TempDir m_dir;
    QStringList m_reports;
    CFakeClock* m_pClock = nullptr;
    std::unique_ptr<CRecoveryManager> m_pManager;
};

// A designer who never pauses still gets a copy one delay after the first edit, and never
// more than one copy per delay.
TEST_F(RecoveryTest, ACopyComesOneDelayAfterTheFirstEditAndNoSoonerEvenWhileEditsKeepComing)
{
    auto pDoc = NewDoc();
    const qint64 delay = 30000; // the program's delay, not whatever the constant says
    // An edit every second for four delays.
    for (qint64 t = 0; t < 4 * delay; t += 1000) {
        pDoc->Edit();
        if (t + 1000 == delay) {
            m_pClock->Advance(999);
            EXPECT_TRUE(m_pManager->GetFileOf(pDoc.get()).isEmpty()) << "a copy before the delay";
            m_pClock->Advance(1);
            ASSERT_FALSE(m_pManager->GetFileOf(pDoc.get()).isEmpty()) << "no copy one delay after the first edit";
            EXPECT_EQ(Contents(m_pManager->GetFileOf(pDoc.get())), QByteArray::number(pDoc->m_nValue));
        } else {
            m_pClock->Advance(1000);
        }
    }
    ASSERT_GE(pDoc->m_writes.size(), 3u);
    EXPECT_EQ(pDoc->m_writes.front(), delay);
    for (std::size_t i = 1; i < pDoc->m_writes.size(); i++)
        EXPECT_GE(pDoc->m_writes[i] - pDoc->m_writes[i - 1], delay) << "copies " << i - 1 << " and " << i;

    // No edit, no copy.
    const std::size_t nWrites = pDoc->m_writes.size();
    m_pClock->Advance(10 * delay);
    EXPECT_LE(pDoc->m_writes.size(), nWrites + 1);
}

// The copy is the unsaved work and nothing else: it goes when there is none left.
TEST_F(RecoveryTest, TheCopyGoesOnSaveOnUndoToTheSavedStateOnCloseWithoutSavingAndOnNormalExit)
{
    const std::pair<const char*, std::function<void(std::unique_ptr<CTestDoc>&, RecoveryTest&)>> cases[] = {
        {"save", [](std::unique_ptr<CTestDoc>& pDoc, RecoveryTest&) { pDoc->SetModifiedFlag(FALSE); }},
        {"undo", [](std::unique_ptr<CTestDoc>& pDoc, RecoveryTest&) { pDoc->OnEditUndo(); pDoc->OnEditUndo(); }},
        {"close", [](std::unique_ptr<CTestDoc>& pDoc, RecoveryTest&) { pDoc.reset(); }},
        {"exit", [](std::unique_ptr<CTestDoc>&, RecoveryTest& test) { test.Stop(); }},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        if (!m_pManager)
            Start();
        auto pDoc = NewDoc();
        pDoc->Edit();
        pDoc->Edit();
        m_pManager->WritePending();
        const QString copy = m_pManager->GetFileOf(pDoc.get());
        ASSERT_FALSE(copy.isEmpty());
        // Half-way back is still unsaved work.
        pDoc->OnEditUndo();
        m_pManager->WritePending();
        ASSERT_TRUE(QFile::exists(m_pManager->GetFileOf(pDoc.get())));
        pDoc->OnEditRedo();
        m_pManager->WritePending();

        end(pDoc, *this);
        EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
        // Nor does the next edit bring it back before its own delay.
        if (m_pManager && pDoc) {
            EXPECT_TRUE(m_pManager->GetFileOf(pDoc.get()).isEmpty());
            pDoc->Edit();
            EXPECT_TRUE(Files().isEmpty());
        }
    }
    EXPECT_TRUE(QDir(Root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Never delete the only copy: a track recovered from a crashed editor keeps that editor's
// copy until its own is written or it is saved, however often this editor dies meanwhile.
TEST_F(RecoveryTest, ARecoveredTracksOldCopyGoesOnlyOnceItsOwnIsWrittenOrItIsSaved)
{
    for (const char* end : {"own copy", "save"}) {
        SCOPED_TRACE(end);
        const QString dead = CrashedFolder("dead", {"c3.trk"});
        const QString old = dead + "/1-c3.trk.trk";
        auto orphans = m_pManager->TakeOrphans();
        ASSERT_EQ(orphans.m_files.size(), 1u);
        EXPECT_EQ(orphans.m_files[0].path, old);
        auto pDoc = NewDoc();
        pDoc->m_nValue = 7;
        pDoc->SetModifiedFlag(TRUE);
        pDoc->m_bFail = true; // this editor cannot write its own copy
        m_pManager->Adopt(pDoc.get(), orphans, 0);
        m_pManager->Settle(orphans);
        m_pManager->WritePending();
        m_pClock->Advance(10 * CRecoveryManager::kDefaultWriteDelay);
        EXPECT_TRUE(QFile::exists(old));
        EXPECT_EQ(m_pManager->GetFileOf(pDoc.get()), old);

        // This editor dies too (its documents stay unsaved): the old copy is offered again.
        m_pManager->KeepCopies();
        pDoc.reset();
        Stop();
        Start();
        orphans = m_pManager->TakeOrphans();
        ASSERT_EQ(orphans.m_files.size(), 1u);
        EXPECT_EQ(orphans.m_files[0].path, old);
        EXPECT_EQ(orphans.m_files[0].title, "c3.trk");

        pDoc = NewDoc();
        pDoc->m_nValue = 7;
        pDoc->SetModifiedFlag(TRUE);
        m_pManager->Adopt(pDoc.get(), orphans, 0);
        m_pManager->Settle(orphans);
        if (std::string(end) == "save") {
            pDoc->m_bFail = true;
            m_pManager->WritePending();
            EXPECT_TRUE(QFile::exists(old));
            pDoc->SetModifiedFlag(FALSE);
            EXPECT_FALSE(QDir(dead).exists());
            EXPECT_TRUE(Files().isEmpty());
        } else {
            m_pManager->WritePending();
            EXPECT_FALSE(QFile::exists(old));
            EXPECT_FALSE(QDir(dead).exists());
            EXPECT_EQ(Files().size(), 2); // its own copy and its description
        }
    }
}

// A copy that cannot be written is said once, not at every try, and tried again without
// waiting for another edit: both for a folder that cannot be made and for a failing writer.
TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsReportedOnceAndTriedAgain)
{
    for (const char* fault : {"folder", "writer"}) {
        SCOPED_TRACE(fault);
        Stop();
        std::filesystem::remove_all(m_dir / "recovery");
        TempDir::Write(m_dir / "recovery", {1}); // a file where the folder should be
        if (std::string(fault) == "writer")
            std::filesystem::remove(m_dir / "recovery");
        Start();
        QStringList reports;
        m_pManager->SetFailureReporter([&reports](const CString& text) { reports << QString::fromLocal8Bit(static_cast<LPCTSTR>(text)); });
        auto pDoc = NewDoc();
        pDoc->m_bFail = std::string(fault) == "writer";
        for (int i = 0; i < 5; i++) {
            pDoc->Edit();
            m_pClock->Advance(CRecoveryManager::kDefaultWriteDelay);
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains(Root())) << reports[0].toStdString();
        EXPECT_TRUE(reports[0].contains(std::string(fault) == "writer" ? "Permission denied." : "The path is not valid."))
            << reports[0].toStdString();
        EXPECT_TRUE(m_pManager->GetFileOf(pDoc.get()).isEmpty());

        // Once it can be written, it is, with no edit needed.
        if (std::filesystem::is_regular_file(m_dir / "recovery"))
            std::filesystem::remove(m_dir / "recovery");
        pDoc->m_bFail = false;
        m_pClock->Advance(CRecoveryManager::kDefaultWriteDelay);
        ASSERT_FALSE(m_pManager->GetFileOf(pDoc.get()).isEmpty());
        EXPECT_EQ(Contents(m_pManager->GetFileOf(pDoc.get())), QByteArray::number(pDoc->m_nValue));
        EXPECT_EQ(reports.size(), 1);
    }
}

// The warning waits for the user; the copies do not: while it is up, the next try is due and
// a folder made writable again gets its copy.
TEST_F(RecoveryTest, CopiesAreTriedAgainWhileTheWarningIsStillUp)
{
    Stop();
    std::filesystem::remove_all(m_dir / "recovery");
    TempDir::Write(m_dir / "recovery", {1}); // a file where the folder should be
    Start();
    auto pDoc = NewDoc();
    bool bRetryDue = false;
    QString written;
    m_pManager->SetFailureReporter([&](const CString&) {
        // As a modal box's own event loop would, while the user has not answered.
        bRetryDue = m_pClock->IsActive();
        std::filesystem::remove(m_dir / "recovery");
        m_pClock->Advance(CRecoveryManager::kDefaultWriteDelay);
        written = m_pManager->GetFileOf(pDoc.get());
    });
    pDoc->Edit();
    m_pClock->Advance(CRecoveryManager::kDefaultWriteDelay);
    EXPECT_TRUE(bRetryDue);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(Contents(written), "1");
}

// Copies are the user's alone, whatever the track's own permissions: a private folder, and
// files only the user may read.
TEST_F(RecoveryTest, CopiesAreReadableByTheUserAlone)
{
    ::chmod(Root().toLocal8Bit().constData(), 0755);
    Stop();
    Start();
    auto pDoc = NewDoc();
    pDoc->Edit();
    m_pManager->WritePending();
    const QString copy = m_pManager->GetFileOf(pDoc.get());
    ASSERT_FALSE(copy.isEmpty());
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 07777 : 07777u;
    };
    EXPECT_EQ(mode(Root()), 0700u);
    EXPECT_EQ(mode(m_pManager->GetSessionFolder()), 0700u);
    EXPECT_EQ(mode(copy), 0600u);
    EXPECT_EQ(mode(copy + ".info"), 0600u);
    // Declined copies too.
    const QString crashed = CrashedFolder("crashed", {"a"}, "");
    CRecoveryManager::COrphans orphans = m_pManager->TakeOrphans();
    m_pManager->Settle(orphans);
    EXPECT_EQ(mode(m_pManager->GetKeptFolder()), 0700u);
}

// A lock that names no running editor, however it came to be, gives its folder up; a lock a
// running editor holds does not.
TEST_F(RecoveryTest, ALockThatNamesNoLiveEditorIsStaleAndItsCopiesAreOfferedAndCleaned)
{
    const std::pair<const char*, const char*> cases[] = {
        {"empty", ""},
        {"garbage", "not a lock\n\x01\x02"},
        {"zero", "0\n"},
        {"dead process", "2147483000\nvantrel\n\n"},
    };
    for (const auto& [name, lock] : cases) {
        SCOPED_TRACE(name);
        const QString folder = CrashedFolder(name, {"Vantre1"}, lock);
        auto orphans = m_pManager->TakeOrphans();
        ASSERT_EQ(orphans.m_files.size(), 1u);
        EXPECT_EQ(orphans.m_files[0].title, "Vantre1");
        m_pManager->Settle(orphans);
        EXPECT_FALSE(QDir(folder).exists());
    }
    const QString alive = CrashedFolder("alive", {"Vantre1"});
    QLockFile held(alive + "/lock");
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_TRUE(m_pManager->TakeOrphans().m_files.empty());
    held.unlock();
}

// Copies nobody recovered, declined or too damaged to open, are kept aside for seven days.
TEST_F(RecoveryTest, CopiesNobodyRecoveredAreKeptForSevenDays)
{
    const QString dead = CrashedFolder("dead", {"a", "b", "c"});
    auto orphans = m_pManager->TakeOrphans();
    ASSERT_EQ(orphans.m_files.size(), 3u);
    auto pDoc = NewDoc();
    pDoc->SetModifiedFlag(TRUE);
    m_pManager->Adopt(pDoc.get(), orphans, 1); // "b" opened; "a" and "c" did not, or were declined
    m_pManager->Settle(orphans);
    const QString kept = m_pManager->GetKeptFolder();
    EXPECT_EQ(QDir(kept).entryList(QDir::Files), QStringList({"dead-1-a.trk", "dead-1-a.trk.info", "dead-3-c.trk",
                                                               "dead-3-c.trk.info"}));
    EXPECT_EQ(QDir(dead).entryList({"*.trk"}, QDir::Files), QStringList({"2-b.trk"}));
    // The kept folder is nobody's: it is never offered.
    EXPECT_TRUE(m_pManager->TakeOrphans().m_files.empty());

    const qint64 day = 24 * 3600 * 1000;
    m_pClock->Advance(6 * day);
    m_pManager->TakeOrphans();
    EXPECT_EQ(QDir(kept).entryList(QDir::Files).size(), 4);
    m_pClock->Advance(day + 1000);
    m_pManager->TakeOrphans();
    EXPECT_TRUE(QDir(kept).entryList(QDir::Files).isEmpty());
}

// A recovered track knows its file, and whether that file changed since it was last read.
TEST_F(RecoveryTest, ACopyKnowsItsFileAndHowThatFileWas)
{
    const std::string original = m_dir / "c3.trk";
    TempDir::Write(original, std::vector<unsigned char>(144, 0));
    auto pDoc = NewDoc();
    pDoc->SetPathName(original.c_str());
    pDoc->Edit();
    m_pManager->WritePending();
    m_pManager->KeepCopies();
    pDoc.reset();
    Stop();

    Start();
    auto orphans = m_pManager->TakeOrphans();
    ASSERT_EQ(orphans.m_files.size(), 1u);
    EXPECT_EQ(orphans.m_files[0].original, Q(original));
    EXPECT_EQ(orphans.m_files[0].title, "c3.trk");
    EXPECT_EQ(orphans.m_files[0].nSize, 144);
    pDoc = NewDoc();
    pDoc->SetPathName(original.c_str());
    pDoc->SetTitle("c3.trk (recovered)");
    pDoc->SetModifiedFlag(TRUE);
    m_pManager->Adopt(pDoc.get(), orphans, 0);
    m_pManager->Settle(orphans);
    EXPECT_TRUE(m_pManager->IsRecovered(pDoc.get()));
    EXPECT_EQ(m_pManager->GetRecoveredTitle(pDoc.get()), "c3.trk");
    // Its own copy keeps the name it had, not its recovered title.
    m_pManager->WritePending();
    EXPECT_TRUE(m_pManager->GetFileOf(pDoc.get()).endsWith("-c3.trk.trk")) << m_pManager->GetFileOf(pDoc.get()).toStdString();
    EXPECT_FALSE(m_pManager->HasChangedOnDisk(pDoc.get()));
    TempDir::Write(original, std::vector<unsigned char>(176, 0));
    EXPECT_TRUE(m_pManager->HasChangedOnDisk(pDoc.get()));

    // Saved, it is a track like any other.
    pDoc->SetModifiedFlag(FALSE);
    EXPECT_FALSE(m_pManager->IsRecovered(pDoc.get()));
    EXPECT_FALSE(m_pManager->HasChangedOnDisk(pDoc.get()));
}

QCoreApplication* EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "recovery_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* pApp = new QCoreApplication(argc, argv);
    return pApp;
}

// SIGTERM ends the program whatever warning is up, and shows none of its own: a copy that
// cannot be written is told on standard error, and the end comes all the same.
TEST_F(RecoveryTest, SigtermEndsTheProgramWhetherOrNotTheCopiesCanBeWritten)
{
    EnsureCoreApplication();
    struct Case {
        const char* name;
        bool bWarningUp; // SIGTERM comes while the warning of an earlier try is up
    } cases[] = {{"the first try is at the end", false}, {"the warning is up", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        std::filesystem::remove_all(m_dir / "recovery");
        TempDir::Write(m_dir / "recovery", {1});
        Start();
        bool bEnded = false;
        int nReports = 0;
        int nReportsAtEnd = -1;
        m_pManager->CatchTermination([&] {
            bEnded = true;
            nReportsAtEnd = nReports;
        });
        const auto waitForEnd = [&] {
            ASSERT_EQ(::raise(SIGTERM), 0);
            for (int i = 0; i < 100 && !bEnded; i++)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        };
        m_pManager->SetFailureReporter([&](const CString&) {
            nReports++;
            // As a modal box's own event loop would.
            if (c.bWarningUp)
                waitForEnd();
        });
        auto pDoc = NewDoc();
        pDoc->Edit();
        if (c.bWarningUp)
            m_pClock->Advance(CRecoveryManager::kDefaultWriteDelay);
        else
            waitForEnd();
        EXPECT_TRUE(bEnded);
        EXPECT_EQ(nReportsAtEnd, c.bWarningUp ? 1 : 0);
        EXPECT_FALSE(m_pClock->IsActive());
        pDoc.reset();
        Stop();
        std::filesystem::remove(m_dir / "recovery");
    }
    Start();
}

// A desktop logout sends SIGTERM: what is pending is written, and kept for the next start.
TEST_F(RecoveryTest, SigtermWritesThePendingCopiesAndKeepsThem)
{
    EnsureCoreApplication();
    bool bEnded = false;
    m_pManager->CatchTermination([&bEnded] { bEnded = true; });
    auto pDoc = NewDoc();
    pDoc->Edit();
    ASSERT_TRUE(m_pManager->GetFileOf(pDoc.get()).isEmpty());
    ASSERT_EQ(::raise(SIGTERM), 0);
    for (int i = 0; i < 100 && !bEnded; i++)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(bEnded);
    const QString copy = m_pManager->GetFileOf(pDoc.get());
    ASSERT_FALSE(copy.isEmpty());
    pDoc.reset();
    Stop();
    EXPECT_TRUE(QFile::exists(copy));
    Start();
    EXPECT_EQ(m_pManager->TakeOrphans().m_files.size(), 1u);
}

} // namespace
