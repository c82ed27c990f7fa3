// The arguments of a command: positional ones and the options it knows.

#include "cli.h"

#include "problems.h"
#include "translate.h"

namespace vantrel::cli {

// Walks argv once and sorts each argument into options or positionals. The map holds each known
// option with its dashes, and true means it takes a value. The first argument that does not fit
// throws UsageError, so a returned Args holds known options only.
Args Parse(const std::string& command, const std::vector<std::string>& argv, const std::map<std::string, bool>& known)
{
    Args args;
    bool onlyPositional = false;
    for (size_t i = 0; i < argv.size(); i++) {
        const std::string& a = argv[i];
        // Only the first -- is swallowed; a second one is positional like everything after the
        // first.
        if (!onlyPositional && a == "--") {
            onlyPositional = true;
        } else if (!onlyPositional && a.size() > 1 && a[0] == '-') {
            // A lone - is too short to get here and stays positional.
            std::string name = a;
            std::string value;
            bool hasInlineValue = false;
            // Splits at the first =, so --x=a=b has the value a=b.
            size_t eq = a.find('=');
            if (eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                hasInlineValue = true;
            }
            auto it = known.find(name);
            if (it == known.end())
                throw UsageError(Format(AfxTranslate("vantrel-cli", "%1: unknown option '%2'"), {command, name}));
            if (it->second && !hasInlineValue) {
                if (i + 1 >= argv.size())
                    throw UsageError(Format(AfxTranslate("vantrel-cli", "%1: option '%2' needs a value"), {command, name}));
                // Takes the next argument whatever it looks like, even one starting with a dash,
                // and moves i past it.
                value = argv[++i];
            } else if (!it->second && hasInlineValue) {
                throw UsageError(Format(AfxTranslate("vantrel-cli", "%1: option '%2' takes no value"), {command, name}));
            }
            // A repeated option keeps its last value; one without a value is stored with an empty
            // string.
            args.options[name] = value;
        } else {
            args.positional.push_back(a);
        }
    }
    return args;
}

void ExpectPositional(const std::string& command, const Args& args, size_t n, const char* names)
{
    if (args.positional.size() != n)
        throw UsageError(Format(AfxTranslate("vantrel-cli", "%1: expected %2"), {command, names}));
}

std::optional<double> LimitOption(const Args& args, const std::string& command, const std::string& option)
{
    // Must come before at(), which throws for a key that is not there.
    if (!args.Has(option))
        return std::nullopt;
    const std::string& text = args.options.at(option);
    const std::optional<double> v = analysis::ParseLimit(text);
    if (!v)
        throw UsageError(
            Format(AfxTranslate("vantrel-cli", "%1: %2 needs a finite number above 0 (in decimals), not '%3'"), {command, option, text}));
    return v;
}

} // namespace vantrel::cli
