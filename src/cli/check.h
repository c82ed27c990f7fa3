#pragma once
// `check`: the analysis of one track as lines in the style of compilers, or as JSON.

#include <string>

#include "profilelimits.h"

namespace vantrel::cli {

std::string CheckText(const std::string& file, const analysis::TrackAnalysis& report);
// With limits, the stretches past them and the limits follow the other problems.
std::string CheckJson(const std::string& file, const analysis::TrackAnalysis& report,
                      const analysis::ProfileLimits& limits = {});

} // namespace vantrel::cli
