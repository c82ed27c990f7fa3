#include "SplinePoint.h"

#include <cmath>

void CSplinePoint::Translate(float dx, float dy, float dz)
{
    m_fX = m_fX + dx;
    m_fY = m_fY + dy;
    m_fZ = m_fZ + dz;
}

namespace {
// Degrees to radians the way the track files were always made: pi is 3.14 here, and the
// division comes first. Changing it would move every 3D picture.
double ToRadians(float fAngle) { return fAngle / 180.0 * 3.14; }
}

void CSplinePoint::Rotate(float fAngleX, float fAngleY, float fAngleZ)
{
    double a = ToRadians(fAngleX);
    double c = std::cos(a);
    double s = std::sin(a);
    float y1 = static_cast<float>(m_fY * c - m_fZ * s);
    float z1 = static_cast<float>(m_fZ * c + m_fY * s);

    a = ToRadians(fAngleY);
    c = std::cos(a);
    s = std::sin(a);
    float x1 = static_cast<float>(m_fX * c - z1 * s);
    float z2 = static_cast<float>(z1 * c + m_fX * s);

    a = ToRadians(fAngleZ);
    c = std::cos(a);
    s = std::sin(a);
    float x2 = static_cast<float>(x1 * c - y1 * s);
    float y2 = static_cast<float>(y1 * c + x1 * s);

    m_fX = x2;
    m_fY = y2;
    m_fZ = z2;
}

void CSplinePoint::Scale(double dFactor)
{
    m_fX = static_cast<float>(m_fX * dFactor);
    m_fY = static_cast<float>(m_fY * dFactor);
    m_fZ = static_cast<float>(m_fZ * dFactor);
}
