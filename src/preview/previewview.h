#pragma once
// CPreviewView: the 3-D preview, a further view of a track document. It shows the track body
// shaded through OpenGL (CPreviewWidget), with a free camera and a ride along the centre
// line, and follows the document's points as they change.

#include <QImage>
#include <QPointer>

#include <optional>

#include "camera.h"
#include "previewwidget.h"
#include "trackscene.h"
#include "trackwindowview.h"

class QWidget;

class CPreviewView : public CTrackWindowView {
    DECLARE_DYNCREATE(CPreviewView)

public:
    static constexpr const char* kTitleSuffix = " - 3D Preview";

    CPreviewView();
    ~CPreviewView() override;

    const char* GetTitleSuffix() const override { return kTitleSuffix; }

    // CCustomViewWindow: the OpenGL widget, or a line saying why there is none.
    QWidget* CreateViewWindow(QWidget* pParent) override;

    void OnInitialUpdate() override;
    // Follows the points, and the problem chosen in the Problems panel, whose pin grows.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Printing and print preview: the picture as the window shows it.
    void OnDraw(CDC* pDC) override;

    // The camera actions of the mouse and the keys, in pixels of the viewport.
    void OrbitBy(double dx, double dy);
    void PanBy(double dx, double dy);
    void ZoomAt(double steps, double x, double y);
    void FitAll();
    void SetPreset(vantrel::preview::CameraPreset preset);
    // Space: starts, pauses and goes on with the ride.
    void ToggleRide();
    void RideFaster();
    void RideSlower();
    // Moves the ride on by dt seconds and shows where it is on the status bar.
    void AdvanceRide(double dt);
    // A key of the preview; false when it is not one.
    bool HandleKey(int nKey, bool bShift);

    bool IsRiding() const { return m_bRideMode; }
    const vantrel::preview::CPreviewCamera& GetCamera() const { return m_camera; }
    vantrel::preview::CPreviewCamera& GetCamera() { return m_camera; }
    const vantrel::preview::CRide& GetRide() const { return m_ride; }
    const vantrel::preview::TrackScene& GetScene() const { return m_scene; }
    // What the camera shows now: the ride's pose while riding, else the orbit's.
    vantrel::preview::CameraPose CurrentPose() const;
    // The status bar's text during the ride.
    CString RideStatusText() const;

    // The widget, null when OpenGL could not be had.
    CPreviewWidget* GetWidget() const { return m_pWidget; }
    // The picture as it shows now (empty without OpenGL).
    QImage GrabPicture();

    // Whether an OpenGL context can be made here. Tests may put a probe of their own.
    static bool CanCreateOpenGLContext();
    using ContextProbe = bool (*)();
    static void SetContextProbe(ContextProbe probe);

    // The line shown in place of the picture without OpenGL.
    static const char* const kNoContextText;

protected:
    // Rebuilds the scene.
    void OnPointsChanged(const CTrackPoints& points) override;

private:
    void ShowRideStatus();
    // Marks the collisions again when the chosen problem's place moved, with the larger pin
    // there; whether it did.
    bool MarkChosen();
    void Repaint();
    int ViewportWidth() const;
    int ViewportHeight() const;

    vantrel::preview::CPreviewCamera m_camera;
    vantrel::preview::CRide m_ride;
    vantrel::preview::CTrackSceneBuilder m_builder;
    vantrel::preview::TrackScene m_scene;
    bool m_bBuilt = false;
    std::optional<vantrel::preview::Vec3> m_chosen; // as the marks show it
    bool m_bRideMode = false;
    QPointer<CPreviewWidget> m_pWidget;
};
