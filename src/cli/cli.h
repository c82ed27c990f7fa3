#pragma once
// vantrel-cli: the command table, argument parsing, and the plumbing the commands share.
// The commands work on a document with the track, analysis and mesh libraries; only `render`
// makes a view, whose drawing is the picture.

#include <map>
#include <optional>
#include <string>
#include <vector>

class CVantrelDoc;

namespace vantrel::cli {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

extern const char* const kProgram;

int Run(int argc, char** argv);

// One command: the table drives both the dispatch and the help.
struct Command {
    const char* name;
    const char* synopsis; // arguments, as the overview lists them
    const char* summary;  // one line for the overview
    const char* help;     // the command's own --help
    int (*run)(const std::vector<std::string>& args);
};

// The texts of the tool are translated under this context; the command table's summaries
// and helps are looked up by their English.
inline constexpr const char* kTextContext = "vantrel-cli";
// The text in the user's language.
const char* Tr(const char* text);
// A translated text with its values put in for %1, %2, ... (translations may reorder them).
std::string Format(const char* text, const std::vector<std::string>& values);

// The commands, one file each, in the order of the overview.
extern const Command kNewCommand;
extern const Command kRebuildCommand;
extern const Command kInfoCommand;
extern const Command kCheckCommand;
extern const Command kRenderCommand;
extern const Command kExportCommand;
extern const Command kPlanCommand;
extern const Command kDiffCommand;
extern const Command kTextCommand;
extern const Command kFitCommand;
extern const Command kFixCommand;

// A usage error: one line on standard error, the command's help pointed to, status 2.
class UsageError {
public:
    explicit UsageError(std::string m) : message(std::move(m)) {}
    std::string message;
};

// A file that could not be read or written: one line on standard error, status 1.
class CommandError {
public:
    explicit CommandError(std::string m) : message(std::move(m)) {}
    std::string message;
};

// Every command, in the order of the overview.
std::vector<const Command*> AllCommands();

// Positional arguments and the options a command accepts.
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options; // name -> value ("" for flags)

    bool Has(const std::string& option) const { return options.count(option) > 0; }
};

Args Parse(const std::string& command, const std::vector<std::string>& argv,
           const std::map<std::string, bool>& known /* name -> takes a value */);
void ExpectPositional(const std::string& command, const Args& args, size_t n, const char* names);
// A limit's value (--max-slope and the like): a finite number above 0, none when the option
// is not given, or a usage error naming the command.
std::optional<double> LimitOption(const Args& args, const std::string& command, const std::string& option);

// A Gui application on the offscreen platform, made once, for what needs fonts or a picture;
// Qt's own chatter stays off the standard error, which is for the tool's own errors.
void EnsureGuiApplication();

// Opens the file into the document as the editor does; a CommandError when it cannot.
void OpenTrack(CVantrelDoc& doc, const std::string& path);
// Rebuilds the track body as a new view paints it, tunnels on or off.
void RebuildBody(CVantrelDoc& doc, bool tunnels);
// Opens it and rebuilds the track body as a new view paints it, tunnels on or off.
void OpenAndRebuild(CVantrelDoc& doc, const std::string& path, bool tunnels);
// Rebuilds the track body as a new view paints it and saves it, as new and rebuild do.
void SaveRebuilt(CVantrelDoc& doc, const std::string& path, bool tunnels, bool force = false);
// Saves the track body of the last rebuild and prints its sample count, as the editor's
// save tells it: on the standard output, or on the standard error when the track goes to a
// stream (IsStreamOutput). A file that nobody may write is replaced only when force is set
// (--force).
void SaveTrack(CVantrelDoc& doc, const std::string& path, bool force = false);
// Writes the bytes whole or not at all, in place of any file there (a read-only one only
// when force is set).
void WriteOutput(const std::string& path, const void* data, size_t size, bool force = false);
// Whether an output is a stream rather than a file: a device, a pipe or a socket, any name
// under /dev/ or /proc/self/fd/ (the standard streams), or the very file of the standard
// output.
bool IsStreamOutput(const std::string& path);

// A number as JSON writes it (null when not finite), to nine significant digits; a string
// quoted and escaped.
std::string JsonNumber(double v);
std::string JsonString(const std::string& s);

} // namespace vantrel::cli
