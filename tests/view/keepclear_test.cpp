// Keep Track Clear, by plain positions fed to the drag handlers: a drag stops its handle at
// the last whole unit that makes no new collision, says where it would have made one, and
// is not held back by the collisions the track had before.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "crafted_tracks.h"
#include "view_fixture.h"

namespace {

std::array<CSplinePoint, 24> Points(const std::array<crafted::Point, 24>& c)
{
    return fixtures::MakePoints([&](int i) {
        const crafted::Point& p = c[static_cast<size_t>(i)];
        return CSplinePoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    });
}

int Collisions(CSplinesView& view)
{
    view.RebuildTrack();
    vantrel::analysis::CCollisionFinder finder;
    int n = 0;
    for (const auto& p : vantrel::analysis::Analyse(*view.GetDocument(), finder).problems)
        n += p.kind == vantrel::analysis::ProblemKind::Collision;
    return n;
}

// Presses at pt until the press takes handle i: a direction handle on its on-track point
// is the second press's.
void PressHandle(CSplinesView& v, CPoint pt, int i)
{
    for (int k = 0; k < 3 && (k == 0 || v.m_nSelected != i); k++) {
        if (k > 0)
            v.OnLButtonUp(0, pt);
        v.OnLButtonDown(0, pt);
    }
}

struct KeepCase {
    const char* name;
    double rise;    // of the figure eight's upper strand over the lower one, at 20
    bool bKeep;     // Keep Track Clear
    int toY;        // where the pointer takes handle 15 (the upper diagonal's middle)
    int expectedY;  // where the handle ends
    bool bStopped;  // with the status bar's word why
};

class KeepTrackClear : public ::testing::TestWithParam<KeepCase> {
protected:
    void TearDown() override
    {
        CEditorSettings::Get().SetKeepClear(false);
        CEditorSettings::Get().onNotice = nullptr;
    }
};

// Handle 15 pulled down by d lowers the crossing sample (t = 1/2) by 3d/8: from 16 apart the
// strands are 15.25 apart at d = 2 and 14.875 at d = 3, too close for a tunnel.
INSTANTIATE_TEST_SUITE_P(Drags, KeepTrackClear,
                         ::testing::Values(KeepCase{"stops at the last clear unit", 16, true, 0, 34, true},
                                           KeepCase{"off, the handle follows the pointer", 16, false, 0, 0, false},
                                           KeepCase{"up and away from the other strand", 16, true, 80, 80, false},
                                           KeepCase{"a collision there before holds nothing back", 0, true, 5, 5,
                                                    false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_P(KeepTrackClear, DragOfTheUpperStrand)
{
    const KeepCase& c = GetParam();
    CTrackWithViews t(Points(crafted::FigureEight(20, c.rise)));
    CSplinesView& v = t.View();
    v.m_sizeClient = CSize(400, 400);
    CEditorSettings::Get().SetKeepClear(c.bKeep);
    std::string notice;
    CEditorSettings::Get().onNotice = [&](const CString& s) { notice = static_cast<LPCTSTR>(s); };
    const int before = Collisions(v);

    const int y0 = static_cast<int>(20 + c.rise);
    PressHandle(v, CPoint(237, 400 - y0), 15);
    ASSERT_EQ(v.m_nSelected, 15);
    // In small steps and then in one jump past the end: the search runs unit by unit.
    for (int y = y0; y != c.toY && std::abs(y - y0) <= 60; y += c.toY > y0 ? 1 : -1)
        v.OnMouseMove(MK_LBUTTON, CPoint(237, 400 - y));
    v.OnMouseMove(MK_LBUTTON, CPoint(237, 400 - c.toY));
    v.OnLButtonUp(0, CPoint(237, 400 - c.toY));

    EXPECT_EQ(v.m_pControlPoints[15]->m_nY, c.expectedY);
    EXPECT_EQ(t.m_doc.m_pSplinePoints[15]->m_fY, static_cast<float>(c.expectedY));
    EXPECT_EQ(notice.rfind("Stopped: the road would run into itself at (", 0) == 0, c.bStopped) << notice;
    if (c.bStopped) {
        EXPECT_NE(notice.find(", 27.438, "), std::string::npos) << "halfway between 20 and 34.875";
    }
    if (c.bKeep) {
        EXPECT_LE(Collisions(v), before);
    }
    // One step of the history, as for any drag.
    EXPECT_TRUE(t.m_doc.GetUndoHistory().CanUndo());
}

// The same for every other edit: a nudge, a typed position or a paste that would make a new
// collision is refused whole (a run of nudges stops where a drag would), with the status
// bar's word why.
TEST_F(KeepTrackClear, NudgesTypedPositionsAndPastesAreRefusedToo)
{
    CTrackWithViews t(Points(crafted::FigureEight(20, 16)));
    CSplinesView& v = t.View();
    v.m_sizeClient = CSize(400, 400);
    CEditorSettings::Get().SetKeepClear(true);
    std::string notice;
    CEditorSettings::Get().onNotice = [&](const CString& s) { notice = static_cast<LPCTSTR>(s); };
    const float& y = t.m_doc.m_pSplinePoints[15]->m_fY;

    v.SetCurrentPoint(15);
    for (int k = 0; k < 10; k++)
        v.NudgeCurrentPoint(0, -1);
    EXPECT_EQ(y, 34.0f);
    EXPECT_EQ(notice.rfind("Stopped: the road would run into itself at (", 0), 0u) << notice;
    EXPECT_EQ(t.m_doc.GetUndoHistory().GetCount(), 1); // the run, as far as it went

    notice.clear();
    const VERTEX p = t.m_doc.GetPoints()[15];
    EXPECT_FALSE(v.MovePoint(15, TruncToInt(p.x), 5, TruncToInt(p.z)));
    EXPECT_EQ(y, 34.0f);
    EXPECT_FALSE(notice.empty());

    notice.clear();
    CTrackPoints pasted = t.m_doc.GetPoints();
    pasted[15].y = 5;
    CEditGesture& edit = *v.GetEdit();
    edit.Begin(&v);
    EXPECT_FALSE(edit.UpdateAll(pasted));
    EXPECT_FALSE(edit.Commit());
    EXPECT_EQ(y, 34.0f);
    EXPECT_FALSE(notice.empty());
    EXPECT_EQ(t.m_doc.GetUndoHistory().GetCount(), 1);
}

// A pointer far outside a small window: the search goes no further than a volume beyond the
// volume, rather than unit by unit to the pointer, and the drop keeps the handle inside.
TEST_F(KeepTrackClear, EndsItsSearchForAPointerFarOff)
{
    CTrackWithViews t(Points(crafted::FigureEight(20, 16)));
    CSplinesView& v = t.View();
    v.m_sizeClient = CSize(400, 400);
    CEditorSettings::Get().SetKeepClear(true);
    PressHandle(v, CPoint(237, 400 - 36), 15);
    ASSERT_EQ(v.m_nSelected, 15);
    v.OnMouseMove(MK_LBUTTON, CPoint(237, -100000000));
    EXPECT_LE(v.m_pControlPoints[15]->m_nY, 800);
    v.OnLButtonUp(0, CPoint(237, -100000000));
    EXPECT_LE(v.m_pControlPoints[15]->m_nY, 400);
}

} // namespace
