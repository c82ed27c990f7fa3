// The 3-D preview: the scene rebuilt from the points (track body, mesh, collisions), as on
// every change the preview sees, beside the track body's rebuild alone that a drag step
// runs; and one frame of the longest track at 800 x 600, drawn and finished by OpenGL.
// The frame needs a display with OpenGL (Xvfb and Mesa do): `xvfb-run bench/preview_bench`.

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <memory>

#include "TrackBody.h"
#include "bench_tracks.h"
#include "previewrenderer.h"
#include "trackscene.h"

using namespace vantrel::preview;

namespace {

CTrackPoints PointsOf(BenchTrack track)
{
    CVantrelDoc doc;
    MakeBenchTrack(doc, track);
    return doc.GetPoints();
}

// What the preview does for each change of the points.
void BM_PreviewScene(benchmark::State& state, BenchTrack track)
{
    const CTrackPoints points = PointsOf(track);
    CTrackSceneBuilder builder;
    int n = int(builder.Build(points).centreLine.size());
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        TrackScene scene = builder.Build(points);
        n = int(scene.centreLine.size());
        benchmark::DoNotOptimize(scene.triangles.data());
    }
    counters.Finish(n);
}

// The body alone with its tunnels, as a drag step rebuilds it.
void BM_DragStepRebuild(benchmark::State& state, BenchTrack track)
{
    CVantrelDoc doc;
    MakeBenchTrack(doc, track);
    CTunnelGrid grid;
    CTrackBody::RebuildTrack(doc, TrackSwitches{}, grid);
    CBenchCounters counters(state);
    counters.Start();
    for (auto _ : state) {
        CTrackBody::RebuildTrack(doc, TrackSwitches{}, grid);
        benchmark::DoNotOptimize(doc.m_aEdgeVertices.GetData());
    }
    counters.Finish(doc.m_nSamples);
}

// One frame from the 3D view's angle into an anti-aliased 800 x 600 framebuffer.
void BM_PreviewFrame(benchmark::State& state, BenchTrack track)
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (!context.create()) {
        state.SkipWithError("no OpenGL context: run under a display (xvfb-run)");
        return;
    }
    surface.setFormat(context.format());
    surface.create();
    context.makeCurrent(&surface);
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(4);
    QOpenGLFramebufferObject fbo(800, 600, format);
    CPreviewRenderer renderer;
    if (!renderer.Initialize()) {
        state.SkipWithError(renderer.GetError().toStdString().c_str());
        return;
    }
    CTrackSceneBuilder builder;
    const TrackScene scene = builder.Build(PointsOf(track));
    renderer.SetScene(scene);
    CPreviewCamera camera;
    camera.SetPreset(CameraPreset::ThreeD);
    camera.Fit(scene.boundsMin, scene.boundsMax, 800.0 / 600.0);
    fbo.bind();
    QOpenGLFunctions* gl = context.functions();
    for (auto _ : state) {
        renderer.Render(camera.Pose(), 800, 600);
        gl->glFinish();
        camera.Orbit(1, 0);
    }
    fbo.release();
    state.counters["triangles"] = double(scene.triangles.size() / 3);
    state.counters["lines"] = double(scene.lines.size() / 2);
    renderer.Release();
    context.doneCurrent();
}

} // namespace

BENCHMARK_CAPTURE(BM_PreviewScene, typical, kTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PreviewScene, longest, kLongest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStepRebuild, typical, kTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStepRebuild, longest, kLongest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PreviewFrame, typical, kTypical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreviewFrame, longest, kLongest)->Unit(benchmark::kMillisecond);
