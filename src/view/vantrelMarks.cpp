// Problem marks over the picture: a ring where the road runs into itself, a square where a
// point or the road lies outside the working volume, a triangle where a segment has no samples or no
// width, a diamond past a limit of the profile, a triangle on its point past a limit of the
// forces: each kind tells itself by its shape as well as its colour. Drawn in device pixels after the picture, so they keep their size whatever the
// mapping, and the picture under them stays what it is.

#include <algorithm>
#include <cmath>

#include "dc.h"
#include "devicepixels.h"
#include "vantrelView.h"

using vantrel::analysis::Problem;
using vantrel::analysis::ProblemKind;

namespace {

constexpr COLORREF kCollisionColor = RGB(230, 20, 20);
constexpr COLORREF kOutsideColor = RGB(255, 140, 0);
constexpr COLORREF kDegenerateColor = RGB(200, 0, 200);
constexpr COLORREF kHoverColor = RGB(0, 170, 80);
constexpr COLORREF kProfileLimitColor = RGB(0, 150, 150);
constexpr COLORREF kForceLimitColor = RGB(120, 80, 220);

bool IsProfileLimit(ProblemKind kind)
{
    return kind == ProblemKind::SteepSlope || kind == ProblemKind::TightTurn || kind == ProblemKind::LowClearance;
}

bool IsForceLimit(ProblemKind kind)
{
    return kind == ProblemKind::SidewaysForce || kind == ProblemKind::LowVerticalForce ||
           kind == ProblemKind::HighVerticalForce;
}

COLORREF MarkColor(ProblemKind kind)
{
    switch (kind) {
    case ProblemKind::Collision:
        return kCollisionColor;
    case ProblemKind::OutOfVolume:
    case ProblemKind::RoadOutside:
        return kOutsideColor;
    default:
        if (IsProfileLimit(kind))
            return kProfileLimitColor;
        if (IsForceLimit(kind))
            return kForceLimitColor;
        return kDegenerateColor;
    }
}

// A closed outline of n corners on a circle of radius r about c, starting at angle a0.
void Outline(CDC* pDC, CPoint c, double r, int n, double a0)
{
    auto corner = [&](int i) {
        const double a = a0 + 2 * 3.14159265358979 * i / n;
        return CPoint(c.x + static_cast<int>(std::lround(r * std::cos(a))),
                      c.y + static_cast<int>(std::lround(r * std::sin(a))));
    };
    pDC->MoveTo(corner(0));
    for (int i = 1; i <= n; i++)
        pDC->LineTo(corner(i));
}

// One mark, its lines `unit` pixels apart; the selected one larger and heavier.
void DrawMark(CDC* pDC, ProblemKind kind, CPoint c, int unit, bool bSelected, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    const int rings = bSelected ? 5 : 3;
    const int size = (bSelected ? 12 : 9) * unit;
    for (int i = 0; i < rings * unit; i++) {
        switch (kind) {
        case ProblemKind::Collision:
            Outline(pDC, c, size + i, 32, 0);
            break;
        case ProblemKind::OutOfVolume:
        case ProblemKind::RoadOutside:
            Outline(pDC, c, (size + i) * 1.41421356, 4, 3.14159265358979 / 4);
            break;
        default:
            if (IsProfileLimit(kind))
                Outline(pDC, c, (size + i) * 1.2, 4, 0);
            else if (IsForceLimit(kind))
                Outline(pDC, c, size + i, 3, 3.14159265358979 / 2);
            else
                Outline(pDC, c, size + i, 3, -3.14159265358979 / 2);
            break;
        }
    }
    // A cross at the centre: the exact place shows through the ring.
    const int arm = (bSelected ? 5 : 3) * unit;
    for (int d = 0; d < unit; d++) {
        pDC->MoveTo(c.x - arm, c.y - arm + d);
        pDC->LineTo(c.x + arm + 1, c.y + arm + 1 + d);
        pDC->MoveTo(c.x - arm, c.y + arm + d);
        pDC->LineTo(c.x + arm + 1, c.y - arm - 1 + d);
    }
    pDC->SelectObject(pOld);
}

} // namespace

void CSplinesView::DrawProblemMark(CDC* pDC, ProblemKind kind, CPoint c, int unit, bool bSelected)
{
    DrawMark(pDC, kind, c, unit, bSelected, MarkColor(kind));
}

CTrackProblems* CSplinesView::GetProblems()
{
    CVantrelDoc* pDoc = GetDocument();
    return pDoc ? &CTrackState::Of(*pDoc).GetProblems() : nullptr;
}

const std::vector<ShownProblem>& CSplinesView::UpdateProblems()
{
    static const std::vector<ShownProblem> kNone;
    CVantrelDoc* pDoc = GetDocument();
    CTrackProblems* pProblems = GetProblems();
    if (!pDoc || !pProblems)
        return kNone;
    const TrackSwitches sw{m_nEdgeAngle, m_bTunnel};
    if (pProblems->Update(*pDoc, sw)) {
        // The points moved under the other windows of the document (a drag here): they show
        // the new track and its marks now, not at the drop.
        for (CView* pView : pDoc->GetViews()) {
            auto* pOther = dynamic_cast<CSplinesView*>(pView);
            if (pOther == nullptr || pOther == this)
                continue;
            if (!pOther->m_bDragging)
                pOther->SetupControlPoints();
            pOther->Invalidate(TRUE);
        }
        if (CEditorSettings::Get().onChanged)
            CEditorSettings::Get().onChanged(pDoc);
    }
    return pProblems->Get(sw);
}

void CSplinesView::DrawProblemMarks(CDC* pDC, bool bPrinting)
{
    const std::vector<ShownProblem>& list = UpdateProblems();
    if (list.empty())
        return;
    const CTrackProblems* pProblems = GetProblems();
    const int selected = pProblems ? pProblems->m_nSelectedId : -1;
    CVantrelDoc* pDoc = GetDocument();

    // On a printer the marks grow with its resolution, as the picture does; on a screen they
    // keep their size in pixels, zoomed or not.
    int unit = 1;
    if (bPrinting) {
        CPoint scale[2] = {CPoint(0, 0), CPoint(400, 400)};
        pDC->LPtoDP(scale, 2);
        unit = std::max(1, static_cast<int>(std::abs(scale[1].x - scale[0].x) / 400 / 2));
    }

    // A place outside the picture is marked at its edge.
    auto at = [&](float x, float y, float z) {
        CPoint pt = PlotPicturePoint(x, y, z);
        pt.x = std::clamp(pt.x, 0, 400);
        pt.y = std::clamp(pt.y, 0, 400);
        pDC->LPtoDP(&pt);
        return pt;
    };
    struct Placed {
        ProblemKind kind;
        CPoint c;
        bool bSelected;
        std::vector<CPoint> samples;
    };
    std::vector<Placed> marks;
    for (const ShownProblem& shown : list) {
        const Problem& p = shown.problem;
        Placed m{p.kind,
                 at(static_cast<float>(p.position[0]), static_cast<float>(p.position[1]),
                    static_cast<float>(p.position[2])),
                 shown.id == selected,
                 {}};
        // The selected problem shows the samples it covers.
        const int n = pDoc->m_nSamples;
        for (int r = 0; m.bSelected && r < p.runs && n > 0; r++) {
            for (int s = p.samples[r].first, k = 0; k < n; s = (s + 1) % n, k++) {
                if (s >= 0 && s < n) {
                    const VERTEX& v = pDoc->m_aPathPoints[s];
                    m.samples.push_back(at(v.x, v.y, v.z));
                }
                if (s == p.samples[r].last)
                    break;
            }
        }
        marks.push_back(std::move(m));
    }

    // Device pixels from here on; the mapping, origins included, is put back after.
    CDevicePixels pixels(pDC);
    // The selected one last, on top.
    std::stable_partition(marks.begin(), marks.end(), [](const Placed& m) { return !m.bSelected; });
    for (const Placed& m : marks) {
        for (const CPoint& s : m.samples)
            pDC->FillSolidRect(s.x - 2 * unit, s.y - 2 * unit, 4 * unit, 4 * unit, OnScreenPaper(MarkColor(m.kind)));
        DrawMark(pDC, m.kind, m.c, unit, m.bSelected, OnScreenPaper(MarkColor(m.kind)));
    }
}

void CSplinesView::OnDrawOverlay(CDC* pDC)
{
    DrawReferenceImage(pDC);
    DrawPlacementOverlay(pDC);
    DrawSelectionOverlay(pDC);
    DrawOutlineOverlay(pDC);
    if (CEditorSettings::Get().ShowComb())
        DrawCurvatureComb(pDC);
    if (CEditorSettings::Get().ShowMarks())
        DrawProblemMarks(pDC);
    else
        UpdateProblems(); // the count and the panel follow the track all the same
    // Where a profile window of the track is hovered: a green frame with a dot, unlike a handle.
    if (const auto place = GetDocument() ? CTrackState::Of(*GetDocument()).GetHoverPlace() : std::nullopt) {
        CPoint c = PlotPicturePoint((*place)[0], (*place)[1], (*place)[2]);
        pDC->LPtoDP(&c);
        CDevicePixels pixels(pDC);
        // Larger than a handle, so one under it still shows.
        for (const CRect& r : {CRect(c.x - 9, c.y - 9, c.x + 10, c.y - 7), CRect(c.x - 9, c.y + 8, c.x + 10, c.y + 10),
                               CRect(c.x - 9, c.y - 7, c.x - 7, c.y + 8), CRect(c.x + 8, c.y - 7, c.x + 10, c.y + 8),
                               CRect(c.x - 1, c.y - 1, c.x + 2, c.y + 2)})
            pDC->FillSolidRect(&r, kHoverColor);
    }
    DrawFixProposal(pDC);
    DrawMeasurement(pDC);
}
