// `plan`: the plan sheets as a PDF, read back with poppler's tools: its pages, its text (the
// points as the file holds them, the problems check finds) and that it is line art.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "crafted_tracks.h"
#include "problems.h"
#include "run_cli.h"
#include "test_paths.h"
#include "trackformat.h"

namespace {

// What a shell command prints on standard output; fails the test when it cannot run.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    const int rc = ::pclose(pipe);
    EXPECT_EQ(rc, 0) << command << " (poppler-utils must be installed)";
    return out;
}

// What pdfinfo says after "name:", the leading blanks skipped.
std::string Info(const std::string& pdf, const std::string& name)
{
    std::istringstream lines(Output("pdfinfo " + ShellQuote(pdf)));
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(name + ":", 0) == 0)
            return line.substr(line.find_first_not_of(' ', name.size() + 1));
    return "";
}

int Pages(const std::string& pdf)
{
    const std::string pages = Info(pdf, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

// "595 x 842" of "595 x 842 pts (A4)".
std::string PageSize(const std::string& pdf)
{
    const std::string size = Info(pdf, "Page size");
    return size.substr(0, size.find(" pts"));
}

// The text of every page with each run of white space made one space.
std::string FlatText(const std::string& pdf)
{
    std::istringstream words(Output("pdftotext " + ShellQuote(pdf) + " -"));
    std::string text, word;
    while (words >> word)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The lines of the laid-out text, each split into words.
std::vector<std::vector<std::string>> Rows(const std::string& pdf)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(Output("pdftotext -layout " + ShellQuote(pdf) + " -"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return rows;
}

// The images of the PDF as pdfimages lists them: width and height of each.
std::vector<std::pair<int, int>> Images(const std::string& pdf)
{
    std::vector<std::pair<int, int>> images;
    std::istringstream lines(Output("pdfimages -list " + ShellQuote(pdf)));
    std::string line;
    std::getline(lines, line); // the heading
    std::getline(lines, line); // and its rule
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, num, type;
        int width = 0, height = 0;
        if (fields >> page >> num >> type >> width >> height)
            images.emplace_back(width, height);
    }
    return images;
}

class PlanTest : public ::testing::Test {
protected:
    TempDir m_dir;
};

TEST_F(PlanTest, HoldsEveryPointAsTheFileHoldsItAndEveryProblemAsLineArt)
{
    const std::string track = (TestDataDir("tracks") / "random.trk").string();
    const std::string pdf = m_dir / "random.pdf";
    const std::string limits = " --max-slope 20 --min-radius 30 --min-clearance 15";
    const CliResult r = RunCli("plan " + ShellQuote(track) + " " + ShellQuote(pdf) + limits);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");

    // The table: each point's number, x, y and z, and the three words of the file.
    const std::vector<unsigned char> bytes = TempDir::Read(track);
    ASSERT_GE(bytes.size(), 144u);
    const auto rows = Rows(pdf);
    for (int j = 0; j < 24; j++) {
        short w[3];
        for (int c = 0; c < 3; c++)
            w[c] = static_cast<short>(bytes[6 * j + 2 * c] | bytes[6 * j + 2 * c + 1] << 8);
        const std::vector<std::string> expected = {std::to_string(j),
                                                   vantrel::analysis::ShortNumber(trackfile::DecodeX(w[0])),
                                                   vantrel::analysis::ShortNumber(trackfile::DecodeY(w[1])),
                                                   vantrel::analysis::ShortNumber(trackfile::DecodeZ(w[2])),
                                                   std::to_string(w[0]),
                                                   std::to_string(w[1]),
                                                   std::to_string(w[2])};
        EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << "point " << j;
    }

    // Every problem check finds with the same limits, in check's words.
    const CliResult check = RunCli("check " + ShellQuote(track) + limits);
    ASSERT_EQ(check.status, 1) << check.err;
    const std::string text = FlatText(pdf);
    std::istringstream lines(check.out);
    std::string line;
    int problems = 0;
    const std::string prefix = track + ": ";
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) != 0 || line.find(" samples, length ") != std::string::npos)
            continue;
        problems++;
        const std::string words = line.substr(prefix.size());
        EXPECT_NE(text.find(std::to_string(problems) + ". " + words), std::string::npos) << words;
    }
    EXPECT_GT(problems, 30);
    EXPECT_NE(text.find("Problems found: " + std::to_string(problems)), std::string::npos);

    // More problems than one page holds: the list goes on over the next; every page is
    // numbered out of the whole and names the file.
    const int pages = Pages(pdf);
    EXPECT_GT(pages, 5);
    for (int p = 1; p <= pages; p++)
        EXPECT_NE(text.find("page " + std::to_string(p) + " of " + std::to_string(pages)), std::string::npos) << p;
    EXPECT_NE(text.find("Problems found, continued"), std::string::npos);
    EXPECT_NE(text.find("random.trk"), std::string::npos);
    const size_t dated = text.find("random.trk 20");
    ASSERT_NE(dated, std::string::npos);
    const std::string date = text.substr(dated + 11, 10); // YYYY-MM-DD
    EXPECT_TRUE(date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                std::all_of(date.begin(), date.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; }))
        << date;
    EXPECT_NE(text.find("Limits: steepest slope 20%, tightest radius 30, least clearance 15"), std::string::npos);

    // Line art: nothing on the pages is a picture bigger than an icon.
    for (const auto& [width, height] : Images(pdf)) {
        EXPECT_LE(width, 64);
        EXPECT_LE(height, 64);
    }
}

// Without problems the sheets are the two views, the 3D view, the profile and the table;
// a track all in one place (no samples at all) draws them too.
TEST_F(PlanTest, ATrackWithoutProblemsTakesFivePages)
{
    const struct {
        const char* name;
        std::array<crafted::Point, 24> points;
        const char* says;
    } cases[] = {
        {"rectangle.trk", crafted::Polygon(crafted::RectangleCorners()), "No problems found"},
        {"dot.trk", crafted::Polygon({}), "0 samples, length 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = m_dir / (std::string(c.name) + ".pdf");
        const CliResult r = RunCli("plan " + ShellQuote(crafted::Write(m_dir, c.name, c.points)) + " " + ShellQuote(pdf));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Pages(pdf), 5);
        const std::string text = FlatText(pdf);
        for (const char* s : {"Front view (x, y)", "Top view (x, z)", "3D view", "Profile along the track", "Scale: 1 mm = ",
                              "Limits: none set", "page 5 of 5", c.says})
            EXPECT_NE(text.find(s), std::string::npos) << s;
    }
}

// The Front and Top pages share one scale, the one at which both views fit, and each says
// it: a long narrow track needs a coarse scale on top, which the front takes too.
TEST_F(PlanTest, FrontAndTopPagesShareOneScaleAndSayIt)
{
    const double corners[12][2] = {{180, 20},  {200, 20},  {220, 20},  {220, 80},  {220, 200}, {220, 320},
                                   {220, 380}, {200, 380}, {180, 380}, {180, 320}, {180, 200}, {180, 80}};
    std::array<crafted::Point, 12> flat{};
    for (size_t k = 0; k < 12; k++)
        flat[k] = {corners[k][0], 20, corners[k][1]};
    const std::string pdf = m_dir / "narrow.pdf";
    const CliResult r = RunCli("plan " + ShellQuote(crafted::Write(m_dir, "narrow.trk", crafted::Polygon(flat))) + " " +
                               ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string scales[2];
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const std::string text = Output("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                                        ShellQuote(pdf) + " -");
        const std::string says = "Scale: 1 mm = ";
        const size_t at = text.find(says);
        ASSERT_NE(at, std::string::npos) << text;
        scales[page - 1] = text.substr(at + says.size(), text.find(' ', at + says.size()) - at - says.size());
        EXPECT_NE(text.find("view (x, " + std::string(page == 1 ? "y" : "z") + "), 1 mm = " + scales[page - 1] + " units"),
                  std::string::npos)
            << text;
    }
    EXPECT_EQ(scales[0], scales[1]);
    // 360 units of z and the road's width on some 250 mm of page: 2 units a millimetre.
    EXPECT_EQ(scales[1], "2");
}

TEST_F(PlanTest, PaperAndOrientation)
{
    const std::string track = crafted::Write(m_dir, "rectangle.trk", crafted::Polygon(crafted::RectangleCorners()));
    const struct {
        const char* options;
        const char* size; // in points
    } cases[] = {
        {"", "595 x 842"},
        {"--landscape", "842 x 595"},
        {"--paper Letter", "612 x 792"},
        {"--paper=A4 --landscape", "842 x 595"},
    };
    for (const auto& c : cases) {
        const std::string pdf = m_dir / "out.pdf";
        const CliResult r = RunCli("plan " + ShellQuote(track) + " " + ShellQuote(pdf) + " " + c.options);
        ASSERT_EQ(r.status, 0) << c.options << ": " << r.err;
        EXPECT_EQ(PageSize(pdf), c.size) << c.options;
    }
}

TEST_F(PlanTest, BadArgumentsAreUsageErrorsAndWriteNothing)
{
    const std::string track = crafted::Write(m_dir, "rectangle.trk", crafted::Polygon(crafted::RectangleCorners()));
    const std::string pdf = m_dir / "out.pdf";
    const std::string both = ShellQuote(track) + " " + ShellQuote(pdf);
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"", "expected"},
        {ShellQuote(track), "expected"},
        {both + " extra.pdf", "expected"},
        {both + " --paper A3", "unknown paper 'A3'"},
        {both + " --max-slope 0", "--max-slope needs a finite number above 0"},
        {both + " --min-radius x", "--min-radius needs a finite number above 0"},
        {both + " --min-clearance", "needs a value"},
        {both + " --colour", "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli("plan " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find("Try 'vantrel-cli plan --help'"), std::string::npos) << c.args;
        EXPECT_FALSE(std::filesystem::exists(pdf)) << c.args;
    }
    const CliResult help = RunCli("--help");
    EXPECT_NE(help.out.find("  plan TRACK OUT.pdf"), std::string::npos);
}

// Limits at the ends of what a number holds are printed short: the heading's line fits the
// page, and a tiny limit is not "0".
TEST_F(PlanTest, ExtremeLimitsArePrintedInAShortForm)
{
    const std::string track = crafted::Write(m_dir, "rectangle.trk", crafted::Polygon(crafted::RectangleCorners()));
    const std::string pdf = m_dir / "out.pdf";
    const CliResult r = RunCli("plan " + ShellQuote(track) + " " + ShellQuote(pdf) +
                               " --max-slope 1e300 --min-radius 1e-300 --min-clearance 2.5");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = FlatText(pdf);
    for (const char* says : {"steepest slope 1e+300%", "tightest radius 1e-300", "least clearance 2.5"})
        EXPECT_NE(text.find(says), std::string::npos) << says;
    EXPECT_EQ(text.find("0000000000"), std::string::npos);
}

TEST_F(PlanTest, AFileThatCannotBeReadOrWrittenFailsAndLeavesNoFile)
{
    const std::string track = crafted::Write(m_dir, "rectangle.trk", crafted::Polygon(crafted::RectangleCorners()));
    const std::string pdf = m_dir / "out.pdf";
    CliResult r = RunCli("plan " + ShellQuote(m_dir / "missing.trk") + " " + ShellQuote(pdf));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.trk"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));

    r = RunCli("plan " + ShellQuote(track) + " " + ShellQuote(m_dir / "no/such/folder.pdf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("folder.pdf"), std::string::npos) << r.err;
    // What was there stays whole when the new plan cannot be written in its place.
    std::filesystem::create_directory(m_dir / "locked");
    TempDir::Write(m_dir / "locked/old.pdf", {'o', 'l', 'd'});
    std::filesystem::permissions(m_dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    r = RunCli("plan " + ShellQuote(track) + " " + ShellQuote(m_dir / "locked/old.pdf"));
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(TempDir::Read(m_dir / "locked/old.pdf"), (std::vector<unsigned char>{'o', 'l', 'd'}));
    }
}

} // namespace
