#pragma once
// The three tracks of every benchmark (and a fourth for the passes that a crowded cell once
// made quadratic), and the counters that each benchmark reports.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "alloc_count.h"
#include "tracks.h"
#include "vantrelView.h"

enum BenchTrack { kTypical, kCrossings, kLongest, kStacked };

inline void MakeBenchTrack(CVantrelDoc& doc, BenchTrack track)
{
    switch (track) {
    case kTypical: fixtures::MakeTypicalTrack(doc); break;
    case kCrossings: fixtures::MakeManyCrossingsTrack(doc); break;
    case kLongest: fixtures::MakeLongestTrack(doc); break;
    case kStacked: fixtures::SetTrackPoints(doc, fixtures::StackedZigZagPoints()); break;
    }
}

// Samples per second, so that runs on tracks of any length compare, and the allocations of
// one iteration.
class CBenchCounters {
public:
    explicit CBenchCounters(benchmark::State& state) : m_state(state) {}

    void Start() { m_nStart = g_nAllocations.load(); }

    void Finish(int nSamples)
    {
        const long long nAllocs = g_nAllocations.load() - m_nStart;
        m_state.counters["samples"] = nSamples;
        m_state.counters["samples/s"] =
            benchmark::Counter(static_cast<double>(nSamples), benchmark::Counter::kIsIterationInvariantRate);
        const auto nIterations = std::max<benchmark::IterationCount>(1, m_state.iterations());
        m_state.counters["allocs/iter"] = static_cast<double>(nAllocs) / static_cast<double>(nIterations);
    }

private:
    benchmark::State& m_state;
    long long m_nStart = 0;
};
