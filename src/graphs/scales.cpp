/*
 * Picks round steps, lists their multiples and writes numbers for graph axes.
 */
#include "scales.h"

#include <cmath>

#include "problems.h"

namespace vantrel::graphs {

double NiceAtLeast(double v, bool quarters)
{
    // Written as !(v > 0) so that NaN also gives 1.
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    // The tolerance keeps 2.0000000001 at 2 instead of jumping to 5.
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if ((quarters || m != 2.5) && m * decade >= v * (1 - 1e-9))
            return m * decade;
    return 10 * decade;
}

std::vector<double> Ticks(double lo, double hi, double step)
{
    std::vector<double> ticks;
    const double first = std::ceil(lo / step), last = std::floor(hi / step + 1e-9);
    // Where adding 1 no longer changes first, the loop below would never end.
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > 200 || first + 1 == first)
        return ticks;
    for (double k = first; k <= last; k++)
        ticks.push_back(k * step);
    return ticks;
}

QString Number(double v)
{
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::fromStdString(analysis::ShortNumber(v));
}

} // namespace vantrel::graphs
