/*
 * Shows the track in 3D and turns keys and pointer moves into camera changes. A change of points
 * rebuilds m_scene, gives its centre line to the ride and passes the scene to the widget, if there
 * is one. CurrentPose takes the free camera or the ride according to m_bRideMode: orbit, pan, zoom
 * and fit clear that flag and stop the ride's timer, while ToggleRide sets it. Where no OpenGL
 * context can be had, a message widget takes the place of the preview and m_pWidget is not set,
 * hence the tests of it throughout.
 */
#include "previewview.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <algorithm>
#include <cmath>

#include "dc.h"
#include "frame.h"
#include "previewwidget.h"
#include "trackstate.h"
#include "translate.h"
#include "winapp.h"

using namespace vantrel::preview;

IMPLEMENT_DYNCREATE(CPreviewView, CTrackWindowView)

const char* const CPreviewView::kNoContextText =
    QT_TRANSLATE_NOOP("CPreviewView", "3D preview unavailable: OpenGL could not be started on this display.");

namespace {

constexpr double kDegreesPerPixel = 0.4;
constexpr double kKeyOrbitDegrees = 5;
constexpr double kKeyPanPixels = 30;
// Distance factor for one step closer: two steps give 0.85 * 0.85 = 0.7225, one step back 1 /
// 0.85, about 1.18.
constexpr double kZoomPerStep = 0.85;

// Tries the real thing: creates a context and makes it current on an offscreen surface, as
// creation alone does not prove that it can be used.
bool ProbeOpenGL()
{
    // These platforms make contexts (offscreen does through GLX when there is a display) but
    // cannot compose an OpenGL widget into a window: Qt fails or crashes flushing one.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    // The surface takes the format the context actually got, which may differ from the one
    // requested; makeCurrent needs the two to be compatible.
    surface.setFormat(context.format());
    surface.create();
    const bool bCurrent = surface.isValid() && context.makeCurrent(&surface);
    if (bCurrent)
        context.doneCurrent();
    return bCurrent;
}

CPreviewView::ContextProbe g_probe = &ProbeOpenGL;

} // namespace

bool CPreviewView::CanCreateOpenGLContext() { return g_probe(); }

// A null probe restores the built-in one, so g_probe can be called without a test.
void CPreviewView::SetContextProbe(ContextProbe probe) { g_probe = probe ? probe : &ProbeOpenGL; }

CPreviewView::CPreviewView() { m_camera.SetPreset(CameraPreset::ThreeD); }

CPreviewView::~CPreviewView() = default;

QWidget* CPreviewView::CreateViewWindow(QWidget* pParent)
{
    if (!CanCreateOpenGLContext())
        return new CPreviewMessageWidget(this, QCoreApplication::translate("CPreviewView", kNoContextText), pParent);
    m_pWidget = new CPreviewWidget(this, pParent);
    FollowDocument(m_pWidget);
    // The points may have arrived before the window existed; the widget then gets the scene built
    // in the meantime.
    if (m_bBuilt)
        m_pWidget->SetScene(m_scene);
    return m_pWidget;
}

void CPreviewView::OnInitialUpdate()
{
    // The fit comes after the base call so that it frames the bounds m_scene holds by then.
    CView::OnInitialUpdate();
    FitAll();
}

void CPreviewView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CTrackWindowView::OnUpdate(pSender, lHint, pHint);
    // MarkChosen returns false when the chosen position is unchanged, which saves handing the
    // whole scene over again.
    if (lHint == kHintChosen && m_bBuilt && MarkChosen()) {
        if (m_pWidget)
            m_pWidget->SetScene(m_scene);
        Repaint();
    }
}

void CPreviewView::OnPointsChanged(const CTrackPoints& points)
{
    m_scene = m_builder.Build(points);
    m_bBuilt = true;
    // The new scene has no mark for the chosen problem yet. Forgetting the old choice makes
    // MarkChosen see a difference and mark it again, even when the same problem is still chosen.
    m_chosen.reset();
    m_ride.SetPath(m_scene.centreLine);
    MarkChosen();
    if (m_pWidget)
        m_pWidget->SetScene(m_scene);
    Repaint();
}

// Brings the scene's marks in line with the document's chosen problem and tells whether they
// changed. No document or no choice counts as an empty position. Positions are compared exactly,
// so two problems at one place are taken as the same.
bool CPreviewView::MarkChosen()
{
    std::optional<Vec3> chosen;
    if (CVantrelDoc* pDoc = GetDocument())
        if (const ShownProblem* pChosen = CTrackState::Of(*pDoc).GetChosenProblem())
            chosen = Vec3{pChosen->problem.position[0], pChosen->problem.position[1], pChosen->problem.position[2]};
    const auto same = [](const std::optional<Vec3>& a, const std::optional<Vec3>& b) {
        return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y && a->z == b->z));
    };
    if (same(chosen, m_chosen))
        return false;
    m_chosen = chosen;
    SetMarks(m_scene, m_builder.GetCollisions(), m_chosen);
    return true;
}

void CPreviewView::Repaint()
{
    if (m_bRideMode)
        ShowRideStatus();
    Invalidate(TRUE);
}

// At least 1, like the height, so that the aspect ratio in FitAll has no zero to divide by.
int CPreviewView::ViewportWidth() const
{
    CRect rc;
    GetClientRect(&rc);
    return rc.Width() > 0 ? rc.Width() : 1;
}

int CPreviewView::ViewportHeight() const
{
    CRect rc;
    GetClientRect(&rc);
    return rc.Height() > 0 ? rc.Height() : 1;
}

CameraPose CPreviewView::CurrentPose() const { return m_bRideMode ? m_ride.Pose() : m_camera.Pose(); }

// Any move of the free camera leaves the ride where it is.
void CPreviewView::OrbitBy(double dx, double dy)
{
    m_bRideMode = false;
    m_ride.m_bRunning = false;
    if (m_pWidget)
        m_pWidget->SetRideTimer(false);
    // Dragging up looks from higher, as the scene tilts with the pointer.
    m_camera.Orbit(-dx * kDegreesPerPixel, dy * kDegreesPerPixel);
    Repaint();
}

void CPreviewView::PanBy(double dx, double dy)
{
    m_bRideMode = false;
    m_ride.m_bRunning = false;
    if (m_pWidget)
        m_pWidget->SetRideTimer(false);
    // The height sets the scale: at distance 800 and 600 pixels high, one pixel moves the target
    // by about 1.1 units.
    m_camera.Pan(dx, dy, ViewportHeight());
    Repaint();
}

void CPreviewView::ZoomAt(double steps, double x, double y)
{
    m_bRideMode = false;
    m_ride.m_bRunning = false;
    if (m_pWidget)
        m_pWidget->SetRideTimer(false);
    // Steps may be fractional or negative. From distance 800, two steps lead to 578, and the
    // camera keeps the result within its limits.
    m_camera.ZoomToward(std::pow(kZoomPerStep, steps), x, y, ViewportWidth(), ViewportHeight());
    Repaint();
}

void CPreviewView::FitAll()
{
    m_bRideMode = false;
    m_ride.m_bRunning = false;
    if (m_pWidget)
        m_pWidget->SetRideTimer(false);
    // The track when there is one, else the working volume.
    m_camera.Fit(m_scene.boundsMin, m_scene.boundsMax, double(ViewportWidth()) / ViewportHeight());
    Repaint();
}

void CPreviewView::SetPreset(CameraPreset preset)
{
    // Sets the angles alone; FitAll then ends the ride, sets target and distance, and repaints.
    m_camera.SetPreset(preset);
    FitAll();
}

void CPreviewView::ToggleRide()
{
    // Without a line of some length there is nothing to ride along.
    if (m_ride.PathLength() <= 0)
        return;
    if (!m_bRideMode) {
        m_bRideMode = true;
        m_ride.m_bRunning = true;
    } else {
        // Pausing keeps m_bRideMode set, so the view stays at its place on the line; a move of the
        // free camera is what leaves it.
        m_ride.m_bRunning = !m_ride.m_bRunning;
    }
    if (m_pWidget)
        m_pWidget->SetRideTimer(m_ride.m_bRunning);
    Repaint();
}

void CPreviewView::RideFaster()
{
    // Works outside the ride too, for the next one: 80 goes to 160, 320 and at most 640. The
    // picture does not depend on the speed, so the status text is all that needs refreshing.
    m_ride.Faster();
    if (m_bRideMode)
        ShowRideStatus();
}

void CPreviewView::RideSlower()
{
    m_ride.Slower();
    if (m_bRideMode)
        ShowRideStatus();
}

void CPreviewView::AdvanceRide(double dt)
{
    // A tick that comes after a pause or after leaving the ride moves nothing.
    if (!m_bRideMode || !m_ride.m_bRunning)
        return;
    m_ride.Advance(dt);
    Repaint();
}

CString CPreviewView::RideStatusText() const
{
    // The height shown is that of the line itself, without the m_dHeight by which the eye is
    // raised.
    const Vec3 at = m_ride.PointAt(m_ride.m_dDistance);
    CString text;
    text.Format(m_ride.m_bRunning
                    ? AfxTranslate("CPreviewView", "Ride: distance %.0f of %.0f, height %.1f, speed %.0f")
                    : AfxTranslate("CPreviewView", "Ride (paused): distance %.0f of %.0f, height %.1f, speed %.0f"),
                m_ride.m_dDistance, m_ride.PathLength(), at.y, m_ride.m_dSpeed);
    return text;
}

void CPreviewView::ShowRideStatus()
{
    // The cast gives null when there is no main window or it is not a frame; the message is then
    // dropped.
    if (auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pMain->SetMessageText(RideStatusText());
}

// True means the key was used, even if the action had no effect, such as Space without a track.
// Shift matters for the arrows alone.
bool CPreviewView::HandleKey(int nKey, bool bShift)
{
    switch (nKey) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Arrows act as a drag in pixels, y down. Dividing by kDegreesPerPixel cancels the factor
        // in OrbitBy: Left sends -12.5 pixels, which turns the yaw by 5 degrees.
        const double sx = nKey == Qt::Key_Left ? -1 : nKey == Qt::Key_Right ? 1 : 0;
        const double sy = nKey == Qt::Key_Up ? -1 : nKey == Qt::Key_Down ? 1 : 0;
        if (bShift)
            PanBy(sx * kKeyPanPixels, sy * kKeyPanPixels);
        else
            OrbitBy(sx * kKeyOrbitDegrees / kDegreesPerPixel, sy * kKeyOrbitDegrees / kDegreesPerPixel);
        return true;
    }
    case Qt::Key_PageUp:
        // Zooming about the middle of the viewport leaves the target where it is and changes just
        // the distance.
        ZoomAt(1, ViewportWidth() / 2.0, ViewportHeight() / 2.0);
        return true;
    case Qt::Key_PageDown:
        ZoomAt(-1, ViewportWidth() / 2.0, ViewportHeight() / 2.0);
        return true;
    case Qt::Key_Home:
        FitAll();
        return true;
    case Qt::Key_1:
        SetPreset(CameraPreset::Front);
        return true;
    case Qt::Key_2:
        SetPreset(CameraPreset::Top);
        return true;
    case Qt::Key_3:
        SetPreset(CameraPreset::Side);
        return true;
    case Qt::Key_4:
        SetPreset(CameraPreset::ThreeD);
        return true;
    case Qt::Key_Space:
        ToggleRide();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        RideFaster();
        return true;
    case Qt::Key_Minus:
        RideSlower();
        return true;
    default:
        return false;
    }
}

QImage CPreviewView::GrabPicture()
{
    // An empty image means there is no picture to be had; OnDraw prints the message instead.
    if (!m_pWidget || !m_pWidget->GetError().isEmpty() || !m_pWidget->isValid())
        return {};
    return m_pWidget->grabFramebuffer();
}

void CPreviewView::OnDraw(CDC* pDC)
{
    const QImage picture = GrabPicture();
    if (picture.isNull()) {
        pDC->TextOut(0, 0, CString(AfxTranslate("CPreviewView", kNoContextText)));
        return;
    }
    // The size it has on the screen, but no wider than 7 inches nor higher than 9: a wide
    // window still fits a page of either common size.
    const qreal ratio = m_pWidget ? m_pWidget->devicePixelRatioF() : 1.0;
    // Device pixels over the ratio, at 96 to the inch: 1920 x 960 at ratio 1 is 20 x 10 inches, so
    // the scale is min(1, 0.35, 0.9) = 0.35 and the print 7 x 3.5. One scale for both sides keeps
    // the proportions, and the 1.0 prevents enlarging.
    const double inchesWide = picture.width() / (96 * ratio), inchesHigh = picture.height() / (96 * ratio);
    const double scale = std::min({1.0, 7.0 / inchesWide, 9.0 / inchesHigh});
    PrintPicture(pDC, picture, inchesWide * scale, inchesHigh * scale);
}
