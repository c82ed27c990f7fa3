/*
 * Runs the command-line tool through RunCli and judges it by its exit status, its two output
 * streams and the files it leaves behind. Each test gets a fixture with its own temporary folder,
 * makes its input there with `new` or from raw bytes, and then passes it to the command under
 * test. Expected sample counts come from the size of the track file, so the tool's printed figures
 * are held against its own output files. In the table of bad input, status 1 means a file or path
 * could not be used and 2 means the command line was wrong.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "run_cli.h"
#include "track_file.h"

namespace {

// A track file starts with 144 bytes, 24 points of three 16-bit words, followed by 32 bytes per
// sample: 2704 bytes give (2704 - 144) / 32 = 80. The buffer must hold at least 144 bytes, since
// the unsigned subtraction would wrap below that. A partial sample is rounded away, which is why
// tests check the remainder separately.
int SamplesOf(const std::vector<unsigned char>& b) { return static_cast<int>((b.size() - 144) / 32); }

class CliTest : public testing::Test {
protected:
    TempDir dir;
    // For command lines only. Direct file access takes the unquoted dir / name, because the quotes
    // would become part of the name.
    std::string P(const std::string& name) { return ShellQuote(dir / name); }
};

} // namespace

TEST_F(CliTest, NewIsReproducibleForASeedAndReportsTheSampleCount)
{
    auto a = RunCli("new --seed 7 " + P("a.trk"));
    // The other spelling of the option; equal files below show that both forms set the same seed.
    auto b = RunCli("new --seed=7 " + P("b.trk"));
    auto c = RunCli("new --seed 8 " + P("c.trk"));
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(c.status, 0) << c.err;
    auto fa = TempDir::Read(dir / "a.trk");
    EXPECT_EQ(fa, TempDir::Read(dir / "b.trk"));
    EXPECT_NE(fa, TempDir::Read(dir / "c.trk"));
    ASSERT_GT(fa.size(), 144u);
    EXPECT_EQ((fa.size() - 144) % 32, 0u);
    EXPECT_EQ(a.out, "Num : " + std::to_string(SamplesOf(fa)) + "\n");
    EXPECT_TRUE(a.err.empty()) << a.err;
}

TEST_F(CliTest, RebuildCompletesAFileWithoutBody)
{
    ASSERT_EQ(RunCli("new --seed 11 " + P("full.trk")).status, 0);
    auto full = TempDir::Read(dir / "full.trk");
    // Keeps just the 72 words of the points, so the samples in the result must be computed by
    // rebuild.
    std::vector<unsigned char> head(full.begin(), full.begin() + 144);
    TempDir::Write(dir / "head.trk", head);

    auto r = RunCli("rebuild " + P("head.trk") + " " + P("out.trk"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = TempDir::Read(dir / "out.trk");
    ASSERT_GE(out.size(), 144u);
    EXPECT_EQ((out.size() - 144) % 32, 0u);
    EXPECT_EQ(r.out, "Num : " + std::to_string(SamplesOf(out)) + "\n");
    // Decoding then encoding may move a word by one unit toward the centre, never more.
    for (size_t i = 0; i < 72; i++) {
        short in = fixtures::WordOfFile(head, i), got = fixtures::WordOfFile(out, i);
        EXPECT_LE(std::abs(got - in), 1) << "word " << i;
        // Together with the check above, a word of 100 may come back as 100 or 99 but not 101,
        // -100 as -100 or -99, and 0 must stay 0.
        EXPECT_LE(std::abs(got), std::abs(in)) << "word " << i;
    }
}

TEST_F(CliTest, NoTunnelLeavesEveryFootOnTheGround)
{
    // Find a seed whose track raises feet with tunnels on, then rebuild it without.
    std::vector<unsigned char> withTunnels;
    bool raised = false;
    // Each pass overwrites t.trk, and the loop stops at the first raised foot, so the file left on
    // disk is the one the rebuild below needs.
    for (int seed = 1; seed < 40 && !raised; seed++) {
        ASSERT_EQ(RunCli("new --seed " + std::to_string(seed) + " " + P("t.trk")).status, 0);
        withTunnels = TempDir::Read(dir / "t.trk");
        // A sample has four vertices of four words each, and its vertices 2 and 3 are the feet.
        // The second word is the height: vertex 6 has it at word 72 + 24 + 1 = 97, and 0 is the
        // ground.
        for (int j = 0; j < 4 * SamplesOf(withTunnels) && !raised; j++)
            raised = j % 4 >= 2 && fixtures::WordOfFile(withTunnels, 72 + 4 * j + 1) != 0;
    }
    ASSERT_TRUE(raised) << "no crossing track among the seeds tried";

    auto r = RunCli("rebuild " + P("t.trk") + " " + P("flat.trk") + " --no-tunnel");
    ASSERT_EQ(r.status, 0) << r.err;
    auto flat = TempDir::Read(dir / "flat.trk");
    // Without samples the loop below would pass without checking anything.
    ASSERT_GT(SamplesOf(flat), 0);
    for (int j = 0; j < 4 * SamplesOf(flat); j++) {
        if (j % 4 >= 2) {
            ASSERT_EQ(fixtures::WordOfFile(flat, 72 + 4 * j + 1), 0) << "vertex " << j;
        }
    }
}

TEST_F(CliTest, InfoDescribesTheTrack)
{
    ASSERT_EQ(RunCli("new --seed 3 " + P("t.trk")).status, 0);
    int n = SamplesOf(TempDir::Read(dir / "t.trk"));
    auto text = RunCli("info " + P("t.trk"));
    ASSERT_EQ(text.status, 0) << text.err;
    // The line end belongs to the search, otherwise a count of 8 would also match 80. The comma
    // after the JSON figure does the same.
    EXPECT_NE(text.out.find("Samples: " + std::to_string(n) + "\n"), std::string::npos) << text.out;
    auto json = RunCli("info " + P("t.trk") + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.front(), '{');
    EXPECT_NE(json.out.find("\"samples\": " + std::to_string(n) + ","), std::string::npos) << json.out;
    for (const char* key : {"\"points\"", "\"segment_samples\"", "\"length\"", "\"bbox\"", "\"tunnels\""})
        EXPECT_NE(json.out.find(key), std::string::npos) << key;
}

TEST_F(CliTest, BadInputGivesOneClearLineAndNoOutput)
{
    // One byte less than the points need, while the 144 bytes of ok.trk are just enough to be read
    // as a track without samples.
    TempDir::Write(dir / "short.trk", std::vector<unsigned char>(143, 0));
    TempDir::Write(dir / "ok.trk", std::vector<unsigned char>(144, 0));
    std::filesystem::create_directory(dir / "folder");
    // Known content, to show at the end that a rejected render did not touch a file already at its
    // output path.
    const std::vector<unsigned char> existing = {1, 2, 3};
    TempDir::Write(dir / "existing.png", existing);

    struct Case {
        std::string args;
        int status;
        std::string message; // part of the error line
    } cases[] = {
        {"info " + P("missing.trk"), 1, "missing.trk: The file does not exist."},
        {"info " + P("folder"), 1, "folder: It is a folder, not a file."},
        {"rebuild " + P("short.trk") + " " + P("out.trk"), 1, "short.trk: Unexpected file format."},
        {"rebuild " + P("ok.trk") + " " + P("nowhere/out.trk"), 1, "out.trk: The folder " + (dir / "nowhere") + " does not exist."},
        {"rebuild " + P("ok.trk") + " " + P("folder"), 1, "folder: It is a folder, not a file."},
        {"export " + P("missing.trk") + " " + P("out.obj"), 1, "missing.trk"},
        // All 24 points in one place: no surface, so no mesh that readers would take.
        {"export " + P("ok.trk") + " " + P("out.obj"), 1, "ok.trk: the track has no body"},
        {"export " + P("ok.trk") + " " + P("out.glb"), 1, "ok.trk: the track has no body"},
        {"render " + P("ok.trk") + " " + P("x.jpg"), 2, "is not a .png file"},
        {"render " + P("ok.trk") + " " + P("x"), 2, "is not a .png file"},
        {"render " + P("ok.trk") + " " + P("existing.png") + " --view side", 2, "unknown view 'side'"},
        {"render " + P("ok.trk") + " " + P("existing.png") + " --size 40x", 2, "malformed size '40x'"},
        {"render " + P("ok.trk") + " " + P("existing.png") + " --size 0x10", 2, "malformed size"},
        {"info " + P("ok.trk") + " --colour", 2, "unknown option '--colour'"},
        {"new", 2, "expected one output file"},
        {"new --seed abc " + P("out.trk"), 2, "seed"},
        {"frobnicate", 2, "unknown command 'frobnicate'"},
    };
    for (const auto& c : cases) {
        auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find("vantrel-cli: "), std::string::npos) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args << "\n" << r.out;
    }
    EXPECT_EQ(TempDir::Read(dir / "existing.png"), existing);
    // Folder order is not fixed, so the names are sorted first. Only the four entries made above
    // may remain, which shows that no failed case left an output file.
    auto names = dir.List();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"existing.png", "folder", "ok.trk", "short.trk"}));
}

TEST_F(CliTest, HelpAndVersion)
{
    auto help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    // Every command of the overview answers its own --help.
    for (const char* cmd : {"new", "rebuild", "info", "check", "render", "export", "plan", "diff", "text"}) {
        // The line break, indent and trailing space match the command at the start of its own
        // entry, not the same word inside a description.
        EXPECT_NE(help.out.find(std::string("\n  ") + cmd + " "), std::string::npos) << cmd;
        auto own = RunCli(std::string(cmd) + " --help");
        EXPECT_EQ(own.status, 0) << cmd;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(own.out.rfind(std::string("Usage: vantrel-cli ") + cmd + " ", 0), 0u) << own.out;
    }
    EXPECT_NE(help.out.find("check: 0 when every track is clean, 1 when a problem was found, 2"), std::string::npos)
        << help.out;
    auto renderHelp = RunCli("render --help");
    EXPECT_EQ(renderHelp.status, 0);
    EXPECT_NE(renderHelp.out.find("--anisotropic"), std::string::npos);
    auto version = RunCli("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vantrel-cli ", 0), 0u);
    // An empty command line counts as wrong usage, unlike an explicit request for help.
    EXPECT_EQ(RunCli("").status, 2);
}
