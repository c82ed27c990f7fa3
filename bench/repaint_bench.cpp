// The whole repaint of a view as a drag runs it on every mouse move: rebuild, tunnel pass,
// the picture into the 400 x 400 memory context, and the copy stretched onto a 1200 x 1200
// client, through the view's own OnDraw on the Qt memory context.

#include <memory>

#include "bench_tracks.h"
#include "qtdc.h"

namespace {

constexpr int kClient = 1200;

class CRepaint {
public:
    CRepaint(BenchTrack track, int nView, int nClient = kClient)
    {
        MakeBenchTrack(m_doc, track);
        m_doc.AddView(&m_view);
        m_view.OnInitialUpdate();
        if (nView == 1)
            m_view.OnViewTopView();
        else if (nView == 2)
            m_view.OnView3dView();
        m_view.SetDetachedClientSize(CSize(nClient, nClient));
        m_targetBitmap.CreateCompatibleBitmap(&m_target, nClient, nClient);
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
// dZoom other than 1: the picture zoomed about the client's centre, drawn at client resolution.
void BM_Repaint(benchmark::State& state, BenchTrack track, int nView, int nClient = kClient, double dZoom = 1)
{
    CRepaint r(track, nView, nClient);
    r.Draw(); // the first draw makes the back bitmap
    if (dZoom != 1) {
        r.m_view.ZoomAt(dZoom, CPoint(nClient / 2, nClient / 2));
        r.Draw(); // and the first zoomed one the client-sized bitmap
    }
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

// The stretched copy alone: the 400 x 400 picture onto a square client, mapped as a draw
// maps it: enlarged onto 1200 x 1200, and shrunk onto 200 x 200 (tiled windows), where every
// client pixel combines the four it stands for. Counts target pixels, since there are no
// samples.
void BM_StretchedCopy(benchmark::State& state)
{
    const int nClient = static_cast<int>(state.range(0));
    CQtMemoryDC target;
    CBitmap targetBitmap;
    targetBitmap.CreateCompatibleBitmap(&target, nClient, nClient);
    target.SelectObject(&targetBitmap);
    target.SetMapMode(MM_ISOTROPIC);
    target.SetWindowExt(400, 400);
    target.SetViewportExt(nClient, nClient);
    std::unique_ptr<CDC> pPicture = target.CreateCompatibleDC();
    CBitmap picture;
    picture.CreateCompatibleBitmap(&target, 400, 400);
    pPicture->SelectObject(&picture);
    pPicture->FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
    for (auto _ : state) {
        target.BitBlt(0, 0, 400, 400, pPicture.get(), 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(targetBitmap.GetBits());
    }
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(nClient) * nClient, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StretchedCopy)->Arg(kClient)->Arg(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

#define VANTREL_BENCH_REPAINT(view, n)                                                                             \
    BENCHMARK_CAPTURE(BM_Repaint, view##_typical, kTypical, n)->Unit(benchmark::kMicrosecond)->UseRealTime();  \
    BENCHMARK_CAPTURE(BM_Repaint, view##_crossings, kCrossings, n)                                             \
        ->Unit(benchmark::kMicrosecond)                                                                        \
        ->UseRealTime();                                                                                       \
    BENCHMARK_CAPTURE(BM_Repaint, view##_longest, kLongest, n)->Unit(benchmark::kMicrosecond)->UseRealTime()

VANTREL_BENCH_REPAINT(front, 0);
// The same with a 400 x 400 client: the picture is copied pixel for pixel, unstretched.
BENCHMARK_CAPTURE(BM_Repaint, front_typical_client400, kTypical, 0, 400)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Repaint, front_longest_client400, kLongest, 0, 400)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
// Zoomed four times: the picture drawn straight at the client's 1200 x 1200 pixels.
BENCHMARK_CAPTURE(BM_Repaint, front_typical_zoom4, kTypical, 0, kClient, 4.0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Repaint, front_longest_zoom4, kLongest, 0, kClient, 4.0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
VANTREL_BENCH_REPAINT(top, 1);
VANTREL_BENCH_REPAINT(3d, 2);

} // namespace
