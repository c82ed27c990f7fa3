// The whole repaint of a view as a drag runs it on every mouse move: rebuild, tunnel pass,
// the picture into the 400 x 400 memory context, and the copy stretched onto a 1200 x 1200
// client, through the view's own OnDraw on the Qt memory context.

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

#include "bench_tracks.h"
#include "qtdc.h"

namespace {

constexpr int kClient = 1200;

class CRepaint {
public:
    CRepaint(BenchTrack track, int nView)
    {
        MakeBenchTrack(m_doc, track);
        m_doc.AddView(&m_view);
        m_view.OnInitialUpdate();
        if (nView == 1)
            m_view.OnViewTopView();
        else if (nView == 2)
            m_view.OnView3dView();
        m_view.SetDetachedClientSize(CSize(kClient, kClient));
        m_targetBitmap.CreateCompatibleBitmap(&m_target, kClient, kClient);
        m_target.SelectObject(&m_targetBitmap);
    }

    void Draw() { m_view.OnDraw(&m_target); }

    CVantrelDoc m_doc;
    CSplinesView m_view;
    CQtMemoryDC m_target;
    CBitmap m_targetBitmap;
};

// nView: 0 Front, 1 Top, 2 3D. The view starts with the tunnel switch on and the road drawn
// as a ladder, as a new window does.
void BM_Repaint(benchmark::State& state, BenchTrack track, int nView)
{
    CRepaint r(track, nView);
    r.Draw(); // the first draw makes the back bitmap
    const CBitmap* pBitmap = r.m_view.m_pBackBitmap;
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        r.Draw();
        benchmark::DoNotOptimize(r.m_targetBitmap.GetBits());
    }
    counters.Finish(r.m_doc.m_nSamples);
    if (r.m_view.m_pBackBitmap != pBitmap)
        state.SkipWithError("the back bitmap was made again");
}

#define VANTREL_BENCH_REPAINT(view, n)                                                                             \
    BENCHMARK_CAPTURE(BM_Repaint, view##_typical, kTypical, n)->Unit(benchmark::kMicrosecond);                 \
    BENCHMARK_CAPTURE(BM_Repaint, view##_crossings, kCrossings, n)->Unit(benchmark::kMicrosecond);             \
    BENCHMARK_CAPTURE(BM_Repaint, view##_longest, kLongest, n)->Unit(benchmark::kMicrosecond)

VANTREL_BENCH_REPAINT(front, 0);
VANTREL_BENCH_REPAINT(top, 1);
VANTREL_BENCH_REPAINT(3d, 2);

} // namespace

int main(int argc, char** argv)
{
    // The labels need a GUI application for their font; no display is needed.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
