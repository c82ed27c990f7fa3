// Measurements between two places.

#include "measure.h"

#include <cmath>

#include "problems.h"

namespace vantrel::analysis {

// Works from the two positions alone for plan, straight and height; only the distance along the
// track needs the profile, and it stays empty otherwise.
Measurement MeasureBetween(const TrackProfile& profile, const MeasurePlace& a, const MeasurePlace& b)
{
    const double dx = double(b.at.x) - a.at.x, dy = double(b.at.y) - a.at.y, dz = double(b.at.z) - a.at.z;
    Measurement m{std::hypot(dx, dz), std::hypot(dx, dy, dz), dy, std::nullopt};
    const int n = static_cast<int>(profile.samples.size());
    // A sample of -1, or one past the end of this profile, leaves along empty.
    if (a.sample >= 0 && b.sample >= 0 && a.sample < n && b.sample < n) {
        double along = profile.samples[static_cast<size_t>(b.sample)].distance -
                       profile.samples[static_cast<size_t>(a.sample)].distance;
        // b comes before a in sample order, so the way leads over the loop's start: from 450 to 30
        // on a length of 500 gives -420 + 500 = 80.
        if (along < 0)
            along += profile.length;
        m.along = along;
    }
    return m;
}

std::string MeasurementText(const Measurement& m)
{
    std::string text = "plan " + ShortNumber(m.plan) + ", straight " + ShortNumber(m.straight) + ", height " +
                       (m.height > 0 ? "+" : "") + ShortNumber(m.height);
    if (m.along)
        text += ", along the track " + ShortNumber(*m.along);
    return text;
}

} // namespace vantrel::analysis
