// Keep Track Clear: a drag that would make the road run into itself somewhere it did not
// before stops its handle at the last position that did not.

#include <algorithm>
#include <cstdlib>

#include "vantrelView.h"

using vantrel::analysis::Problem;
using vantrel::analysis::ProblemKind;

namespace {

constexpr int kReach = 400;

// The collision places of the body the last rebuild left.
std::vector<Problem> Collisions(const CVantrelDoc& doc, vantrel::analysis::CCollisionFinder& finder)
{
    std::vector<Problem> found;
    for (Problem& p : vantrel::analysis::Analyse(doc, finder).problems)
        if (p.kind == ProblemKind::Collision)
            found.push_back(std::move(p));
    return found;
}

// The first place of now that none of before accounts for, or null.
const Problem* NewPlace(const std::vector<Problem>& before, const std::vector<Problem>& now)
{
    std::vector<bool> taken(before.size(), false);
    for (const Problem& p : now) {
        bool known = false;
        for (std::size_t i = 0; i < before.size() && !known; i++) {
            if (!taken[i] && SameProblem(before[i], p))
                taken[i] = known = true;
        }
        if (!known)
            return &p;
    }
    return nullptr;
}

} // namespace

bool CSplinesView::KeepClear(int& x, int& y, bool bDrop)
{
    CVantrelDoc* pDoc = GetDocument();
    CTrackProblems* pProblems = GetProblems();
    const bool bOn = CEditorSettings::Get().KeepClear() && pDoc && pProblems && m_bDragging && m_nSelected >= 0 &&
                     m_nSelected < 24 && m_pControlPoints[m_nSelected] && (n_mView == 0 || n_mView == 1);
    if (!bOn) {
        if (pDoc)
            CTrackState::Of(*pDoc).GetKeepClear().bActive = false;
        return true;
    }
    CKeepClearDrag& walk = CTrackState::Of(*pDoc).GetKeepClear();
    CControlPoint* pHandle = m_pControlPoints[m_nSelected];
    CControlPoint* pPartner = m_nSelected % 2 == 0 ? m_pControlPoints[m_nSelected + 1] : nullptr;
    const CTrackPoints saved = pDoc->GetPoints();
    const CPoint savedHandle(pHandle->m_nX, pHandle->m_nY);
    const CPoint savedPartner = pPartner ? CPoint(pPartner->m_nX, pPartner->m_nY) : CPoint();

    // The points as the pointer at (px, py) would leave them, rebuilt as this view does.
    auto place = [&](int px, int py) {
        if (pPartner)
            pPartner->SetPosition(px - m_ptPartnerOffset.x, py - m_ptPartnerOffset.y);
        pHandle->SetPosition(px - m_ptDragOffset.x, py - m_ptDragOffset.y);
        UpdateSplinePoints();
        RebuildTrack();
        return Collisions(*pDoc, pProblems->GetFinder());
    };

    if (!walk.bActive) {
        // The drag's first move: what was there before it holds nothing back.
        walk.bActive = true;
        walk.x = pHandle->m_nX + m_ptDragOffset.x;
        walk.y = pHandle->m_nY + m_ptDragOffset.y;
        RebuildTrack();
        walk.before = Collisions(*pDoc, pProblems->GetFinder());
    }

    // Whole handle units from the last clear position towards the pointer; the first step
    // that adds a place ends the search. A pointer far outside a small window is taken no
    // further than a volume's width beyond the volume, or the search would never end.
    x = std::clamp(x, -kReach, 400 + kReach);
    y = std::clamp(y, -kReach, 400 + kReach);
    const int dx = x - walk.x, dy = y - walk.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    int goodX = walk.x, goodY = walk.y;
    Problem blocked{};
    bool bStopped = false;
    for (int i = 1; i <= steps; i++) {
        const int cx = walk.x + static_cast<int>(static_cast<long long>(dx) * i / steps);
        const int cy = walk.y + static_cast<int>(static_cast<long long>(dy) * i / steps);
        const std::vector<Problem> now = place(cx, cy);
        if (const Problem* pNew = NewPlace(walk.before, now)) {
            blocked = *pNew;
            bStopped = true;
            break;
        }
        goodX = cx;
        goodY = cy;
    }

    pDoc->SetPoints(saved);
    pHandle->SetPosition(savedHandle.x, savedHandle.y);
    if (pPartner)
        pPartner->SetPosition(savedPartner.x, savedPartner.y);
    x = walk.x = goodX;
    y = walk.y = goodY;
    if (bDrop)
        walk.bActive = false;

    if (bStopped) {
        CEditorSettings::Get().Notice(CString(("Stopped: the road would run into itself at (" +
                                              vantrel::analysis::ShortNumber(blocked.position[0]) + ", " +
                                              vantrel::analysis::ShortNumber(blocked.position[1]) + ", " +
                                              vantrel::analysis::ShortNumber(blocked.position[2]) + ")")
                                                 .c_str()));
        walk.bNoticed = true;
    } else if (walk.bNoticed) {
        CEditorSettings::Get().Notice(CString());
        walk.bNoticed = false;
    }
    return !bStopped;
}
