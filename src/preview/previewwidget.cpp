#include "previewwidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "previewview.h"

using namespace vantrel::preview;

namespace {
// The ride moves at the screen's pace.
constexpr int kRideIntervalMs = 16;
} // namespace

CPreviewWidget::CPreviewWidget(CPreviewView* pView, QWidget* pParent) : QOpenGLWidget(pParent), m_pView(pView)
{
    setObjectName(QStringLiteral("previewWidget"));
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setSamples(4); // anti-aliased edges and grid
    setFormat(format);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(80, 60);
    m_pView->SetNativeWindow(this);

    m_rideTimer.setInterval(kRideIntervalMs);
    QObject::connect(&m_rideTimer, &QTimer::timeout, this, [this] {
        const double dt = m_rideClock.isValid() ? m_rideClock.restart() / 1000.0 : 0.0;
        // Hidden (a print preview in front), the ride waits and leaves the status bar alone.
        if (isVisible())
            m_pView->AdvanceRide(std::min(dt, 0.25));
    });
}

CPreviewWidget::~CPreviewWidget()
{
    ReleaseGL();
    // QOpenGLWidget's own destructor ends the context, when this is no longer a CPreviewWidget.
    QObject::disconnect(m_contextGone);
    if (m_pView->GetNativeWindow() == this)
        m_pView->SetNativeWindow(nullptr);
}

void CPreviewWidget::ReleaseGL()
{
    if (!m_renderer.IsInitialized() || context() == nullptr)
        return;
    makeCurrent();
    m_renderer.Release();
    doneCurrent();
}

void CPreviewWidget::SetScene(const TrackScene& scene)
{
    m_renderer.SetScene(scene);
    update();
}

void CPreviewWidget::SetRideTimer(bool bRunning)
{
    if (bRunning) {
        m_rideClock.start();
        m_rideTimer.start();
    } else {
        m_rideTimer.stop();
        m_rideClock.invalidate();
    }
}

void CPreviewWidget::Invalidate(bool) { update(); }

CRect CPreviewWidget::GetClientRect() const { return CRect(0, 0, width(), height()); }

void CPreviewWidget::ShowError(const QString& text)
{
    m_strError = text;
    if (m_pErrorLabel == nullptr) {
        m_pErrorLabel = new QLabel(this);
        m_pErrorLabel->setObjectName(QStringLiteral("previewMessage"));
        m_pErrorLabel->setAlignment(Qt::AlignCenter);
        m_pErrorLabel->setAutoFillBackground(true);
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(m_pErrorLabel);
    }
    m_pErrorLabel->setText(text);
    m_pErrorLabel->show();
}

void CPreviewWidget::initializeGL()
{
    QOpenGLContext* pContext = context();
    if (pContext == nullptr || !pContext->isValid()) {
        ShowError(QCoreApplication::translate("CPreviewView", CPreviewView::kNoContextText));
        return;
    }
    // The context may go with the window (moved to another screen): take the GPU objects
    // with it, and make them again in the next one.
    m_contextGone = QObject::connect(pContext, &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGL(); });
    if (!m_renderer.Initialize())
        ShowError(QCoreApplication::translate("CPreviewView", "3D preview unavailable: ") + m_renderer.GetError());
    m_renderer.SetScene(m_pView->GetScene());
}

void CPreviewWidget::paintGL()
{
    if (!m_renderer.IsInitialized())
        return;
    // All of the surface, in its own pixels: Qt sizes it as the widget times the ratio,
    // rounded, so that at 1.25 or 1.5 a truncated size would leave its last row unpainted.
    const QSize pixels = size() * devicePixelRatioF();
    m_renderer.Render(m_pView->CurrentPose(), pixels.width(), pixels.height());
}

void CPreviewWidget::mousePressEvent(QMouseEvent* pEvent)
{
    m_ptLast = pEvent->position().toPoint();
    const bool bShift = pEvent->modifiers() & Qt::ShiftModifier;
    if (pEvent->button() == Qt::MiddleButton || (pEvent->button() == Qt::LeftButton && bShift))
        m_drag = Drag::Pan;
    else if (pEvent->button() == Qt::LeftButton)
        m_drag = Drag::Orbit;
}

void CPreviewWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const QPoint delta = pt - m_ptLast;
    m_ptLast = pt;
    if (m_drag == Drag::Orbit)
        m_pView->OrbitBy(delta.x(), delta.y());
    else if (m_drag == Drag::Pan)
        m_pView->PanBy(delta.x(), delta.y());
}

void CPreviewWidget::mouseReleaseEvent(QMouseEvent*) { m_drag = Drag::None; }

void CPreviewWidget::wheelEvent(QWheelEvent* pEvent)
{
    // One notch of a wheel is 120; a touchpad sends less, more often.
    const double steps = pEvent->angleDelta().y() / 120.0;
    if (steps != 0)
        m_pView->ZoomAt(steps, pEvent->position().x(), pEvent->position().y());
    pEvent->accept();
}

void CPreviewWidget::keyPressEvent(QKeyEvent* pEvent)
{
    if (!m_pView->HandleKey(pEvent->key(), pEvent->modifiers() & Qt::ShiftModifier))
        QOpenGLWidget::keyPressEvent(pEvent);
}

// CPreviewMessageWidget

CPreviewMessageWidget::CPreviewMessageWidget(CView* pView, const QString& text, QWidget* pParent)
    : QLabel(text, pParent), m_pView(pView)
{
    setObjectName(QStringLiteral("previewMessage"));
    setAlignment(Qt::AlignCenter);
    m_pView->SetNativeWindow(this);
}

CPreviewMessageWidget::~CPreviewMessageWidget()
{
    if (m_pView->GetNativeWindow() == this)
        m_pView->SetNativeWindow(nullptr);
}
