#pragma once
// The design speed and the force limits that `check` and `info` take: --speed KMH,
// --units-per-metre U, --max-side-g G, --min-vertical-g G and --max-vertical-g G.

#include <map>
#include <optional>
#include <string>

#include "cli.h"
#include "forces.h"

namespace vantrel::cli {

struct SpeedOptions {
    std::optional<analysis::DesignSpeed> speed; // with --speed
    double unitsPerMetre = analysis::kDefaultUnitsPerMetre;
    analysis::ForceLimits limits;
    bool given = false; // any of the options
};

// The options' names for Parse, each taking a value.
void AddSpeedOptions(std::map<std::string, bool>& known);

// Each a number read as the limits are (LimitOption): above 0; a least vertical force no more
// than 1 g, a largest no less, since every track has level samples. A command whose check
// needs a speed (needSpeed) takes the others only with --speed.
SpeedOptions ReadSpeedOptions(const Args& args, const std::string& command, bool needSpeed);

// The fields of the options in JSON, after an opening brace: "units_per_metre": 2, ...
std::string SpeedOptionsJson(const SpeedOptions& options);

} // namespace vantrel::cli
