// `fix`: what it fixed and what it left, the saved track, and its exit status.

#include <gtest/gtest.h>

#include "crafted_tracks.h"
#include "run_cli.h"

namespace {

// Runs fix on crafted tracks: one whose crossing it can mend, which check must then pass, and one
// it cannot, which must end with status 1, apart from the 2 of a wrong command line.
TEST(CliFix, FixesTheCrossingSavesATrackCheckPassesAndSaysWhatItDid)
{
    TempDir dir;
    const std::string in = crafted::Write(dir, "eight.trk", crafted::FigureEight(100, 14));
    const std::string out = dir / "fixed.trk";
    const auto fix = RunCli("fix " + ShellQuote(in) + " " + ShellQuote(out));
    EXPECT_EQ(fix.status, 0) << fix.err;
    // Compared whole, so a change of wording, order or sample count fails here. The height 107 is
    // midway between 100 and 100 + 14.
    EXPECT_EQ(fix.out, "fixed segments 1 / 7 (samples 12-12 / 58-58): collision at (200, 107, 200), height difference "
                       "14: lifts points 14, 15, 16 and 17 by 2 units\n"
                       "1 problem fixed, 0 left\n"
                       "Num : 92\n");
    const auto check = RunCli("check " + ShellQuote(out));
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST(CliFix, LeavesWhatItCannotFixSaysSoAndFailsUsageErrorsAreTwo)
{
    TempDir dir;
    // Every point in one place: twelve segments without samples, which no small move mends.
    std::array<crafted::Point, 24> points;
    // Twelve segments of length 0, each a problem of its own, give the 12 left below.
    points.fill({200, 50, 200});
    const std::string in = crafted::Write(dir, "heap.trk", points);
    const auto fix = RunCli("fix " + ShellQuote(in) + " " + ShellQuote(dir / "out.trk"));
    EXPECT_EQ(fix.status, 1);
    EXPECT_NE(fix.out.find("not fixed segment 0: no samples, length 0 is under 10\n"), std::string::npos) << fix.out;
    EXPECT_NE(fix.out.find("0 problems fixed, 12 left\n"), std::string::npos) << fix.out;

    // No file, one file, a negative slope and a side limit of 1.
    for (const char* args : {"fix", "fix only-one.trk", "fix a.trk b.trk --max-slope -3", "fix a.trk b.trk --max-side-g 1"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunCli(args).status, 2);
    }
}

} // namespace
