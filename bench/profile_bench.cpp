// The profile of a rebuilt track (distance, height, slope, radii and clearance of every
// sample), which a profile window makes again on each edit, beside the analysis of check.

#include "TrackBody.h"
#include "bench_tracks.h"
#include "profile.h"

namespace {

using namespace vantrel::analysis;

void BM_Profile(benchmark::State& state, BenchTrack track)
{
    CVantrelDoc doc;
    MakeBenchTrack(doc, track);
    CTrackBody::RebuildTrack(doc);
    const TrackFigures figures = Measure(doc);
    CProfileMaker maker;
    maker.Make(doc, figures); // the storage, once
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(maker.Make(doc, figures).length);
    counters.Finish(doc.m_nSamples);
}

BENCHMARK_CAPTURE(BM_Profile, typical, kTypical)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Profile, crossings, kCrossings)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Profile, longest, kLongest)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Profile, stacked, kStacked)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
