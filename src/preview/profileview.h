#pragma once
// CProfileView: the profile of a track, a further view of its document. Four graphs against
// the distance along the track (height, slope, radius, clearance) with the segment starts,
// the limits of Options > Limits... and the stretches past them shaded; with a design speed
// (Options > Design Speed...) two more of the sideways and vertical forces with their limits,
// and a status line of the largest speed within them. Hovering shows the values at that
// distance and marks the place in the track's other windows.

#include <QColor>
#include <QImage>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

#include "profile.h"
#include "profilegraphs.h"
#include "profilelimits.h"
#include "trackwindowview.h"

class QPainter;
class QPaintDevice;
class QRectF;
class CProfileWidget;
using HoverPlaceXYZ = std::array<float, 3>;

// The shade of a stretch past a limit.
inline const QColor& kProfilePastColor = vantrel::graphs::kPastColor;

// Where the graphs put the distance axis across a window or picture of rc pixels at the
// screen's resolution: the graphs' common left and width.
QRectF ProfilePlotArea(const QRectF& rc);

class CProfileView : public CTrackWindowView {
    DECLARE_DYNCREATE(CProfileView)

public:
    static constexpr const char* kTitleSuffix = " - Profile";

    CProfileView();
    ~CProfileView() override;

    const char* GetTitleSuffix() const override { return kTitleSuffix; }

    QWidget* CreateViewWindow(QWidget* pParent) override;

    void OnInitialUpdate() override;
    // The limits may have changed too (Options > Limits... tells every view).
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Printing and print preview: the graphs at the page's resolution.
    void OnDraw(CDC* pDC) override;

    // The pointer at x (widget pixels): the sample there is shown and marked in the other
    // windows. HoverNone when it leaves.
    void HoverAtX(double x);
    void HoverNone();
    // The hovered sample, null for none; the text the window shows of it.
    const vantrel::analysis::ProfileSample* GetHovered() const;
    QString HoverText() const;

    const vantrel::analysis::TrackProfile& GetProfile() const { return m_profile; }
    const vantrel::analysis::ProfileLimits& GetLimits() const { return m_limits; }
    // The forces at the design speed, one per sample; empty without a speed.
    const std::vector<vantrel::analysis::SampleForces>& GetForces() const { return m_forces.forces; }
    // "stays on the road up to 163 km/h" with a design speed, empty without one.
    QString StatusText() const;
    // The graphs as the window shows them, w by h pixels.
    QImage Render(int w, int h) const;
    // The graphs, and with a speed the status line under them, into rc of a device (its
    // pixels, or dpi to the inch when given).
    void Paint(QPainter& painter, QPaintDevice& device, const QRectF& rc, std::optional<double> hover,
               double dpi = 0) const;

protected:
    // Makes the profile again.
    void OnPointsChanged(const CTrackPoints& points) override;

private:
    void TellOtherViews();
    // The design speed and force limits of the settings, and the forces under them. True
    // when what the window shows of them changed.
    bool TakeForces();

    vantrel::analysis::TrackProfile m_profile;
    vantrel::analysis::ProfileLimits m_limits;
    std::optional<vantrel::analysis::DesignSpeed> m_speed;
    vantrel::graphs::ProfileForces m_forces;
    std::vector<vantrel::analysis::SampleCurvature> m_curvatures;
    QString m_strStatus;
    std::vector<HoverPlaceXYZ> m_centre; // the samples' centre points
    int m_nHovered = -1;
    CVantrelDoc* m_pHoverDoc = nullptr; // whose hover place this view set
    QPointer<CProfileWidget> m_pWidget;
};
