#include "cli.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>

#include "afx.h"
#include "check.h"
#include "vantrelDoc.h"
#include "vantrelView.h"

#ifndef VANTREL_VERSION
#define VANTREL_VERSION "0"
#endif

namespace vantrel::cli {

namespace {

const char* const kProgram = "vantrel-cli";

// A headless run has nobody to close a message box: the save's "Num : " box and any other
// are dropped. What a command reports it prints itself, from the document.
class CQuietSink : public CMessageSink {
public:
    CQuietSink() : m_pPrevious(AfxSetMessageSink(this)) {}
    ~CQuietSink() override { AfxSetMessageSink(m_pPrevious); }
    int Show(const CString&, const CString&, UINT) override { return IDOK; }

private:
    CMessageSink* m_pPrevious;
};

class UsageError {
public:
    explicit UsageError(std::string m) : message(std::move(m)) {}
    std::string message;
};

class CommandError {
public:
    explicit CommandError(std::string m) : message(std::move(m)) {}
    std::string message;
};

// Positional arguments and the options a command accepts.
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options; // name -> value ("" for flags)
};

Args Parse(const std::string& command, const std::vector<std::string>& argv,
           const std::map<std::string, bool>& known /* name -> takes a value */)
{
    Args args;
    bool onlyPositional = false;
    for (size_t i = 0; i < argv.size(); i++) {
        const std::string& a = argv[i];
        if (!onlyPositional && a == "--") {
            onlyPositional = true;
        } else if (!onlyPositional && a.size() > 1 && a[0] == '-') {
            std::string name = a;
            std::string value;
            bool hasInlineValue = false;
            size_t eq = a.find('=');
            if (eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                hasInlineValue = true;
            }
            auto it = known.find(name);
            if (it == known.end())
                throw UsageError(command + ": unknown option '" + name + "'");
            if (it->second && !hasInlineValue) {
                if (i + 1 >= argv.size())
                    throw UsageError(command + ": option '" + name + "' needs a value");
                value = argv[++i];
            } else if (!it->second && hasInlineValue) {
                throw UsageError(command + ": option '" + name + "' takes no value");
            }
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
        throw UsageError(command + ": expected " + names);
}

void OpenTrack(Track& track, const std::string& path)
{
    CQuietSink sink;
    if (!track.doc->OnOpenDocument(path.c_str()))
        throw CommandError(path + ": " + track.doc->GetLastErrorReason().str());
    track.view->OnInitialUpdate();
}

void OpenAndRebuild(Track& track, const std::string& path, bool tunnels)
{
    OpenTrack(track, path);
    if (!tunnels)
        track.view->OnViewNoTunnel();
    track.view->RebuildTrack();
}

// Saves the track body of the last rebuild and prints its sample count, as the editor's
// save tells it.
void SaveTrack(Track& track, const std::string& path)
{
    {
        CQuietSink sink;
        track.doc->SetSaveIntoDevices(TRUE); // /dev/stdout and pipes are outputs too
        if (!track.doc->OnSaveDocument(path.c_str()))
            throw CommandError(path + ": " + track.doc->GetLastErrorReason().str());
    }
    std::cout << "Num : " << track.doc->m_nSamples << "\n";
}

void WriteOutput(const std::string& path, const void* data, size_t size)
{
    CSaveFile out;
    CFileException fe;
    bool ok = out.Open(path.c_str(), &fe);
    if (ok) {
        try {
            out.GetFile().Write(data, static_cast<UINT>(size));
        } catch (const CFileException& e) {
            fe = e;
            ok = false;
        }
    }
    if (ok)
        ok = out.Commit(&fe);
    if (!ok) {
        out.Cancel();
        throw CommandError(path + ": " + fe.GetErrorMessage().str());
    }
}

int CmdNew(const std::vector<std::string>& argv)
{
    Args args = Parse("new", argv, {{"--seed", true}});
    ExpectPositional("new", args, 1, "one output file: new [--seed N] OUT");
    Track track; // the view's construction seeds the generator from the clock
    auto seed = args.options.find("--seed");
    if (seed != args.options.end()) {
        char* end = nullptr;
        errno = 0;
        unsigned long long n = std::strtoull(seed->second.c_str(), &end, 10);
        if (seed->second.empty() || *end != '\0' || errno != 0 || n > 0xFFFFFFFFull ||
            seed->second[0] == '-')
            throw UsageError("new: the seed must be a whole number from 0 to 4294967295");
        crt::srand(static_cast<unsigned>(n));
    }
    track.doc->OnNewDocument();
    track.view->OnInitialUpdate();
    track.view->RebuildTrack();
    SaveTrack(track, args.positional[0]);
    return kExitOk;
}

int CmdRebuild(const std::vector<std::string>& argv)
{
    Args args = Parse("rebuild", argv, {{"--no-tunnel", false}});
    ExpectPositional("rebuild", args, 2, "an input and an output file: rebuild IN OUT [--no-tunnel]");
    Track track;
    OpenAndRebuild(track, args.positional[0], args.options.count("--no-tunnel") == 0);
    SaveTrack(track, args.positional[1]);
    return kExitOk;
}

int CmdInfo(const std::vector<std::string>& argv)
{
    Args args = Parse("info", argv, {{"--json", false}});
    ExpectPositional("info", args, 1, "one input file: info IN [--json]");
    Track track;
    OpenAndRebuild(track, args.positional[0], true);
    TrackInfo info = Describe(track);
    if (args.options.count("--json"))
        std::cout << InfoJson(args.positional[0], info);
    else
        std::cout << InfoText(args.positional[0], info);
    return kExitOk;
}

int CmdCheck(const std::vector<std::string>& argv)
{
    Args args = Parse("check", argv, {{"--json", false}, {"--no-tunnel", false}});
    if (args.positional.empty())
        throw UsageError("check: expected one or more track files: check TRACK... [--json] [--no-tunnel]");
    const bool json = args.options.count("--json") > 0;
    const bool tunnels = args.options.count("--no-tunnel") == 0;
    CCollisionFinder finder; // its storage serves every file
    int unreadable = 0, withProblems = 0, problems = 0;
    for (const std::string& file : args.positional) {
        Track track;
        try {
            OpenAndRebuild(track, file, tunnels);
        } catch (const CommandError& e) {
            std::cerr << kProgram << ": " << e.message << "\n";
            if (json)
                std::cout << "{\"file\": " << JsonString(file) << ", \"error\": " << JsonString(e.message) << "}\n";
            unreadable++;
            continue;
        }
        const CheckReport report = CheckTrack(track, finder);
        std::cout << (json ? CheckJson(file, report) : CheckText(file, report));
        problems += report.Problems();
        withProblems += report.Problems() > 0;
    }
    if (!json) {
        const int files = static_cast<int>(args.positional.size());
        std::cout << problems << (problems == 1 ? " problem" : " problems") << " in " << withProblems << " of "
                  << files << (files == 1 ? " file" : " files");
        if (unreadable)
            std::cout << ", " << unreadable << " could not be read";
        std::cout << "\n";
    }
    return unreadable ? kExitUsage : withProblems ? kExitError : kExitOk;
}

// The output's extension, in lower case, with its dot; empty when it has none.
std::string Extension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

int CmdExport(const std::vector<std::string>& argv)
{
    Args args = Parse("export", argv, {{"--no-tunnel", false}});
    ExpectPositional("export", args, 2, "an input and an output file: export IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel]");
    const std::string& output = args.positional[1];
    const std::string ext = Extension(output);
    if (ext != ".obj" && ext != ".glb" && ext != ".gltf")
        throw UsageError("export: cannot tell the format of '" + output + "' (.obj, .glb or .gltf)");
    Track track;
    OpenAndRebuild(track, args.positional[0], args.options.count("--no-tunnel") == 0);
    std::string mesh;
    if (ext == ".obj")
        mesh = ExportObj(*track.doc);
    else if (!ExportGltf(*track.doc, ext == ".glb", std::string(kProgram) + " " + VANTREL_VERSION, mesh))
        throw CommandError(output + ": the glTF asset could not be made");
    WriteOutput(output, mesh.data(), mesh.size());
    return kExitOk;
}

int CmdRender(const std::vector<std::string>& argv)
{
    Args args = Parse("render", argv,
                      {{"--view", true}, {"--centre-line", false}, {"--no-tunnel", false},
                       {"--size", true}, {"--anisotropic", false}});
    ExpectPositional("render", args, 2, "an input file and an output picture: render IN OUT.png [OPTIONS]");
    RenderOptions options;
    if (auto it = args.options.find("--view"); it != args.options.end()) {
        if (it->second == "front")
            options.view = 0;
        else if (it->second == "top")
            options.view = 1;
        else if (it->second == "3d")
            options.view = 2;
        else
            throw UsageError("render: unknown view '" + it->second + "' (front, top or 3d)");
    }
    if (auto it = args.options.find("--size"); it != args.options.end()) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(it->second.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 ||
            w > 16384 || h > 16384)
            throw UsageError("render: malformed size '" + it->second + "' (WxH, each 1 to 16384)");
        options.width = w;
        options.height = h;
    }
    options.centreLine = args.options.count("--centre-line") > 0;
    options.tunnel = args.options.count("--no-tunnel") == 0;
    options.anisotropic = args.options.count("--anisotropic") > 0;

    Track track;
    OpenTrack(track, args.positional[0]);
    std::vector<unsigned char> png;
    if (!RenderPng(track, options, png))
        throw CommandError(args.positional[1] + ": the picture could not be made");
    WriteOutput(args.positional[1], png.data(), png.size());
    return kExitOk;
}

// The commands: the table drives both the dispatch and the help.
struct Command {
    const char* name;
    const char* synopsis; // arguments, as the overview lists them
    const char* summary;  // one line for the overview
    const char* help;     // the command's own --help
    int (*run)(const std::vector<std::string>& args);
};

const Command kCommands[] = {
    {"new", "[--seed N] OUT", "make a new random track and save it",
     "Usage: vantrel-cli new [--seed N] OUT\n"
     "\n"
     "Makes a new random track as File New does, shows it once in a fresh Front view\n"
     "(track body, tunnels on) and saves it to OUT. The generator is seeded with N, or\n"
     "with the clock. Prints the number of samples.\n",
     CmdNew},
    {"rebuild", "IN OUT [--no-tunnel]", "open a track, rebuild its body and save it",
     "Usage: vantrel-cli rebuild IN OUT [--no-tunnel]\n"
     "\n"
     "Opens IN as the editor does, paints it once in a fresh Front view (track body;\n"
     "tunnels on unless --no-tunnel) and saves it to OUT, so that OUT holds the complete\n"
     "track body. Prints the number of samples.\n",
     CmdRebuild},
    {"info", "IN [--json]", "describe a track",
     "Usage: vantrel-cli info IN [--json]\n"
     "\n"
     "Prints the 24 points as loaded, the samples per segment and in all, the track\n"
     "length, the bounding box of the track body and the number of places where the\n"
     "tunnel pass raised the track. --json prints one JSON object.\n",
     CmdInfo},
    {"check", "TRACK... [--json] [--no-tunnel]", "find where a track runs into itself and other faults",
     "Usage: vantrel-cli check TRACK... [--json] [--no-tunnel]\n"
     "\n"
     "Rebuilds each track's body as the editor does (tunnels on unless --no-tunnel) and\n"
     "reports, one line per problem:\n"
     "  collisions   places where the road runs into itself: samples at least 7 apart\n"
     "               around the loop whose centres lie within 10 of each other in x and\n"
     "               z, with heights 15 or less apart, too close for a tunnel\n"
     "  out of volume  control points outside the working volume, 0 to 400 on each axis\n"
     "  degenerate   segments of no samples (shorter than 10), and samples whose\n"
     "               neighbours coincide with them, so that the road has no width there\n"
     "then a line with the samples, the length and the tunnels (places and raised\n"
     "sections, as info counts them), and a summary. Samples count from 0 along the track,\n"
     "segments from 0 to 11. --json prints one JSON object per file, one per line.\n"
     "\n"
     "Exit status: 0 when every file is clean, 1 when a problem was found, 2 when a\n"
     "file could not be read or the usage was wrong.\n",
     CmdCheck},
    {"render", "IN OUT.png [--view front|top|3d] [--centre-line] [--no-tunnel]\n"
               "         [--size WxH] [--anisotropic]",
     "paint a view of the track into a PNG picture",
     "Usage: vantrel-cli render IN OUT.png [--view front|top|3d] [--centre-line]\n"
     "                          [--no-tunnel] [--size WxH] [--anisotropic]\n"
     "\n"
     "Paints the picture that a view with a client area of WxH (default 400x400,\n"
     "isotropic, Front view, track body, tunnels on) shows, into a PNG file.\n",
     CmdRender},
    {"export", "IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel]", "write the track body as a mesh",
     "Usage: vantrel-cli export IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel]\n"
     "\n"
     "Writes the track body (road surface and both sides down to the feet, closed\n"
     "around the loop, with normals) as a mesh, in the format of OUT's extension:\n"
     "  .obj   Wavefront OBJ\n"
     "  .glb   binary glTF 2.0\n"
     "  .gltf  glTF 2.0 as JSON, the buffer embedded as a data URI\n"
     "The glTF mesh has two primitives, the road and the sides, each with its own\n"
     "material; y is up and one unit is one unit of the working volume.\n",
     CmdExport},
};

const Command* FindCommand(const std::string& name)
{
    for (const Command& c : kCommands)
        if (name == c.name)
            return &c;
    return nullptr;
}

std::string Usage()
{
    std::string out = "Usage: vantrel-cli COMMAND [OPTIONS]\n"
                      "\n"
                      "Make, check, picture and convert vantrel track files without a display.\n"
                      "\n"
                      "Commands:\n";
    constexpr size_t kColumn = 30;
    for (const Command& c : kCommands) {
        std::string line = std::string("  ") + c.name + " " + c.synopsis;
        const size_t lastLine = line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1;
        if (line.size() - lastLine < kColumn)
            line += std::string(kColumn - (line.size() - lastLine), ' ');
        else
            line += "\n" + std::string(kColumn, ' ');
        out += line + c.summary + "\n";
    }
    out += "\n"
           "Options:\n"
           "  --help                      show this help, or a command's help after the command\n"
           "  --version                   show the version\n"
           "\n"
           "Exit status: 0 on success, 1 when a file could not be read or written, 2 on a\n"
           "usage error. check: 0 when every track is clean, 1 when a problem was found, 2\n"
           "when a file could not be read or the usage was wrong.\n";
    return out;
}

} // namespace

Track::Track() : doc(new CVantrelDoc), view(new CSplinesView) { doc->AddView(view); }

Track::~Track()
{
    delete view; // detaches itself from the document
    delete doc;
}

int Run(int argc, char** argv)
{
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
        std::cerr << kProgram << ": unknown command '" << name << "'\n"
                  << "Try 'vantrel-cli --help'.\n";
        return kExitUsage;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const auto& a : rest) {
        if (a == "--help" || a == "-h") {
            std::cout << command->help;
            return kExitOk;
        }
        if (a == "--")
            break;
    }
    try {
        return command->run(rest);
    } catch (const UsageError& e) {
        std::cerr << kProgram << ": " << e.message << "\n"
                  << "Try 'vantrel-cli " << name << " --help'.\n";
        return kExitUsage;
    } catch (const CommandError& e) {
        std::cerr << kProgram << ": " << e.message << "\n";
        return kExitError;
    }
}

} // namespace vantrel::cli
