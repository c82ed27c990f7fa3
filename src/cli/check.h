#pragma once
// `check`: the analysis of one track as lines in the style of compilers, or as JSON.

#include <optional>
#include <string>

#include "profilelimits.h"
#include "speedoptions.h"

namespace vantrel::cli {

// With a design speed, the figures end with the largest speed within the force limits.
std::string CheckText(const std::string& file, const analysis::TrackAnalysis& report, const SpeedOptions& speed = {},
                      const std::optional<double>& largestSpeed = std::nullopt);
// With limits, the stretches past them and the limits follow the other problems; with a
// design speed, the speed, the force limits, the largest speed within them (null when no
// speed is too fast) and the stretches past them.
std::string CheckJson(const std::string& file, const analysis::TrackAnalysis& report,
                      const analysis::ProfileLimits& limits = {}, const SpeedOptions& speed = {},
                      const std::optional<double>& largestSpeed = std::nullopt);

} // namespace vantrel::cli
