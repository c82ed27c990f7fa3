/*
 * Pins down the growable array's contract: Add returns the index of the new element, capacity
 * grows in bounded steps, RemoveAll gives the storage back, and a bad index aborts.
 */
#include <gtest/gtest.h>

#include "carray.h"

TEST(CArrayTest, AddReturnsIndexAndKeepsOrder)
{
    CArray<int, int> a;
    for (int i = 0; i < 3000; i++)
        EXPECT_EQ(a.Add(i * 2), i);
    ASSERT_EQ(a.GetSize(), 3000);
    for (int i = 0; i < 3000; i++)
        EXPECT_EQ(a[i], i * 2);
    a[5] = 7;
    EXPECT_EQ(a.GetAt(5), 7);
}

TEST(CArrayTest, GrowsByAnEighthBetweenFourAnd1024)
{
    CArray<int, int> a;
    a.Add(0);
    EXPECT_EQ(a.GetCapacity(), 4);
    while (a.GetSize() < 4)
        a.Add(0);
    a.Add(0); // 4 -> 8 (an eighth of 4 is below the minimum of 4)
    EXPECT_EQ(a.GetCapacity(), 8);
    while (a.GetSize() < 16384)
        a.Add(0);
    // Growth may have overshot 16384, so the array is filled to its real capacity first; only then
    // does one more Add force a growth step.
    int cap = a.GetCapacity();
    while (a.GetSize() < cap)
        a.Add(0);
    a.Add(0); // an eighth of 16384 and more is capped at 1024
    EXPECT_EQ(a.GetCapacity(), cap + 1024);
}

TEST(CArrayTest, RemoveAllReleasesStorage)
{
    CArray<int, int> a;
    for (int i = 0; i < 100; i++)
        a.Add(i);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
}

TEST(CArrayDeathTest, OutOfRangeAccessAborts)
{
    CArray<int, int> a;
    a.Add(1);
    // Index 1 equals the size, so it is refused even where spare capacity exists.
    EXPECT_DEATH(a[1], "Assertion failed");
    EXPECT_DEATH(a[-1], "Assertion failed");
}
