// Reading an outline file and the checks every outline passes.

#include "outline.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace vantrel::fit {

namespace {

// Takes an outline from the bytes of a file to a polygon fit for use. ReadOutlineFile reads the
// content up to a limit, lets GuessOutlineFormat choose the parser and hands the parsed points to
// CheckOutline, which also tidies them in place. A failure returns false with a phrase in `error`
// that leaves out the path. The outline is reset before parsing, so after a failure it need not
// hold what it held before.
std::string Lower(std::string s)
{
    // Changes ASCII letters alone, whatever the locale, so the bytes of UTF-8 names stay as they
    // are.
    for (char& c : s)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    // The sizes are compared first, since the subtraction would wrap round for a name shorter than
    // the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

} // namespace

OutlineFormat GuessOutlineFormat(const std::string& path, std::string_view content)
{
    const std::string name = Lower(path);
    if (EndsWith(name, ".svg"))
        return OutlineFormat::Svg;
    if (EndsWith(name, ".gpx"))
        return OutlineFormat::Gpx;
    // The characters form a set: white space and the three bytes of a UTF-8 byte order mark are
    // skipped in any order before the first real character is judged.
    const size_t first = content.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string_view::npos && content[first] == '<') {
        // The name gave no answer, so the start of the content decides: "<gpx" within the first
        // 4096 bytes means GPX, and other markup goes to the SVG parser.
        const std::string head = Lower(std::string(content.substr(0, 4096)));
        if (head.find("<gpx") != std::string::npos)
            return OutlineFormat::Gpx;
        return OutlineFormat::Svg;
    }
    return OutlineFormat::Text;
}

bool ReadOutlineFile(const std::string& path, const std::string& svgId, Outline& outline, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    // Read in pieces up to the limit: a pipe or a device has no size to ask first.
    std::string text;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and ends the loop, but gcount still tells how many
        // bytes it brought, so they are added before the stream is tested again.
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxOutlineFileBytes) {
            error = "is larger than " + std::to_string(kMaxOutlineFileBytes >> 20) + " MiB, too large for an outline";
            return false;
        }
    }
    // Reaching the end also sets the fail state, so bad() alone tells a read error from a normal
    // end.
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    outline = Outline();
    bool ok = false;
    switch (GuessOutlineFormat(path, text)) {
    case OutlineFormat::Svg:
        ok = ParseSvgOutline(text, svgId, outline, error);
        break;
    case OutlineFormat::Gpx:
        ok = ParseGpxOutline(text, outline, error);
        break;
    case OutlineFormat::Text:
        ok = ParseTextOutline(text, outline, error);
        break;
    }
    return ok && CheckOutline(outline, error);
}

bool CheckOutline(Outline& outline, std::string& error)
{
    std::vector<OutlinePoint>& p = outline.points;
    // This must come before the sorting and comparing below, which a NaN would upset. Places are
    // numbered from 1, as they stood before repeats are dropped.
    for (size_t i = 0; i < p.size(); i++) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || !std::isfinite(p[i].z)) {
            error = "place " + std::to_string(i + 1) + " of the outline is not a finite number";
            return false;
        }
    }
    if (p.size() > kMaxOutlinePoints) {
        error = "has " + std::to_string(p.size()) + " places, more than an outline may have (" +
                std::to_string(kMaxOutlinePoints) + ")";
        return false;
    }
    // Repeated places, and the last one when it closes the loop, say nothing of the shape.
    auto same = [](const OutlinePoint& a, const OutlinePoint& b) { return a.x == b.x && a.z == b.z; };
    // std::unique drops neighbours alone, so an outline that crosses itself keeps both passes.
    // Height is ignored: of neighbours at the same x and z the first stays. A, B, C, A then loses
    // its last A.
    p.erase(std::unique(p.begin(), p.end(), same), p.end());
    while (p.size() > 1 && same(p.front(), p.back()))
        p.pop_back();
    // Counted on a sorted copy, because the order in p is the shape. A, B, A, B has four places
    // but two distinct ones, and is refused.
    std::vector<std::pair<double, double>> distinct;
    for (const OutlinePoint& q : p)
        distinct.emplace_back(q.x, q.z);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < 3) {
        error = "has too few places for an outline (" + std::to_string(distinct.size()) + "; at least 3)";
        return false;
    }
    // Spread across the ground, along the polygon's sides: a line, however long, has none
    // across its direction.
    Eigen::Vector2d mean = Eigen::Vector2d::Zero();
    Eigen::Matrix2d second = Eigen::Matrix2d::Zero();
    double total = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const OutlinePoint& a = p[i];
        const OutlinePoint& b = p[(i + 1) % p.size()];
        // Weighting by the side's length keeps a part with many close places from pulling the mean
        // towards itself.
        const double w = std::hypot(b.x - a.x, b.z - a.z);
        const Eigen::Vector2d m((a.x + b.x) / 2, (a.z + b.z) / 2);
        mean += w * m;
        total += w;
    }
    mean /= total;
    for (size_t i = 0; i < p.size(); i++) {
        const OutlinePoint& a = p[i];
        const OutlinePoint& b = p[(i + 1) % p.size()];
        const double w = std::hypot(b.x - a.x, b.z - a.z);
        // A side's own second moment about the mean, as a uniform rod.
        const Eigen::Vector2d u(a.x - mean.x(), a.z - mean.y()), v(b.x - mean.x(), b.z - mean.y());
        // For a side from -1 to 1 in one dimension this is 2/3 * (1 + 1 - 1), its length times the
        // mean square 1/3.
        second += w / 3 * (u * u.transpose() + v * v.transpose() + (u * v.transpose() + v * u.transpose()) / 2);
    }
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eigen(second / total);
    // The solver gives the eigenvalues in rising order, so the first is the spread across.
    // Rounding can push it slightly below 0, where the root would be NaN.
    const double across = std::sqrt(std::max(0.0, eigen.eigenvalues()(0)));
    const double along = std::sqrt(std::max(0.0, eigen.eigenvalues()(1)));
    // The limit is a ratio, so the outline's size does not matter: a spread of 100 along needs at
    // least 0.1 across. Written as !(along > 0), the test also refuses a NaN.
    if (!(along > 0) || across < 1e-3 * along) {
        error = "is degenerate: its places lie on one line";
        return false;
    }
    return true;
}

} // namespace vantrel::fit
