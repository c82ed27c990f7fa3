/*
 * Checks the pseudo-random generator against known values, and that a seed fixes its sequence and
 * its values stay within 0 to 32767.
 */
#include <gtest/gtest.h>

#include "crt.h"

TEST(CrtRand, KnownSequenceForSeedOne)
{
    // The C runtime's generator with its default seed of 1.
    crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int e : expected)
        EXPECT_EQ(crt::rand(), e);
}

TEST(CrtRand, SameSeedSameSequenceAndRange)
{
    crt::srand(12345);
    std::vector<int> a;
    for (int i = 0; i < 1000; i++)
        a.push_back(crt::rand());
    // Seeding again with the same value must restart the sequence from its first number.
    crt::srand(12345);
    for (int i = 0; i < 1000; i++)
        EXPECT_EQ(crt::rand(), a[i]);
    for (int v : a) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
    }
}
