#pragma once
// Round numbers for scales, grids and axes, and numbers as the sheets write them.

#include <QString>

#include <vector>

namespace vantrel::graphs {

// The first of 1, 2, 5, 10, 20, ... that is at least v (v > 0); with 2.5 between 2 and 5
// when quarters, for a scale, so that a drawing fills more of its page.
double NiceAtLeast(double v, bool quarters = false);

// The multiples of step from lo to hi. Far from 0 a step may be lost in the rounding of
// the coordinates (a point of a recovered track may lie anywhere): then there are none.
std::vector<double> Ticks(double lo, double hi, double step);

// v in the fewest digits that tell it (as check writes numbers); "inf" and "-inf".
QString Number(double v);

} // namespace vantrel::graphs
