// `check` on crafted tracks whose findings are worked out by hand (see crafted_tracks.h), and
// on the typical and longest tracks against a plain count of every pair of samples.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "check.h"
#include "crafted_tracks.h"
#include "run_cli.h"
#include "tracks.h"
#include "vantrelView.h"

namespace {

// Runs the command-line `check` and compares its status, text and JSON with findings worked out
// beforehand or counted independently. Most tests write a crafted track into a temporary folder,
// run the command once with --json and once without, and hold both outputs to the same
// expectations. The JSON helpers turn output lines into objects and plain vectors, so that a table
// row can be compared directly. For the large tracks the expected count comes from the editor's
// own document and view, rebuilt in this process and searched pair by pair.
std::vector<QJsonObject> JsonLines(const std::string& out)
{
    std::vector<QJsonObject> objects;
    std::istringstream in(out);
    std::string line;
    // The newline that ends the output starts no further line here, so empty output gives no
    // objects, while a blank line in the middle fails the parse below.
    while (std::getline(in, line)) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        // EXPECT rather than ASSERT, because an ASSERT macro can't be used in a function that
        // returns a value. A bad line therefore still adds an empty object, and the count of
        // objects stays the count of lines.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        EXPECT_TRUE(doc.isObject()) << line;
        objects.push_back(doc.object());
    }
    return objects;
}

// Flattens a JSON array for comparison with a table row. QJsonValue::toInt gives 0 for anything
// that is not a whole number, so a wrongly typed entry shows up as a 0 in the failure message.
std::vector<int> Ints(const QJsonArray& a)
{
    std::vector<int> v;
    for (const auto& x : a)
        v.push_back(x.toInt());
    return v;
}

// Also gives 0 for an entry that is not a number; callers check the number of entries separately
// where they index the result.
std::vector<double> Doubles(const QJsonArray& a)
{
    std::vector<double> v;
    for (const auto& x : a)
        v.push_back(x.toDouble());
    return v;
}

// One expected place of collision, which may stand for several pairs of samples. The samples are
// held flat: {8, 10, 31, 33} means samples 8 to 10 on one strand against 31 to 33 on the other.
struct ExpectedCollision {
    std::vector<int> segments;
    std::vector<int> samples; // first and last of each side
    // The height here lies midway between the strands: at heights 20 and 35 it is 27.5.
    std::vector<double> at;
    // Never negative, whichever strand is on top: strands at 35 and 20 give 15, just as 20 and 35
    // do.
    double heightDifference;
    int pairs;
};

// One crafted track with everything the report should say about it. Rows are filled by position,
// so a new field belongs at the end with a default. Fields left out of a row are still checked, as
// no tunnels, no raised sections and no road outside.
struct Row {
    const char* name;
    std::array<crafted::Point, 24> points;
    std::vector<ExpectedCollision> collisions;
    // Indices into the 24 points, handles included, and not numbers of segments.
    std::vector<int> outOfVolume;
    std::vector<int> emptySegments;
    std::vector<int> noWidth; // segment, first, last sample of each run
    int samples;
    int tunnels = 0; // places where the tunnel pass raised the track; -1: not worked out
    int raisedSections = 0;
    std::vector<int> roadOutside = {}; // first and last sample of each stretch
};

std::array<crafted::Point, 24> RectangleWithCornerAt401()
{
    // Only this corner moves, to one unit beyond the face at x = 400, so the row that uses it
    // shows that a point is reported as soon as it leaves the volume.
    auto corners = crafted::RectangleCorners();
    corners[3] = {401, 20, 100};
    return crafted::Polygon(corners);
}

std::array<crafted::Point, 24> AllAt(const crafted::Point& p)
{
    // With all points in one place no segment has any length, which is how a row gets twelve empty
    // segments and 0 samples.
    std::array<crafted::Point, 24> points;
    points.fill(p);
    return points;
}

// The path points of the track in the file, as the editor rebuilds them.
std::vector<VERTEX> PathPoints(const std::string& file)
{
    CVantrelDoc doc;
    CSplinesView view;
    // The view must be attached before the document is opened and rebuilt, since the rebuild is
    // asked of the view while its result is read from the document.
    doc.AddView(&view);
    // A failed open is only recorded, as this function returns a value; the caller's check that
    // the expected count is above 0 guards against comparing nothing with nothing.
    EXPECT_TRUE(doc.OnOpenDocument(file.c_str()));
    view.OnInitialUpdate();
    view.RebuildTrack();
    const VERTEX* p = doc.m_aPathPoints.GetData();
    // Copies the points out, because the document that owns them is destroyed on return. The
    // length is the sample count and not the size of the array.
    return {p, p + doc.m_nSamples};
}

// Every pair at least 7 apart around the loop, one after the other: the later one's window
// holds the earlier one, and neither is more than 15 above the other.
long long LiteralCollisions(const std::vector<VERTEX>& P)
{
    // Signed, so that the differences of indices below are plain arithmetic. The inner loop stays
    // at least 7 behind the outer one, so a pair is met once and never in both orders.
    const long long n = static_cast<long long>(P.size());
    long long count = 0;
    for (long long i = 0; i < n; i++) {
        for (long long j = 0; j + 7 <= i; j++) {
            // Leaves out pairs that are close the other way round, across the start of the loop.
            // With 92 samples, 90 and 4 are 86 apart by index but only 6 around the loop.
            if (n - (i - j) < 7)
                continue;
            const VERTEX& a = P[static_cast<size_t>(j)];
            const VERTEX& b = P[static_cast<size_t>(i)];
            // The bounds are strict: a sample exactly 10 away in x or z is outside the window.
            const bool inWindow = b.x - 10.0f < a.x && a.x < b.x + 10.0f && b.z - 10.0f < a.z && a.z < b.z + 10.0f;
            // A height difference of exactly 15 still counts: for 20 and 35, 20 + 15 < 35 is
            // false. At 20 and 36 it is true, and the pair is left out.
            if (inWindow && !(a.y + 15.0f < b.y) && !(b.y + 15.0f < a.y))
                count++;
        }
    }
    return count;
}

} // namespace

TEST(CliCheck, FindingsOnCraftedTracks)
{
    // The rows at 15 and 16 hold the two sides of one limit: up to 15 apart the crossing is a
    // collision, and above that a tunnel. In the rows on the volume's faces the last stretch, 106
    // to 50, runs through the end of the 156 samples and on from the start.
    const Row rows[] = {
        // The diagonals meet at (200, 200) on samples 12 (segment 1) and 58 (segment 7).
        {"figure eight at one height", crafted::FigureEight(20, 0), {{{1, 7}, {12, 12, 58, 58}, {200, 20, 200}, 0, 1}},
         {}, {}, {}, 92},
        // The upper sample's seven sections raised: one tunnel.
        {"crossing 16 apart: a tunnel", crafted::FigureEight(20, 16), {}, {}, {}, {}, 92, 1, 7},
        {"crossing 15 apart: too close for a tunnel", crafted::FigureEight(20, 15),
         {{{1, 7}, {12, 12, 58, 58}, {200, 27.5, 200}, 15, 1}}, {}, {}, {}, 92},
        // The same with the earlier strand on top: the other sample is the higher one.
        {"crossing 15 apart, the other strand on top", crafted::FigureEight(35, -15),
         {{{1, 7}, {12, 12, 58, 58}, {200, 27.5, 200}, 15, 1}}, {}, {}, {}, 92},
        {"a shallow crossing: three pairs, one place", crafted::ShallowCrossing(),
         {{{1, 7}, {8, 10, 31, 33}, {200, 20, 120}, 0, 3}}, {}, {}, {}, 46},
        // The corner and its handle.
        // Its road reaches x = 410 about the corner.
        {"a point at x 401", RectangleWithCornerAt401(), {}, {6, 7}, {}, {}, 95, 0, 0, {30, 31}},
        {"24 coincident points", AllAt({200, 50, 200}), {}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, 0},
        {"a climb straight up", crafted::Tower(), {}, {}, {}, {3, 20, 24, 4, 25, 29}, 93, -1, -1},
        {"a flat rectangle", crafted::Polygon(crafted::RectangleCorners()), {}, {}, {}, {}, 80},
        // Points on the faces are inside, but the road beside them is not, except where a
        // segment's first cross-section lies along the track (samples 51, 66, 90 and 105).
        {"points on the volume's faces at height 0", crafted::Polygon(crafted::VolumeSquareCorners(0)), {}, {}, {},
         {}, 156, 0, 0, {52, 65, 67, 89, 91, 104, 106, 50}},
        {"points on the volume's faces at height 400", crafted::Polygon(crafted::VolumeSquareCorners(400)), {}, {},
         {}, {}, 156, 0, 0, {52, 65, 67, 89, 91, 104, 106, 50}},
    };
    TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same file is written again for each row, so both runs of the command for a row must
        // come before the next row.
        const std::string file = crafted::Write(dir, "t.trk", row.points);
        auto r = RunCli("check " + ShellQuote(file) + " --json");
        // A problem is a place, a point, a segment or a stretch, not a sample or a pair. The flat
        // lists are divided by their numbers per entry: the corner at 401 gives 2 points + 2 / 2
        // stretches = 3 problems, and the tower 6 / 3 = 2.
        const int problems = static_cast<int>(row.collisions.size() + row.outOfVolume.size() +
                                              row.roadOutside.size() / 2 + row.emptySegments.size() +
                                              row.noWidth.size() / 3);
        EXPECT_EQ(r.status, problems ? 1 : 0) << r.err;
        const auto objects = JsonLines(r.out);
        ASSERT_EQ(objects.size(), 1u) << r.out;
        const QJsonObject& o = objects[0];
        EXPECT_EQ(o["file"].toString().toStdString(), file);
        EXPECT_EQ(o["problems"].toInt(), problems);
        EXPECT_EQ(o["samples"].toInt(), row.samples);
        // A row with -1 leaves both figures unchecked, the raised sections as well as the tunnels.
        if (row.tunnels >= 0) {
            EXPECT_EQ(o["tunnels"].toInt(), row.tunnels);
            EXPECT_EQ(o["raised_sections"].toInt(), row.raisedSections);
        }

        const QJsonArray collisions = o["collisions"].toArray();
        // Must stop the test on a mismatch, as the loop below indexes the reported collisions by
        // the expected ones. A missing key reads as an empty array.
        ASSERT_EQ(collisions.size(), static_cast<qsizetype>(row.collisions.size())) << r.out;
        for (size_t k = 0; k < row.collisions.size(); k++) {
            const QJsonObject c = collisions[static_cast<qsizetype>(k)].toObject();
            const ExpectedCollision& e = row.collisions[k];
            EXPECT_EQ(Ints(c["segments"].toArray()), e.segments);
            const QJsonArray sides = c["samples"].toArray();
            EXPECT_EQ(Ints(sides[0].toArray()), std::vector<int>(e.samples.begin(), e.samples.begin() + 2));
            EXPECT_EQ(Ints(sides[1].toArray()), std::vector<int>(e.samples.begin() + 2, e.samples.end()));
            const auto at = Doubles(c["at"].toArray());
            // Stops before the three coordinates are indexed.
            ASSERT_EQ(at.size(), 3u);
            for (int a = 0; a < 3; a++)
                EXPECT_NEAR(at[a], e.at[a], 1e-4);
            EXPECT_NEAR(c["height_difference"].toDouble(), e.heightDifference, 1e-4);
            EXPECT_EQ(c["pairs"].toInt(), e.pairs);
        }

        std::vector<int> outside;
        for (const auto& p : o["out_of_volume"].toArray())
            outside.push_back(p.toObject()["point"].toInt());
        EXPECT_EQ(outside, row.outOfVolume);
        std::vector<int> road;
        // Joins the stretches into one flat list in the form of the row, so their order and their
        // ends are compared together. How far the road reaches beyond the volume is only required
        // to be positive.
        for (const auto& p : o["road_outside"].toArray()) {
            for (int s : Ints(p.toObject()["samples"].toArray()))
                road.push_back(s);
            EXPECT_GT(p.toObject()["beyond"].toDouble(), 0.0);
            EXPECT_EQ(Doubles(p.toObject()["at"].toArray()).size(), 3u);
        }
        EXPECT_EQ(road, row.roadOutside);

        // The text: one line for each stretch, the same status.
        const auto text = RunCli("check " + ShellQuote(file));
        EXPECT_EQ(text.status, r.status);
        size_t roadLines = 0;
        // The search resumes one character after the last match, so each line is counted once and
        // the loop ends at npos.
        for (size_t at = 0; (at = text.out.find("road outside the working volume at (", at)) != std::string::npos; at++)
            roadLines++;
        EXPECT_EQ(roadLines, row.roadOutside.size() / 2) << text.out;
        std::vector<int> empty;
        for (const auto& e : o["empty_segments"].toArray())
            empty.push_back(e.toObject()["segment"].toInt());
        EXPECT_EQ(empty, row.emptySegments);
        std::vector<int> noWidth;
        // Rebuilds the row's triples of segment, first and last sample: 3, 20, 24, then 4, 25, 29
        // for the tower.
        for (const auto& w : o["no_width"].toArray()) {
            noWidth.push_back(w.toObject()["segment"].toInt());
            for (int s : Ints(w.toObject()["samples"].toArray()))
                noWidth.push_back(s);
        }
        EXPECT_EQ(noWidth, row.noWidth);
    }
}

TEST(CliCheck, TextLinesSummaryAndExitStatus)
{
    TempDir dir;
    const std::string clean = crafted::Write(dir, "clean.trk", crafted::Polygon(crafted::RectangleCorners()));
    const std::string crossing = crafted::Write(dir, "crossing.trk", crafted::FigureEight(20, 0));
    // This path is never written, which makes it the unreadable file of the cases below.
    const std::string missing = dir / "missing.trk";

    auto one = RunCli("check " + ShellQuote(crossing));
    EXPECT_EQ(one.status, 1);
    // Compared whole, to fix the order of findings, figures and summary, and the singular forms
    // for one problem and one file.
    EXPECT_EQ(one.out, crossing + ": segments 1 / 7 (samples 12-12 / 58-58): collision at (200, 20, 200), "
                                  "height difference 0\n" +
                           crossing + ": 92 samples, length 965.685, 0 tunnels (0 raised sections), 1 problem\n"
                                      "1 problem in 1 of 1 file\n");
    EXPECT_TRUE(one.err.empty()) << one.err;

    struct Case {
        std::string args;
        int status;
        size_t jsonLines; // with --json
    } cases[] = {
        {ShellQuote(clean), 0, 1},
        {ShellQuote(clean) + " " + ShellQuote(clean), 0, 2},
        {ShellQuote(clean) + " " + ShellQuote(crossing) + " " + ShellQuote(clean), 1, 3},
        // An unreadable file outweighs problems found in the others, which are still checked.
        {ShellQuote(crossing) + " " + ShellQuote(missing) + " " + ShellQuote(clean), 2, 3},
    };
    // Errors go to stderr exactly when the status is 2. In JSON an unreadable file still has its
    // own line, so the last case has three, and a file named twice is reported twice.
    for (const auto& c : cases) {
        auto text = RunCli("check " + c.args);
        EXPECT_EQ(text.status, c.status) << c.args;
        EXPECT_EQ(text.err.empty(), c.status != 2) << c.args << "\n" << text.err;
        auto json = RunCli("check --json " + c.args);
        EXPECT_EQ(json.status, c.status) << c.args;
        const auto objects = JsonLines(json.out);
        EXPECT_EQ(objects.size(), c.jsonLines) << c.args;
        for (const auto& o : objects)
            EXPECT_TRUE(o.contains("problems") != o.contains("error")) << c.args;
    }
    auto unread = RunCli("check " + ShellQuote(missing));
    EXPECT_EQ(unread.status, 2);
    EXPECT_NE(unread.err.find("missing.trk: The file does not exist."), std::string::npos) << unread.err;
    // Status 2 also stands for a command that can't be carried out: no file given, or an unknown
    // option.
    EXPECT_EQ(RunCli("check").status, 2);
    EXPECT_EQ(RunCli("check --colour " + ShellQuote(clean)).status, 2);
    auto help = RunCli("check --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Exit status: 0 when every file is clean, 1 when a problem was found, 2 when a"),
              std::string::npos)
        << help.out;
}

TEST(CliCheck, CollisionsEqualAPlainCountOfEveryPair)
{
    TempDir dir;
    const std::string typical = dir / "typical.trk";
    // An ASSERT, since the comparisons below mean nothing if the track was not written.
    ASSERT_EQ(RunCli("new --seed " + std::to_string(fixtures::kTypicalSeed) + " " + ShellQuote(typical)).status, 0);
    const std::string longest = dir / "longest.trk";
    TempDir::Write(longest, fixtures::LongestTrackFile());

    auto r = RunCli("check --json " + ShellQuote(typical) + " " + ShellQuote(longest));
    EXPECT_EQ(r.status, 1) << r.err;
    const auto objects = JsonLines(r.out);
    ASSERT_EQ(objects.size(), 2u);
    const std::string files[] = {typical, longest};
    // One index serves both lists, which relies on the report keeping the order of the arguments.
    for (int f = 0; f < 2; f++) {
        SCOPED_TRACE(files[f]);
        const long long expected = LiteralCollisions(PathPoints(files[f]));
        // Keeps the comparison from passing with 0 on both sides.
        EXPECT_GT(expected, 0);
        EXPECT_EQ(objects[f]["collision_pairs"].toInteger(), expected);
        // Every pair belongs to exactly one place.
        long long inPlaces = 0;
        for (const auto& c : objects[f]["collisions"].toArray())
            inPlaces += c.toObject()["pairs"].toInteger();
        EXPECT_EQ(inPlaces, expected);
    }
    // A new track lies inside the working volume and has no empty segment.
    EXPECT_TRUE(objects[0]["out_of_volume"].toArray().isEmpty());
    EXPECT_TRUE(objects[0]["empty_segments"].toArray().isEmpty());
}

// Limits add their stretches after the other problems, and only when given.
TEST(CliCheck, LimitsAddTheirStretches)
{
    // The four counts are added to give the expected problems. A limit is broken only beyond its
    // value, so a clearance of 20 passes a minimum of 20. At 14 apart the crossing is one
    // collision and a low clearance on either strand: 1 + 2 = 3 problems.
    const struct {
        const char* name;
        std::array<crafted::Point, 24> points;
        std::string options;
        int collisions, slopes, turns, clearances;
    } rows[] = {
        {"no limits", crafted::FigureEight(20, 20), "", 0, 0, 0, 0},
        // The strands cross 20 apart: one stretch of one sample on each.
        {"clearance under 25", crafted::FigureEight(20, 20), "--min-clearance 25", 0, 0, 0, 2},
        {"clearance right on 20", crafted::FigureEight(20, 20), "--min-clearance=20", 0, 0, 0, 0},
        // Both ramps climb 40 over 200: 20%.
        {"slopes over 15%", crafted::FigureEight(20, 40), "--max-slope 15", 0, 2, 0, 0},
        {"slopes under 25%", crafted::FigureEight(20, 40), "--max-slope 25 --min-clearance 10", 0, 0, 0, 0},
        // The crossing 14 apart collides; its clearance is a problem of its own too.
        {"a collision and its clearance", crafted::FigureEight(20, 14), "--min-clearance 15", 1, 0, 0, 2},
        // The flat rectangle's four corners turn through a right angle within one sample.
        {"tight corners", crafted::Polygon(crafted::RectangleCorners()), "--min-radius 5", 0, 0, 4, 0},
        {"wide corners", crafted::Polygon(crafted::RectangleCorners()), "--min-radius 1", 0, 0, 0, 0},
    };
    TempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = crafted::Write(dir, "t.trk", row.points);
        const auto r = RunCli("check " + ShellQuote(file) + " --json " + row.options);
        const int problems = row.collisions + row.slopes + row.turns + row.clearances;
        EXPECT_EQ(r.status, problems ? 1 : 0) << r.err;
        const auto objects = JsonLines(r.out);
        ASSERT_EQ(objects.size(), 1u) << r.out;
        const QJsonObject& o = objects[0];
        EXPECT_EQ(o["problems"].toInt(), problems);
        EXPECT_EQ(o["collisions"].toArray().size(), row.collisions);
        // The keys of the limits come only with limits.
        EXPECT_EQ(o.contains("limits"), !row.options.empty());
        EXPECT_EQ(o["steep_slopes"].toArray().size(), row.slopes);
        EXPECT_EQ(o["tight_turns"].toArray().size(), row.turns);
        EXPECT_EQ(o["low_clearances"].toArray().size(), row.clearances);
        // The size of the slope is compared without its sign, so a ramp reported as a descent
        // passes too. 40 up over 200 along is 20%.
        for (const auto& v : o["steep_slopes"].toArray())
            EXPECT_NEAR(std::fabs(v.toObject()["slope"].toDouble()), 20.0, 1e-3);
        for (const auto& v : o["tight_turns"].toArray())
            EXPECT_LT(v.toObject()["radius"].toDouble(), 5.0);

        // The text says the same, one line a problem before the figures.
        const auto text = RunCli("check " + ShellQuote(file) + " " + row.options);
        EXPECT_EQ(text.status, r.status);
        // The two further lines are the file's figures and the summary, so three problems make
        // five lines.
        EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), problems + 2) << text.out;
    }

    const std::string file = crafted::Write(dir, "t.trk", crafted::FigureEight(20, 20));
    // The slope limit is given but not reached, as these ramps climb 20 over 200, or 10%, and so
    // it adds no line.
    const auto r = RunCli("check " + ShellQuote(file) + " --min-clearance 25 --max-slope 50");
    // Each strand is reported at its own height, 20 and 40, unlike a collision, which is placed
    // midway. The length follows the slope: each ramp measures √(200² + 20²) ≈ 200.998 instead of
    // 200, which takes 965.685 to 967.68.
    EXPECT_EQ(r.out, file + ": segment 1 (samples 12-12): clearance 20 at (200, 20, 200), less than 25\n" + file +
                         ": segment 7 (samples 58-58): clearance 20 at (200, 40, 200), less than 25\n" + file +
                         ": 92 samples, length 967.68, 1 tunnel (7 raised sections), 2 problems\n"
                         "2 problems in 1 of 1 file\n");
    const auto json = JsonLines(RunCli("check " + ShellQuote(file) + " --json --min-clearance 25").out);
    ASSERT_EQ(json.size(), 1u);
    const QJsonObject c = json[0]["low_clearances"].toArray()[1].toObject();
    // First and last segment of the stretch, equal here because it is a single sample; the text
    // shortens this to one number.
    EXPECT_EQ(Ints(c["segments"].toArray()), std::vector<int>({7, 7}));
    EXPECT_EQ(Ints(c["samples"].toArray()), std::vector<int>({58, 58}));
    EXPECT_EQ(Doubles(c["at"].toArray()), std::vector<double>({200, 40, 200}));
    EXPECT_EQ(c["clearance"].toDouble(), 20.0);
    EXPECT_EQ(json[0]["limits"].toObject()["min_clearance"].toDouble(), 25.0);
    EXPECT_TRUE(json[0]["limits"].toObject()["max_slope"].isNull());
}

// The JSON of a report names each limit by its own key, the others null.
TEST(CliCheck, JsonNamesEachLimitByItsOwnKey)
{
    // An empty report is enough, as only the limits differ between the rows and no track has to be
    // read.
    const vantrel::analysis::TrackAnalysis report{};
    const struct {
        // The first row uses three different numbers, so that two keys exchanged in the output
        // would fail. The others set one limit each and leave the rest unset.
        vantrel::analysis::ProfileLimits limits;
        QJsonValue slope, radius, clearance;
    } rows[] = {
        {{12.5, 3.0, 45.0}, 12.5, 3.0, 45.0},
        {{{}, 7.25, {}}, QJsonValue::Null, 7.25, QJsonValue::Null},
        {{{}, {}, 0.5}, QJsonValue::Null, QJsonValue::Null, 0.5},
    };
    for (const auto& row : rows) {
        const auto objects = JsonLines(vantrel::cli::CheckJson("t.trk", report, row.limits));
        ASSERT_EQ(objects.size(), 1u);
        const QJsonObject limits = objects[0]["limits"].toObject();
        // Holds the object to these three keys, so a limit that was not given appears as null and
        // is not left out.
        EXPECT_EQ(limits.size(), 3);
        EXPECT_EQ(limits["max_slope"], row.slope);
        EXPECT_EQ(limits["min_radius"], row.radius);
        EXPECT_EQ(limits["min_clearance"], row.clearance);
    }
}

TEST(CliCheck, LimitsMustBeFinitePositiveNumbers)
{
    TempDir dir;
    const std::string file = crafted::Write(dir, "t.trk", crafted::FigureEight(20, 20));
    // Several of these would be taken by a plain strtod: inf, nan, hexadecimal, and a leading
    // space. Others have text after the number, overflow a double or lack a value. The single
    // quotes are for the shell, which passes the space on as part of the value.
    for (const char* bad : {"--max-slope 0", "--min-radius -3", "--min-clearance abc", "--max-slope inf",
                            "--min-radius nan", "--min-clearance 1e999", "--max-slope 5%", "--min-radius=",
                            "--min-clearance", "--max-slope 0x10", "--max-slope ' 5'", "--max-slope '5 '",
                            "--min-radius +-1"}) {
        const auto r = RunCli("check " + ShellQuote(file) + " " + bad);
        EXPECT_EQ(r.status, 2) << bad;
        // No output at all, so a bad limit is refused before anything is reported about the file,
        // although the file itself can be read.
        EXPECT_TRUE(r.out.empty()) << bad;
        // Cuts the option's name off at the first space or equals sign: "--min-radius=" gives
        // "--min-radius", and "--min-clearance" alone stays whole. The message must name that
        // option.
        const std::string option(bad, std::strcspn(bad, " ="));
        EXPECT_EQ(r.err.rfind("vantrel-cli: check: ", 0), 0u) << bad << ": " << r.err;
        EXPECT_NE(r.err.find(option), std::string::npos) << bad << ": " << r.err;
    }
}
