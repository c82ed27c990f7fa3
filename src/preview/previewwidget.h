#pragma once
// The native window of the 3-D preview: an OpenGL widget that draws the view's scene with
// CPreviewRenderer and turns mouse, wheel and keys into the view's camera actions. A timer
// moves the ride.

#include <QElapsedTimer>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPoint>
#include <QTimer>

#include "previewrenderer.h"
#include "wnd.h"

class CPreviewView;

class CPreviewWidget : public QOpenGLWidget, public CNativeWindow {
public:
    CPreviewWidget(CPreviewView* pView, QWidget* pParent);
    ~CPreviewWidget() override;

    // The scene goes to the renderer; drawn at the next paint.
    void SetScene(const vantrel::preview::TrackScene& scene);
    void SetRideTimer(bool bRunning);
    // Empty until OpenGL is up; the renderer's complaint when it failed.
    QString GetError() const { return m_strError; }

    // CNativeWindow
    void Invalidate(bool bErase) override;
    CRect GetClientRect() const override;

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void ShowError(const QString& text);
    void ReleaseGL();

    CPreviewView* m_pView;
    CPreviewRenderer m_renderer;
    QString m_strError;
    QLabel* m_pErrorLabel = nullptr;
    enum class Drag { None, Orbit, Pan } m_drag = Drag::None;
    QPoint m_ptLast;
    QTimer m_rideTimer;
    QElapsedTimer m_rideClock;
    QMetaObject::Connection m_contextGone;
};

// Stands in for the OpenGL widget where no context can be had: one line that says so.
class CPreviewMessageWidget : public QLabel, public CNativeWindow {
public:
    CPreviewMessageWidget(CView* pView, const QString& text, QWidget* pParent);
    ~CPreviewMessageWidget() override;
    void Invalidate(bool) override { update(); }
    CRect GetClientRect() const override { return CRect(0, 0, width(), height()); }

private:
    CView* m_pView;
};
