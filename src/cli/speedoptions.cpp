// The design speed and force limits of `check` and `info`.

#include "speedoptions.h"
#include "translate.h"

namespace vantrel::cli {

namespace {

// Both functions below walk this list, so a name added here is accepted by the parser and counted
// as given. Its value still has to be read in ReadSpeedOptions.
const char* const kNames[] = {"--speed", "--units-per-metre", "--max-side-g", "--min-vertical-g", "--max-vertical-g"};

} // namespace

void AddSpeedOptions(std::map<std::string, bool>& known)
{
    // True marks an option that takes a value.
    for (const char* name : kNames)
        known[name] = true;
}

SpeedOptions ReadSpeedOptions(const Args& args, const std::string& command, bool needSpeed)
{
    SpeedOptions o;
    for (const char* name : kNames)
        o.given = o.given || args.Has(name);
    // Read before the speed, because DesignSpeed takes the scale along with it.
    if (const std::optional<double> scale = LimitOption(args, command, "--units-per-metre"))
        o.unitsPerMetre = *scale;
    if (const std::optional<double> kmh = LimitOption(args, command, "--speed"))
        o.speed = analysis::DesignSpeed{*kmh, o.unitsPerMetre};
    o.limits.maxSideways = LimitOption(args, command, "--max-side-g");
    o.limits.minVertical = LimitOption(args, command, "--min-vertical-g");
    o.limits.maxVertical = LimitOption(args, command, "--max-vertical-g");
    // A car on a level, straight road feels 1 g, so a minimum above that would rule out every
    // speed. Exactly 1 is allowed. The lookup by at cannot fail, since a value was read from that
    // option.
    if (o.limits.minVertical && *o.limits.minVertical > 1.0)
        throw UsageError(Format(AfxTranslate("vantrel-cli", "%1: --min-vertical-g needs a number no more than 1, not '%2'"), {command, args.options.at("--min-vertical-g")}));
    // The same bound from the other side: 0.9 is refused, 1 accepted.
    if (o.limits.maxVertical && *o.limits.maxVertical < 1.0)
        throw UsageError(Format(AfxTranslate("vantrel-cli", "%1: --max-vertical-g needs a number no less than 1, not '%2'"), {command, args.options.at("--max-vertical-g")}));
    // Names the first option given in the order of the list, not of the command line.
    if (needSpeed && o.given && !o.speed)
        for (const char* name : kNames)
            if (args.Has(name))
                throw UsageError(Format(AfxTranslate("vantrel-cli", "%1: %2 needs --speed"), {command, name}));
    return o;
}

// Returns members without the enclosing braces, for the caller to place in its own object. Unset
// values become null; the scale has a number even when not given.
std::string SpeedOptionsJson(const SpeedOptions& o)
{
    auto number = [](const std::optional<double>& v) { return v ? JsonNumber(*v) : std::string("null"); };
    return "\"speed\": " + number(o.speed ? std::optional<double>(o.speed->kmh) : std::nullopt) +
           ", \"units_per_metre\": " + JsonNumber(o.unitsPerMetre) +
           ", \"max_side_g\": " + number(o.limits.maxSideways) +
           ", \"min_vertical_g\": " + number(o.limits.minVertical) +
           ", \"max_vertical_g\": " + number(o.limits.maxVertical);
}

} // namespace vantrel::cli
