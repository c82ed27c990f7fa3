/*
 * Pins down the in-place arithmetic of a spline point. Rotated points go through ExpectPoint,
 * which allows for float rounding, while zero rotation, scaling and translation are compared
 * exactly. Each test builds its own point, so none depends on another's result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SplinePoint.h"

namespace {
void ExpectPoint(const CSplinePoint& p, float x, float y, float z)
{
    // Tolerance of a couple of float steps around the stated figures.
    EXPECT_NEAR(p.m_fX, x, 1e-6f * std::max(1.0f, std::fabs(x)));
    EXPECT_NEAR(p.m_fY, y, 1e-6f * std::max(1.0f, std::fabs(y)));
    EXPECT_NEAR(p.m_fZ, z, 1e-6f * std::max(1.0f, std::fabs(z)));
}
} // namespace

TEST(SplinePointRotate, UsesPiAs314AndTheAxisOrder)
{
    struct Case {
        float px, py, pz;
        float ax, ay, az;
        float x, y, z;
    } cases[] = {
        {0, 1, 0, 90, 0, 0, 0, 0.000796326727f, 0.999999702f},
        {0, 0, 1, 90, 0, 0, 0, -0.999999702f, 0.000796326727f},
        {1, 0, 0, 0, 90, 0, 0.000796326727f, 0, 0.999999702f},
        {1, 0, 0, 0, 0, 90, 0.000796326727f, 0.999999702f, 0},
        {1, 0, 0, 0, 180, 0, -0.999998748f, 0, 0.00159265287f},
        {100, 0, 0, 0, 0, 360, 99.9994965f, -0.318530172f, 0},
    };
    for (const auto& c : cases) {
        CSplinePoint p(c.px, c.py, c.pz);
        p.Rotate(c.ax, c.ay, c.az);
        SCOPED_TRACE(testing::Message() << c.ax << "/" << c.ay << "/" << c.az);
        ExpectPoint(p, c.x, c.y, c.z);
    }
}

TEST(SplinePointRotate, ZeroAnglesLeaveThePointExactly)
{
    CSplinePoint p(123.456f, -7.25f, 1e6f);
    p.Rotate(0, 0, 0);
    EXPECT_EQ(p.m_fX, 123.456f);
    EXPECT_EQ(p.m_fY, -7.25f);
    EXPECT_EQ(p.m_fZ, 1e6f);
}

TEST(SplinePointScaleTranslate, Values)
{
    CSplinePoint p(3, -5, 7);
    p.Scale(0.5);
    EXPECT_EQ(p.m_fX, 1.5f);
    EXPECT_EQ(p.m_fY, -2.5f);
    EXPECT_EQ(p.m_fZ, 3.5f);
    p.Scale(0);
    EXPECT_EQ(p.m_fX, 0.0f);
    EXPECT_EQ(p.m_fY, 0.0f);
    EXPECT_EQ(p.m_fZ, 0.0f);
    p.Translate(1.25f, -2, 3);
    EXPECT_EQ(p.m_fX, 1.25f);
    EXPECT_EQ(p.m_fY, -2.0f);
    EXPECT_EQ(p.m_fZ, 3.0f);
}

TEST(SplinePointScaleTranslate, NonFiniteValuesPassThroughWithoutFault)
{
    const float inf = std::numeric_limits<float>::infinity();
    CSplinePoint p(std::nanf(""), inf, -inf);
    // NaN and infinity mix in the rotation, so x may end as either, but must not come out finite.
    p.Rotate(45, 45, 45);
    p.Scale(0.5);
    p.Translate(1, 1, 1);
    EXPECT_TRUE(std::isnan(p.m_fX) || std::isinf(p.m_fX));
}
