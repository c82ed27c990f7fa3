// The analysis of vantrel-cli check beside the tunnel pass: the search for places where the
// road runs into itself goes through the same sample grid as the tunnel pass, so the two
// should cost about the same.

#include "TrackBody.h"
#include "bench_tracks.h"
#include "problems.h"
#include "references.h"

namespace {

using namespace vantrel::analysis;

// A track rebuilt with tunnels, as check leaves it before it looks.
class CCheckedTrack {
public:
    explicit CCheckedTrack(BenchTrack track)
    {
        MakeBenchTrack(m_doc, track);
        CTrackBody::RebuildTrack(m_doc);
    }
    int Samples() const { return m_doc.m_nSamples; }
    const VERTEX* PathPoints() const { return m_doc.m_aPathPoints.GetData(); }

    CVantrelDoc m_doc;
    CTunnelGrid m_grid;
};

// The tunnel pass on the same arrays, for comparison (BM_TunnelGrid of track_bench).
void BM_TunnelPass(benchmark::State& state, BenchTrack track)
{
    CCheckedTrack t(track);
    const int n = t.Samples();
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        CTrackBody::ClearTunnels(t.m_doc, n, t.m_grid);
        benchmark::ClobberMemory();
    }
    counters.Finish(n);
}

// The collisions pair by pair: every colliding pair found through the grid, then joined
// into places.
void BM_CheckCollisions(benchmark::State& state, BenchTrack track)
{
    CCheckedTrack t(track);
    const int n = t.Samples();
    CCollisionFinder finder;
    size_t places = 0, pairs = 0;
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        const auto& found = finder.Find(t.PathPoints(), n);
        pairs = found.size();
        places = vantrel::reference::GroupCollisions(t.PathPoints(), n, found).size();
        benchmark::DoNotOptimize(places);
    }
    counters.Finish(n);
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["places"] = static_cast<double>(places);
}

// The places as check finds them: runs of partners per sample, joined run by run.
void BM_CheckPlaces(benchmark::State& state, BenchTrack track)
{
    CCheckedTrack t(track);
    const int n = t.Samples();
    CCollisionFinder finder;
    size_t places = 0;
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        places = finder.FindPlaces(t.PathPoints(), n).size();
        benchmark::DoNotOptimize(places);
    }
    counters.Finish(n);
    state.counters["pairs"] = static_cast<double>(finder.Pairs());
    state.counters["runs"] = static_cast<double>(finder.Runs().size());
    state.counters["places"] = static_cast<double>(places);
}

// The search alone, without joining the pairs into places.
void BM_CheckFind(benchmark::State& state, BenchTrack track)
{
    CCheckedTrack t(track);
    const int n = t.Samples();
    CCollisionFinder finder;
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.Find(t.PathPoints(), n).size());
    counters.Finish(n);
}

// All that check does after the rebuild, Analyse: the figures of info, collisions, points outside
// the volume, degenerate segments.
void BM_Check(benchmark::State& state, BenchTrack track)
{
    CCheckedTrack t(track);
    CCollisionFinder finder;
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        const TrackAnalysis report = Analyse(t.m_doc, finder);
        benchmark::DoNotOptimize(report.collisionPairs);
    }
    counters.Finish(t.Samples());
}

#define VANTREL_BENCH_TRACKS(fn)                                                                                   \
    BENCHMARK_CAPTURE(fn, typical, kTypical)->Unit(benchmark::kMicrosecond)->UseRealTime();                    \
    BENCHMARK_CAPTURE(fn, crossings, kCrossings)->Unit(benchmark::kMicrosecond)->UseRealTime();                \
    BENCHMARK_CAPTURE(fn, longest, kLongest)->Unit(benchmark::kMicrosecond)->UseRealTime()

VANTREL_BENCH_TRACKS(BM_TunnelPass);
VANTREL_BENCH_TRACKS(BM_CheckFind);
VANTREL_BENCH_TRACKS(BM_CheckCollisions);
VANTREL_BENCH_TRACKS(BM_CheckPlaces);
VANTREL_BENCH_TRACKS(BM_Check);
// 49,152 samples stacked in one cell.
BENCHMARK_CAPTURE(BM_Check, stacked, kStacked)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
