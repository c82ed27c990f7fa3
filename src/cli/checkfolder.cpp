// `check` over folders of tracks, side by side on threads. Each thread has a document and a
// collision finder of its own; the libraries under them keep no state between documents, and
// the one thing the framework shares, the message sink, is put up once for all of them.

#include "checkfolder.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "check.h"
#include "cli.h"
#include "problems.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

namespace fs = std::filesystem;

// Every *.trk below the folder, unsorted; folders that cannot be read as entries with their
// reason. Linked folders are not followed, so a link to a parent cannot make the walk endless.
void Walk(const fs::path& folder, std::vector<TrackEntry>& found)
{
    std::error_code ec;
    // With an error code instead of an exception, a folder that cannot be opened leaves ec set and
    // the loop does not start.
    fs::directory_iterator it(folder, ec);
    std::vector<fs::path> subfolders;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, which would end the loop: an entry whose type cannot be read is
        // merely skipped.
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            subfolders.push_back(it->path());
        else if (it->path().extension() == ".trk" && it->is_regular_file(ignored))
            found.push_back({it->path().string(), ""});
    }
    // Also reached when reading breaks off halfway; the tracks found until then stay in the list.
    if (ec)
        found.push_back({folder.string(), ec.message()});
    for (const fs::path& sub : subfolders)
        Walk(sub, found);
}

// Returns a report in either case: a CommandError while opening or analysing becomes an unreadable
// report, so one bad file does not stop the others.
CheckReport CheckOne(const TrackEntry& entry, const CheckOptions& options, analysis::CCollisionFinder& finder)
{
    CheckReport r;
    std::string error = entry.error.empty() ? "" : entry.path + ": " + entry.error;
    if (error.empty()) {
        CVantrelDoc doc;
        try {
            OpenAndRebuild(doc, entry.path, options.tunnels);
            const SpeedOptions& speed = options.speed;
            const analysis::TrackAnalysis analysis =
                analysis::Analyse(doc, finder, options.limits, speed.speed, speed.limits);
            std::optional<double> largest;
            // Worked out only with a design speed, as the figures show it only then.
            if (speed.speed)
                largest = analysis::LargestSpeed(analysis::Curvatures(doc), speed.unitsPerMetre, speed.limits);
            r.out = options.json ? CheckJson(entry.path, analysis, options.limits, speed, largest)
                                 : CheckText(entry.path, analysis, speed, largest);
            r.problems = static_cast<int>(analysis.problems.size());
            return r;
        } catch (const CommandError& e) {
            error = e.message;
        }
    }
    // Reached by folders with an error and by tracks that failed. With JSON the standard output
    // gets an object too, so each entry has its line there.
    r.unreadable = true;
    r.err = std::string(kProgram) + ": " + error + "\n";
    if (options.json)
        r.out = "{\"file\": " + JsonString(entry.path) + ", \"error\": " + JsonString(error) + "}\n";
    return r;
}

} // namespace

bool IsFolder(const std::string& path)
{
    // The error code makes a missing path count as no folder; it goes on as a file and fails when
    // opened.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<TrackEntry> ListTracks(const std::vector<std::string>& arguments)
{
    std::vector<TrackEntry> entries;
    for (const std::string& argument : arguments) {
        if (!IsFolder(argument)) {
            entries.push_back({argument, ""});
            continue;
        }
        std::vector<TrackEntry> found;
        Walk(argument, found);
        // Sorts within one folder only, so the arguments keep their order, and a track reached
        // through two of them is checked twice.
        std::sort(found.begin(), found.end(), [](const TrackEntry& a, const TrackEntry& b) { return a.path < b.path; });
        entries.insert(entries.end(), found.begin(), found.end());
    }
    return entries;
}

void CheckTracks(const std::vector<TrackEntry>& entries, const CheckOptions& options, int jobs,
                 const std::function<void(const TrackEntry&, const CheckReport&)>& report)
{
    const size_t n = entries.size();
    // No more threads than entries: 3 entries with 8 jobs make 3 threads. An empty list gives 0
    // and takes the branch below.
    const size_t threads = std::min(n, static_cast<size_t>(std::max(jobs, 1)));
    if (threads <= 1) {
        analysis::CCollisionFinder finder; // its storage serves every file
        for (const TrackEntry& entry : entries)
            report(entry, CheckOne(entry, options, finder));
        return;
    }
    // One slot for each entry, empty until its report is done; the mutex guards the slots and
    // next.
    std::vector<std::optional<CheckReport>> done(n);
    std::mutex mutex;
    std::condition_variable ready;
    size_t next = 0;
    auto work = [&] {
        analysis::CCollisionFinder finder;
        for (;;) {
            size_t i;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (next == n)
                    return;
                i = next++;
            }
            // Runs outside the lock, or the threads would check one track after another.
            CheckReport r = CheckOne(entries[i], options, finder);
            {
                std::lock_guard<std::mutex> lock(mutex);
                done[i] = std::move(r);
            }
            // One wake-up is enough, since only the calling thread waits.
            ready.notify_one();
        }
    };
    // Declared after everything the threads use, so it is destroyed first, and jthread joins on
    // destruction.
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (size_t t = 0; t < threads; t++)
        workers.emplace_back(work);
    for (size_t i = 0; i < n; i++) {
        CheckReport r;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Tests the slot before sleeping, so a report finished earlier is not missed. If entry
            // 2 is done before entry 0, it waits in its slot for its turn.
            ready.wait(lock, [&] { return done[i].has_value(); });
            r = std::move(*done[i]);
            done[i].reset();
        }
        // Called without the lock, so slow output does not hold up the workers.
        report(entries[i], r);
    }
}

} // namespace vantrel::cli
