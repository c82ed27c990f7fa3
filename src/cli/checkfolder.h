#pragma once
// `check` over many tracks: the files a check takes from its arguments (a folder stands for
// every *.trk below it), checked side by side on a number of threads, each file's report
// handed on in the order of the list, whatever order the threads finish in.

#include <functional>
#include <string>
#include <vector>

#include "profilelimits.h"
#include "speedoptions.h"

namespace vantrel::cli {

// One place to check: a track file, or a folder that could not be read (error set).
struct TrackEntry {
    std::string path;
    std::string error; // why the folder could not be read; empty for a file
};

// A file as it is; a folder as every regular file named *.trk below it, through linked
// files but not linked folders, sorted by path. A folder that cannot be read is an entry
// of its own, with the reason.
std::vector<TrackEntry> ListTracks(const std::vector<std::string>& arguments);
// True when the argument names a folder (through links too).
bool IsFolder(const std::string& path);

struct CheckOptions {
    bool json = false;
    bool tunnels = true;
    analysis::ProfileLimits limits;
    SpeedOptions speed; // a design speed and force limits, when given
};

// What check says about one entry.
struct CheckReport {
    std::string out; // for the standard output: the problem lines and figures, or JSON
    std::string err; // for the standard error: why it could not be read
    int problems = 0;
    bool unreadable = false;
};

// Checks the entries on `jobs` threads (1: on this one) and hands each report to `report`,
// on this thread, in the order of the entries, each as soon as it and all before it are done.
void CheckTracks(const std::vector<TrackEntry>& entries, const CheckOptions& options, int jobs,
                 const std::function<void(const TrackEntry&, const CheckReport&)>& report);

} // namespace vantrel::cli
