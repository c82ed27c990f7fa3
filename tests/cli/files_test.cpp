// The tool's files as a user meets them: inputs that are not regular files, outputs that may
// not be written, and outputs that are pipes or devices.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_cli.h"
#include "tracks.h"

namespace {

constexpr uid_t kNobody = 65534;

// Runs the tool as a normal user (root ignores permission bits), bounded in time so that a
// hang shows as status 124.
CliResult RunAsUser(const std::string& args)
{
    const std::string user =
        ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    TempDir logs;
    const std::string out = logs / "out.txt";
    const std::string err = logs / "err.txt";
    const std::string cmd =
        "timeout 20 " + user + VANTREL_CLI + " " + args + " >" + out + " 2>" + err + " </dev/null";
    const int rc = std::system(cmd.c_str());
    const auto text = [](const std::string& file) {
        const auto bytes = TempDir::Read(file);
        return std::string(bytes.begin(), bytes.end());
    };
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, text(out), text(err)};
}

// What the tool writes to a pipe on its standard output.
std::pair<int, std::vector<unsigned char>> ReadThroughPipe(const std::string& args)
{
    const std::string cmd = std::string(VANTREL_CLI) + " " + args + " 2>/dev/null </dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    std::vector<unsigned char> bytes;
    unsigned char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    const int rc = ::pclose(pipe);
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, bytes};
}

class CliFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::chmod(dir.path().c_str(), 0755);
        TempDir::Write(dir / "ok.trk", fixtures::TrackFileOf(fixtures::ManyCrossingsPoints()));
    }
    // The folder and the files in it belong to the user the tool runs as.
    void GiveToUser()
    {
        if (::geteuid() != 0)
            return;
        ::chown(dir.path().c_str(), kNobody, kNobody);
        for (const auto& name : dir.List())
            ::lchown((dir / name).c_str(), kNobody, kNobody);
    }
    std::string P(const std::string& name) { return ShellQuote(dir / name); }
    TempDir dir;
};

const std::vector<unsigned char> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

// A named pipe would hold the open for ever; a device is no track either.
TEST_F(CliFilesTest, EveryCommandRefusesAnInputThatIsNotARegularFile)
{
    ASSERT_EQ(::mkfifo((dir / "pipe.trk").c_str(), 0644), 0);
    for (const std::string& in : {P("pipe.trk"), std::string("/dev/zero")}) {
        const std::string cases[] = {
            "info " + in, "check " + in, "rebuild " + in + " " + P("out.trk"),
            "render " + in + " " + P("out.png"), "export " + in + " " + P("out.obj"),
        };
        for (const auto& args : cases) {
            const auto r = RunAsUser(args);
            EXPECT_NE(r.status, 124) << args << ": hung";
            EXPECT_NE(r.status, 0) << args;
            EXPECT_NE(r.err.find(": It is not a regular file."), std::string::npos) << args << "\n" << r.err;
        }
    }
    EXPECT_EQ(dir.List().size(), 2u); // no output made
}

// A rename needs only the folder's permission; the file's own says whether it may be replaced.
TEST_F(CliFilesTest, OutputsThatMayNotBeWrittenAreLeftAlone)
{
    const std::vector<unsigned char> old = {1, 2, 3};
    for (const char* name : {"ro.trk", "ro.png", "ro.obj"})
        TempDir::Write(dir / name, old);
    GiveToUser();
    ::chmod(dir.path().c_str(), 0755);
    for (const char* name : {"ro.trk", "ro.png", "ro.obj"})
        ::chmod((dir / name).c_str(), 0444);
    const std::pair<std::string, std::string> cases[] = {
        {"new --seed 3 " + P("ro.trk"), "ro.trk"},
        {"rebuild " + P("ok.trk") + " " + P("ro.trk"), "ro.trk"},
        {"render " + P("ok.trk") + " " + P("ro.png"), "ro.png"},
        {"export " + P("ok.trk") + " " + P("ro.obj"), "ro.obj"},
    };
    for (const auto& [args, name] : cases) {
        const auto r = RunAsUser(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find(dir / name + ": Permission denied."), std::string::npos) << args << "\n" << r.err;
        EXPECT_EQ(TempDir::Read(dir / name), old) << args;
        struct stat st;
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u) << args;
    }
    EXPECT_EQ(dir.List().size(), 4u);
}

// As render into /dev/stdout, through a link of the test's own: a fault that replaced the
// link's target must not turn the system's /dev/stdout into a file.
TEST_F(CliFilesTest, APictureGoesToStandardOutputThroughAPipe)
{
    ASSERT_EQ(::symlink("/proc/self/fd/1", (dir / "stdout").c_str()), 0);
    const auto [status, bytes] = ReadThroughPipe("render " + P("ok.trk") + " " + P("stdout") + " --size 40x30");
    EXPECT_EQ(status, 0);
    ASSERT_GE(bytes.size(), kPng.size());
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8), kPng);
}

// A track written to a stream is the track alone: the sample count goes to standard error
// then, and to standard output only beside a file.
TEST_F(CliFilesTest, TheSampleCountNeverGoesIntoTheTrack)
{
    ASSERT_EQ(::symlink("/proc/self/fd/1", (dir / "stdout").c_str()), 0);
    const std::string rebuild = "rebuild " + P("ok.trk") + " ";
    for (const std::string& args : {std::string("new --seed 3 /dev/stdout"), "new --seed 3 " + P("stdout"), rebuild + "/dev/stdout",
                                     rebuild + "/dev/fd/1"}) {
        SCOPED_TRACE(args);
        const auto [status, track] = ReadThroughPipe(args);
        EXPECT_EQ(status, 0);
        ASSERT_GE(track.size(), 144u);
        EXPECT_EQ((track.size() - 144) % 32, 0u);
        EXPECT_EQ(std::string(track.begin(), track.end()).find("Num : "), std::string::npos);
    }
    // Standard output sent to a file, by its name or through /dev/stdout.
    struct Case {
        std::string args;
        bool bIntoStdout; // the track goes where standard output goes
    } cases[] = {
        {"new --seed 3 /dev/stdout", true},
        {rebuild + "/dev/stdout", true},
        {"new --seed 3 " + P("t.trk"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string out = dir / "stdout.txt";
        const std::string err = dir / "stderr.txt";
        const int rc = std::system((std::string(VANTREL_CLI) + " " + c.args + " >" + ShellQuote(out) + " 2>" +
                                    ShellQuote(err) + " </dev/null")
                                       .c_str());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
        const auto bytes = TempDir::Read(out);
        const auto errBytes = TempDir::Read(err);
        const std::string errText(errBytes.begin(), errBytes.end());
        if (c.bIntoStdout) {
            ASSERT_GE(bytes.size(), 144u);
            EXPECT_EQ((bytes.size() - 144) % 32, 0u);
            EXPECT_EQ(errText.rfind("Num : ", 0), 0u) << errText;
        } else {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("Num : ", 0), 0u);
            EXPECT_EQ(errText, "");
        }
    }
}

// The help names /dev/stdout: a device or a standard stream is an output whatever its name
// and wherever it leads, a file included.
TEST_F(CliFilesTest, RenderWritesToAStandardStreamWhereverItLeads)
{
    // The file is the shell's: for a user whose shell is root's (sudo -u), another's file.
    const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    for (const std::string& as : {std::string(), user}) {
        SCOPED_TRACE(as);
        const std::string png = dir / "r.png";
        std::filesystem::remove(png);
        const std::string args = "render " + P("ok.trk") + " /dev/stdout --size 40x30";
        const int rc = std::system(
            (as + std::string(VANTREL_CLI) + " " + args + " >" + ShellQuote(png) + " </dev/null").c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 0);
        const auto bytes = TempDir::Read(png);
        ASSERT_GE(bytes.size(), kPng.size());
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8), kPng);
    }
    const auto [status, piped] = ReadThroughPipe("render " + P("ok.trk") + " /dev/fd/1 --size 40x30");
    EXPECT_EQ(status, 0);
    EXPECT_GE(piped.size(), kPng.size());
    // A file's name still says what it is.
    const auto r = RunCli("render " + P("ok.trk") + " " + P("r.jpg"));
    EXPECT_EQ(r.status, 2);
}

// Root may replace any file: one that nobody may write is replaced only with --force.
TEST_F(CliFilesTest, RootReplacesAReadOnlyOutputOnlyWithForce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "for a user the file's permission refuses (see above)";
    const std::vector<unsigned char> old = {1, 2, 3};
    const std::pair<std::string, std::string> cases[] = {
        {"new --seed 3 ", "ro.trk"},
        {"rebuild " + P("ok.trk") + " ", "ro.trk"},
        {"render " + P("ok.trk") + " ", "ro.png"},
        {"export " + P("ok.trk") + " ", "ro.obj"},
        {"plan " + P("ok.trk") + " ", "ro.pdf"},
    };
    for (const auto& [command, name] : cases) {
        SCOPED_TRACE(command);
        TempDir::Write(dir / name, old);
        ::chmod((dir / name).c_str(), 0444);
        const auto refused = RunCli(command + P(name));
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "vantrel-cli: " + dir / name + ": The file is read-only. (--force replaces it)\n");
        EXPECT_EQ(TempDir::Read(dir / name), old);
        const auto forced = RunCli(command + P(name) + " --force");
        EXPECT_EQ(forced.status, 0) << forced.err;
        EXPECT_NE(TempDir::Read(dir / name), old);
        struct stat st;
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u);
    }
}

// A link that another user planted in a folder of theirs never leads root's output
// elsewhere, to a file that exists or to a new one; the message says why.
TEST_F(CliFilesTest, RootFollowsNoLinkOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of two users need root";
    const std::string users = dir / "x";
    const std::string roots = dir / "root";
    std::filesystem::create_directory(users);
    std::filesystem::create_directory(roots);
    const std::vector<unsigned char> secret = {9, 9, 9};
    TempDir::Write(roots + "/secret", secret);
    ::chmod((roots + "/secret").c_str(), 0600);
    ASSERT_EQ(::symlink((roots + "/secret").c_str(), (users + "/out.png").c_str()), 0);
    ASSERT_EQ(::symlink((roots + "/new.obj").c_str(), (users + "/out.obj").c_str()), 0);
    for (const char* name : {"", "/out.png", "/out.obj"})
        ASSERT_EQ(::lchown((users + name).c_str(), kNobody, kNobody), 0);
    const std::string cases[] = {
        "render " + P("ok.trk") + " " + P("x/out.png"),
        "export " + P("ok.trk") + " " + P("x/out.obj"),
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("a symbolic link of another user"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("it is not followed."), std::string::npos) << r.err;
    }
    EXPECT_EQ(TempDir::Read(roots + "/secret"), secret);
    EXPECT_FALSE(std::filesystem::exists(roots + "/new.obj"));
}

TEST_F(CliFilesTest, AnOutputDeviceStaysADevice)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    const std::string null = dir / "null";
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ::chmod(null.c_str(), 0666);
    ASSERT_EQ(::symlink(null.c_str(), (dir / "link.png").c_str()), 0);
    for (const std::string& out : {P("null"), P("link.png")}) {
        const auto r = RunCli("render " + P("ok.trk") + " " + out);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    struct stat st;
    ASSERT_EQ(::stat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_EQ(st.st_mode & 0777, 0666u);
}
