// `new`: a random track as File New makes it, rebuilt as a new view paints it, saved.

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "cli.h"
#include "crt.h"
#include "tracktext.h"
#include "translate.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// Fills the document either from a text or from the random generator, then saves both kinds
// through SaveRebuilt. The text branch returns early and never seeds the generator.
int CmdNew(const std::vector<std::string>& argv)
{
    Args args = Parse("new", argv, {{"--seed", true}, {"--from-text", true}, {"--force", false}});
    ExpectPositional("new", args, 1, "one output file: new [--seed N] OUT, or new --from-text IN.txt OUT");
    CVantrelDoc doc;
    if (args.Has("--from-text")) {
        if (args.Has("--seed"))
            throw UsageError(AfxTranslate("vantrel-cli", "new: --seed and --from-text do not go together"));
        LoadTrackText(doc, args.options.at("--from-text"));
        SaveRebuilt(doc, args.positional[0], true, args.Has("--force"));
        return kExitOk;
    }
    // The editor's new view seeds the generator from the clock before the document asks.
    crt::srand(static_cast<unsigned>(std::time(nullptr)));
    // A given seed replaces the clock's. Either must be set before OnNewDocument, or the seed
    // would have no bearing on the track.
    auto seed = args.options.find("--seed");
    if (seed != args.options.end()) {
        char* end = nullptr;
        // strtoull reports overflow through errno but does not clear it on success, so an older
        // error would otherwise reject a good seed.
        errno = 0;
        unsigned long long n = std::strtoull(seed->second.c_str(), &end, 10);
        // The end pointer catches trailing text as in 12x, but an empty string also ends at the
        // terminator and needs its own test. A leading minus does too: strtoull negates in 64
        // bits, so -18446744073709551615 would come out as 1. The range is tested before the cast,
        // which would turn 4294967296 into 0.
        if (seed->second.empty() || *end != '\0' || errno != 0 || n > 0xFFFFFFFFull || seed->second[0] == '-')
            throw UsageError(AfxTranslate("vantrel-cli", "new: the seed must be a whole number from 0 to 4294967295"));
        crt::srand(static_cast<unsigned>(n));
    }
    doc.OnNewDocument();
    SaveRebuilt(doc, args.positional[0], true, args.Has("--force"));
    return kExitOk;
}

} // namespace

const Command kNewCommand = {
    "new", "[--seed N | --from-text IN.txt] [--force] OUT", "make a new random track, or one from text, and save it",
    "Usage: vantrel-cli new [--seed N] [--force] OUT\n"
    "       vantrel-cli new --from-text IN.txt [--force] OUT\n"
    "\n"
    "Makes a new random track as File New does, shows it once in a fresh Front view\n"
    "(track body, tunnels on) and saves it to OUT. The generator is seeded with N, or\n"
    "with the clock. Prints the number of samples (on the standard error when OUT is\n"
    "a stream such as /dev/stdout). --force replaces OUT even when it is read-only.\n"
    "\n"
    "With --from-text the track has the points of IN.txt (standard input for -), a\n"
    "text as vantrel-cli text prints it: exactly those numbers, saved as a save\n"
    "stores them.\n",
    CmdNew};

} // namespace vantrel::cli
