#pragma once
// The square drag handle of a Front or Top view, in integer handle space.

#include "geometry.h"

class CControlPoint {
public:
    CControlPoint(int x, int y) : m_nSize(10), m_nY(y), m_nX(x), m_bSelected(false) {}
    virtual ~CControlPoint() = default;

    void SetPosition(int x, int y)
    {
        m_nX = x;
        m_nY = y;
    }
    // True, and marks the handle selected, when (x, y) lies strictly inside the square.
    bool HitTest(int x, int y);
    // A new point on the heap; the caller deletes it.
    CPoint* GetPoint() const { return new CPoint(m_nX, m_nY); }

    int m_nSize;
    int m_nY;
    int m_nX;
    bool m_bSelected;
};
