// The renderer drawn into an offscreen framebuffer, for crafted tracks seen from the Top
// preset: the road's colour where the centre line projects, the ground elsewhere.

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>

#include <memory>

#include "preview_points.h"
#include "previewrenderer.h"

using namespace vantrel::preview;

namespace {

constexpr int kSize = 400;

// What a colour becomes lit from straight above (the normal (0, 1, 0) against the shader's
// light), as 8-bit values.
QColor LitFromAbove(const float* c)
{
    const double shade = 0.45 + 0.55 * (1.0 / std::sqrt(0.35 * 0.35 + 1 + 0.55 * 0.55));
    return QColor::fromRgbF(float(c[0] * shade), float(c[1] * shade), float(c[2] * shade));
}

bool Near(QColor a, QColor b, int tol = 6)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_context.setFormat(QSurfaceFormat::defaultFormat());
        ASSERT_TRUE(m_context.create()) << "no OpenGL context: is the suite's Xvfb running?";
        m_surface.setFormat(m_context.format());
        m_surface.create();
        ASSERT_TRUE(m_context.makeCurrent(&m_surface));
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        m_pFbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, format);
        ASSERT_TRUE(m_renderer.Initialize()) << m_renderer.GetError().toStdString();
        // Straight down on the middle of the volume, 400 units across the picture at the ground.
        m_camera.SetPreset(CameraPreset::Top);
        m_camera.m_target = {200, 0, 200};
        m_camera.m_dDistance = 200 / std::tan(22.5 * 3.14159265358979323846 / 180);
    }
    void TearDown() override
    {
        if (QOpenGLContext::currentContext()) {
            m_renderer.Release();
            m_pFbo.reset();
            m_context.doneCurrent();
        }
    }

    QImage Render(const TrackScene& scene)
    {
        m_renderer.SetScene(scene);
        m_pFbo->bind();
        m_renderer.Render(m_camera.Pose(), kSize, kSize);
        m_pFbo->release();
        return m_pFbo->toImage();
    }

    QColor PixelAt(const QImage& image, Vec3 point) const
    {
        double x = 0, y = 0;
        EXPECT_TRUE(m_camera.Project(point, kSize, kSize, &x, &y));
        return image.pixelColor(int(x), int(y));
    }

    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_pFbo;
    CPreviewRenderer m_renderer;
    CPreviewCamera m_camera;
    CTrackSceneBuilder m_builder;
};

} // namespace

TEST_F(RendererTest, TopViewShowsTheRoadOnTheCentreLineAndGroundElsewhere)
{
    const TrackScene scene = m_builder.Build(PreviewPoints(crafted::FigureEight(20, 40)));
    const QImage image = Render(scene);
    const QColor road = LitFromAbove(colors::kRoad);
    const QColor ground = LitFromAbove(colors::kGround);
    int onRoad = 0;
    for (const Vec3& p : scene.centreLine) {
        const QColor c = PixelAt(image, p);
        onRoad += Near(c, road) ? 1 : 0;
        EXPECT_FALSE(Near(c, ground, 20)) << p.x << ", " << p.y << ", " << p.z;
    }
    // At the sharp corners the body folds and its edges' dark lines cross the centre line:
    // most samples, not all, show the road.
    EXPECT_GE(onRoad, int(scene.centreLine.size()) * 8 / 10) << onRoad << " of " << scene.centreLine.size();
    // The middles of grid cells away from the track: ground.
    for (Vec3 p : {Vec3{30, 0, 30}, Vec3{370, 0, 30}, Vec3{30, 0, 370}, Vec3{210, 0, 50}, Vec3{50, 0, 210}})
        EXPECT_TRUE(Near(PixelAt(image, p), ground)) << p.x << ", " << p.z << ": " << PixelAt(image, p).name().toStdString();
    // Three times as far, the volume's corners are well inside the picture: sky around it.
    m_camera.m_dDistance *= 3;
    const QImage far = Render(scene);
    const QColor sky = QColor::fromRgbF(colors::kBackground[0], colors::kBackground[1], colors::kBackground[2]);
    EXPECT_TRUE(Near(far.pixelColor(2, 2), sky)) << far.pixelColor(2, 2).name().toStdString();
}

TEST_F(RendererTest, AnOrbitChangesThePicture)
{
    const TrackScene scene = m_builder.Build(PreviewPoints(crafted::FigureEight(20, 40)));
    const QImage before = Render(scene);
    m_camera.Orbit(30, -40);
    const QImage after = Render(scene);
    int differing = 0;
    for (int y = 0; y < kSize; y += 2)
        for (int x = 0; x < kSize; x += 2)
            differing += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, kSize * kSize / 4 / 10) << "a tenth of the picture at least";
}

TEST_F(RendererTest, AnEditedPointShowsAfterTheUpdate)
{
    // Corner 3 of the figure eight, (300, 300), moves to (340, 360): the road then passes
    // where there was only ground.
    std::array<crafted::Point, 24> points = crafted::FigureEight(20, 40);
    const Vec3 place{335, 20, 352};
    const QColor road = LitFromAbove(colors::kRoad);
    const QImage before = Render(m_builder.Build(PreviewPoints(points)));
    EXPECT_FALSE(Near(PixelAt(before, place), road));
    points[6] = points[7] = {340, 20, 360};
    const TrackScene scene = m_builder.Build(PreviewPoints(points));
    const QImage after = Render(scene);
    // The centre line near the moved corner is road in the new picture.
    int near = 0, onRoad = 0;
    for (const Vec3& p : scene.centreLine)
        if (Length(p - Vec3{340, 20, 360}) < 20) {
            near++;
            onRoad += Near(PixelAt(after, p), road) ? 1 : 0;
            EXPECT_FALSE(Near(PixelAt(before, p), road));
        }
    EXPECT_GT(near, 0);
    EXPECT_GE(onRoad, near - 1);
}

TEST_F(RendererTest, TheRaisedSectionPassesOverTheLowerRoad)
{
    // Seen from above the crossing, the upper diagonal's road hides the lower one.
    const TrackScene scene = m_builder.Build(PreviewPoints(crafted::FigureEight(20, 40)));
    const QImage image = Render(scene);
    EXPECT_TRUE(Near(PixelAt(image, {200, 60, 200}), LitFromAbove(colors::kRoad)));
    // From the 3D view's angle the raised section's short sides show.
    m_camera.SetPreset(CameraPreset::ThreeD);
    m_camera.Fit(scene.boundsMin, scene.boundsMax, 1.0);
    const QImage slanted = Render(scene);
    int violet = 0;
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            const QColor c = slanted.pixelColor(x, y);
            violet += (c.blue() > c.green() + 30 && c.red() > c.green() + 10) ? 1 : 0;
        }
    EXPECT_GT(violet, 0) << "the raised section's sides show";
}

TEST(RendererWithoutContext, SaysWhyAndDrawsNothing)
{
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    CPreviewRenderer renderer;
    EXPECT_FALSE(renderer.Initialize());
    EXPECT_FALSE(renderer.GetError().isEmpty());
    EXPECT_FALSE(renderer.IsInitialized());
}
