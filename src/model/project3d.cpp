#include "project3d.h"

#include <cmath>

namespace vantrel {

namespace {

// CSplinePoint::Rotate with its cosines and sines taken once rather than for every point. The
// arithmetic is Rotate's, step for step and in the same precision, the products with the
// cosine 1 and sine 0 of an axis that does not turn included (an infinite coordinate makes
// them NaN), so every point lands on the same floats.
class CFixedRotation {
public:
    CFixedRotation(float fAngleX, float fAngleY, float fAngleZ)
    {
        const float angles[3] = {fAngleX, fAngleY, fAngleZ};
        for (int i = 0; i < 3; i++) {
            // Degrees to radians as Rotate converts them. The angle passes through a volatile
            // so that the compiler cannot fold the cosine into a constant of its own rounding:
            // the library's value, which Rotate gets, is the one to match.
            volatile double a = angles[i] / 180.0 * 3.14;
            m_c[i] = std::cos(a);
            m_s[i] = std::sin(a);
        }
    }

    void Apply(float& x, float& y, float& z) const
    {
        const float y1 = static_cast<float>(y * m_c[0] - z * m_s[0]);
        const float z1 = static_cast<float>(z * m_c[0] + y * m_s[0]);
        const float x1 = static_cast<float>(x * m_c[1] - z1 * m_s[1]);
        const float z2 = static_cast<float>(z1 * m_c[1] + x * m_s[1]);
        const float x2 = static_cast<float>(x1 * m_c[2] - y1 * m_s[2]);
        const float y2 = static_cast<float>(y1 * m_c[2] + x1 * m_s[2]);
        x = x2;
        y = y2;
        z = z2;
    }

private:
    double m_c[3];
    double m_s[3];
};

const CFixedRotation kTurnY(0, k3DViewTurnY, 0);
const CFixedRotation kTurnX(k3DViewTurnX, 0, 0);

} // namespace

ScreenXY Project3DView(float x, float y, float z)
{
    kTurnY.Apply(x, y, z);
    kTurnX.Apply(x, y, z);
    // Scale(0.5) as that method computes it.
    return {static_cast<float>(x * 0.5), static_cast<float>(y * 0.5)};
}

} // namespace vantrel
