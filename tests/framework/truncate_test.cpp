/*
 * Pins down how TruncToInt and TruncToShort turn floating-point values into integers: the fraction
 * is dropped toward zero, values out of range stop at the nearest limit, and NaN gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "truncate.h"

TEST(Truncate, TowardZeroAndDefinedEverywhere)
{
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    struct Case {
        double in;
        int out;
    } cases[] = {
        {12.9, 12},
        {-3.7, -3},
        {-0.5, 0},
        {0.0, 0},
        {2147483647.0, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {1e30, 2147483647},
        {-1e30, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncToInt(c.in), c.out) << c.in;
    EXPECT_EQ(TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Truncate, ShortSaturates)
{
    EXPECT_EQ(TruncToShort(32767.9f), 32767);
    EXPECT_EQ(TruncToShort(40000.0f), 32767);
    EXPECT_EQ(TruncToShort(-32768.0f), -32768);
    EXPECT_EQ(TruncToShort(-1e9f), -32768);
    EXPECT_EQ(TruncToShort(-1.9f), -1);
    EXPECT_EQ(TruncToShort(std::nanf("")), 0);
}
