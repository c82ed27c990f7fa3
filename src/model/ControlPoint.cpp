#include "ControlPoint.h"

bool CControlPoint::HitTest(int x, int y)
{
    const int h = m_nSize / 2;
    // Strict on all four sides: a 9 x 9 sensitive block for a 10-unit handle.
    if (m_nX - h < x && x < m_nX + h && m_nY - h < y && y < m_nY + h) {
        m_bSelected = true;
        return true;
    }
    return false;
}
