// SVG transforms and path data; see svgpath.h.

#include "svgpath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace vantrel::fit {

namespace {

// Turns two SVG text syntaxes into geometry: a transform list into one matrix, and path data into
// subpaths made of plain points. Both parsers pull letters, numbers and flags from a scanner that
// moves left to right, and stop with a reason at the first thing they cannot read. The path parser
// carries the pen position, the subpath's start and the last control points from command to
// command. Curves and arcs go to helpers that append points after the pen position, which is
// already in the list.
constexpr double kPi = std::numbers::pi;
// Pieces of a flattened curve: far finer than any fit of 12 segments can follow.
constexpr int kCurvePieces = 24;

// Numbers and separators of SVG's micro-syntaxes.
class CNumberScanner {
public:
    // Keeps a view, not a copy, so the text must outlive the scanner.
    explicit CNumberScanner(std::string_view s) : m_s(s) {}

    void SkipSeparators()
    {
        while (m_i < m_s.size() && (IsSpace(m_s[m_i]) || m_s[m_i] == ','))
            m_i++;
    }
    void SkipSpaces()
    {
        while (m_i < m_s.size() && IsSpace(m_s[m_i]))
            m_i++;
    }
    // Moves past separators as well as testing, so after a false result Peek shows the next
    // meaningful character.
    bool AtEnd()
    {
        SkipSeparators();
        return m_i >= m_s.size();
    }
    char Peek() const { return m_i < m_s.size() ? m_s[m_i] : '\0'; }
    char Take() { return m_i < m_s.size() ? m_s[m_i++] : '\0'; }
    size_t Position() const { return m_i; }

    // Whether a number starts here (after separators).
    bool AtNumber()
    {
        SkipSeparators();
        const char c = Peek();
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }

    // Finds the number's extent by hand before converting it, since numbers may touch: "1.5.5"
    // gives 1.5 and .5, "10-5" gives 10 and -5. A failed read leaves the position at the number's
    // start, past separators.
    bool Number(double& v)
    {
        SkipSeparators();
        size_t j = m_i;
        if (j < m_s.size() && (m_s[j] == '+' || m_s[j] == '-'))
            j++;
        const size_t digits = j;
        while (j < m_s.size() && IsDigit(m_s[j]))
            j++;
        if (j < m_s.size() && m_s[j] == '.') {
            j++;
            while (j < m_s.size() && IsDigit(m_s[j]))
                j++;
        }
        // Needs at least one digit: "5." and ".5" pass, a lone sign or dot does not.
        if (j == digits || (j == digits + 1 && m_s[digits] == '.'))
            return false;
        // The exponent belongs to the number when digits follow it; otherwise the e is left
        // unread, as in "2em".
        if (j < m_s.size() && (m_s[j] == 'e' || m_s[j] == 'E')) {
            size_t k = j + 1;
            if (k < m_s.size() && (m_s[k] == '+' || m_s[k] == '-'))
                k++;
            if (k < m_s.size() && IsDigit(m_s[k])) {
                while (k < m_s.size() && IsDigit(m_s[k]))
                    k++;
                j = k;
            }
        }
        // from_chars takes a minus but no leading plus, so the plus is stepped over.
        const size_t start = m_s[m_i] == '+' ? m_i + 1 : m_i;
        const auto [end, ec] = std::from_chars(m_s.data() + start, m_s.data() + j, v);
        if (ec != std::errc() || end != m_s.data() + j || !std::isfinite(v))
            return false;
        m_i = j;
        return true;
    }

    // An arc's flag: a single 0 or 1, which may touch the next number.
    bool Flag(bool& f)
    {
        // Read as one character because Number would swallow what touches it: "0110" holds the
        // flags 0 and 1, then the number 10.
        SkipSeparators();
        const char c = Peek();
        if (c != '0' && c != '1')
            return false;
        f = c == '1';
        m_i++;
        return true;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view m_s;
    size_t m_i = 0;
};

SvgPoint Lerp(SvgPoint a, SvgPoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

void AddCubic(std::vector<SvgPoint>& out, SvgPoint p0, SvgPoint p1, SvgPoint p2, SvgPoint p3)
{
    // Starts at 1 because p0 is already in the list; the last step has t = 1 and lands on p3. The
    // steps are even in t, not in length. At t = 1/2 the four points weigh 1/8, 3/8, 3/8 and 1/8.
    for (int i = 1; i <= kCurvePieces; i++) {
        const double t = static_cast<double>(i) / kCurvePieces, u = 1 - t;
        const double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
        out.push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
    }
}

void AddQuadratic(std::vector<SvgPoint>& out, SvgPoint p0, SvgPoint p1, SvgPoint p2)
{
    for (int i = 1; i <= kCurvePieces; i++) {
        const double t = static_cast<double>(i) / kCurvePieces;
        out.push_back(Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t));
    }
}

double AngleBetween(double ux, double uy, double vx, double vy)
{
    // The signed angle from u to v, between -pi and pi, from cross and dot product; the lengths do
    // not matter. From (1, 0) to (0, 1) it is pi / 2.
    const double a = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    return a;
}

// An elliptical arc from p0 to p1, by SVG's conversion from end points to a centre.
void AddArc(std::vector<SvgPoint>& out, SvgPoint p0, double rx, double ry, double phiDeg, bool bLarge, bool bSweep,
            SvgPoint p1)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if ((p0.x == p1.x && p0.y == p1.y))
        return;
    // A zero radius makes the arc a straight line, and leaving here keeps the divisions below from
    // dividing by zero.
    if (rx == 0 || ry == 0) {
        out.push_back(p1);
        return;
    }
    const double phi = phiDeg * kPi / 180, cp = std::cos(phi), sp = std::sin(phi);
    const double dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
    // The start point in a frame centred midway between the ends and turned to the ellipse's axes;
    // there the end point is (-x1, -y1).
    const double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
    // Radii too small for the end points grow until they just reach.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii of 1 with ends 4 apart give lambda 4, so both double to 2.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Radii that just reach make num zero, and rounding may push it below; max keeps the root
    // real.
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two ellipses pass through both ends, and the sign picks the centre that suits the flags.
    if (bLarge == bSweep)
        k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = cp * cx1 - sp * cy1 + (p0.x + p1.x) / 2, cy = sp * cx1 + cp * cy1 + (p0.y + p1.y) / 2;
    // Dividing by the radii maps the ellipse to a unit circle, so the angles fit the cos and sin
    // in the loop below.
    const double theta = AngleBetween(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = AngleBetween((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // The angle came back as the short way round; a full turn is added or taken off when the sweep
    // runs the other way, so -90 degrees becomes 270.
    if (!bSweep && delta > 0)
        delta -= 2 * kPi;
    else if (bSweep && delta < 0)
        delta += 2 * kPi;
    // Steps of about pi / 32 at most, so a quarter turn gets some 16 pieces; the minimum of 2
    // gives a short arc a point between its ends.
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 32))));
    for (int i = 1; i < n; i++) {
        const double a = theta + delta * i / n;
        const double ex = rx * std::cos(a), ey = ry * std::sin(a);
        out.push_back({cp * ex - sp * ey + cx, sp * ex + cp * ey + cy});
    }
    out.push_back(p1); // exactly where the next command starts
}

} // namespace

// The product applies o first, then this one. Translate by 10 times scale by 2 takes x = 1 to 12;
// the other order takes it to 22.
SvgTransform SvgTransform::operator*(const SvgTransform& o) const
{
    return {a * o.a + c * o.b,     b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d,     a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

bool ParseSvgTransform(std::string_view text, SvgTransform& transform, std::string& error)
{
    transform = SvgTransform();
    CNumberScanner s(text);
    while (!s.AtEnd()) {
        std::string name;
        while ((s.Peek() >= 'a' && s.Peek() <= 'z') || (s.Peek() >= 'A' && s.Peek() <= 'Z'))
            name += s.Take();
        s.SkipSpaces();
        if (name.empty() || s.Take() != '(') {
            error = "a transform '" + std::string(text) + "' cannot be read";
            return false;
        }
        std::vector<double> v;
        double x = 0;
        // A malformed number ends the loop with the scanner still on it, and the test for the
        // closing bracket then reports it.
        while (s.AtNumber() && s.Number(x))
            v.push_back(x);
        s.SkipSeparators();
        if (s.Take() != ')') {
            error = "a transform '" + std::string(text) + "' cannot be read";
            return false;
        }
        // The branches below set just the fields they need and rely on a default transform being
        // the identity. A wrong count of values matches no branch and is refused.
        SvgTransform t;
        const size_t n = v.size();
        if (name == "matrix" && n == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            t.e = v[0];
            t.f = n == 2 ? v[1] : 0;
        } else if (name == "scale" && (n == 1 || n == 2)) {
            t.a = v[0];
            t.d = n == 2 ? v[1] : v[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double r = v[0] * kPi / 180, cr = std::cos(r), sr = std::sin(r);
            t = {cr, sr, -sr, cr, 0, 0};
            if (n == 3) {
                const SvgTransform to{1, 0, 0, 1, v[1], v[2]}, back{1, 0, 0, 1, -v[1], -v[2]};
                // Moves the centre to the origin, turns, and moves back: rotate(90, 10, 0) leaves
                // (10, 0) in place and takes (11, 0) to (10, 1).
                t = to * t * back;
            }
        } else if (name == "skewX" && n == 1) {
            t.c = std::tan(v[0] * kPi / 180);
        } else if (name == "skewY" && n == 1) {
            t.b = std::tan(v[0] * kPi / 180);
        } else {
            error = "a transform " + name + " with " + std::to_string(n) + " values cannot be read";
            return false;
        }
        // The list applies right to left to a point: the first one is outermost.
        transform = transform * t;
    }
    return true;
}

bool ParseSvgPathData(std::string_view d, std::vector<SvgSubpath>& subpaths, std::string& error)
{
    subpaths.clear();
    CNumberScanner s(d);
    SvgPoint cur{0, 0}, start{0, 0};
    SvgPoint lastCubic{0, 0}, lastQuad{0, 0}; // reflected by S and T
    char prev = '\0';
    char cmd = '\0';
    auto bad = [&](const std::string& why) {
        error = "path data cannot be read at character " + std::to_string(s.Position() + 1) + ": " + why;
        return false;
    };
    // The point list to draw into. After a Z it opens a new subpath at the pen, so drawing may go
    // on without an M. The reference points into subpaths and must not be kept across another
    // push_back there.
    auto current = [&]() -> std::vector<SvgPoint>& {
        if (subpaths.empty() || subpaths.back().bClosed) {
            subpaths.push_back({});
            subpaths.back().points.push_back(cur);
            start = cur;
        }
        return subpaths.back().points;
    };
    while (!s.AtEnd()) {
        const char c = s.Peek();
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            cmd = s.Take();
        } else if (cmd == '\0') {
            return bad("it does not start with a command");
        } else if (cmd == 'Z' || cmd == 'z') {
            // Z reads no numbers, so repeating it here would never advance and the loop would not
            // end.
            return bad("numbers after Z");
        }
        // A move's further pairs are lines.
        const bool rel = cmd >= 'a' && cmd <= 'z';
        const char up = static_cast<char>(rel ? cmd - 'a' + 'A' : cmd);
        auto num = [&](double& v) { return s.Number(v); };
        // Relative points count from cur, which the commands move after reading their last point.
        // With the pen at (10, 10), "c 1 0 2 0 3 0" gives x 11, 12 and 13, not a running sum.
        auto pt = [&](SvgPoint& p) {
            if (!num(p.x) || !num(p.y))
                return false;
            if (rel) {
                p.x += cur.x;
                p.y += cur.y;
            }
            return true;
        };
        switch (up) {
        case 'M': {
            SvgPoint p;
            if (!pt(p))
                return bad("M needs a point");
            cur = start = p;
            subpaths.push_back({});
            subpaths.back().points.push_back(p);
            // Pairs that follow without a letter repeat cmd, so "m 1 1 2 2" goes on as a relative
            // line.
            cmd = rel ? 'l' : 'L';
            break;
        }
        case 'L': {
            SvgPoint p;
            if (!pt(p))
                return bad("L needs a point");
            current().push_back(p);
            cur = p;
            break;
        }
        case 'H': {
            double x;
            if (!num(x))
                return bad("H needs a number");
            SvgPoint p{rel ? cur.x + x : x, cur.y};
            current().push_back(p);
            cur = p;
            break;
        }
        case 'V': {
            double y;
            if (!num(y))
                return bad("V needs a number");
            SvgPoint p{cur.x, rel ? cur.y + y : y};
            current().push_back(p);
            cur = p;
            break;
        }
        case 'C':
        case 'S': {
            SvgPoint p1, p2, p3;
            if (up == 'C') {
                if (!pt(p1))
                    return bad("C needs three points");
            } else {
                const bool smooth = prev == 'C' || prev == 'S';
                // Mirrors the last control point through the pen: pen (10, 0) and control (8, 3)
                // give (12, -3). After another kind of command the pen itself serves.
                p1 = smooth ? SvgPoint{2 * cur.x - lastCubic.x, 2 * cur.y - lastCubic.y} : cur;
            }
            if (!pt(p2) || !pt(p3))
                return bad(std::string(1, up) + " needs its points");
            AddCubic(current(), cur, p1, p2, p3);
            lastCubic = p2;
            cur = p3;
            break;
        }
        case 'Q':
        case 'T': {
            SvgPoint p1, p2;
            if (up == 'Q') {
                if (!pt(p1))
                    return bad("Q needs two points");
            } else {
                const bool smooth = prev == 'Q' || prev == 'T';
                p1 = smooth ? SvgPoint{2 * cur.x - lastQuad.x, 2 * cur.y - lastQuad.y} : cur;
            }
            if (!pt(p2))
                return bad(std::string(1, up) + " needs its point");
            AddQuadratic(current(), cur, p1, p2);
            // T stores its mirrored point as well, so a run of T commands keeps mirroring from one
            // to the next.
            lastQuad = p1;
            cur = p2;
            break;
        }
        case 'A': {
            double rx, ry, phi;
            bool large, sweep;
            SvgPoint p;
            if (!num(rx) || !num(ry) || !num(phi) || !s.Flag(large) || !s.Flag(sweep) || !pt(p))
                return bad("A needs radii, an angle, two flags and a point");
            AddArc(current(), cur, rx, ry, phi, large, sweep, p);
            cur = p;
            break;
        }
        case 'Z': {
            // A repeated Z changes nothing. The pen returns to the start, from where a following
            // relative command counts; no closing point is added.
            if (!subpaths.empty() && !subpaths.back().bClosed) {
                subpaths.back().bClosed = true;
                cur = start;
            }
            break;
        }
        default:
            return bad(std::string("unknown command ") + cmd);
        }
        prev = up;
    }
    // A subpath back at its start is closed too, as drawing programs often write them.
    for (SvgSubpath& sp : subpaths) {
        if (sp.bClosed || sp.points.size() < 3)
            continue;
        const SvgPoint a = sp.points.front(), b = sp.points.back();
        // The tolerance grows with the subpath's reach from its first point, so it works in
        // whatever units: a reach of 1000 allows a gap of 0.000001.
        double extent = 0;
        for (const SvgPoint& p : sp.points)
            extent = std::max({extent, std::fabs(p.x - a.x), std::fabs(p.y - a.y)});
        if (std::hypot(b.x - a.x, b.y - a.y) <= 1e-9 * extent)
            sp.bClosed = true;
    }
    return true;
}

} // namespace vantrel::fit
