// The changes between two tracks, and their text and JSON.

#include "trackdiff.h"

#include <cmath>
#include <cstring>

#include "cli.h"

namespace vantrel::cli {

namespace {

using analysis::ShortNumber;
using analysis::TrackAnalysis;
using analysis::TrackFigures;

// Steps of the file along x, y and z per unit.
constexpr double kSteps[3] = {30.0, 20.0, 30.0};

// Compares two analysed tracks in two stages. DiffTracks collects the moved points and the
// problems that one side alone has; DiffText or DiffJson then words them and adds the figures that
// differ, which they compare afresh from the two analyses. Both stages therefore need the same two
// analyses in the same order, or the signs and the arrows would contradict each other. Equality
// rests on the points alone: with no moves DiffText returns an empty string, while DiffJson still
// writes its whole object.
const char* KindOf(int point) { return point % 2 ? "handle" : "track"; }

// Whether sample s lies in the run, which may run over the loop's start (first > last).
bool InRun(const analysis::SampleRun& run, int s)
{
    // Both ends belong to the run. A run 5 to 9 holds 7; a run 95 to 3 passes the loop's start and
    // holds 97 and 1, but not 50.
    return run.first <= run.last ? run.first <= s && s <= run.last : s >= run.first || s <= run.last;
}

// The same problem in both: of one kind, at the same point and segments, and on the same
// samples or at the same place (within half a unit): a move of the points shifts its place a
// little, a sample more earlier on renumbers its samples, and neither makes it come or go. A
// stretch is the same while its samples overlap.
bool SameProblem(const analysis::Problem& a, const analysis::Problem& b)
{
    if (a.kind != b.kind || a.point != b.point || a.runs != b.runs || a.segments[0] != b.segments[0] ||
        a.segments[1] != b.segments[1])
        return false;
    // Two stretches overlap when the first sample of either lies in the other, so both ways are
    // asked: 10 to 20 and 15 to 30 meet because 15 lies in the first, though 10 does not lie in
    // the second. Stretches that do not meet can still match by place below.
    if (analysis::IsStretchKind(a.kind) && a.runs >= 1 &&
        (InRun(a.samples[0], b.samples[0].first) || InRun(b.samples[0], a.samples[0].first)))
        return true;
    // Stays true when there are no runs, so two problems without samples match on kind, point and
    // segments alone. At most two runs are compared.
    bool sameSamples = true;
    for (int r = 0; r < a.runs && r < 2; r++)
        sameSamples = sameSamples && a.samples[r].first == b.samples[r].first && a.samples[r].last == b.samples[r].last;
    // The half unit holds for each axis by itself: a shift of 0.4 on all three passes, though the
    // places are then about 0.69 apart.
    bool samePlace = true;
    for (int c = 0; c < 3; c++)
        samePlace = samePlace && std::fabs(a.position[c] - b.position[c]) <= 0.5;
    return sameSamples || samePlace;
}

// The words of the problems of one list that the other lacks.
std::vector<std::string> Missing(const std::vector<analysis::Problem>& from, const std::vector<analysis::Problem>& in)
{
    // Marks the entries already paired, so that one problem cannot answer for two: two like
    // problems against one leave the second as missing. The first free match is taken, and the
    // result keeps the order of `from`.
    std::vector<bool> used(in.size(), false);
    std::vector<std::string> missing;
    for (const analysis::Problem& p : from) {
        bool found = false;
        for (size_t k = 0; k < in.size() && !found; k++) {
            if (!used[k] && SameProblem(in[k], p))
                used[k] = found = true;
        }
        if (!found)
            missing.push_back(p.words);
    }
    return missing;
}

std::string Signed(double v)
{
    // The sign is chosen from the written number, not from v, so a value that ShortNumber writes
    // as "0" or "-0" gets no sign. 1.5 becomes "+1.5"; a negative number brings its own minus.
    const std::string s = ShortNumber(v);
    if (s == "0" || s == "-0")
        return "0";
    return v > 0 ? "+" + s : s;
}

// Writes the three values at v in the order x, y, z. The format is a parameter so that one layout
// serves readable, signed and JSON numbers, for floats and doubles alike.
template <typename T, typename F>
std::string Joined(const T* v, F format)
{
    return format(v[0]) + ", " + format(v[1]) + ", " + format(v[2]);
}

std::string Short(double v) { return ShortNumber(v); }

std::string Bounds(const TrackFigures& f)
{
    return "(" + Joined(f.bboxMin, Short) + ") to (" + Joined(f.bboxMax, Short) + ")";
}

std::string JsonBounds(const TrackFigures& f)
{
    // JsonNumber turns a bound that is not finite into null, which keeps the object valid JSON.
    return "{\"min\": [" + Joined(f.bboxMin, JsonNumber) + "], \"max\": [" + Joined(f.bboxMax, JsonNumber) + "]}";
}

bool SameBounds(const TrackFigures& a, const TrackFigures& b)
{
    // Compared bit for bit: a bound of 0 against one of -0 counts as a change, while the == used
    // on the points in DiffTracks takes the two as equal.
    return std::memcmp(a.bboxMin, b.bboxMin, sizeof a.bboxMin) == 0 &&
           std::memcmp(a.bboxMax, b.bboxMax, sizeof a.bboxMax) == 0;
}

std::string Tunnels(const TrackFigures& f)
{
    return std::to_string(f.tunnelPlaces) + " (" + std::to_string(f.raisedSections) + " raised sections)";
}

std::string JsonWords(const std::vector<std::string>& words)
{
    // An empty list gives "[]". An empty `out` marks the first entry; this holds even for empty
    // words, since JsonString returns at least the two quotes.
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : ", ") + JsonString(w);
    return "[" + out + "]";
}

} // namespace

TrackDiff DiffTracks(const TrackAnalysis& a, const TrackAnalysis& b)
{
    TrackDiff diff;
    for (int i = 0; i < 24; i++) {
        const float* p = a.figures.points[i];
        const float* q = b.figures.points[i];
        if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2])
            continue;
        PointMove move{i, {p[0], p[1], p[2]}, {q[0], q[1], q[2]}, {}};
        for (int c = 0; c < 3; c++) {
            // Rounding to whole steps removes the noise of the floats: x from 10.0333 to 10.1
            // differs by about 0.0667, times 30 is about 2, so the delta is 2/30. A move of less
            // than half a step gives 0, yet the point is still listed.
            const double steps = std::round((static_cast<double>(q[c]) - p[c]) * kSteps[c]);
            move.delta[c] = steps / kSteps[c] + 0.0; // no negative zero
        }
        diff.moves.push_back(move);
    }
    // The same search both ways round: what A has without a partner in B is gone, what B has
    // without one in A is new.
    diff.problemsGone = Missing(a.problems, b.problems);
    diff.problemsNew = Missing(b.problems, a.problems);
    return diff;
}

std::string DiffText(const TrackAnalysis& a, const TrackAnalysis& b, const TrackDiff& diff)
{
    if (diff.Equal())
        return "";
    std::string out;
    for (const PointMove& m : diff.moves)
        out += "point " + std::to_string(m.point) + " (" + (m.point % 2 ? "handle" : "on the track") + ") moved by (" +
               Joined(m.delta, Signed) + ") to (" + Joined(m.to, Short) + ")\n";
    const TrackFigures& fa = a.figures;
    const TrackFigures& fb = b.figures;
    if (fa.samples != fb.samples)
        out += "samples " + std::to_string(fa.samples) + " -> " + std::to_string(fb.samples) + "\n";
    if (fa.length != fb.length)
        out += "length " + ShortNumber(fa.length) + " -> " + ShortNumber(fb.length) + "\n";
    if (fa.tunnelPlaces != fb.tunnelPlaces || fa.raisedSections != fb.raisedSections)
        out += "tunnels " + Tunnels(fa) + " -> " + Tunnels(fb) + "\n";
    if (!SameBounds(fa, fb))
        out += "bounds " + Bounds(fa) + " -> " + Bounds(fb) + "\n";
    for (const std::string& w : diff.problemsGone)
        out += "problem went away: " + w + "\n";
    for (const std::string& w : diff.problemsNew)
        out += "problem appeared: " + w + "\n";
    return out;
}

std::string DiffJson(const std::string& fileA, const std::string& fileB, const TrackAnalysis& a,
                     const TrackAnalysis& b, const TrackDiff& diff)
{
    std::string out = "{\"a\": " + JsonString(fileA) + ", \"b\": " + JsonString(fileB) +
                      ", \"equal\": " + (diff.Equal() ? "true" : "false") + ", \"points\": [";
    for (size_t k = 0; k < diff.moves.size(); k++) {
        const PointMove& m = diff.moves[k];
        out += k ? ", " : "";
        out += "{\"point\": " + std::to_string(m.point) + ", \"kind\": \"" + KindOf(m.point) + "\"";
        out += ", \"from\": [" + Joined(m.from, JsonNumber) + "], \"to\": [" + Joined(m.to, JsonNumber) + "]";
        out += ", \"delta\": [" + Joined(m.delta, JsonNumber) + "]}";
    }
    out += "], \"figures\": {";
    std::string figures;
    // Adds one member holding the values of a and b as a pair. Both must already be JSON, since
    // the bounds come as whole objects; a comma goes first unless this is the first changed
    // figure.
    auto figure = [&](const char* name, const std::string& va, const std::string& vb) {
        figures += (figures.empty() ? "\"" : ", \"") + std::string(name) + "\": [" + va + ", " + vb + "]";
    };
    const TrackFigures& fa = a.figures;
    const TrackFigures& fb = b.figures;
    if (fa.samples != fb.samples)
        figure("samples", std::to_string(fa.samples), std::to_string(fb.samples));
    if (fa.length != fb.length)
        figure("length", JsonNumber(fa.length), JsonNumber(fb.length));
    // Tunnels and raised sections are separate members here, whereas DiffText puts both on one
    // line when either changed.
    if (fa.tunnelPlaces != fb.tunnelPlaces)
        figure("tunnels", std::to_string(fa.tunnelPlaces), std::to_string(fb.tunnelPlaces));
    if (fa.raisedSections != fb.raisedSections)
        figure("raised_sections", std::to_string(fa.raisedSections), std::to_string(fb.raisedSections));
    if (!SameBounds(fa, fb))
        figure("bbox", JsonBounds(fa), JsonBounds(fb));
    out += figures + "}, \"problems_gone\": " + JsonWords(diff.problemsGone) +
           ", \"problems_new\": " + JsonWords(diff.problemsNew) + "}\n";
    return out;
}

} // namespace vantrel::cli
