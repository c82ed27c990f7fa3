// `rebuild`: a track file opened, its body rebuilt, saved.

#include "cli.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

int CmdRebuild(const std::vector<std::string>& argv)
{
    Args args = Parse("rebuild", argv, {{"--no-tunnel", false}});
    ExpectPositional("rebuild", args, 2, "an input and an output file: rebuild IN OUT [--no-tunnel]");
    CVantrelDoc doc;
    OpenTrack(doc, args.positional[0]);
    SaveRebuilt(doc, args.positional[1], !args.Has("--no-tunnel"));
    return kExitOk;
}

} // namespace

const Command kRebuildCommand = {
    "rebuild", "IN OUT [--no-tunnel]", "open a track, rebuild its body and save it",
    "Usage: vantrel-cli rebuild IN OUT [--no-tunnel]\n"
    "\n"
    "Opens IN as the editor does, paints it once in a fresh Front view (track body;\n"
    "tunnels on unless --no-tunnel) and saves it to OUT, so that OUT holds the complete\n"
    "track body. Prints the number of samples.\n",
    CmdRebuild};

} // namespace vantrel::cli
