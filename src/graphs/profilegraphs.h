#pragma once
// The profile graphs of a track: height, slope, radius (3-D, and in plan in grey) and
// clearance against the distance along the track, with the segment starts and their point
// numbers, the limit lines and the stretches past a limit shaded. One painter for the
// profile window and the plan's profile page, laid out in millimetres on a CSheet.

#include <QColor>
#include <QRectF>

#include <optional>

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

// The four graphs into rc (millimetres on the sheet); hover is a distance to mark with a
// line across them, if any.
void PaintProfileGraphs(CSheet& sheet, const QRectF& rc, const analysis::TrackProfile& profile,
                        const analysis::ProfileLimits& limits, std::optional<double> hover = std::nullopt);

} // namespace vantrel::graphs
