#pragma once
// A point of the track's working space, and the plain vertex record of the derived geometry.

struct VERTEX {
    float x;
    float y;
    float z;
};

class CSplinePoint {
public:
    CSplinePoint(float x, float y, float z) : m_fX(x), m_fY(y), m_fZ(z) {}
    CSplinePoint(const CSplinePoint&) = default;
    CSplinePoint& operator=(const CSplinePoint&) = default;
    virtual ~CSplinePoint() = default;

    void Translate(float dx, float dy, float dz);
    // Rotates about the x, then the y, then the z axis; angles in degrees.
    void Rotate(float fAngleX, float fAngleY, float fAngleZ);
    void Scale(double dFactor);

    float m_fX;
    float m_fY;
    float m_fZ;
};
