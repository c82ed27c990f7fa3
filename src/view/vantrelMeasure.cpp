// View > Measure: two places picked in a Front or Top view, and the distances between them in
// plan, in a straight line, in height and along the track, drawn over the picture and said
// in the status bar.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dc.h"
#include "devicepixels.h"
#include "translate.h"
#include "vantrelView.h"

using vantrel::analysis::MeasurePlace;
using vantrel::analysis::Measurement;

namespace {

constexpr COLORREF kMeasureColor = RGB(0, 90, 220);

float& Hidden(VERTEX& v, int nView) { return nView == 0 ? v.z : v.y; }

} // namespace

void CSplinesView::OnViewMeasure()
{
    if (n_mView == 2)
        return;
    // A handle being dragged goes back: measuring moves nothing.
    CancelDrag();
    m_measure.bOn = !m_measure.bOn;
    ClearMeasurement();
}

void CSplinesView::OnUpdateViewMeasure(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(n_mView != 2);
    pCmdUI->SetCheck(IsMeasuring() ? 1 : 0);
}

void CSplinesView::ClearMeasurement()
{
    const bool bShown = m_measure.nPlaces > 0;
    m_measure.nPlaces = 0;
    m_measure.bPointer = false;
    if (bShown)
        CEditorSettings::Get().Notice(CString());
    Invalidate(FALSE);
}

Measurement CSplinesView::MeasureTo(MeasurePlace b, bool bFreeB)
{
    MeasurePlace a = m_measure.a;
    // A place clicked on nothing has only the view's two axes: it takes the third from the
    // other end, so that the two lie in the plane of the screen.
    if (m_measure.bFreeA && !bFreeB)
        Hidden(a.at, n_mView) = Hidden(b.at, n_mView);
    else if (bFreeB)
        Hidden(b.at, n_mView) = Hidden(a.at, n_mView);
    static const vantrel::analysis::TrackProfile kNoProfile{};
    CVantrelDoc* pDoc = GetDocument();
    const auto& profile = pDoc ? CTrackState::Of(*pDoc).GetProfile().profile : kNoProfile;
    return vantrel::analysis::MeasureBetween(profile, a, b);
}

CString CSplinesView::GetMeasurementText()
{
    if (!IsMeasuring() || m_measure.nPlaces < 2 || m_measure.nView != n_mView)
        return CString();
    return CString(vantrel::analysis::MeasurementText(MeasureTo(m_measure.b, m_measure.bFreeB)).c_str());
}

bool CSplinesView::MeasurePlaceAt(CPoint ptClient, MeasurePlace& place, bool& bFree)
{
    int x, y;
    CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr || n_mView == 2 || !ClientToUnits(ptClient, x, y))
        return false;
    // A place of the track in client pixels, as the last screen draw mapped the picture.
    const double sx = m_sizeClient.cx / 400.0, sy = m_sizeClient.cy / 400.0;
    auto distance = [&](const VERTEX& v) {
        const double px = m_ptViewportOrg.x + v.x * sx;
        const double py = m_ptViewportOrg.y + (m_nSizeY - (n_mView == 0 ? v.y : v.z)) * sy;
        return std::hypot(px - ptClient.x, py - ptClient.y);
    };
    const CTrackState::Profile& profile = CTrackState::Of(*pDoc).GetProfile();
    const CTrackPoints points = pDoc->GetPoints();

    // The nearest control point within reach, being what the designer aims at; else the
    // nearest sample.
    int nPoint = -1, nSample = -1;
    double dPoint = std::numeric_limits<double>::infinity(), dSample = dPoint;
    for (int i = 0; i < 24; i++) {
        const double d = distance(points[static_cast<std::size_t>(i)]);
        if (d < dPoint) {
            dPoint = d;
            nPoint = i;
        }
    }
    for (std::size_t s = 0; s < profile.centre.size(); s++) {
        const auto& c = profile.centre[s];
        const double d = distance(VERTEX{c[0], c[1], c[2]});
        if (d < dSample) {
            dSample = d;
            nSample = static_cast<int>(s);
        }
    }
    bFree = false;
    if (nPoint >= 0 && dPoint <= kMeasureSnap) {
        place.at = points[static_cast<std::size_t>(nPoint)];
        place.sample = -1;
        // A point on the track has a sample on it, the last of the segment it ends: along
        // the track is measured from there.
        for (std::size_t s = 0; nPoint % 2 == 0 && s < profile.centre.size(); s++) {
            const auto& c = profile.centre[s];
            if (std::abs(c[0] - place.at.x) < 1e-3f && std::abs(c[1] - place.at.y) < 1e-3f &&
                std::abs(c[2] - place.at.z) < 1e-3f) {
                place.sample = static_cast<int>(s);
                break;
            }
        }
    } else if (nSample >= 0 && dSample <= kMeasureSnap) {
        const auto& c = profile.centre[static_cast<std::size_t>(nSample)];
        place.at = VERTEX{c[0], c[1], c[2]};
        place.sample = nSample;
    } else {
        place.at = n_mView == 0 ? VERTEX{static_cast<float>(x), static_cast<float>(y), 0}
                                : VERTEX{static_cast<float>(x), 0, static_cast<float>(y)};
        place.sample = -1;
        bFree = true;
    }
    return true;
}

bool CSplinesView::MeasureButtonDown(CPoint point)
{
    if (!IsMeasuring())
        return false;
    MeasurePlace place;
    bool bFree = false;
    if (!MeasurePlaceAt(point, place, bFree))
        return true;
    // The first click, or one after a measurement is taken, starts a new one.
    if (m_measure.nPlaces != 1 || m_measure.nView != n_mView) {
        m_measure.a = place;
        m_measure.bFreeA = bFree;
        m_measure.nPlaces = 1;
        m_measure.nView = n_mView;
        m_measure.bPointer = false;
        CEditorSettings::Get().Notice(AfxTranslate("CSplinesView", "Measure: click the second place"));
    } else {
        m_measure.b = place;
        m_measure.bFreeB = bFree;
        m_measure.nPlaces = 2;
        CEditorSettings::Get().Notice(GetMeasurementText());
    }
    Invalidate(FALSE);
    return true;
}

void CSplinesView::MeasureMouseMove(CPoint point)
{
    if (!IsMeasuring() || m_measure.nView != n_mView || m_measure.nPlaces == 0)
        return;
    if (m_measure.nPlaces == 2) {
        // Said again, should a menu's prompt have taken the pane meanwhile.
        CEditorSettings::Get().Notice(GetMeasurementText());
        return;
    }
    // The second end follows the pointer until it is clicked, snapping as a click would.
    m_measure.ptPointer = point;
    m_measure.bPointer = true;
    MeasurePlace place;
    bool bFree = false;
    if (MeasurePlaceAt(point, place, bFree))
        CEditorSettings::Get().Notice(CString(vantrel::analysis::MeasurementText(MeasureTo(place, bFree)).c_str()));
    Invalidate(FALSE);
}

bool CSplinesView::MeasureKeyDown(UINT nChar)
{
    if (!IsMeasuring() || nChar != VK_ESCAPE)
        return false;
    // Escape takes the measurement away; with none, it ends measuring.
    if (m_measure.nPlaces > 0 && m_measure.nView == n_mView)
        ClearMeasurement();
    else
        OnViewMeasure();
    return true;
}

void CSplinesView::DrawMeasurement(CDC* pDC)
{
    if (!IsMeasuring() || m_measure.nPlaces == 0 || m_measure.nView != n_mView)
        return;
    CPoint ends[2];
    MeasurePlace b = m_measure.b;
    bool bFreeB = m_measure.bFreeB;
    const bool bSecond = m_measure.nPlaces == 2 || (m_measure.bPointer && MeasurePlaceAt(m_measure.ptPointer, b, bFreeB));
    ends[0] = PlotPicturePoint(m_measure.a.at.x, m_measure.a.at.y, m_measure.a.at.z);
    ends[1] = bSecond ? PlotPicturePoint(b.at.x, b.at.y, b.at.z) : ends[0];
    pDC->LPtoDP(ends, 2);

    CDevicePixels pixels(pDC);
    CPen pen(PS_SOLID, 1, kMeasureColor);
    CPen* pOld = pDC->SelectObject(&pen);
    if (bSecond) {
        // Two pixels wide, so that it shows over the road's lines.
        pDC->MoveTo(ends[0]);
        pDC->LineTo(ends[1]);
        pDC->MoveTo(ends[0].x + 1, ends[0].y);
        pDC->LineTo(ends[1].x + 1, ends[1].y);
    }
    for (int i = 0; i < (bSecond ? 2 : 1); i++) {
        // An end: a cross in a square.
        const CPoint& c = ends[i];
        pDC->MoveTo(c.x - 5, c.y - 5);
        pDC->LineTo(c.x + 6, c.y + 6);
        pDC->MoveTo(c.x - 5, c.y + 5);
        pDC->LineTo(c.x + 6, c.y - 6);
        pDC->MoveTo(c.x - 6, c.y - 6);
        pDC->LineTo(c.x + 6, c.y - 6);
        pDC->LineTo(c.x + 6, c.y + 6);
        pDC->LineTo(c.x - 6, c.y + 6);
        pDC->LineTo(c.x - 6, c.y - 6);
    }
    pDC->SelectObject(pOld);
    if (m_measure.nPlaces == 2) {
        // The numbers beside the middle of the line, one to a line, kept inside the window
        // (by a generous guess at the default font's size: the context measures no text).
        const std::string text = static_cast<LPCTSTR>(GetMeasurementText());
        std::vector<std::string> lines;
        for (std::size_t from = 0;;) {
            const std::size_t comma = text.find(", ", from);
            lines.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 2;
        }
        std::size_t nWidest = 0;
        for (const std::string& line : lines)
            nWidest = std::max(nWidest, line.size());
        constexpr int kCharWidth = 8, kLineHeight = 16;
        CRect rcClient;
        GetClientRect(&rcClient);
        const int cx = static_cast<int>(nWidest) * kCharWidth, cy = static_cast<int>(lines.size()) * kLineHeight;
        const int x = std::max(0, std::min((ends[0].x + ends[1].x) / 2 + 10, static_cast<int>(rcClient.right) - cx - 4));
        const int y = std::max(0, std::min((ends[0].y + ends[1].y) / 2 + 10, static_cast<int>(rcClient.bottom) - cy - 4));
        for (std::size_t i = 0; i < lines.size(); i++)
            pDC->TextOut(x, y + static_cast<int>(i) * kLineHeight, CString(lines[i].c_str()));
    }
}
