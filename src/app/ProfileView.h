#pragma once
// CProfileView: the profile of a track, a further view of its document. Four graphs against
// the distance along the track (height, slope, radius, clearance) with the segment starts,
// the limits of Options > Limits... and the stretches past them shaded. Hovering shows the
// values at that distance and marks the place in the track's other windows.

#include <QColor>
#include <QImage>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

#include "profile.h"
#include "profilelimits.h"
#include "vantrelDoc.h"
#include "viewwidget.h"

class QPainter;
class QRectF;
class CProfileWidget;
using HoverPlaceXYZ = std::array<float, 3>;

// The shade of a stretch past a limit.
inline const QColor kProfilePastColor(255, 205, 205);

// Where PaintProfileGraphs puts the distance axis across rc: the graphs' common width.
QRectF ProfilePlotArea(const QRectF& rc);

// The graphs of a profile into rc; hover is a distance to mark with a line, if any.
void PaintProfileGraphs(QPainter& painter, const QRectF& rc, const vantrel::analysis::TrackProfile& profile,
                        const vantrel::analysis::ProfileLimits& limits, std::optional<double> hover);

class CProfileView : public CView, public CCustomViewWindow {
    DECLARE_DYNCREATE(CProfileView)
    DECLARE_MESSAGE_MAP()

public:
    CProfileView();
    ~CProfileView() override;

    CVantrelDoc* GetDocument() const;

    QWidget* CreateViewWindow(QWidget* pParent) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Printing and print preview: the graphs at the page's resolution.
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

    // Makes the profile again when the document's points differ from those it shows: on
    // every update and, while a drag elsewhere is not recorded yet, from a timer.
    void RefreshIfChanged();

    // The pointer at x (widget pixels): the sample there is shown and marked in the other
    // windows. HoverNone when it leaves.
    void HoverAtX(double x);
    void HoverNone();
    // The hovered sample, null for none; the text the window shows of it.
    const vantrel::analysis::ProfileSample* GetHovered() const;
    QString HoverText() const;

    const vantrel::analysis::TrackProfile& GetProfile() const { return m_profile; }
    const vantrel::analysis::ProfileLimits& GetLimits() const { return m_limits; }
    // The graphs as the window shows them, w by h pixels.
    QImage Render(int w, int h) const;

private:
    void TellOtherViews();

    vantrel::analysis::TrackProfile m_profile;
    vantrel::analysis::ProfileLimits m_limits;
    std::vector<HoverPlaceXYZ> m_centre; // the samples' centre points
    CTrackPoints m_shownPoints{};
    bool m_bBuilt = false;
    int m_nHovered = -1;
    CVantrelDoc* m_pHoverDoc = nullptr; // whose hover place this view set
    QPointer<CProfileWidget> m_pWidget;
};
