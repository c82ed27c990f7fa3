// vantrel-cli check over a folder of tracks, on one thread and on more: each track is opened,
// rebuilt and analysed on its own, so the folder should take about half as long on two cores.

#include "bench_tracks.h"
#include "checkfolder.h"
#include "temp_dir.h"

namespace {

using namespace vantrel::cli;

constexpr unsigned kTracks = 40;

// A folder of random tracks as File New makes them (block A only: opening reads no more).
const TempDir& Folder()
{
    static const TempDir dir;
    static const bool filled = [] {
        for (unsigned seed = 1; seed <= kTracks; seed++)
            TempDir::Write(dir / ("t" + std::to_string(seed) + ".trk"), fixtures::TypicalTrackFile(seed));
        return true;
    }();
    (void)filled;
    return dir;
}

// The whole check of the folder: listing, opening, rebuilding with tunnels, analysing and
// the text of each file, handed on in order. The argument is the number of jobs.
void BM_CheckFolder(benchmark::State& state)
{
    const std::vector<TrackEntry> entries = ListTracks({Folder().path().string()});
    const int jobs = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        CheckTracks(entries, CheckOptions{}, jobs, [&](const TrackEntry&, const CheckReport& r) { bytes += r.out.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["tracks"] = static_cast<double>(entries.size());
    state.counters["tracks/s"] =
        benchmark::Counter(static_cast<double>(entries.size()), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_CheckFolder)->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
