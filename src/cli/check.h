#pragma once
// `check`: the analysis of one track as lines in the style of compilers, or as JSON.

#include <string>

#include "problems.h"

namespace vantrel::cli {

std::string CheckText(const std::string& file, const analysis::TrackAnalysis& report);
std::string CheckJson(const std::string& file, const analysis::TrackAnalysis& report);

} // namespace vantrel::cli
