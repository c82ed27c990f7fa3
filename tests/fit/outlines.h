#pragma once
// Outlines whose shape is known, as files of each kind would give them.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "outline.h"

namespace fitfixtures {

using vantrel::fit::Outline;
using vantrel::fit::OutlinePoint;

constexpr double kPi = std::numbers::pi;

// A circle of radius r about the origin, n places, anticlockwise seen from above (x right,
// z up) unless clockwise.
inline Outline Circle(double r, int n, bool clockwise = false)
{
    Outline o;
    for (int i = 0; i < n; i++) {
        const double a = 2 * kPi * i / n * (clockwise ? -1 : 1);
        o.points.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    return o;
}

// A rectangle w x h with corners rounded to radius r, about the origin, anticlockwise.
inline Outline RoundedRectangle(double w, double h, double r, int perCorner = 16)
{
    Outline o;
    const double cx[4] = {w / 2 - r, -w / 2 + r, -w / 2 + r, w / 2 - r};
    const double cz[4] = {h / 2 - r, h / 2 - r, -h / 2 + r, -h / 2 + r};
    for (int c = 0; c < 4; c++) {
        for (int i = 0; i <= perCorner; i++) {
            const double a = kPi / 2 * (c + static_cast<double>(i) / perCorner);
            o.points.push_back({cx[c] + r * std::cos(a), 0, cz[c] + r * std::sin(a)});
        }
    }
    return o;
}

// A figure eight (a lemniscate of Gerono) that crosses itself at the origin.
inline Outline FigureEight(double a, int n)
{
    Outline o;
    for (int i = 0; i < n; i++) {
        const double t = 2 * kPi * i / n;
        o.points.push_back({a * std::sin(t), 0, a * std::sin(t) * std::cos(t)});
    }
    return o;
}

} // namespace fitfixtures
