/*
 * Checks that CString's Format writes integers as printf does and holds a result of 5001
 * characters.
 */
#include <gtest/gtest.h>

#include "cstring.h"

TEST(CStringTest, FormatsLikePrintf)
{
    CString s;
    s.Format("Num : %d", 0);
    EXPECT_EQ(s, "Num : 0");
    s.Format("Num : %d", -1234567);
    EXPECT_EQ(s, "Num : -1234567");
    std::string longText(5000, 'x');
    s.Format("%s!", longText.c_str());
    EXPECT_EQ(s.GetLength(), 5001);
}
