// One editor per desktop session: real editors started side by side in a runtime folder of the
// test's own, what a hand-over may hold, and the running editor opening what it is handed.

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QTimer>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "app_fixture.h"
#include "instancechannel.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Puts back a variable as it was, unset included.
void RestoreEnv(const char* pszName, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(pszName);
    else
        qputenv(pszName, value);
}

// Editors started as processes may take long on a loaded machine: every wait is for a
// condition, with a bound that only a fault reaches.
constexpr int kProcessMs = 120000;

bool WaitUntil(const std::function<bool()>& done, int nMs = kProcessMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!timer.hasExpired(nMs)) {
        if (done())
            return true;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// A desktop session of the test's own: runtime, settings and data folders, and the editors
// started in it. The editors' recent-file list tells what they opened, newest first.
class EditorSession {
public:
    EditorSession()
    {
        ::mkdir((m_dir / "run").c_str(), 0700);
        for (const char* name : {"a.trk", "b.trk", "c.trk"})
            WriteCircleTrack(m_dir / name);
    }
    ~EditorSession()
    {
        for (auto& pEditor : m_editors) {
            pEditor->kill();
            pEditor->waitForFinished();
        }
    }

    QProcess* Start(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", Q(m_dir / "run"));
        env.insert("XDG_CONFIG_HOME", Q(m_dir / "config"));
        env.insert("XDG_DATA_HOME", Q(m_dir / "data"));
        auto pEditor = std::make_unique<QProcess>();
        pEditor->setProcessEnvironment(env);
        pEditor->setWorkingDirectory(Q(m_dir.path().string()));
        pEditor->start(QStringLiteral(VANTREL_EDITOR), args);
        EXPECT_TRUE(pEditor->waitForStarted());
        m_editors.push_back(std::move(pEditor));
        return m_editors.back().get();
    }

    QStringList RecentFiles() const
    {
        QSettings settings(Q(m_dir / "config/Local AppWizard-Generated Applications/vantrel.conf"),
                           QSettings::IniFormat);
        QStringList files;
        for (int i = 1; i <= 4; i++)
            if (const QString file = settings.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
                !file.isEmpty())
                files << file;
        return files;
    }
    bool WaitForRecent(const QStringList& newestFirst) const
    {
        return WaitUntil([&] { return RecentFiles() == newestFirst; });
    }

    QString File(const char* name) const { return Q(m_dir / name); }
    std::string SocketPath() const { return m_dir / "run/vantrel/editor-offscreen"; }

    TempDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_editors;
};

// The bytes of a literal, NULs inside included.
template <std::size_t N>
QByteArray B(const char (&s)[N])
{
    return QByteArray(s, N - 1);
}

bool Ended(QProcess* p)
{
    // The process's end is only seen once its signal is handled.
    p->waitForFinished(0);
    return p->state() == QProcess::NotRunning;
}

TEST(SingleEditorTest, ASecondStartHandsItsFilesOverInOrderAndEndsWithStatusZero)
{
    EditorSession session;
    QProcess* pFirst = session.Start({"a.trk"});
    ASSERT_TRUE(session.WaitForRecent({session.File("a.trk")})) << pFirst->readAllStandardError().toStdString();

    // Relative names, as a shell gives them: the running editor has another folder.
    QProcess* pSecond = session.Start({"b.trk", "c.trk"});
    ASSERT_TRUE(pSecond->waitForFinished(kProcessMs));
    EXPECT_EQ(pSecond->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pSecond->exitCode(), 0) << pSecond->readAllStandardError().toStdString();
    EXPECT_TRUE(session.WaitForRecent({session.File("c.trk"), session.File("b.trk"), session.File("a.trk")}))
        << session.RecentFiles().join(' ').toStdString();
    EXPECT_FALSE(Ended(pFirst));

    // The socket is the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat((session.m_dir / "run/vantrel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(SingleEditorTest, ASocketLeftByACrashedEditorIsTakenOver)
{
    EditorSession session;
    ::mkdir((session.m_dir / "run/vantrel").c_str(), 0700);
    // A socket nobody listens on any more, as a killed editor leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = session.SocketPath();
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);

    QProcess* pFirst = session.Start({"a.trk"});
    ASSERT_TRUE(session.WaitForRecent({session.File("a.trk")}));
    QProcess* pSecond = session.Start({"b.trk"});
    ASSERT_TRUE(pSecond->waitForFinished(kProcessMs));
    EXPECT_EQ(pSecond->exitCode(), 0);
    EXPECT_TRUE(session.WaitForRecent({session.File("b.trk"), session.File("a.trk")}));
    EXPECT_FALSE(Ended(pFirst));
}

TEST(SingleEditorTest, TwoStartsAtTheSameMomentEndWithOneEditorHoldingBothFiles)
{
    EditorSession session;
    QProcess* pA = session.Start({"a.trk"});
    QProcess* pB = session.Start({"b.trk"});
    ASSERT_TRUE(WaitUntil([&] { return Ended(pA) || Ended(pB); }));
    QProcess* pGone = Ended(pA) ? pA : pB;
    EXPECT_EQ(pGone->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pGone->exitCode(), 0) << pGone->readAllStandardError().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return session.RecentFiles().size() == 2; }));
    EXPECT_TRUE(session.RecentFiles().contains(session.File("a.trk")));
    EXPECT_TRUE(session.RecentFiles().contains(session.File("b.trk")));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(Ended(pA) && Ended(pB));
}

// A start while the running editor still asks a question of its own start (here, a file it
// cannot open) is answered at once, and ends; it opens no editor of its own.
TEST(SingleEditorTest, AStartIsAnsweredWhileTheRunningEditorStillAsksItsStartUpQuestions)
{
    EditorSession session;
    QProcess* pFirst = session.Start({"gone.trk", "a.trk"});
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(session.SocketPath()); }));
    QElapsedTimer timer;
    timer.start();
    QProcess* pSecond = session.Start({"b.trk"});
    ASSERT_TRUE(pSecond->waitForFinished(kProcessMs));
    EXPECT_EQ(pSecond->exitCode(), 0) << pSecond->readAllStandardError().toStdString();
    // Not after the 30 seconds of waiting for an answer.
    EXPECT_LT(timer.elapsed(), 25000);
    EXPECT_TRUE(session.RecentFiles().isEmpty());
    EXPECT_FALSE(Ended(pFirst));
}

// More names than one hand-over holds go over in batches: the start ends at once, and the
// running editor has them all.
TEST(SingleEditorTest, MoreThanAThousandNamesAreHandedOverInBatches)
{
    EditorSession session;
    QProcess* pFirst = session.Start({"a.trk"});
    ASSERT_TRUE(session.WaitForRecent({session.File("a.trk")}));
    // 1201 names of three files: the open ones come forward instead of opening again.
    QStringList args;
    for (int i = 0; i < 1200; i++)
        args << (i % 2 ? "a.trk" : "c.trk");
    args << "b.trk";
    QProcess* pSecond = session.Start(args);
    ASSERT_TRUE(pSecond->waitForFinished(kProcessMs));
    EXPECT_EQ(pSecond->exitCode(), 0) << pSecond->readAllStandardError().toStdString();
    EXPECT_TRUE(session.WaitForRecent({session.File("b.trk"), session.File("c.trk"), session.File("a.trk")}))
        << session.RecentFiles().join(' ').toStdString();
    EXPECT_FALSE(Ended(pFirst));
}

TEST(SingleEditorTest, NewInstanceStartsASeparateEditor)
{
    EditorSession session;
    QProcess* pFirst = session.Start({"a.trk"});
    ASSERT_TRUE(session.WaitForRecent({session.File("a.trk")}));
    QProcess* pSecond = session.Start({"--new-instance", "b.trk"});
    // It opened the file itself, and stays.
    ASSERT_TRUE(session.WaitForRecent({session.File("b.trk"), session.File("a.trk")}))
        << pSecond->readAllStandardError().toStdString();
    EXPECT_FALSE(Ended(pSecond));
    EXPECT_FALSE(Ended(pFirst));
}

// What goes over the socket, and what the editor makes of it: absolute paths and nothing else.
TEST(HandOverMessageTest, OnlyACompleteListOfAbsolutePathsIsAccepted)
{
    const QByteArray two = CInstanceChannel::Encode({"/t/a.trk", "/t/b c.trk"});
    const QByteArray none = CInstanceChannel::Encode({});
    const QByteArray header = QByteArrayLiteral("vantrel-open 1\n");
    struct Case {
        const char* pszName;
        QByteArray bytes;
        CInstanceChannel::Parse expected;
        QStringList files;
    };
    const Case cases[] = {
        {"two files", two, CInstanceChannel::Complete, {"/t/a.trk", "/t/b c.trk"}},
        {"no file: a new document", none, CInstanceChannel::Complete, {}},
        {"cut short", two.left(two.size() - 3), CInstanceChannel::Incomplete, {}},
        {"header only", header.left(5), CInstanceChannel::Incomplete, {}},
        {"bytes after the end", two + "x", CInstanceChannel::Invalid, {}},
        {"another header", "GET / HTTP/1.0\r\n\r\n", CInstanceChannel::Invalid, {}},
        {"a switch", header + B("3\n-p\0"), CInstanceChannel::Invalid, {}},
        {"a relative name", header + B("6\na.trk\0"), CInstanceChannel::Invalid, {}},
        {"an empty name", header + B("1\n\0"), CInstanceChannel::Invalid, {}},
        {"no terminator", header + "6\n/a.trk", CInstanceChannel::Invalid, {}},
        {"a length beyond the bound", header + "99999999\n", CInstanceChannel::Invalid, {}},
        {"a negative length", header + "-1\n", CInstanceChannel::Invalid, {}},
        {"no length", header + "abcdefghijk", CInstanceChannel::Invalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        QStringList files;
        EXPECT_EQ(CInstanceChannel::Decode(c.bytes, files), c.expected);
        EXPECT_EQ(files, c.files);
    }
}

// A hand-over names at most 1000 files and holds at most a mebibyte; a start with more hands
// them over in batches that each fit, in order.
TEST(HandOverMessageTest, AThousandNamesAreTakenAndMoreGoInBatches)
{
    const auto names = [](int n, int nLength) {
        QStringList files;
        for (int i = 0; i < n; i++)
            files << QStringLiteral("/t/%1-").arg(i) + QString(nLength, QLatin1Char('n'));
        return files;
    };
    QStringList decoded;
    EXPECT_EQ(CInstanceChannel::Decode(CInstanceChannel::Encode(names(1000, 1)), decoded), CInstanceChannel::Complete);
    EXPECT_EQ(decoded.size(), 1000);
    EXPECT_EQ(CInstanceChannel::Decode(CInstanceChannel::Encode(names(1001, 1)), decoded), CInstanceChannel::Invalid);
    EXPECT_TRUE(decoded.isEmpty());

    struct Case {
        const char* name;
        QStringList files;
        std::vector<qsizetype> sizes;
    } cases[] = {
        {"none: one empty hand-over", {}, {0}},
        {"a thousand", names(1000, 1), {1000}},
        {"a thousand and one", names(1001, 1), {1000, 1}},
        {"2500", names(2500, 1), {1000, 1000, 500}},
        // 600 names of about 4000 bytes: a mebibyte holds 262 of them.
        {"long names", names(600, 3990), {262, 262, 76}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QStringList> batches = CInstanceChannel::Batches(c.files);
        std::vector<qsizetype> sizes;
        QStringList all;
        for (const QStringList& batch : batches) {
            sizes.push_back(batch.size());
            ASSERT_EQ(CInstanceChannel::Decode(CInstanceChannel::Encode(batch), decoded), CInstanceChannel::Complete);
            all << decoded;
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(all, c.files);
    }
}

TEST(HandOverMessageTest, OnlyFilesAreHandedOverAndNewInstanceIsTakenOut)
{
    struct Case {
        std::vector<CString> args;
        bool bHandOver;
        bool bNewInstance;
        std::vector<CString> left;
    };
    const Case cases[] = {
        {{}, true, false, {}},
        {{"a.trk", "b.trk"}, true, false, {"a.trk", "b.trk"}},
        {{"-"}, true, false, {"-"}},
        {{"--new-instance", "a.trk"}, false, true, {"a.trk"}},
        {{"-p", "a.trk"}, false, false, {"-p", "a.trk"}},
        {{"-pt", "a.trk", "Laser"}, false, false, {"-pt", "a.trk", "Laser"}},
        {{"a.trk", "--bogus"}, false, false, {"a.trk", "--bogus"}},
    };
    for (const Case& c : cases) {
        std::vector<CString> args = c.args;
        bool bNewInstance = true;
        EXPECT_EQ(CWinApp::TakeHandOverArguments(args, bNewInstance), c.bHandOver) << c.args.size();
        EXPECT_EQ(bNewInstance, c.bNewInstance);
        EXPECT_EQ(args, c.left);
    }
}

// The socket's folder: the runtime folder when it is the user's alone, else one of the
// temporary folder made private; never one that others can enter or that is a link.
TEST(HandOverMessageTest, TheSocketFolderIsTheUsersAlone)
{
    TempDir dir;
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray previousTmp = qgetenv("TMPDIR");
    const std::string runtime = dir / "run";
    const std::string tmp = dir / "tmp";
    ::mkdir(runtime.c_str(), 0700);
    ::mkdir(tmp.c_str(), 0755);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
    qputenv("TMPDIR", QByteArray::fromStdString(tmp));
    const QString fallback = Q(tmp + "/vt-" + std::to_string(::geteuid()));
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::lstat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 0777 : 0u;
    };

    EXPECT_EQ(CInstanceChannel::PrivateFolder("vt"), Q(runtime + "/vt"));
    EXPECT_EQ(mode(Q(runtime + "/vt")), 0700u);
    // A runtime folder others may enter is passed over for a private one of the user's.
    ::chmod(runtime.c_str(), 0755);
    EXPECT_EQ(CInstanceChannel::PrivateFolder("vt"), fallback);
    EXPECT_EQ(mode(fallback), 0700u);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(CInstanceChannel::PrivateFolder("vt"), fallback);
    // Opened up, or replaced by a link (to a private folder even): no channel at all.
    ::chmod(fallback.toLocal8Bit().constData(), 0777);
    EXPECT_EQ(CInstanceChannel::PrivateFolder("vt"), QString());
    ::rmdir(fallback.toLocal8Bit().constData());
    ASSERT_EQ(::symlink((runtime + "/vt").c_str(), fallback.toLocal8Bit().constData()), 0);
    EXPECT_EQ(CInstanceChannel::PrivateFolder("vt"), QString());

    RestoreEnv("XDG_RUNTIME_DIR", previousRuntime);
    RestoreEnv("TMPDIR", previousTmp);
}

// The running editor, in this process: hand-overs through a real socket open each file in its
// own window and bring the editor forward; anything malformed is dropped unanswered.
class HandOverTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        ::mkdir((m_dir / "run").c_str(), 0700);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_dir / "run"));
    }
    void TearDown() override
    {
        AppTest::TearDown();
        RestoreEnv("XDG_RUNTIME_DIR", m_previousRuntime);
    }

    // Sends bytes as another start would; the editor's answer.
    static QByteArray Send(const QByteArray& bytes, const std::string& path)
    {
        QLocalSocket socket;
        socket.connectToServer(Q(path));
        if (!socket.waitForConnected(2000))
            return "not connected";
        socket.write(bytes);
        socket.flush();
        QByteArray answer;
        for (int i = 0; i < 100 && socket.state() == QLocalSocket::ConnectedState && answer.size() < 3; i++) {
            QCoreApplication::processEvents();
            socket.waitForReadyRead(20);
            answer += socket.readAll();
        }
        return answer;
    }

    QByteArray m_previousRuntime;
};

TEST_F(HandOverTest, TheRunningEditorOpensWhatItIsHandedAndNothingElse)
{
    ASSERT_TRUE(Start());
    ASSERT_FALSE(theApp.ClaimInstance(QStringLiteral("test")));
    ASSERT_NE(theApp.GetInstanceChannel(), nullptr);
    theApp.AcceptHandOvers();
    const std::string socketPath = m_dir / "run/vantrel/editor-offscreen-test";
    for (const char* name : {"a.trk", "b.trk"})
        WriteCircleTrack(m_dir / name);
    ASSERT_EQ(Children().size(), 1u);

    // Neither garbage nor a switch is answered or opens anything.
    EXPECT_EQ(Send("GET / HTTP/1.0\r\n\r\n", socketPath), "");
    EXPECT_EQ(Send(QByteArrayLiteral("vantrel-open 1\n") + B("3\n-p\0"), socketPath), "");
    QTest::qWait(50);
    EXPECT_EQ(Children().size(), 1u);

    Window()->showMinimized();
    EXPECT_EQ(Send(CInstanceChannel::Encode({Q(m_dir / "a.trk"), Q(m_dir / "b.trk")}), socketPath), "ok\n");
    ASSERT_TRUE(QTest::qWaitFor([] { return Children().size() == 3; }));
    EXPECT_EQ(Title(Main()->MDIGetActive()), "b.trk");
    EXPECT_FALSE(Window()->isMinimized());
    // None: a new track, as a start without files makes.
    EXPECT_EQ(Send(CInstanceChannel::Encode({}), socketPath), "ok\n");
    ASSERT_TRUE(QTest::qWaitFor([] { return Children().size() == 4; }));
    EXPECT_TRUE(m_messages.m_entries.empty());
}

// Files handed over while the start-up still asks its questions are answered at once and
// wait; they open once the start-up is over.
TEST_F(HandOverTest, FilesHandedOverDuringTheStartUpOpenOnceItIsOver)
{
    ASSERT_TRUE(Start());
    ASSERT_FALSE(theApp.ClaimInstance(QStringLiteral("test")));
    const std::string socketPath = m_dir / "run/vantrel/editor-offscreen-test";
    WriteCircleTrack(m_dir / "a.trk");
    EXPECT_EQ(Send(CInstanceChannel::Encode({Q(m_dir / "a.trk")}), socketPath), "ok\n");
    QTest::qWait(300);
    EXPECT_EQ(Children().size(), 1u);
    theApp.AcceptHandOvers();
    ASSERT_TRUE(QTest::qWaitFor([] { return Children().size() == 2; }));
    EXPECT_EQ(Title(Main()->MDIGetActive()), "a.trk");
}

// Idle connections that use up the descriptors cost the editor nothing lasting: the socket
// stays, and once they go a start is served again.
TEST_F(HandOverTest, AFloodOfIdleConnectionsLeavesTheSocketInPlace)
{
    ASSERT_TRUE(Start());
    ASSERT_FALSE(theApp.ClaimInstance(QStringLiteral("test")));
    theApp.AcceptHandOvers();
    const std::string socketPath = m_dir / "run/vantrel/editor-offscreen-test";
    WriteCircleTrack(m_dir / "a.trk");
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);

    // First, with descriptors to spare, the editor drops connections as it does under the flood
    // (the oldest of too many, and a message it refuses). The undefined-behaviour sanitizer
    // checks an object's type the first time through with a pipe of its own; once every
    // descriptor is taken it cannot make one, and would report the socket as a broken object.
    std::vector<int> idle;
    for (std::size_t i = 0; i < CInstanceChannel::kMaxConnections + 2; i++) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        idle.push_back(fd);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
        char c = 0;
        return ::recv(idle.front(), &c, 1, MSG_DONTWAIT) == 0;
    }));
    for (int fd : idle)
        ::close(fd);
    EXPECT_EQ(Send("GET / HTTP/1.0\r\n\r\n", socketPath), "");

    // Few descriptors left, then connections until none is: the editor's accepts fail.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    int nHighest = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        nHighest = std::max(nHighest, std::stoi(e.path().filename().string()));
    rlimit tight = previous;
    tight.rlim_cur = static_cast<rlim_t>(nHighest + 40);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> flood;
    for (int i = 0; i < 300; i++) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            // Out of descriptors: let the editor try to accept, and go on.
            QTest::qWait(20);
            continue;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            QTest::qWait(20);
            continue;
        }
        flood.push_back(fd);
        if (i % 10 == 0)
            QCoreApplication::processEvents();
    }
    QTest::qWait(300);
    struct stat st {};
    const bool bSocketThere = ::lstat(socketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
    for (int fd : flood)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &previous), 0);
    EXPECT_GT(flood.size(), 10u);
    EXPECT_TRUE(bSocketThere);
    EXPECT_EQ(Send(CInstanceChannel::Encode({Q(m_dir / "a.trk")}), socketPath), "ok\n");
    EXPECT_TRUE(QTest::qWaitFor([] { return Children().size() == 2; }));
}

// A long list of files shows how far it got, and Cancel leaves the rest unopened.
TEST_F(AppTest, ALongOpenShowsProgressAndCanBeCancelled)
{
    ASSERT_TRUE(Start());
    std::vector<CString> files;
    for (int i = 0; i < 30; i++) {
        const std::string path = m_dir / ("t" + std::to_string(i) + ".trk");
        WriteCircleTrack(path);
        files.emplace_back(path);
    }
    QString label;
    int nTicks = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        auto* pProgress = Window()->findChild<QProgressDialog*>(QStringLiteral("openProgress"));
        if (pProgress == nullptr)
            return;
        if (label.isEmpty())
            label = pProgress->labelText();
        if (++nTicks == 5)
            pProgress->cancel();
    });
    tick.start();
    const int nOpened = theApp.OpenDocumentFiles(files);
    tick.stop();
    EXPECT_EQ(label, "Opening 1 of 30...");
    EXPECT_GT(nOpened, 0);
    EXPECT_LT(nOpened, 30);
    EXPECT_EQ(Children().size(), 1u + static_cast<std::size_t>(nOpened));
    EXPECT_EQ(Window()->findChild<QProgressDialog*>(QStringLiteral("openProgress")), nullptr);
}

} // namespace
