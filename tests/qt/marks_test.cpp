// Problem marks over the view's picture: where each view puts them, that they leave the
// picture under them as recorded, that they keep their size when the picture is scaled, and
// that printing and View > Problems decide whether they show.

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "crafted_tracks.h"
#include "painted_track.h"
#include "test_paths.h"
#include "textless_dc.h"
#include "tracks.h"

namespace {

constexpr COLORREF kCollisionColor = RGB(230, 20, 20);
constexpr COLORREF kOutsideColor = RGB(255, 140, 0);
constexpr COLORREF kDegenerateColor = RGB(200, 0, 200);

std::array<CSplinePoint, 24> Points(const std::array<crafted::Point, 24>& c)
{
    return fixtures::MakePoints([&](int i) {
        const crafted::Point& p = c[static_cast<size_t>(i)];
        return CSplinePoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    });
}

std::array<crafted::Point, 24> RectangleWithCornerAt401()
{
    auto corners = crafted::RectangleCorners();
    corners[3] = {401, 20, 100};
    return crafted::Polygon(corners);
}

// The 3D view's parallel projection worked out on its own: turned 45 degrees about y and
// 225 about x (the program's degrees, pi taken as 3.14), halved and moved to the middle.
CPoint By3D(double x, double y, double z)
{
    const double a = 45 / 180.0 * 3.14, b = 225 / 180.0 * 3.14;
    const double x1 = x * std::cos(a) - z * std::sin(a);
    const double z1 = z * std::cos(a) + x * std::sin(a);
    const double y2 = y * std::cos(b) - z1 * std::sin(b);
    return CPoint(static_cast<int>(x1 * 0.5 + 200), static_cast<int>(y2 * 0.5 + 200));
}

// Where Front (x, 400 - y), Top (x, 400 - z) and 3D put a place in the 400 x 400 picture.
CPoint Expected(int nView, double x, double y, double z)
{
    auto clamp = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 400.0)); };
    if (nView == 0)
        return CPoint(clamp(x), clamp(400 - y));
    if (nView == 1)
        return CPoint(clamp(x), clamp(400 - z));
    return By3D(x, y, z);
}

std::vector<std::uint32_t> Pixels(const CBitmap& bitmap)
{
    const CSize size = bitmap.GetSize();
    return std::vector<std::uint32_t>(bitmap.GetBits(), bitmap.GetBits() + size.cx * size.cy);
}

int CountColour(const CBitmap& bitmap, CPoint c, int r, COLORREF clr)
{
    int n = 0;
    for (int y = c.y - r; y <= c.y + r; y++)
        for (int x = c.x - r; x <= c.x + r; x++)
            n += bitmap.GetPixel(x, y) == clr;
    return n;
}

struct Place {
    double x, y, z;
    COLORREF clr;
};

struct MarkCase {
    const char* name;
    std::array<crafted::Point, 24> points;
    std::vector<Place> places;
};

class ProblemMarks : public ::testing::Test {
protected:
    void TearDown() override
    {
        CEditorSettings::Get().SetShowMarks(true);
        CEditorSettings::Get().SetPrintMarks(false);
    }
};

TEST_F(ProblemMarks, EachViewMarksThePlacesWhereItDrawsThemAndNothingElse)
{
    const std::vector<MarkCase> cases = {
        {"figure eight at one height", crafted::FigureEight(20, 0), {{200, 20, 200, kCollisionColor}}},
        {"crossing 15 apart", crafted::FigureEight(20, 15), {{200, 27.5, 200, kCollisionColor}}},
        {"crossing 16 apart: a tunnel, no mark", crafted::FigureEight(20, 16), {}},
        // Its road leaves the volume about the corner too, farthest at x = 410: outside as well.
        {"a point at x 401, marked at the picture's edge", RectangleWithCornerAt401(),
         {{401, 20, 100, kOutsideColor}, {410.033f, 20, 94.634f, kOutsideColor}}},
    };
    for (const MarkCase& c : cases) {
        for (int nView = 0; nView < 3; nView++) {
            SCOPED_TRACE(std::string(c.name) + ", view " + std::to_string(nView));
            CPaintedTrack<CTextlessDC> t(Points(c.points));
            t.SetView(nView);
            t.Draw();
            const std::vector<std::uint32_t> picture = Pixels(*t.m_view.m_pBackBitmap);
            const std::vector<std::uint32_t> plain = Pixels(t.m_targetBitmap);
            t.m_view.OnDrawOverlay(&t.m_target);

            EXPECT_EQ(Pixels(*t.m_view.m_pBackBitmap), picture) << "the picture itself changed";
            std::vector<CPoint> centres;
            for (const Place& p : c.places) {
                centres.push_back(Expected(nView, p.x, p.y, p.z));
                // A ring at least: dozens of pixels of its colour around the place.
                EXPECT_GT(CountColour(t.m_targetBitmap, centres.back(), 12, p.clr), 40)
                    << "at " << centres.back().x << ", " << centres.back().y;
            }
            // Nothing changes away from the marks.
            const std::vector<std::uint32_t> marked = Pixels(t.m_targetBitmap);
            int nAway = 0;
            for (int y = 0; y < 400; y++) {
                for (int x = 0; x < 400; x++) {
                    bool bNear = false;
                    for (const CPoint& m : centres)
                        bNear = bNear || (std::abs(x - m.x) <= 16 && std::abs(y - m.y) <= 16);
                    nAway += !bNear && marked[static_cast<size_t>(y * 400 + x)] != plain[static_cast<size_t>(y * 400 + x)];
                }
            }
            EXPECT_EQ(nAway, 0);
            EXPECT_EQ(marked != plain, !c.places.empty());

            // View > Problems off: the window shows the picture alone.
            CEditorSettings::Get().SetShowMarks(false);
            t.Draw();
            t.m_view.OnDrawOverlay(&t.m_target);
            EXPECT_EQ(Pixels(t.m_targetBitmap), plain);
            CEditorSettings::Get().SetShowMarks(true);
        }
    }
}

// Every recorded picture still holds under its marks: the window differs from the recording
// only near the places of the problems that the view lists.
TEST_F(ProblemMarks, TheRecordedPicturesHoldUnderTheMarks)
{
    const std::vector<std::pair<std::string, void (*)(CVantrelDoc&)>> tracks = {
        {"typical", [](CVantrelDoc& d) { fixtures::MakeTypicalTrack(d); }},
        {"crossings", fixtures::MakeManyCrossingsTrack},
        {"longest", fixtures::MakeLongestTrack}};
    const char* views[] = {"front", "top", "3d"};
    int nMarked = 0;
    for (const auto& [name, make] : tracks) {
        for (int nView = 0; nView < 3; nView++) {
            const std::string stem = name + "-" + views[nView] + "-tunnel-road";
            SCOPED_TRACE(stem);
            const QImage recorded =
                QImage(QString::fromStdString((TestDataDir("pictures") / (stem + ".png")).string()))
                    .convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(recorded.isNull());
            CPaintedTrack<CTextlessDC> t(make);
            t.SetView(nView);
            t.Draw();
            t.m_view.OnDrawOverlay(&t.m_target);
            std::vector<CPoint> centres;
            for (const ShownProblem& s : t.m_view.GetProblems()->Get(TrackSwitches{}))
                centres.push_back(t.m_view.PlotPicturePoint(static_cast<float>(s.problem.position[0]),
                                                            static_cast<float>(s.problem.position[1]),
                                                            static_cast<float>(s.problem.position[2])));
            nMarked += !centres.empty();
            int nDiffering = 0, nUnderMarks = 0;
            for (int y = 0; y < 400; y++) {
                for (int x = 0; x < 400; x++) {
                    const bool bSame = (recorded.pixel(x, y) & 0xFFFFFFu) ==
                                       (t.m_targetBitmap.GetBits()[y * 400 + x] & 0xFFFFFFu);
                    bool bNear = false;
                    for (const CPoint& m : centres)
                        bNear = bNear || (std::abs(x - std::clamp(m.x, 0, 400)) <= 16 &&
                                          std::abs(y - std::clamp(m.y, 0, 400)) <= 16);
                    nDiffering += !bSame && !bNear;
                    nUnderMarks += !bSame && bNear;
                }
            }
            EXPECT_EQ(nDiffering, 0);
            EXPECT_EQ(nUnderMarks > 0, !centres.empty());
        }
    }
    EXPECT_GT(nMarked, 0) << "no recorded track has a problem to mark";
}

// A window twice the picture's size: the marks sit at the scaled places, as large as ever.
TEST_F(ProblemMarks, KeepTheirSizeInAScaledPicture)
{
    CPaintedTrack<CTextlessDC> t(Points(crafted::FigureEight(20, 0)), CSize(800, 800));
    t.Draw();
    t.m_view.OnDrawOverlay(&t.m_target);
    const CPoint c(400, 2 * 380);
    EXPECT_GT(CountColour(t.m_targetBitmap, c, 12, kCollisionColor), 40);
    EXPECT_EQ(CountColour(t.m_targetBitmap, c, 40, kCollisionColor), CountColour(t.m_targetBitmap, c, 16, kCollisionColor))
        << "a mark scaled with the picture";
}

// Zoomed twice and moved, the picture puts the crossing (200, 380) on client pixel
// (2 * 200 - 200, 2 * 380 - 500): the mark goes with it, at its screen size.
TEST_F(ProblemMarks, FollowAZoomedAndMovedPictureAtTheirOwnSize)
{
    CPaintedTrack<CTextlessDC> t(Points(crafted::FigureEight(20, 0)), CSize(400, 400));
    t.m_view.m_dZoom = 2.0;
    t.m_view.m_ptPan = CPoint(-200, -500);
    t.Draw();
    t.m_view.OnDrawOverlay(&t.m_target);
    const CPoint c(200, 260);
    EXPECT_GT(CountColour(t.m_targetBitmap, c, 12, kCollisionColor), 40);
    EXPECT_EQ(CountColour(t.m_targetBitmap, c, 40, kCollisionColor), CountColour(t.m_targetBitmap, c, 16, kCollisionColor))
        << "a mark scaled with the zoom";
    EXPECT_EQ(CountColour(t.m_targetBitmap, CPoint(200, 380), 12, kCollisionColor), 0) << "a mark left unzoomed";
}

TEST_F(ProblemMarks, TheChosenProblemStandsOut)
{
    CPaintedTrack<CTextlessDC> t(Points(crafted::FigureEight(20, 0)));
    t.SetView(1);
    t.Draw();
    t.m_view.OnDrawOverlay(&t.m_target);
    const CPoint c(200, 200);
    const int plain = CountColour(t.m_targetBitmap, c, 40, kCollisionColor);
    const std::vector<ShownProblem>& list = t.m_view.GetProblems()->Get(TrackSwitches{});
    ASSERT_EQ(list.size(), 1u);
    t.m_view.GetProblems()->m_nSelectedId = list[0].id;
    t.Draw();
    t.m_view.OnDrawOverlay(&t.m_target);
    EXPECT_GT(CountColour(t.m_targetBitmap, c, 40, kCollisionColor), plain + 40);
}

TEST_F(ProblemMarks, PrintsShowThemOnlyWhenAsked)
{
    for (bool bPrint : {false, true}) {
        CPaintedTrack<CTextlessDC> t(Points(crafted::FigureEight(20, 0)));
        CEditorSettings::Get().SetPrintMarks(bPrint);
        CPrintInfo info;
        t.m_view.OnPrint(&t.m_target, &info);
        EXPECT_EQ(CountColour(t.m_targetBitmap, CPoint(200, 380), 12, kCollisionColor) > 40, bPrint);
    }
}

// The list is worked out once per change of the points, whichever view asks; a problem that
// persists through a change keeps its id.
TEST(TrackProblems, AreSharedRecomputedOnChangeAndKeepTheirIds)
{
    CPaintedTrack<CTextlessDC> t(Points(crafted::FigureEight(20, 0)));
    CSplinesView second;
    t.m_doc.AddView(&second);
    second.OnInitialUpdate();
    EXPECT_EQ(t.m_view.GetProblems(), second.GetProblems());
    t.Draw();
    ASSERT_EQ(t.m_view.UpdateProblems().size(), 1u);
    const int id = t.m_view.UpdateProblems()[0].id;
    const unsigned generation = t.m_view.GetProblems()->GetGeneration();
    second.OnDraw(&t.m_target);
    second.UpdateProblems();
    EXPECT_EQ(t.m_view.GetProblems()->GetGeneration(), generation);

    // The upper strand a little higher: the place stays where it was, with its id.
    CTrackPoints points = t.m_doc.GetPoints();
    for (int i = 12; i < 24; i++)
        points[static_cast<size_t>(i)].y += 5;
    t.m_doc.SetPoints(points);
    t.Draw();
    ASSERT_EQ(t.m_view.UpdateProblems().size(), 1u);
    EXPECT_EQ(t.m_view.UpdateProblems()[0].id, id);
    EXPECT_NE(t.m_view.GetProblems()->GetGeneration(), generation);
}

} // namespace

namespace {

// Each kind of problem has a shape of its own: with the colours taken away, the marks of
// different kinds still differ.
TEST(MarkShapes, KindsDifferWithoutTheirColours)
{
    using vantrel::analysis::ProblemKind;
    const ProblemKind kinds[] = {ProblemKind::Collision, ProblemKind::OutOfVolume, ProblemKind::EmptySegment,
                                 ProblemKind::SteepSlope, ProblemKind::SidewaysForce};
    std::vector<std::vector<bool>> shapes;
    for (ProblemKind kind : kinds) {
        CQtMemoryDC dc;
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 80, 80));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 80, 80, RGB(255, 255, 255));
        CSplinesView::DrawProblemMark(&dc, kind, CPoint(40, 40), 1, false);
        std::vector<bool> shape;
        for (int y = 0; y < 80; y++)
            for (int x = 0; x < 80; x++)
                shape.push_back(bitmap.GetPixel(x, y) != RGB(255, 255, 255));
        shapes.push_back(shape);
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    for (size_t a = 0; a < shapes.size(); a++)
        for (size_t b = a + 1; b < shapes.size(); b++)
            EXPECT_NE(shapes[a], shapes[b]) << "kinds " << static_cast<int>(kinds[a]) << " and " << static_cast<int>(kinds[b]);
}

} // namespace
