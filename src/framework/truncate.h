#pragma once
// The one float-to-integer conversion of the program: truncation toward zero, defined for
// every input. A bare cast of NaN, an infinity or a value beyond int is undefined behaviour.

#include <climits>
#include <cmath>

inline int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483648.0)
        return INT_MAX;
    if (v <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(v);
}

inline int TruncToInt(float v) { return TruncToInt(static_cast<double>(v)); }

// Truncation toward zero into a signed 16-bit word, saturating at its ends.
inline short TruncToShort(float v)
{
    int n = TruncToInt(v);
    if (n > 32767)
        return 32767;
    if (n < -32768)
        return -32768;
    return static_cast<short>(n);
}
