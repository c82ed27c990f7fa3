// The text form of a track: `text` prints it, `new --from-text` reads it back, and the floats
// come back bit for bit, for every word a file can hold.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "cli.h"
#include "crafted_tracks.h"
#include "figures.h"
#include "run_cli.h"
#include "test_paths.h"
#include "trackformat.h"
#include "tracks.h"
#include "tracktext.h"

namespace {

using vantrel::analysis::TrackFigures;
using vantrel::cli::CommandError;
using vantrel::cli::ReadTrackText;
using vantrel::cli::TrackText;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

CTrackPoints PointsOfFile(const std::string& path)
{
    CVantrelDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path.c_str())) << path;
    return doc.GetPoints();
}

void ExpectSamePoints(const CTrackPoints& expected, const CTrackPoints& got, const std::string& what)
{
    for (int i = 0; i < 24; i++) {
        const VERTEX& e = expected[static_cast<size_t>(i)];
        const VERTEX& g = got[static_cast<size_t>(i)];
        EXPECT_TRUE(SameBits(e.x, g.x) && SameBits(e.y, g.y) && SameBits(e.z, g.z))
            << what << ": point " << i << " (" << e.x << ", " << e.y << ", " << e.z << ") came back as (" << g.x
            << ", " << g.y << ", " << g.z << ")";
    }
}

// Block A of a file whose 72 words run through the given words, over and over.
std::vector<unsigned char> FileOfWordsCycling(const std::vector<short>& words)
{
    std::vector<short> block;
    for (size_t k = 0; k < 72; k++)
        block.push_back(words[k % words.size()]);
    return fixtures::FileOfWords(block);
}

} // namespace

// Every word a file can hold, decoded on each axis, prints and reads back as the same float:
// the limits of the 16-bit range, zero (whose y is a negative zero) and every fraction of the
// file's steps.
TEST(TrackText, EveryWordOfTheFileReadsBackBitForBit)
{
    TrackFigures figures{};
    int filled = 0;
    auto check = [&] {
        const CTrackPoints back = ReadTrackText(TrackText(figures), "text");
        for (int i = 0; i < 24; i++)
            for (int c = 0; c < 3; c++) {
                const float* v = &back[static_cast<size_t>(i)].x;
                ASSERT_TRUE(SameBits(figures.points[i][c], v[c]))
                    << figures.points[i][c] << " came back as " << v[c];
            }
    };
    for (int w = -32768; w <= 32767; w++) {
        const int slot = filled % 24;
        figures.points[slot][0] = trackfile::DecodeX(static_cast<short>(w));
        figures.points[slot][1] = trackfile::DecodeY(static_cast<short>(w));
        figures.points[slot][2] = trackfile::DecodeZ(static_cast<short>(-1 - w));
        if (++filled % 24 == 0)
            check();
    }
    check();
}

// The tool's own round trip: a track file, its text, a file made from the text. The points
// are those of the file bit for bit, and the file made from the text is the one rebuild
// writes for the original, byte for byte.
TEST(TrackText, TextOfATrackMakesTheSameTrack)
{
    TempDir dir;
    TempDir::Write(dir / "limits.trk", FileOfWordsCycling({-32768, 32767, 0, -1, 1, -32767, 32766}));
    TempDir::Write(dir / "fractions.trk", FileOfWordsCycling({1, 2, 29, 31, -11, -29, 7001, -5999, 13, -19, 599}));
    TempDir::Write(dir / "longest.trk", fixtures::LongestTrackFile());
    crafted::Write(dir, "eight.trk", crafted::FigureEight(20, 40));
    for (const std::string& file :
         {(TestDataDir("tracks") / "random.trk").string(), (TestDataDir("tracks") / "random.saved.trk").string(), dir / "limits.trk",
          dir / "fractions.trk", dir / "longest.trk", dir / "eight.trk"}) {
        SCOPED_TRACE(file);
        const CliResult text = RunCli("text " + ShellQuote(file));
        ASSERT_EQ(text.status, 0) << text.err;
        ExpectSamePoints(PointsOfFile(file), ReadTrackText(text.out, "text"), "read back");

        TempDir::Write(dir / "track.txt", std::vector<unsigned char>(text.out.begin(), text.out.end()));
        const CliResult made = RunCli("new --from-text " + ShellQuote(dir / "track.txt") + " " + ShellQuote(dir / "made.trk"));
        ASSERT_EQ(made.status, 0) << made.err;
        const CliResult rebuilt = RunCli("rebuild " + ShellQuote(file) + " " + ShellQuote(dir / "rebuilt.trk"));
        ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
        EXPECT_EQ(made.out, rebuilt.out);
        EXPECT_EQ(TempDir::Read(dir / "made.trk"), TempDir::Read(dir / "rebuilt.trk"));
    }
}

// The figures follow the points as comments, as info gives them.
TEST(TrackText, ListsThePointsThenTheFigures)
{
    TempDir dir;
    const std::string eight = crafted::Write(dir, "eight.trk", crafted::FigureEight(20, 40));
    const CliResult text = RunCli("text " + ShellQuote(eight));
    ASSERT_EQ(text.status, 0) << text.err;
    std::istringstream in(text.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind('#', 0) != 0)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 24u) << text.out;
    // Points 0 and 1 of the figure eight: (100, 20, 100), its handle on it; 2 and 3 at
    // (162.5, 20, 162.5).
    EXPECT_EQ(lines[0], " 0 track          100          20         100");
    EXPECT_EQ(lines[3], " 3 handle       162.5          20       162.5");
    const CliResult info = RunCli("info " + ShellQuote(eight));
    const std::string samples = info.out.substr(info.out.find("Samples: ") + 9);
    EXPECT_NE(text.out.find("\n# samples " + samples.substr(0, samples.find('\n')) + " (per segment 8 10 8 6 8 6 8 10 8 6 8 6)\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\n# length "), std::string::npos);
    EXPECT_NE(text.out.find("\n# bounds ("), std::string::npos);
    EXPECT_NE(text.out.find("\n# tunnels "), std::string::npos);
}

TEST(TrackText, ReadingRefusesWhatIsNotATrack)
{
    std::string good;
    for (int i = 0; i < 24; i++)
        good += std::to_string(i) + (i % 2 ? " handle" : " track") + " 1 2 3\n";
    auto replaced = [&](int line, const std::string& with) {
        std::istringstream in(good);
        std::string out, l;
        for (int k = 0; std::getline(in, l); k++)
            out += (k == line ? with : l) + "\n";
        return out;
    };
    struct Case {
        std::string text;
        std::string message; // empty: read
    } cases[] = {
        {good, ""},
        {"# a heading\n\n" + replaced(5, "  5\thandle\t+1.5  -0   3e2  ") + "# the end\n", ""},
        {replaced(0, "0 track 1 2 3\r"), ""},
        {good.substr(0, good.rfind("23 handle")), "text: expected 24 points, found 23"},
        {good + "24 track 1 2 3\n", "text:25: more than 24 points"},
        {replaced(3, "4 handle 1 2 3"), "text:4: expected point 3, not '4'"},
        {replaced(3, "3 track 1 2 3"), "text:4: point 3 is a handle point, not 'track'"},
        {replaced(2, "2 track 1 2"), "text:3: expected a point: N track|handle X Y Z"},
        {replaced(2, "2 track 1 2 3 4"), "text:3: expected a point"},
        {replaced(2, "2 track 1 nan 3"), "text:3: y of point 2 is not a number: 'nan'"},
        {replaced(2, "2 track inf 2 3"), "text:3: x of point 2 is not a number: 'inf'"},
        {replaced(2, "2 track 1 2 3.5x"), "text:3: z of point 2 is not a number: '3.5x'"},
        {replaced(2, "2 track 1 2 1e39"), "text:3: z of point 2 is not a number"},
        // The file's range: x and z from -892.267 to 1292.233, y from -1638.35 to 1638.4.
        {replaced(2, "2 track 1292.3 2 3"), "text:3: x of point 2 is 1292.3, beyond what a track file holds (-892.267 to 1292.233)"},
        {replaced(2, "2 track 1292.2 2 3"), ""},
        {replaced(2, "2 track 1 1638.45 3"), "text:3: y of point 2 is 1638.45, beyond what a track file holds (-1638.35 to 1638.4)"},
        {replaced(2, "2 track 1 -1638.4 3"), "text:3: y of point 2 is -1638.4, beyond"},
        {replaced(2, "2 track 1 2 -892.4"), "text:3: z of point 2 is -892.4, beyond"},
    };
    for (const Case& c : cases) {
        try {
            ReadTrackText(c.text, "text");
            EXPECT_EQ(c.message, "") << c.text;
        } catch (const CommandError& e) {
            EXPECT_EQ(e.message.rfind(c.message, 0), 0u) << e.message << "\n" << c.text;
            EXPECT_NE(c.message, "") << e.message;
        }
    }
}

TEST(TrackText, NewFromTextReportsWhereTheTextIsWrong)
{
    TempDir dir;
    TempDir::Write(dir / "bad.txt", std::vector<unsigned char>{'0', ' ', 't', 'r', 'a', 'c', 'k', '\n'});
    CliResult r = RunCli("new --from-text " + ShellQuote(dir / "bad.txt") + " " + ShellQuote(dir / "out.trk"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vantrel-cli: " + (dir / "bad.txt") + ":1: expected a point: N track|handle X Y Z\n");
    r = RunCli("new --from-text " + ShellQuote(dir / "missing.txt") + " " + ShellQuote(dir / "out.trk"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.txt: No such file or directory"), std::string::npos) << r.err;
    r = RunCli("new --seed 1 --from-text " + ShellQuote(dir / "bad.txt") + " " + ShellQuote(dir / "out.trk"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--seed and --from-text do not go together"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.trk"));

    // Standard input for "-": the text of a track makes that track.
    const std::string eight = crafted::Write(dir, "eight.trk", crafted::FigureEight(20, 40));
    r = RunCli("text " + ShellQuote(eight) + " | " + VANTREL_CLI + " new --from-text - " + ShellQuote(dir / "piped.trk") +
               " && " + VANTREL_CLI + " diff " + ShellQuote(eight) + " " + ShellQuote(dir / "piped.trk"));
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}
