// The command table, the overview's help and the dispatch; each command lives in a file of
// its own.

#include "cli.h"

#include <iostream>

#include "translate.h"
#include "translations.h"

#ifndef VANTREL_VERSION
// Used when the build sets no version of its own; --version then prints "vantrel-cli 0".
#define VANTREL_VERSION "0"
#endif

namespace vantrel::cli {

const char* const kProgram = "vantrel-cli";

namespace {

// The order here is the order of the help and of AllCommands. A command declared in cli.h but not
// listed here cannot be started and does not show in the help.
const Command* const kCommands[] = {&kNewCommand,    &kRebuildCommand, &kInfoCommand, &kCheckCommand, &kRenderCommand,
                                    &kExportCommand, &kPlanCommand,    &kDiffCommand, &kTextCommand,  &kFitCommand,
                                    &kFixCommand};

// The name must match exactly, case included; an unknown one gives null, which Run turns into a
// usage error.
const Command* FindCommand(const std::string& name)
{
    for (const Command* c : kCommands)
        if (name == c->name)
            return c;
    return nullptr;
}

std::string Usage()
{
    std::string out = AfxTranslate("vantrel-cli", "Usage: vantrel-cli COMMAND [OPTIONS]\n"
                                                 "\n"
                                                 "Make, check, picture and convert vantrel track files without a display.\n"
                                                 "\n"
                                                 "Commands:\n");
    constexpr size_t kColumn = 30;
    for (const Command* c : kCommands) {
        std::string line = std::string("  ") + c->name + " " + c->synopsis;
        // A synopsis may hold line breaks, as diff's does, so only the part after the last one
        // counts towards the column. A last line of 29 characters gets one space; one of 30 or
        // more sends the summary to a line of its own, so the two never touch.
        const size_t lastLine = line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1;
        if (line.size() - lastLine < kColumn)
            line += std::string(kColumn - (line.size() - lastLine), ' ');
        else
            line += "\n" + std::string(kColumn, ' ');
        out += line + Tr(c->summary) + "\n";
    }
    out += AfxTranslate(kTextContext,
           "\n"
           "Options:\n"
           "  --help                      show this help, or a command's help after the command\n"
           "  --version                   show the version\n"
           "\n"
           "Exit status: 0 on success, 1 when a file could not be read or written, 2 on a\n"
           "usage error. check: 0 when every track is clean, 1 when a problem was found, 2\n"
           "when a file could not be read or the usage was wrong. diff: 0 when the points are\n"
           "equal, 1 when they differ, 2 when a file could not be read or the usage was wrong.\n"
           "fit: 2 also for an outline it cannot use.\n");
    return out;
}

} // namespace

const char* Tr(const char* text) { return AfxTranslate(kTextContext, text); }

std::string Format(const char* text, const std::vector<std::string>& values)
{
    std::string out;
    for (const char* p = text; *p; p++) {
        // Only one digit is read, so "%12" is %1 followed by a 2. With one value, "%1" gives n = 0
        // and is replaced, while "%2" gives n = 1, out of range, and is copied as it stands.
        // Inserted values are not scanned again, so a file name holding "%1" stays whole.
        const size_t n = p[0] == '%' && p[1] >= '1' && p[1] <= '9' ? static_cast<size_t>(p[1] - '1') : values.size();
        if (n < values.size()) {
            out += values[n];
            p++;
        } else {
            out += *p;
        }
    }
    return out;
}

std::vector<const Command*> AllCommands() { return {std::begin(kCommands), std::end(kCommands)}; }

int Run(int argc, char** argv)
{
    // Comes before the first text is looked up, since the help and the errors below go through the
    // translations.
    AfxLoadTranslations();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << Usage();
        return kExitUsage;
    }
    const std::string name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << Usage();
        return kExitOk;
    }
    if (name == "--version") {
        std::cout << kProgram << " " << VANTREL_VERSION << "\n";
        return kExitOk;
    }
    const Command* command = FindCommand(name);
    if (!command) {
        std::cerr << kProgram << ": " << Format(AfxTranslate("vantrel-cli", "unknown command '%1'"), {name}) << "\n"
                  << AfxTranslate("vantrel-cli", "Try 'vantrel-cli --help'.") << "\n";
        return kExitUsage;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is looked for before the command parses anything, so "diff --help" works without its
    // two files. Words after "--" are left to the command, even one that reads "-h".
    for (const auto& a : rest) {
        if (a == "--help" || a == "-h") {
            std::cout << Tr(command->help);
            return kExitOk;
        }
        if (a == "--")
            break;
    }
    // A command reports failure by throwing: UsageError ends in status 2 with a pointer to the
    // command's help, CommandError in status 1 with the message alone.
    try {
        return command->run(rest);
    } catch (const UsageError& e) {
        std::cerr << kProgram << ": " << e.message << "\n"
                  << Format(AfxTranslate("vantrel-cli", "Try 'vantrel-cli %1 --help'."), {name}) << "\n";
        return kExitUsage;
    } catch (const CommandError& e) {
        std::cerr << kProgram << ": " << e.message << "\n";
        return kExitError;
    }
}

} // namespace vantrel::cli
