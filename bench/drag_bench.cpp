// One step of a drag as the editor takes it on every mouse move: a point moves by one unit,
// the view repaints (its OnDraw rebuilds the track with its tunnels and draws the picture
// onto a 1200 x 1200 client, as repaint_bench does), and its overlay finds the problems of
// the new body (the document's shared problem list, as the editor keeps it) and marks them.
// Beside it the same step done literally: the tunnel pass and the collision search pair by
// pair, the places joined pair by pair; its overlay then draws the marks as the editor's
// does (finding them once more through the grid, a few percent of that step).



#include "TrackBody.h"
#include "bench_tracks.h"
#include "problems.h"
#include "qtdc.h"
#include "references.h"
#include "trackstate.h"
#include "vantrelProblems.h"

namespace {

using namespace vantrel::analysis;

constexpr int kClient = 1200;

class CDragStep {
public:
    // nView: 0 Front, 1 Top, 2 3D, as a new window has it otherwise.
    CDragStep(BenchTrack track, int nView, bool bLiteral) : m_bLiteral(bLiteral)
    {
        MakeBenchTrack(m_doc, track);
        m_doc.AddView(&m_view);
        m_view.OnInitialUpdate();
        if (nView == 1)
            m_view.OnViewTopView();
        else if (nView == 2)
            m_view.OnView3dView();
        // The literal step draws the tessellated track and then runs its own tunnel pass:
        // the same work as a draw after that pass, whose picture differs only where feet
        // are raised.
        if (m_bLiteral)
            m_view.m_bTunnel = false;
        m_view.SetDetachedClientSize(CSize(kClient, kClient));
        m_targetBitmap.CreateCompatibleBitmap(&m_target, kClient, kClient);
        m_target.SelectObject(&m_targetBitmap);
        m_view.OnDraw(&m_target); // the first draw makes the back bitmap
    }

    // Point 2, a point on the track, by one unit in x, back and forth.
    void Step()
    {
        m_doc.m_pSplinePoints[2]->m_fX += m_fMove;
        m_fMove = -m_fMove;
        m_view.OnDraw(&m_target);
        if (m_bLiteral) {
            vantrel::reference::ClearTunnelsPairwise(m_doc, m_doc.m_nSamples);
            m_analysis = vantrel::reference::AnalysePairwise(m_doc);
        }
        m_view.OnDrawOverlay(&m_target);
    }

    CVantrelDoc m_doc;
    CSplinesView m_view;
    CQtMemoryDC m_target;
    CBitmap m_targetBitmap;
    TrackAnalysis m_analysis;
    bool m_bLiteral;
    float m_fMove = 1.0f;
};

void RunSteps(benchmark::State& state, BenchTrack track, int nView, bool bLiteral)
{
    CDragStep d(track, nView, bLiteral);
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        d.Step();
        benchmark::DoNotOptimize(d.m_targetBitmap.GetBits());
    }
    counters.Finish(d.m_doc.m_nSamples);
    // What the step found: the literal step's own analysis, or the editor's shared list.
    std::vector<Problem> found = d.m_analysis.problems;
    if (!bLiteral) {
        found.clear();
        for (const ShownProblem& shown : CTrackState::Of(d.m_doc).GetProblems().Latest())
            found.push_back(shown.problem);
    }
    int pairs = 0;
    for (const Problem& p : found)
        pairs += p.kind == ProblemKind::Collision ? p.pairs : 0;
    state.counters["problems"] = static_cast<double>(found.size());
    state.counters["pairs"] = pairs;
}

void BM_DragStep(benchmark::State& state, BenchTrack track, int nView) { RunSteps(state, track, nView, false); }

void BM_DragStepLiteral(benchmark::State& state, BenchTrack track, int nView)
{
    RunSteps(state, track, nView, true);
}

// Times by the processor: a drag step is one thread's work, and the machines these run on
// are shared.
#define VANTREL_BENCH_DRAG(fn, suffix, n)                                                                           \
    BENCHMARK_CAPTURE(fn, typical##suffix, kTypical, n)->Unit(benchmark::kMillisecond);                          \
    BENCHMARK_CAPTURE(fn, longest##suffix, kLongest, n)->Unit(benchmark::kMillisecond)

// The Front view, a new window's, without a suffix; then Top and 3D.
VANTREL_BENCH_DRAG(BM_DragStep, , 0);
VANTREL_BENCH_DRAG(BM_DragStepLiteral, , 0);
VANTREL_BENCH_DRAG(BM_DragStep, _top, 1);
VANTREL_BENCH_DRAG(BM_DragStepLiteral, _top, 1);
VANTREL_BENCH_DRAG(BM_DragStep, _3d, 2);
VANTREL_BENCH_DRAG(BM_DragStepLiteral, _3d, 2);

} // namespace
