// `fix`: every problem of a track that a small change of a few control points removes, fixed
// one after the other, and the track saved.

#include <algorithm>
#include <iostream>
#include <map>

#include "cli.h"
#include "fix.h"
#include "speedoptions.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// Rounds of fixing at the most: each fixes one problem, and a track has only so many.
constexpr int kMaxFixes = 100;

// Takes the first problem in the report's order that ProposeFix can solve, applies it, analyses
// again and starts over on the new report. The document itself gets the points only after the
// loop. What was achieved is saved even when problems are left; the exit status alone then tells
// of them.
int CmdFix(const std::vector<std::string>& argv)
{
    std::map<std::string, bool> known = {
        {"--force", false}, {"--max-slope", true}, {"--min-radius", true}, {"--min-clearance", true}};
    AddSpeedOptions(known);
    Args args = Parse("fix", argv, known);
    ExpectPositional("fix", args, 2, "an input and an output file: fix IN OUT [--max-slope PERCENT] ...");
    analysis::FixRules rules;
    rules.limits.maxSlope = LimitOption(args, "fix", "--max-slope");
    rules.limits.minRadius = LimitOption(args, "fix", "--min-radius");
    rules.limits.minClearance = LimitOption(args, "fix", "--min-clearance");
    // The true makes a scale or force limit without --speed a usage error.
    const SpeedOptions speed = ReadSpeedOptions(args, "fix", true);
    rules.speed = speed.speed;
    rules.forces = speed.limits;

    CVantrelDoc doc;
    OpenTrack(doc, args.positional[0]);
    CTrackPoints points = doc.GetPoints();
    analysis::TrackAnalysis report = analysis::AnalysePoints(points, rules);
    // Problems no fix was found for, by their words: each is tried once per track as it stands.
    std::vector<std::string> unfixable;
    int fixed = 0;
    // The bound also ends a run whose fixes keep giving rise to other problems. After the
    // hundredth fix, whatever the last report still holds is listed as not fixed.
    for (int round = 0; round < kMaxFixes; round++) {
        bool any = false;
        for (const analysis::Problem& p : report.problems) {
            // The words are the key, so two problems described alike count as one here: when the
            // first has no fix, the second is skipped too.
            if (std::find(unfixable.begin(), unfixable.end(), p.words) != unfixable.end())
                continue;
            const analysis::TrackFix fix = analysis::ProposeFix(points, report, p, rules);
            if (!fix.found) {
                unfixable.push_back(p.words);
                continue;
            }
            // Printed before the report is replaced, because p refers into the old one.
            std::cout << "fixed " << p.words << ": " << fix.words << "\n";
            points = fix.points;
            // This replaces the list the inner loop is walking, so p and the loop's iterator must
            // not be used after it. The break below has to stay.
            report = analysis::AnalysePoints(points, rules);
            // A problem without a fix on the old points may have one on the new, so all are open
            // to trial again.
            unfixable.clear();
            fixed++;
            any = true;
            break;
        }
        // Reached with an empty report as well as with one in which no problem has a fix.
        if (!any)
            break;
    }
    for (const analysis::Problem& p : report.problems)
        std::cout << "not fixed " << p.words << "\n";
    std::cout << fixed << (fixed == 1 ? " problem" : " problems") << " fixed, " << report.problems.size() << " left\n";
    doc.SetPoints(points);
    SaveRebuilt(doc, args.positional[1], true, args.Has("--force"));
    // The report belongs to the very points saved, as it is renewed with each fix.
    return report.problems.empty() ? kExitOk : kExitError;
}

} // namespace

const Command kFixCommand = {
    "fix", "IN OUT [--max-slope P] [--min-radius R] [--min-clearance C] [--speed KMH ...] [--force]",
    "remove what check finds by small moves of a few points, and save",
    "Usage: vantrel-cli fix IN OUT [--max-slope PERCENT] [--min-radius UNITS]\n"
    "                      [--min-clearance UNITS] [--speed KMH [--units-per-metre U]\n"
    "                      [--max-side-g G] [--min-vertical-g G] [--max-vertical-g G]] [--force]\n"
    "\n"
    "Opens IN and checks it as check does with the same options. For each problem in\n"
    "check's order it looks for the smallest change of the fewest control points that\n"
    "removes it without making a new one: a collision's upper stretch lifted (or the lower\n"
    "one lowered), a point outside the volume moved inside with its handle, a road outside\n"
    "moved toward the middle, a steep rise or a crest spread over the points around it, a\n"
    "tight turn widened, a low clearance lifted or lowered; moves of up to 60 units. Each fix\n"
    "is applied and the track checked again, until no problem left has a fix. Prints one\n"
    "line per fix (\"fixed\", check's words, what it did), one per problem left (\"not\n"
    "fixed\"), and a summary; then saves the track to OUT with its body rebuilt and prints\n"
    "the number of samples, as rebuild does.\n"
    "\n"
    "Exit status: 0 when no problem is left, 1 when some are or a file cannot be read or\n"
    "written, 2 on a usage error.\n",
    CmdFix};

} // namespace vantrel::cli
