// `check` over folders: every *.trk below, sorted, checked on threads, each file reported as
// a check of that one file reports it, a summary of tracks, an unreadable file among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "crafted_tracks.h"
#include "run_cli.h"
#include "tracks.h"

namespace {

namespace fs = std::filesystem;

std::string LastLine(const std::string& out)
{
    const size_t end = out.size() - 1;
    return out.substr(out.rfind('\n', end - 1) + 1);
}

std::string WithoutLastLine(const std::string& out) { return out.substr(0, out.rfind('\n', out.size() - 2) + 1); }

// 50 places to check below one folder, 49 tracks and a file too short to be one, among files
// and links that are not tracks to check.
class CheckFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(top / "a" / "b");
        fs::create_directories(top / "folder.trk");
        for (unsigned seed = 1; seed <= 44; seed++) {
            char name[32];
            std::snprintf(name, sizeof name, "t%02u.trk", seed);
            const fs::path folder = seed <= 20 ? top : seed <= 40 ? top / "a" : top / "folder.trk";
            Add(folder / name, fixtures::TypicalTrackFile(seed));
        }
        Add(top / "a" / "b" / "eight.trk", crafted::TrackFileBytes(crafted::FigureEight(20, 40)));
        Add(top / "a" / "b" / "low.trk", crafted::TrackFileBytes(crafted::FigureEight(20, 10)));
        auto corner = crafted::RectangleCorners();
        corner[3] = {401, 20, 100};
        Add(top / "a" / "b" / "corner.trk", crafted::TrackFileBytes(crafted::Polygon(corner)));
        Add(top / "a" / "b" / "tower.trk", crafted::TrackFileBytes(crafted::Tower()));
        Add(top / "a" / "b" / "broken.trk", std::vector<unsigned char>(100, 0));
        // A link to a track is a track; a link to a folder is not followed (here it would
        // never end); the others are not named *.trk.
        fs::create_symlink(top / "a" / "t21.trk", top / "link.trk");
        tracks.push_back((top / "link.trk").string());
        fs::create_directory_symlink(top, top / "a" / "loop");
        TempDir::Write(top / "notes.txt", {'x'});
        TempDir::Write(top / "t01.trk.bak", {'x'});
        std::sort(tracks.begin(), tracks.end());
    }
    void Add(const fs::path& path, const std::vector<unsigned char>& bytes)
    {
        TempDir::Write(path.string(), bytes);
        tracks.push_back(path.string());
    }
    std::string Listed() const
    {
        std::string args;
        for (const std::string& t : tracks)
            args += " " + ShellQuote(t);
        return args;
    }

    TempDir dir;
    const fs::path top = dir.path() / "tracks";
    std::vector<std::string> tracks;
};

} // namespace

TEST_F(CheckFolderTest, EveryTrackBelowInOrderAsEachAloneThenTheSummary)
{
    ASSERT_EQ(tracks.size(), 50u);
    // The files named one by one, in the order of their paths, as check has always taken
    // them: each file reported the same, only the summary counts files.
    const CliResult listed = RunCli("check --jobs 1" + Listed());
    ASSERT_EQ(listed.status, 2) << listed.err;
    int problems = 0, withProblems = 0;
    ASSERT_EQ(std::sscanf(LastLine(listed.out).c_str(), "%d problems in %d of 50 files, 1 could not be read", &problems,
                          &withProblems),
              2)
        << LastLine(listed.out);
    EXPECT_GT(withProblems, 1);
    EXPECT_EQ(listed.err, "vantrel-cli: " + (top / "a" / "b" / "broken.trk").string() + ": Unexpected file format.\n");

    for (const char* jobs : {"", " --jobs 1", " --jobs 4"}) {
        SCOPED_TRACE(jobs);
        const CliResult folder = RunCli("check " + ShellQuote(top.string()) + jobs);
        EXPECT_EQ(folder.status, 2);
        EXPECT_EQ(folder.err, listed.err);
        EXPECT_EQ(WithoutLastLine(folder.out), WithoutLastLine(listed.out));
        EXPECT_EQ(LastLine(folder.out),
                  "50 tracks, " + std::to_string(withProblems) + " with problems, 1 could not be read\n");
    }
}

TEST_F(CheckFolderTest, JsonIsOneObjectPerFileWhateverTheJobs)
{
    const CliResult listed = RunCli("check --json" + Listed());
    const CliResult one = RunCli("check --json --jobs 1 " + ShellQuote(top.string()));
    const CliResult four = RunCli("check --json --jobs=4 " + ShellQuote(top.string()));
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(four.status, 2);
    EXPECT_EQ(one.out, listed.out);
    EXPECT_EQ(four.out, listed.out);
    EXPECT_EQ(four.err, one.err);
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 50);
    const std::string broken = (top / "a" / "b" / "broken.trk").string();
    EXPECT_NE(one.out.find("{\"file\": \"" + broken + "\", \"error\": \"" + broken + ": Unexpected file format.\"}\n"),
              std::string::npos);
}

TEST_F(CheckFolderTest, FoldersAndFilesTogetherAndWhatIsRefused)
{
    // A folder of clean tracks and a file with a problem, in the order given.
    const std::string eight = (top / "a" / "b" / "eight.trk").string();
    const std::string corner = (top / "a" / "b" / "corner.trk").string();
    fs::create_directory(dir.path() / "clean");
    fs::copy_file(eight, dir.path() / "clean" / "x.trk");
    fs::create_directory(dir.path() / "empty");
    const CliResult both = RunCli("check " + ShellQuote(corner) + " " + ShellQuote(dir / "clean"));
    EXPECT_EQ(both.status, 1) << both.err;
    EXPECT_EQ(both.out.rfind(corner + ": ", 0), 0u) << both.out;
    EXPECT_NE(both.out.find("\n" + (dir / "clean/x.trk") + ": 92 samples"), std::string::npos) << both.out;
    EXPECT_EQ(LastLine(both.out), "2 tracks, 1 with problems\n");

    const CliResult empty = RunCli("check " + ShellQuote(dir / "empty"));
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "0 tracks, 0 with problems\n");

    for (const char* jobs : {"0", "-1", "two", "1025", ""}) {
        const CliResult r = RunCli("check " + ShellQuote(dir / "clean") + " --jobs=" + jobs);
        EXPECT_EQ(r.status, 2) << jobs;
        EXPECT_NE(r.err.find("check: --jobs needs a whole number from 1 to 1024"), std::string::npos) << r.err;
    }
}
