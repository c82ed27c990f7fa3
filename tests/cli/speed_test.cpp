// `check` and `info` with a design speed and force limits, on the figure eight whose ramps
// climb 40 (crafted_tracks.h): its corners turn within a sample, its ramps' tops are crests.
// How the forces are worked out is the analysis' tests' concern; these hold the options,
// the outputs and the exit status to it.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "crafted_tracks.h"
#include "forces.h"
#include "run_cli.h"

namespace {

using namespace vantrel::analysis;

QJsonObject Json(const std::string& line)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    return doc.object();
}

std::vector<double> Numbers(const QJsonValue& a)
{
    std::vector<double> v;
    for (const auto& x : a.toArray())
        v.push_back(x.toDouble());
    return v;
}

struct Eight {
    TempDir dir;
    std::string file = crafted::Write(dir, "eight.trk", crafted::FigureEight(20, 40));
    std::string Run(const std::string& args) const { return args + " " + ShellQuote(file); }
};

TEST(CliSpeed, WithoutASpeedCheckSaysWhatItAlwaysHas)
{
    const Eight eight;
    const auto text = RunCli(eight.Run("check"));
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, eight.file + ": 92 samples, length 973.607, 1 tunnel (7 raised sections), 0 problems\n"
                                     "0 problems in 0 of 1 file\n");
    const QJsonObject json = Json(RunCli(eight.Run("check --json")).out);
    QStringList keys = json.keys();
    keys.sort();
    EXPECT_EQ(keys.join(' ').toStdString(), "collision_pairs collisions empty_segments file length no_width "
                                            "out_of_volume problems raised_sections road_outside samples tunnels");
}

TEST(CliSpeed, CheckAddsTheStretchesPastTheForces)
{
    const Eight eight;
    const struct {
        std::string options;
        int sideways, low, high;
        std::string largest; // the figures' line's end
    } rows[] = {
        // Over the ramps' tops the car leaves the road above 30.5 km/h, limits or not; it
        // keeps 0.9 g there up to sqrt(0.1) of that, 9.6 km/h. The corners, 2.3 across
        // (1.16 m), pull 1.5 g at sqrt(1.5 g 1.16) = 4.1 m/s, 14.9 km/h.
        {"--speed 30", 0, 0, 0, "stays on the road up to 30 km/h"},
        {"--speed 60", 0, 2, 0, "stays on the road up to 30 km/h"},
        {"--speed 60 --max-side-g 1.5", 4, 2, 0, "stays within the force limits up to 14 km/h"},
        {"--speed=20 --min-vertical-g 0.9 --max-vertical-g 1.1", 0, 2, 2, "stays within the force limits up to 9 km/h"},
        // A quarter of the units a metre: the bends four times as wide, twice the speed.
        {"--speed 60 --units-per-metre 0.5", 0, 0, 0, "stays on the road up to 61 km/h"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options);
        const int problems = row.sideways + row.low + row.high;
        const auto text = RunCli(eight.Run("check " + row.options));
        EXPECT_EQ(text.status, problems ? 1 : 0) << text.err;
        EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), problems + 2) << text.out;
        EXPECT_NE(text.out.find(", " + std::to_string(problems) + (problems == 1 ? " problem, " : " problems, ") +
                                row.largest + "\n"),
                  std::string::npos)
            << text.out;

        const auto r = RunCli(eight.Run("check --json " + row.options));
        EXPECT_EQ(r.status, text.status);
        const QJsonObject o = Json(r.out);
        EXPECT_EQ(o["problems"].toInt(), problems);
        EXPECT_FALSE(o.contains("limits")); // the profile's
        EXPECT_EQ(o["sideways_forces"].toArray().size(), row.sideways);
        EXPECT_EQ(o["low_vertical_forces"].toArray().size(), row.low);
        EXPECT_EQ(o["high_vertical_forces"].toArray().size(), row.high);
        for (const auto& v : o["sideways_forces"].toArray())
            EXPECT_GT(v.toObject()["g"].toDouble(), 1.5);
        for (const auto& v : o["low_vertical_forces"].toArray())
            EXPECT_LT(v.toObject()["g"].toDouble(), 0.9);
        for (const auto& v : o["high_vertical_forces"].toArray())
            EXPECT_GT(v.toObject()["g"].toDouble(), 1.1);
        const double largest = o["forces"].toObject()["largest_speed"].toDouble();
        EXPECT_NE(row.largest.find(" " + std::to_string(static_cast<int>(largest)) + " km/h"), std::string::npos)
            << largest;
    }

    // The words and the JSON of one stretch: the crest at the top of the first ramp.
    const auto text = RunCli(eight.Run("check --speed 60"));
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              eight.file + ": segment 5 (samples 45-45): a crest at 60 km/h lifts the car off the road (-2.8 g)");
    const QJsonObject o = Json(RunCli(eight.Run("check --json --speed 60")).out);
    const QJsonObject crest = o["low_vertical_forces"].toArray()[0].toObject();
    EXPECT_EQ(Numbers(crest["segments"]), std::vector<double>({5, 5}));
    EXPECT_EQ(Numbers(crest["samples"]), std::vector<double>({45, 45}));
    EXPECT_EQ(Numbers(crest["at"]), std::vector<double>({300, 60, 100}));
    EXPECT_NEAR(crest["g"].toDouble(), -2.8, 5e-3);
    const QJsonObject forces = o["forces"].toObject();
    EXPECT_EQ(forces["speed"].toDouble(), 60.0);
    EXPECT_EQ(forces["units_per_metre"].toDouble(), kDefaultUnitsPerMetre);
    EXPECT_TRUE(forces["max_side_g"].isNull());
}

TEST(CliSpeed, InfoGivesTheLargestSpeedWhenAsked)
{
    const Eight eight;
    const auto plain = RunCli(eight.Run("info"));
    const auto asked = RunCli(eight.Run("info --speed 30"));
    EXPECT_EQ(asked.status, 0);
    ASSERT_EQ(asked.out.rfind(plain.out, 0), 0u) << asked.out;
    EXPECT_EQ(asked.out.substr(plain.out.size()), "Scale: 2 units per metre\n"
                                                  "Forces at 30 km/h: sideways up to 6.05 g, vertical 0.05 g to 1.95 g\n"
                                                  "Largest speed: stays on the road up to 30 km/h\n");
    // The largest speed needs no speed; a flat track never leaves the road.
    EXPECT_EQ(RunCli(eight.Run("info --max-side-g 1.5")).out.substr(plain.out.size()),
              "Scale: 2 units per metre\nLargest speed: stays within the force limits up to 14 km/h\n");
    TempDir dir;
    const std::string flat = crafted::Write(dir, "flat.trk", crafted::Polygon(crafted::RectangleCorners()));
    const auto level = RunCli("info --units-per-metre 2 " + ShellQuote(flat));
    EXPECT_NE(level.out.find("\nLargest speed: stays on the road at any speed\n"), std::string::npos) << level.out;

    const QJsonObject plainJson = Json(RunCli(eight.Run("info --json")).out);
    const QJsonObject json = Json(RunCli(eight.Run("info --json --units-per-metre 8")).out);
    EXPECT_EQ(json.size(), plainJson.size() + 1);
    const QJsonObject forces = json["forces"].toObject();
    EXPECT_TRUE(forces["speed"].isNull());
    EXPECT_EQ(forces["units_per_metre"].toDouble(), 8.0);
    EXPECT_FALSE(forces.contains("most_sideways_g"));
    // Four times the units a metre, half the speed.
    const double atTwo = Json(RunCli(eight.Run("info --json --units-per-metre 2")).out)["forces"]
                             .toObject()["largest_speed"]
                             .toDouble();
    EXPECT_NEAR(forces["largest_speed"].toDouble(), atTwo / 2, 1e-6 * atTwo);
    EXPECT_TRUE(Json(RunCli("info --json --units-per-metre 2 " + ShellQuote(flat)).out)["forces"]
                    .toObject()["largest_speed"]
                    .isNull());
}

TEST(CliSpeed, BadOptionsAreUsageErrors)
{
    const Eight eight;
    for (const char* bad : {"check --max-side-g 1", "check --units-per-metre 2", "check --speed 0", "check --speed abc",
                            "check --speed 60 --units-per-metre -1", "check --speed 60 --min-vertical-g 1.5",
                            "info --max-vertical-g 0.5", "info --speed -5", "check --speed 60 --max-side-g inf"}) {
        const auto r = RunCli(eight.Run(bad));
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_TRUE(r.out.empty()) << bad;
        const std::string command(bad, std::strcspn(bad, " "));
        const std::string option = std::string(bad).substr(command.size() + 1);
        EXPECT_EQ(r.err.rfind("vantrel-cli: " + command + ": ", 0), 0u) << bad << ": " << r.err;
        // The message names the option at fault: the last one, or the scale's and the
        // limit's lack of a speed.
        const std::string named = option.substr(option.rfind("--"), option.substr(option.rfind("--")).find(' '));
        EXPECT_NE(r.err.find(named), std::string::npos) << bad << ": " << r.err;
    }
}

} // namespace
