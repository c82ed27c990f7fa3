// vantrel-cli fit: outlines of each kind in, a track on them out; bad outlines refused with
// one line and nothing written.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "run_cli.h"
#include "track_file.h"
#include "trackformat.h"

namespace {

// Runs the fit command on outlines written into a temporary folder and judges it by exit status,
// printed text and the bytes of the output file. A test stores an outline with WriteText, puts it
// and the output on the command line through P, and reads the saved track back with Points, which
// makes sense only after a run that saved one. The SVG tests check the geometry, the CSV and GPX
// test the printed report, the last one the refusals. Googletest builds a new fixture for each
// test, so files are shared only within a test.
class FitCliTest : public testing::Test {
protected:
    TempDir dir;
    // Quoted for the shell, so for command lines only; direct file access uses the plain dir /
    // name.
    std::string P(const std::string& name) { return ShellQuote(dir / name); }
    void WriteText(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // The 24 points the saved file holds.
    std::vector<std::array<float, 3>> Points(const std::string& name)
    {
        const auto bytes = TempDir::Read(dir / name);
        std::vector<std::array<float, 3>> p;
        // Three words a point, in the order x, y, z, each axis with its own decoder: point 23
        // takes words 69 to 71.
        for (size_t i = 0; i < 24; i++)
            p.push_back({trackfile::DecodeX(fixtures::WordOfFile(bytes, 3 * i)),
                         trackfile::DecodeY(fixtures::WordOfFile(bytes, 3 * i + 1)),
                         trackfile::DecodeZ(fixtures::WordOfFile(bytes, 3 * i + 2))});
        return p;
    }
};

// The path mixes absolute, relative and smooth curve commands on purpose of coverage: the relative
// c starts at (0,100), so its second control point is (-100, 100 - 44.7715) = (-100, 55.2285), the
// mirror of the first arc's.
std::string CircleSvg()
{
    // A circle of radius 50 drawn as four quarter arcs of cubic curves, moved and scaled by
    // its group.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 200\">\n"
           "<g transform=\"translate(100 100) scale(0.5)\">\n"
           "<path id=\"lap\" d=\"M100,0 C100,55.2285 55.2285,100 0,100 c-55.2285,0 -100,-44.7715 -100,-100"
           " S-55.2285,-100 0,-100 S100,-55.2285 100,0 z\"/>\n</g>\n</svg>\n";
}

} // namespace

TEST_F(FitCliTest, SvgCircleGivesATrackOnIt)
{
    WriteText("circle.svg", CircleSvg());
    const CliResult r = RunCli("fit " + P("circle.svg") + " " + P("c.trk"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_NE(r.out.find("Largest deviation: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Mean deviation: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" % of 360)"), std::string::npos) << r.out;
    const auto bytes = TempDir::Read(dir / "c.trk");
    // Must stop the test here: on a shorter file the unsigned subtraction below would wrap round.
    // Past the first 144 bytes the count takes 32 bytes a sample.
    ASSERT_GT(bytes.size(), 144u);
    EXPECT_NE(r.out.find("Num : " + std::to_string((bytes.size() - 144) / 32) + "\n"), std::string::npos) << r.out;
    // The points on the track lie on the circle filling the volume inside the margin: 180
    // about the middle, to 1 % of the radius; all at the default height.
    const auto p = Points("c.trk");
    // Only the even entries are held to the circle; the odd ones need not lie on it.
    for (size_t i = 0; i < 24; i += 2)
        EXPECT_NEAR(std::hypot(p[i][0] - 200, p[i][2] - 200), 180, 1.8) << "point " << i;
    for (const auto& q : p)
        EXPECT_NEAR(q[1], 50, 0.05);
}

TEST_F(FitCliTest, OptionsHeightScaleAndMargin)
{
    WriteText("circle.svg", CircleSvg());
    ASSERT_EQ(RunCli("fit " + P("circle.svg") + " " + P("h.trk") + " --height 80 --scale 2").status, 0);
    for (const auto& q : Points("h.trk"))
        EXPECT_NEAR(q[1], 80, 0.05);
    const auto scaled = Points("h.trk");
    // 2 units per unit of the drawing: radius 50 becomes 100.
    for (size_t i = 0; i < 24; i += 2)
        EXPECT_NEAR(std::hypot(scaled[i][0] - 200, scaled[i][2] - 200), 100, 1.0) << "point " << i;

    // Also the --name=value form of an option. The drawing now fills 200 - 100 = 100 units about
    // the middle, where the default gave 180.
    ASSERT_EQ(RunCli("fit " + P("circle.svg") + " " + P("m.trk") + " --margin=100").status, 0);
    const auto margin = Points("m.trk");
    for (size_t i = 0; i < 24; i += 2)
        EXPECT_NEAR(std::hypot(margin[i][0] - 200, margin[i][2] - 200), 100, 1.0) << "point " << i;

    // Radius 50 times 5 is 250, so the circle would be 500 units across, more than the 360 it
    // fills by default; the refusal must leave no file.
    const CliResult big = RunCli("fit " + P("circle.svg") + " " + P("big.trk") + " --scale 5");
    EXPECT_EQ(big.status, 2);
    EXPECT_NE(big.err.find("units across"), std::string::npos) << big.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "big.trk"));
    EXPECT_EQ(RunCli("fit " + P("circle.svg") + " " + P("x.trk") + " --height -3").status, 2);
}

TEST_F(FitCliTest, CsvWithHeaderAndGpxLap)
{
    // Semicolons, a header line and a y column that varies by 20 either way, so the report must
    // say that the heights came from the file. The last place does not repeat the first.
    std::ostringstream csv;
    csv << "x;y;z\n";
    for (int i = 0; i < 40; i++) {
        const double a = 2 * std::numbers::pi * i / 40;
        csv << 1000 * std::cos(a) << ";" << 20 * std::sin(a) << ";" << 600 * std::sin(a) << "\n";
    }
    WriteText("ellipse.csv", csv.str());
    const CliResult r = RunCli("fit " + P("ellipse.csv") + " " + P("e.trk"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("heights from the file"), std::string::npos) << r.out;

    constexpr double kMetresPerDegree = std::numbers::pi / 180 * 6371008.8;
    std::ostringstream gpx;
    // The default of 6 digits would round a latitude near 52 to 0.0001 degrees, about 11 m, and
    // spoil the curve.
    gpx.precision(12);
    gpx << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n";
    for (int i = 0; i < 400; i++) {
        const double a = 2 * std::numbers::pi * i / 400;
        // A degree of longitude is shorter by the cosine of the latitude, so the metres are
        // divided by it to keep the shape true.
        gpx << "<trkpt lat=\"" << 52.0 + 300 * std::sin(2 * a) / 2 / kMetresPerDegree << "\" lon=\""
            << -1.0 + 500 * std::sin(a) / (kMetresPerDegree * std::cos(52.0 * std::numbers::pi / 180))
            << "\"><ele>" << 90 + 5 * std::cos(a) << "</ele></trkpt>\n";
    }
    gpx << "</trkseg></trk></gpx>\n";
    WriteText("eight.gpx", gpx.str());
    const CliResult g = RunCli("fit " + P("eight.gpx") + " " + P("g.trk"));
    ASSERT_EQ(g.status, 0) << g.err;
    // The eight is 1000 m wide (500 either way) and 300 m high; the wider side fills 360 units,
    // and 360 / 1000 = 0.3600.
    EXPECT_NE(g.out.find("400 places, 0.3600 units per metre"), std::string::npos) << g.out;
}

// Bad outlines: one line on the standard error, status 2, the output file as it was and
// nothing else written.
TEST_F(FitCliTest, BadOutlinesRefusedAndNothingWritten)
{
    struct Bad {
        const char* name;
        std::string content;
        const char* reason;
    };
    // The reason is a part of the message, not the whole line. In route.gpx the last place is 0.02
    // degrees of latitude from the first, over 2 km.
    const std::vector<Bad> table = {
        {"open.svg", "<svg><path d=\"M0 0 L50 0 L50 50\"/></svg>", "holds no closed path"},
        {"two.csv", "x,z\n0,0\n10,5\n", "too few places"},
        {"nan.csv", "0 0\n10 0\nNaN 10\n", "not finite"},
        {"line.txt", "0 0 0\n1 0 1\n2 0 2\n", "one line"},
        {"empty.csv", "", "holds no places"},
        {"route.gpx",
         "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"1.01\" lon=\"1\"/>"
         "<trkpt lat=\"1.02\" lon=\"1.001\"/></trkseg></trk></gpx>",
         "does not come back"},
        {"broken.svg", "<svg><path d=\"M0 0 L1 0 L1 1 Z\"></svg>", "XML is broken"},
        {"huge.csv", "", "larger than 16 MiB"},
    };
    const std::vector<unsigned char> before = {1, 2, 3};
    for (const Bad& bad : table) {
        WriteText(bad.name, bad.content);
        // Grown here to 16777217 bytes, one over the limit, rather than held in the table; its row
        // would otherwise equal that of empty.csv.
        if (std::string(bad.name) == "huge.csv")
            std::filesystem::resize_file(dir / bad.name, (16u << 20) + 1);
        TempDir::Write(dir / "out.trk", before);
        // Counted once the outline and the old output are both there, so a leftover temporary file
        // would show as one more.
        const auto files = dir.List().size();
        const CliResult r = RunCli("fit " + P(bad.name) + " " + P("out.trk"));
        EXPECT_EQ(r.status, 2) << bad.name;
        // Position 0: the line must open with the tool's name and the path of the outline, not of
        // the output.
        EXPECT_EQ(r.err.find(std::string("vantrel-cli: ") + (dir / bad.name) + ": "), 0u) << r.err;
        EXPECT_NE(r.err.find(bad.reason), std::string::npos) << bad.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(TempDir::Read(dir / "out.trk"), before) << bad.name;
        EXPECT_EQ(dir.List().size(), files) << bad.name;
    }
    // A file that is not there is a file error, not a bad outline.
    EXPECT_EQ(RunCli("fit " + P("missing.svg") + " " + P("out.trk")).status, 1);
}
