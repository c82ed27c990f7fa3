// The outline of a text file: one place a line, "x z" or "x y z", the numbers apart by
// spaces, tabs, commas or semicolons. A first line that is not numbers is a header; lines
// starting with # are comments. Numbers are read the same in every locale.

#include "outline.h"

#include <charconv>
#include <cmath>

namespace vantrel::fit {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r'; }

// The fields of a line; false when one is not a number.
bool SplitNumbers(std::string_view line, std::vector<double>& values, std::string& bad)
{
    values.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i]))
            i++;
        if (i >= line.size())
            break;
        size_t j = i;
        while (j < line.size() && !IsSeparator(line[j]))
            j++;
        std::string_view field = line.substr(i, j - i);
        if (field.size() > 1 && field.front() == '+')
            field.remove_prefix(1);
        double v = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
        if (ec != std::errc() || end != field.data() + field.size()) {
            bad = std::string(line.substr(i, j - i));
            return false;
        }
        values.push_back(v);
        i = j;
    }
    return true;
}

} // namespace

bool ParseTextOutline(std::string_view text, Outline& outline, std::string& error)
{
    outline.points.clear();
    size_t columns = 0;
    bool first = true;
    size_t lineNumber = 0;
    std::vector<double> values;
    size_t start = 0;
    // A byte-order mark is no part of the header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        start = 3;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        lineNumber++;
        const size_t content = line.find_first_not_of(" \t\r,;");
        if (content == std::string_view::npos || line[content] == '#')
            continue;
        std::string bad;
        const bool numbers = SplitNumbers(line, values, bad);
        if (first && !numbers) {
            first = false; // the header
            continue;
        }
        first = false;
        if (!numbers) {
            error = "line " + std::to_string(lineNumber) + ": '" + bad + "' is not a number";
            return false;
        }
        if (columns == 0) {
            if (values.size() != 2 && values.size() != 3) {
                error = "line " + std::to_string(lineNumber) + " has " + std::to_string(values.size()) +
                        " numbers; a place is \"x z\" or \"x y z\"";
                return false;
            }
            columns = values.size();
        } else if (values.size() != columns) {
            error = "line " + std::to_string(lineNumber) + " has " + std::to_string(values.size()) + " numbers, not " +
                    std::to_string(columns) + " as the lines before";
            return false;
        }
        for (double v : values) {
            if (!std::isfinite(v)) {
                error = "line " + std::to_string(lineNumber) + " holds a number that is not finite";
                return false;
            }
        }
        if (outline.points.size() >= kMaxOutlinePoints) {
            error = "has more places than an outline may have (" + std::to_string(kMaxOutlinePoints) + ")";
            return false;
        }
        if (columns == 2)
            outline.points.push_back({values[0], 0, values[1]});
        else
            outline.points.push_back({values[0], values[1], values[2]});
    }
    if (columns == 0) {
        error = "holds no places (lines of \"x z\" or \"x y z\")";
        return false;
    }
    outline.bHeights = columns == 3;
    return true;
}

} // namespace vantrel::fit
