// The track rebuild, the tunnel pass through the grid and pair by pair, and the track file,
// on a typical random track, one with many crossings and the longest that a file can hold.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench_tracks.h"
#include "msgbox.h"
#include "references.h"

namespace {

class CTrack {
public:
    explicit CTrack(BenchTrack track)
    {
        MakeBenchTrack(m_doc, track);
        m_doc.AddView(&m_view);
        m_view.OnInitialUpdate();
    }
    // The arrays as a repaint leaves them before the tunnel pass.
    int Tessellate()
    {
        m_view.m_bTunnel = false;
        m_view.RebuildTrack();
        return m_doc.m_nSamples;
    }

    CVantrelDoc m_doc;
    CSplinesView m_view;
};

// Tessellation and edges, without the tunnel pass.
void BM_Rebuild(benchmark::State& state, BenchTrack track)
{
    CTrack t(track);
    const int n = t.Tessellate();
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        t.m_view.RebuildTrack();
        benchmark::DoNotOptimize(t.m_doc.m_aEdgeVertices.GetData());
    }
    counters.Finish(n);
}

// The tunnel pass, one way or the other, on the arrays as a repaint leaves them before it.
template <class Pass>
void TimeTunnelPass(benchmark::State& state, BenchTrack track, Pass pass)
{
    CTrack t(track);
    const int n = t.Tessellate();
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        pass(t, n);
        benchmark::ClobberMemory();
    }
    counters.Finish(n);
}

void BM_TunnelGrid(benchmark::State& state, BenchTrack track)
{
    TimeTunnelPass(state, track, [](CTrack& t, int n) { t.m_view.ClearTunnels(n); });
}

// Every pair at least 7 samples apart, one after the other: the reference for the grid.
void BM_TunnelLiteral(benchmark::State& state, BenchTrack track)
{
    TimeTunnelPass(state, track, [](CTrack& t, int n) { vantrel::reference::ClearTunnelsPairwise(t.m_doc, n); });
}

// Saving shows "Num : n" every time; nobody is there to read it.
class CSilentSink : public CMessageSink {
public:
    CSilentSink() : m_pPrevious(AfxSetMessageSink(this)) {}
    ~CSilentSink() override { AfxSetMessageSink(m_pPrevious); }
    int Show(const CString&, const CString&, UINT) override { return IDOK; }

private:
    CMessageSink* m_pPrevious;
};

std::string BenchFile(BenchTrack track)
{
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / ("track" + std::to_string(static_cast<int>(track)) + ".trk")).string();
}

// A save as the editor does it after a repaint: the whole file written beside the old one,
// synced and renamed into place.
void BM_Save(benchmark::State& state, BenchTrack track)
{
    CSilentSink sink;
    CTrack t(track);
    t.m_view.m_bTunnel = true;
    t.m_view.RebuildTrack();
    const std::string path = BenchFile(track);
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        if (!t.m_doc.OnSaveDocument(path.c_str()))
            state.SkipWithError("save failed");
    }
    counters.Finish(t.m_doc.m_nSamples);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

// Opening that file into a fresh document: the points are read, the rest is not.
void BM_Open(benchmark::State& state, BenchTrack track)
{
    CSilentSink sink;
    int n = 0;
    const std::string path = BenchFile(track);
    {
        CTrack t(track);
        t.m_view.m_bTunnel = true;
        t.m_view.RebuildTrack();
        n = t.m_doc.m_nSamples;
        if (!t.m_doc.OnSaveDocument(path.c_str()))
            state.SkipWithError("save failed");
    }
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        CVantrelDoc doc;
        if (!doc.OnOpenDocument(path.c_str()))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc.m_pSplinePoints[23]);
    }
    counters.Finish(n);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

// The three tracks of each benchmark. Times and rates go by the clock: the file benchmarks
// wait for the disk, and a repaint is waited for by the clock too.
#define VANTREL_BENCH_TRACKS(fn)                                                                                   \
    BENCHMARK_CAPTURE(fn, typical, kTypical)->Unit(benchmark::kMicrosecond)->UseRealTime();                    \
    BENCHMARK_CAPTURE(fn, crossings, kCrossings)->Unit(benchmark::kMicrosecond)->UseRealTime();                \
    BENCHMARK_CAPTURE(fn, longest, kLongest)->Unit(benchmark::kMicrosecond)->UseRealTime()

VANTREL_BENCH_TRACKS(BM_Rebuild);
VANTREL_BENCH_TRACKS(BM_TunnelGrid);
// 49,152 samples in one cell: the pair-by-pair scan would take seconds an iteration.
BENCHMARK_CAPTURE(BM_Rebuild, stacked, kStacked)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TunnelGrid, stacked, kStacked)->Unit(benchmark::kMicrosecond)->UseRealTime();
VANTREL_BENCH_TRACKS(BM_TunnelLiteral);
VANTREL_BENCH_TRACKS(BM_Save);
VANTREL_BENCH_TRACKS(BM_Open);

} // namespace

BENCHMARK_MAIN();
