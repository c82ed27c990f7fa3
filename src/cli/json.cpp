// Numbers and strings as the JSON outputs write them.

#include <cmath>
#include <cstdio>

#include "cli.h"

namespace vantrel::cli {

std::string JsonNumber(double v)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(v))
        return "null";
    char buf[64];
    // Nine significant digits at most, without trailing zeros: 0.5 stays 0.5 and 1234567.891
    // becomes 1234567.89.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    // Unsigned, because a negative char would pass the test below 0x20 and bytes of UTF-8 text
    // would be escaped.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace vantrel::cli
