// View > Curvature Comb in prints: like the problem marks, only with Options > Print Problem
// Marks, and never in the picture itself.

#include <gtest/gtest.h>

#include "crafted_tracks.h"
#include "painted_track.h"
#include "textless_dc.h"
#include "tracks.h"

namespace {

// Prints a circular track twice through the painted view, with the comb switched on both times and
// the marks option first off, then on. The pixels of the comb's colour in the target bitmap tell
// whether it was printed.
constexpr COLORREF kCombColor = RGB(0, 110, 200);

TEST(CurvatureCombPrint, PrintsOnlyWithTheMarksOption)
{
    const auto circle = crafted::FlatCircle();
    const auto points = fixtures::MakePoints([&](int i) {
        const crafted::Point& p = circle[size_t(i)];
        return CSplinePoint(float(p.x), float(p.y), float(p.z));
    });
    CEditorSettings::Get().SetShowComb(true);
    for (bool bPrint : {false, true}) {
        SCOPED_TRACE(bPrint ? "with the marks option" : "without");
        CPaintedTrack<CTextlessDC> t(points);
        t.SetView(1);
        CEditorSettings::Get().SetPrintMarks(bPrint);
        CPrintInfo info;
        t.m_view.OnPrint(&t.m_target, &info);
        const CSize size = t.m_targetBitmap.GetSize();
        int comb = 0;
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx; x++)
                comb += t.m_targetBitmap.GetPixel(x, y) == kCombColor;
        // One equality checks both directions: more than 200 comb pixels with the option, at most
        // 200 without it.
        EXPECT_EQ(comb > 200, bPrint) << comb;
    }
    // The settings object outlives this test, so both switches go off again.
    CEditorSettings::Get().SetPrintMarks(false);
    CEditorSettings::Get().SetShowComb(false);
}

} // namespace
