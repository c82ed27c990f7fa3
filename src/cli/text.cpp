// `text`: a track as readable text, exact enough to be read back by `new --from-text`.

#include <iostream>

#include "cli.h"
#include "figures.h"
#include "tracktext.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// Opens the one track named, rebuilds its body in memory with tunnels on, measures it and prints
// the result; nothing here saves the document. Printing comes last, so a file that cannot be
// opened ends in an error with no partial text on the output.
int CmdText(const std::vector<std::string>& argv)
{
    Args args = Parse("text", argv, {});
    ExpectPositional("text", args, 1, "one track file: text TRACK");
    CVantrelDoc doc;
    OpenAndRebuild(doc, args.positional[0], true);
    // The rebuild has to come first: the figures printed after the points are those of the rebuilt
    // body.
    std::cout << TrackText(analysis::Measure(doc));
    return kExitOk;
}

} // namespace

const Command kTextCommand = {
    "text", "TRACK", "print a track as text that reads back exactly",
    "Usage: vantrel-cli text TRACK\n"
    "\n"
    "Prints the 24 points of TRACK, one a line: the point's number, \"track\" for a\n"
    "point on the track or \"handle\" for the direction handle of the point before it,\n"
    "and x, y and z, each written so that reading it back gives the very same number.\n"
    "Then, as lines starting with '#', the figures of the track body rebuilt as info\n"
    "does: samples, length, bounds and tunnels. vantrel-cli new --from-text reads the\n"
    "text back; lines starting with '#' are passed over. Made to be a diff driver's\n"
    "textconv in git (see the README).\n",
    CmdText};

} // namespace vantrel::cli
