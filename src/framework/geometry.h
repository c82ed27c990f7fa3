/*
 * Gives points, sizes and rectangles value semantics on top of plain structs, adding constructors,
 * comparison and simple measurements but no further data. Rectangles exclude their right and
 * bottom edges, and nothing here normalises them.
 */
#pragma once
// CPoint, CSize and CRect: plain pairs of 32-bit integers.

#include "afxdefs.h"

struct tagPOINT { LONG x; LONG y; };
struct tagSIZE { LONG cx; LONG cy; };
struct tagRECT { LONG left; LONG top; LONG right; LONG bottom; };
using POINT = tagPOINT;
using SIZE = tagSIZE;
using RECT = tagRECT;
using LPRECT = RECT*;
using LPPOINT = POINT*;

class CPoint : public tagPOINT {
public:
    CPoint() : tagPOINT{0, 0} {}
    CPoint(int ix, int iy) : tagPOINT{ix, iy} {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
};

class CSize : public tagSIZE {
public:
    CSize() : tagSIZE{0, 0} {}
    CSize(int w, int h) : tagSIZE{w, h} {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
};

class CRect : public tagRECT {
public:
    CRect() : tagRECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    CRect(const RECT& r) : tagRECT(r) {}
    // Negative when the edges are swapped: left 10 and right 4 give -6, and IsRectEmpty then
    // answers true.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // For CRect(0, 0, 10, 10), x = 9 is inside and x = 10 is not, so adjoining rectangles share no
    // point.
    bool PtInRect(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Points at this very object, so a function that writes through the pointer changes the
    // rectangle; a const CRect does not convert.
    operator LPRECT() { return this; }
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
