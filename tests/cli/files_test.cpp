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
    // A track too: its bytes, then the sample count the command prints.
    const auto [newStatus, track] = ReadThroughPipe("new --seed 3 " + P("stdout"));
    EXPECT_EQ(newStatus, 0);
    const std::string text(track.begin(), track.end());
    const size_t num = text.rfind("Num : ");
    ASSERT_NE(num, std::string::npos);
    EXPECT_EQ((num - 144) % 32, 0u);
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
