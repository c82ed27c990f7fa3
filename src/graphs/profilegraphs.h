#pragma once
// The profile graphs of a track: height, slope, radius (3-D, and in plan in grey) and
// clearance, and at a design speed the sideways and vertical forces, against the distance
// along the track, with the segment starts and their point
// numbers, the limit lines and the stretches past a limit shaded. One painter for the
// profile window and the plan's profile page, laid out in millimetres on a CSheet.

#include <QColor>
#include <QRectF>

#include <optional>
#include <vector>

#include "forces.h"
#include "profile.h"
#include "profilelimits.h"
#include "sheet.h"

namespace vantrel::graphs {

// The shade of a stretch past a limit.
inline const QColor kPastColor(255, 205, 205);
// The line at a hovered distance: the colour of the mark the track views show there.
inline const QColor kHoverColor(0, 170, 80);

// Where PaintProfileGraphs puts the distance axis across rc (millimetres): the graphs'
// common left and width.
QRectF ProfilePlotArea(const QRectF& rc);

// The forces on a car at a design speed, one per sample of the profile, and their limits.
struct ProfileForces {
    std::vector<analysis::SampleForces> forces;
    analysis::ForceLimits limits;
};

// The four graphs into rc (millimetres on the sheet), and with forces (one per sample) two
// more under them, of the sideways and the vertical force; hover is a distance to mark with
// a line across them, if any.
void PaintProfileGraphs(CSheet& sheet, const QRectF& rc, const analysis::TrackProfile& profile,
                        const analysis::ProfileLimits& limits, std::optional<double> hover = std::nullopt,
                        const ProfileForces* pForces = nullptr);

} // namespace vantrel::graphs
