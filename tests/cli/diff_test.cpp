// `diff` on a table of pairs of tracks. What it must say is worked out from the files' words
// (the points and how far they moved), from `info` (the figures) and from `check` (the
// problems, in its words), not from the floats diff itself compares.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "crafted_tracks.h"
#include "run_cli.h"
#include "test_paths.h"
#include "trackformat.h"

namespace {

std::string Number(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The raw JSON text of a member of info's object, up to the next member.
std::string Member(const std::string& json, const std::string& name)
{
    const size_t at = json.find("\"" + name + "\": ");
    EXPECT_NE(at, std::string::npos) << name << " in " << json;
    const size_t from = at + name.size() + 4;
    size_t to = from;
    for (int depth = 0; to < json.size(); to++) {
        const char c = json[to];
        if (c == '[' || c == '{')
            depth++;
        else if ((c == ']' || c == '}') && depth-- == 0)
            break;
        else if (c == ',' && depth == 0)
            break;
    }
    return json.substr(from, to - from);
}

// check's problem lines for a file, without the file's name.
std::vector<std::string> CheckWords(const std::string& file)
{
    const CliResult r = RunCli("check " + ShellQuote(file));
    std::vector<std::string> words;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(file + ": ", 0) == 0 && line.find(" samples, length ") == std::string::npos)
            words.push_back(line.substr(file.size() + 2));
    }
    return words;
}

std::string WordsArray(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : ", ") + Quoted(w);
    return "[" + out + "]";
}

// What diff --json must print for two readable files: the points from their words (a word
// is 1/30 of a unit in x and z and 1/20 in y, y counted downward), the figures that info
// gives differently, and the problems given.
std::string ExpectedJson(const std::string& a, const std::string& b, const std::vector<std::string>& gone,
                         const std::vector<std::string>& appeared)
{
    const auto bytesA = TempDir::Read(a), bytesB = TempDir::Read(b);
    std::string points;
    for (int i = 0; i < 24; i++) {
        short wa[3], wb[3];
        for (int c = 0; c < 3; c++) {
            wa[c] = fixtures::WordOfFile(bytesA, static_cast<size_t>(3 * i + c));
            wb[c] = fixtures::WordOfFile(bytesB, static_cast<size_t>(3 * i + c));
        }
        if (wa[0] == wb[0] && wa[1] == wb[1] && wa[2] == wb[2])
            continue;
        using namespace trackfile;
        points += points.empty() ? "" : ", ";
        points += "{\"point\": " + std::to_string(i) + ", \"kind\": \"" + (i % 2 ? "handle" : "track") + "\"";
        points += ", \"from\": [" + Number(DecodeX(wa[0])) + ", " + Number(DecodeY(wa[1])) + ", " +
                  Number(DecodeZ(wa[2])) + "]";
        points += ", \"to\": [" + Number(DecodeX(wb[0])) + ", " + Number(DecodeY(wb[1])) + ", " +
                  Number(DecodeZ(wb[2])) + "]";
        points += ", \"delta\": [" + Number((wb[0] - wa[0]) / 30.0) + ", " + Number((wa[1] - wb[1]) / 20.0) + ", " +
                  Number((wb[2] - wa[2]) / 30.0) + "]}";
    }
    const std::string infoA = RunCli("info --json " + ShellQuote(a)).out;
    const std::string infoB = RunCli("info --json " + ShellQuote(b)).out;
    std::string figures;
    for (const char* name : {"samples", "length", "tunnels", "raised_sections", "bbox"}) {
        const std::string va = Member(infoA, name), vb = Member(infoB, name);
        if (va != vb)
            figures += (figures.empty() ? "\"" : ", \"") + std::string(name) + "\": [" + va + ", " + vb + "]";
    }
    return "{\"a\": " + Quoted(a) + ", \"b\": " + Quoted(b) + ", \"equal\": " + (points.empty() ? "true" : "false") +
           ", \"points\": [" + points + "], \"figures\": {" + figures + "}, \"problems_gone\": " + WordsArray(gone) +
           ", \"problems_new\": " + WordsArray(appeared) + "}\n";
}

std::array<crafted::Point, 24> Moved(std::array<crafted::Point, 24> points, int i, crafted::Point by)
{
    points[static_cast<size_t>(i)].x += by.x;
    points[static_cast<size_t>(i)].y += by.y;
    points[static_cast<size_t>(i)].z += by.z;
    return points;
}

std::array<crafted::Point, 24> Mirrored(std::array<crafted::Point, 24> points)
{
    for (auto& p : points)
        p.x = 400 - p.x;
    return points;
}

class DiffTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The figure eight: its two diagonals cross 40 apart in height, a tunnel; 10 apart,
        // a collision.
        eight = crafted::Write(dir, "eight.trk", crafted::FigureEight(20, 40));
        copy = crafted::Write(dir, "copy.trk", crafted::FigureEight(20, 40));
        nudged = crafted::Write(dir, "nudged.trk", Moved(crafted::FigureEight(20, 40), 6, {0, 0.05, 0}));
        handle = crafted::Write(dir, "handle.trk", Moved(crafted::FigureEight(20, 40), 7, {0, 0, 2}));
        low = crafted::Write(dir, "low.trk", crafted::FigureEight(20, 10));
        mirrored = crafted::Write(dir, "mirrored.trk", Mirrored(crafted::FigureEight(20, 10)));
        TempDir::Write(dir / "short.trk", std::vector<unsigned char>(100, 0));
        // Point 6 of the recorded track 20 further along x and handle 9 15 back along z: two
        // samples more before most collisions of the track, none of which they come near.
        auto bytes = TempDir::Read(random);
        for (auto [word, by] : {std::pair{18, 600}, std::pair{29, -450}}) {
            const auto w = static_cast<unsigned short>(fixtures::WordOfFile(bytes, static_cast<size_t>(word)) + by);
            bytes[static_cast<size_t>(2 * word)] = static_cast<unsigned char>(w & 0xFF);
            bytes[static_cast<size_t>(2 * word + 1)] = static_cast<unsigned char>(w >> 8);
        }
        movedAway = dir / "moved-away.trk";
        TempDir::Write(movedAway, bytes);
    }
    TempDir dir;
    std::string eight, copy, nudged, handle, low, mirrored, movedAway;
    const std::string random = (TestDataDir("tracks") / "random.trk").string();
    const std::string resaved = (TestDataDir("tracks") / "random.saved.trk").string();
};

} // namespace

TEST_F(DiffTest, TableOfPairs)
{
    const std::vector<std::string> crossing = CheckWords(low);
    ASSERT_EQ(crossing.size(), 1u) << "the low figure eight runs into itself at its crossing";
    struct Row {
        const char* name;
        std::string a, b;
        int status;
        std::vector<std::string> gone, appeared;
        std::string firstLine; // of the text; empty: not checked
    } rows[] = {
        {"equal", eight, copy, 0, {}, {}, ""},
        {"one point nudged", eight, nudged, 1, {}, {}, "point 6 (on the track) moved by (0, +0.05, 0) to (300, 20.05, 300)"},
        {"a handle moved", eight, handle, 1, {}, {}, "point 7 (handle) moved by (0, 0, +2) to (300, 20, 302)"},
        // Its crossing stays where it was, so the collision there is the same one.
        {"a mirrored copy", low, mirrored, 1, {}, {}, "point 0 (on the track) moved by (+200, 0, 0) to (300, 20, 100)"},
        // A save moves some words one step toward the centre: those points moved, the
        // collisions moved a little with them and are the same ones.
        {"a track and its re-saved copy", random, resaved, 1, {}, {},
         "point 1 (handle) moved by (-0.033, 0, -0.033) to (383.633, 168.5, 298.4)"},
        // The collisions keep their places under new sample numbers: the same ones.
        {"a point moved away from the collisions", random, movedAway, 1, {}, {},
         "point 6 (on the track) moved by (+20, 0, 0) to (172.833, 7.5, 148.333)"},
        {"a collision appears", eight, low, 1, {}, crossing, ""},
        {"a collision goes away", low, eight, 1, crossing, {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliResult json = RunCli("diff --json " + ShellQuote(row.a) + " " + ShellQuote(row.b));
        EXPECT_EQ(json.status, row.status) << json.err;
        EXPECT_EQ(json.out, ExpectedJson(row.a, row.b, row.gone, row.appeared));
        EXPECT_EQ(json.err, "");

        const CliResult text = RunCli("diff " + ShellQuote(row.a) + " " + ShellQuote(row.b));
        EXPECT_EQ(text.status, row.status) << text.err;
        EXPECT_EQ(text.out.empty(), row.status == 0) << text.out;
        if (!row.firstLine.empty()) {
            EXPECT_EQ(text.out.substr(0, text.out.find('\n')), row.firstLine) << text.out;
        }
        for (const std::string& w : row.appeared)
            EXPECT_NE(text.out.find("\nproblem appeared: " + w + "\n"), std::string::npos) << text.out;
        for (const std::string& w : row.gone)
            EXPECT_NE(text.out.find("\nproblem went away: " + w + "\n"), std::string::npos) << text.out;
        if (row.gone.empty() && row.appeared.empty()) {
            EXPECT_EQ(text.out.find("problem "), std::string::npos) << text.out;
        }
    }
}

TEST_F(DiffTest, UnreadableFilesAndUsage)
{
    struct Case {
        std::string args;
        std::string err;
    } cases[] = {
        {ShellQuote(dir / "missing.trk") + " " + ShellQuote(eight),
         "vantrel-cli: " + (dir / "missing.trk") + ": The file does not exist.\n"},
        {ShellQuote(eight) + " " + ShellQuote(dir / "short.trk") + " --json",
         "vantrel-cli: " + (dir / "short.trk") + ": Unexpected file format.\n"},
        // Both named when neither can be read.
        {ShellQuote(dir / "short.trk") + " " + ShellQuote(dir / "missing.trk"),
         "vantrel-cli: " + (dir / "short.trk") + ": Unexpected file format.\nvantrel-cli: " + (dir / "missing.trk") +
             ": The file does not exist.\n"},
        {ShellQuote(eight), "vantrel-cli: diff: expected two track files"},
        {ShellQuote(eight) + " " + ShellQuote(copy) + " --picture " + ShellQuote(dir / "d.jpg"),
         "vantrel-cli: diff: '" + (dir / "d.jpg") + "' is not a .png or .svg file\n"},
        {ShellQuote(eight) + " " + ShellQuote(copy) + " --picture " + ShellQuote(dir / "d.png") + " --view 3d",
         "vantrel-cli: diff: unknown view '3d' (front or top)\n"},
        {ShellQuote(eight) + " " + ShellQuote(copy) + " --view front", "vantrel-cli: diff: --view goes with --picture\n"},
        {ShellQuote(eight) + " " + ShellQuote(copy) + " --picture " + ShellQuote(dir / "nowhere/d.png"),
         "vantrel-cli: " + (dir / "nowhere/d.png") + ": The folder"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli("diff " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

// A in grey under B, the moved handle ringed where it is now: in the Top view at (x, 400 - z),
// in the Front view at (x, 400 - y), on a 400 x 400 picture. The handle moved along z, so in
// the Front view B's picture covers A's.
TEST_F(DiffTest, PictureRingsTheMovedPointOverTheOlderTrackInGrey)
{
    struct View {
        const char* option;
        int ringX, ringY;
        bool greyShows;
    } views[] = {{"", 300, 98, true}, {" --view front", 300, 380, false}};
    for (const View& v : views) {
        SCOPED_TRACE(v.option);
        const std::string out = dir / "d.png";
        const CliResult r =
            RunCli("diff " + ShellQuote(eight) + " " + ShellQuote(handle) + " --picture " + ShellQuote(out) + v.option);
        ASSERT_EQ(r.status, 1) << r.err;
        const QImage image(QString::fromStdString(out));
        ASSERT_EQ(image.size(), QSize(400, 400));
        int ring = 0, ringAway = 0, grey = 0;
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 400; x++) {
                const QRgb c = image.pixel(x, y);
                if (qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 60)
                    (std::abs(x - v.ringX) <= 10 && std::abs(y - v.ringY) <= 10 ? ring : ringAway)++;
                grey += c == qRgb(190, 190, 190);
            }
        EXPECT_GT(ring, 20);
        EXPECT_EQ(ringAway, 0);
        EXPECT_EQ(grey > 0, v.greyShows) << "the older segment shows in grey where it differs";
    }
    const CliResult same = RunCli("diff " + ShellQuote(eight) + " " + ShellQuote(copy) + " --picture " + ShellQuote(dir / "s.svg"));
    EXPECT_EQ(same.status, 0) << same.err;
    const auto svgBytes = TempDir::Read(dir / "s.svg");
    const std::string svg(svgBytes.begin(), svgBytes.end());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("#bebebe"), std::string::npos);
    EXPECT_EQ(svg.find("#00a000"), std::string::npos) << "nothing moved, nothing ringed";
    const CliResult moved = RunCli("diff " + ShellQuote(eight) + " " + ShellQuote(handle) + " --picture " + ShellQuote(dir / "m.SVG"));
    EXPECT_EQ(moved.status, 1) << moved.err;
    const auto movedBytes = TempDir::Read(dir / "m.SVG");
    EXPECT_NE(std::string(movedBytes.begin(), movedBytes.end()).find("#00a000"), std::string::npos);
}

// The README's recipe: git shows a track's changes as its text (a textconv diff driver), and
// diff serves as git's difftool.
TEST_F(DiffTest, GitShowsWhichPointsMovedWithTheReadmeRecipe)
{
    if (RunShell("git --version").status != 0)
        GTEST_SKIP() << "git is not installed";
    const std::string repo = dir / "repo";
    std::filesystem::create_directory(repo);
    std::filesystem::copy_file(eight, repo + "/track.trk");
    const std::string attributes = "*.trk diff=vantrel\n";
    TempDir::Write(repo + "/.gitattributes", {attributes.begin(), attributes.end()});
    const std::string cli = VANTREL_CLI;
    // No settings of the machine or the user: HOME is the test's folder.
    const std::string git = "env HOME=" + ShellQuote(dir.path().string()) +
                            " GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=a GIT_AUTHOR_EMAIL=a@b GIT_COMMITTER_NAME=a "
                            "GIT_COMMITTER_EMAIL=a@b git -C " +
                            ShellQuote(repo);
    const CliResult setup = RunShell("(" + git + " init -q && " + git + " config diff.vantrel.textconv " +
                                     ShellQuote(cli + " text") + " && " + git + " config difftool.vantrel.cmd " +
                                     ShellQuote(cli + " diff \"$LOCAL\" \"$REMOTE\"") + " && " + git + " add . && " +
                                     git + " commit -qm first)");
    ASSERT_EQ(setup.status, 0) << setup.err;
    std::filesystem::copy_file(handle, repo + "/track.trk", std::filesystem::copy_options::overwrite_existing);

    auto pointLine = [](const std::string& text, int point) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind((point < 10 ? " " : "") + std::to_string(point) + " ", 0) == 0)
                return line;
        return std::string();
    };
    const std::string before = pointLine(RunCli("text " + ShellQuote(eight)).out, 7);
    const std::string after = pointLine(RunCli("text " + ShellQuote(handle)).out, 7);
    ASSERT_NE(before, after);
    const CliResult diff = RunShell(git + " diff");
    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_NE(diff.out.find("\n-" + before + "\n+" + after + "\n"), std::string::npos) << diff.out;

    const CliResult tool = RunShell(git + " difftool -y -t vantrel");
    EXPECT_EQ(tool.status, 0) << tool.err;
    EXPECT_NE(tool.out.find("point 7 (handle) moved by (0, 0, +2) to (300, 20, 302)\n"), std::string::npos) << tool.out;
}
