// Crash recovery without a window: when copies are written, when they go, and what a start
// after a crash finds. Time is a clock the tests move by hand.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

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

    TempDir m_dir;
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

} // namespace
