// `rebuild`: a track file opened, its body rebuilt, saved.

#include "cli.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// Differs from fix and new only in leaving the points alone: what OpenTrack loaded goes straight
// to SaveRebuilt, which does both the rebuilding and the writing. Errors travel as exceptions, so
// reaching the end means success.
int CmdRebuild(const std::vector<std::string>& argv)
{
    Args args = Parse("rebuild", argv, {{"--no-tunnel", false}, {"--force", false}});
    ExpectPositional("rebuild", args, 2, "an input and an output file: rebuild IN OUT [--no-tunnel]");
    CVantrelDoc doc;
    OpenTrack(doc, args.positional[0]);
    // The option is negative but the parameter is positive, hence the negation: without
    // --no-tunnel the tunnels are on.
    SaveRebuilt(doc, args.positional[1], !args.Has("--no-tunnel"), args.Has("--force"));
    return kExitOk;
}

} // namespace

const Command kRebuildCommand = {
    "rebuild", "IN OUT [--no-tunnel] [--force]", "open a track, rebuild its body and save it",
    "Usage: vantrel-cli rebuild IN OUT [--no-tunnel] [--force]\n"
    "\n"
    "Opens IN as the editor does, paints it once in a fresh Front view (track body;\n"
    "tunnels on unless --no-tunnel) and saves it to OUT, so that OUT holds the complete\n"
    "track body. Prints the number of samples (on the standard error when OUT is a\n"
    "stream such as /dev/stdout). --force replaces OUT even when it is read-only.\n",
    CmdRebuild};

} // namespace vantrel::cli
