// The view's pictures, read back from its 400 x 400 bitmap, and the copy onto an 800 x 600
// client area.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "painted_track.h"
#include "qtdc.h"
#include "reference_dc.h"
#include "textless_dc.h"
#include "tracks.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kSelected = RGB(51, 51, 51);
constexpr COLORREF kPolygon = RGB(102, 102, 102);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Every point in one place: no segment is long enough for a sample, so no track is drawn.
std::array<CSplinePoint, 24> NoTrack() { return fixtures::AllPointsAt(300, 100, 300); }

struct HandleCase {
    const char* name;
    int nIndex;   // the handle at (100, 300)
    int nPartner; // the other handle of its pair, at (300, 300)
    bool bSelected;
    COLORREF fill;
    int nLineFrom; // first column of row 100 that the pair's line paints

    friend void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name; }
};

class HandleTest : public ::testing::TestWithParam<HandleCase> {};

TEST_P(HandleTest, FillsTenByTenAndTheLineOfItsPairGoesOverIt)
{
    const HandleCase& c = GetParam();
    CPaintedTrack<CQtMemoryDC> t(NoTrack());
    t.ParkHandles(390, 390);
    t.m_view.m_pControlPoints[c.nIndex]->SetPosition(100, 300);
    t.m_view.m_pControlPoints[c.nIndex]->m_bSelected = c.bSelected;
    t.m_view.m_pControlPoints[c.nPartner]->SetPosition(300, 300);
    t.Draw();

    // The control polygon runs along row 100 between the pair and is drawn last; a line
    // leaves out its end pixel, so an odd handle keeps its centre.
    for (int y = 94; y <= 105; y++) {
        for (int x = 94; x <= 105; x++) {
            const bool inside = x >= 95 && x <= 104 && y >= 95 && y <= 104;
            const bool onLine = y == 100 && x >= c.nLineFrom;
            const COLORREF expected = onLine ? kPolygon : inside ? c.fill : kWhite;
            EXPECT_EQ(t.Picture(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandleTest,
                         ::testing::Values(HandleCase{"Even", 4, 5, false, kRed, 100},
                                           HandleCase{"Odd", 5, 4, false, kBlue, 101},
                                           HandleCase{"Selected", 4, 5, true, kSelected, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A track whose centre line climbs straight up through (120.7, y, z) to the vertex
// (120.7, 50.2, 30.9), turns there at a right angle towards +x, and later comes back to
// its start (120.7, 10.2, 10.9) from the left.
std::array<CSplinePoint, 24> CornerTrack()
{
    const CSplinePoint start(120.7f, 10.2f, 10.9f);
    const CSplinePoint corner(120.7f, 50.2f, 30.9f);
    std::array<CSplinePoint, 24> p = fixtures::AllPointsAt(start.m_fX, start.m_fY, start.m_fZ);
    p[1] = CSplinePoint(120.7f, 30.2f, 20.9f);
    p[2] = corner;
    p[3] = corner; // no tangent: the path has a corner here
    p[4] = CSplinePoint(300.7f, 50.2f, 30.9f);
    p[5] = CSplinePoint(380.7f, 50.2f, 30.9f);
    p[6] = CSplinePoint(350, 250, 250);
    p[7] = CSplinePoint(350, 300, 300);
    p[8] = CSplinePoint(60, 250, 250);
    p[9] = CSplinePoint(10, 250, 250);
    p[10] = CSplinePoint(60, 10.2f, 10.9f);
    p[11] = CSplinePoint(90, 10.2f, 10.9f);
    return p;
}

struct CornerCase {
    const char* name;
    int nView;
    CPoint corner; // where the vertex (120.7, 50.2, 30.9) is drawn
    CPoint start;  // where the track's first point is drawn

    friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }
};

class CornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerTest, VertexLandsOnItsTruncatedFlippedPixel)
{
    const CornerCase& c = GetParam();
    CPaintedTrack<CQtMemoryDC> t(CornerTrack());
    t.m_view.n_mView = c.nView;
    t.m_view.m_bBezierPath = false;
    t.ParkHandles(390, 390);
    t.Draw();

    const int x = c.corner.x;
    const int y = c.corner.y;
    EXPECT_EQ(t.Picture(x, y), kBlack);
    EXPECT_EQ(t.Picture(x, y + 1), kBlack) << "the climb below the corner";
    EXPECT_EQ(t.Picture(x + 1, y), kBlack) << "the run to the right";
    EXPECT_EQ(t.Picture(x - 1, y), kWhite);
    EXPECT_EQ(t.Picture(x, y - 1), kWhite);
    EXPECT_EQ(t.Picture(x + 1, y + 1), kWhite);

    // The centre line is not closed: nothing joins the last sample (the start point) to the
    // first, a quarter of the way up the climb.
    EXPECT_EQ(t.Picture(c.start.x, c.start.y - 7), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerTest,
                         ::testing::Values(CornerCase{"Front", 0, CPoint(120, 349), CPoint(120, 389)},
                                           CornerCase{"Top", 1, CPoint(120, 369), CPoint(120, 389)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Draw3DTest, ProjectionPutsOriginAndAxisEndsWhereTheyBelong)
{
    CPaintedTrack<CQtMemoryDC> t(NoTrack());
    struct {
        CSplinePoint at;
        CPoint pixel;
    } cases[] = {
        {CSplinePoint(0, 0, 0), CPoint(200, 200)},
        {CSplinePoint(390, 0, 0), CPoint(337, 297)},
        {CSplinePoint(0, 390, 0), CPoint(200, 61)},
        {CSplinePoint(0, 0, 390), CPoint(62, 297)},
    };
    for (auto& c : cases) {
        const int X = c.pixel.x;
        const int Y = c.pixel.y;
        SCOPED_TRACE(::testing::Message() << X << "," << Y);

        // A marker fills columns and rows X - 3 .. X + 2.
        t.m_target.FillSolidRect(0, 0, 400, 400, kWhite);
        t.m_view.Draw3DMarker(&t.m_target, &c.at, kRed);
        for (int y = Y - 4; y <= Y + 3; y++)
            for (int x = X - 4; x <= X + 3; x++) {
                const bool inside = x >= X - 3 && x <= X + 2 && y >= Y - 3 && y <= Y + 2;
                EXPECT_EQ(t.m_targetBitmap.GetPixel(x, y), inside ? kRed : kWhite) << x << "," << y;
            }

        // A label has its top-left corner there.
        t.m_target.FillSolidRect(0, 0, 400, 400, kGreen);
        t.m_view.Draw3DText(&t.m_target, CString("x"), &c.at);
        EXPECT_NE(t.m_targetBitmap.GetPixel(X, Y), kGreen);
        EXPECT_EQ(t.m_targetBitmap.GetPixel(X - 1, Y), kGreen);
        EXPECT_EQ(t.m_targetBitmap.GetPixel(X, Y - 1), kGreen);

        // A line from the origin ends just before it.
        CSplinePoint origin(0, 0, 0);
        t.m_target.FillSolidRect(0, 0, 400, 400, kWhite);
        t.m_view.Draw3DLine(&t.m_target, &origin, &c.at);
        EXPECT_EQ(t.m_targetBitmap.GetPixel(X, Y), kWhite);
    }
}

TEST(Draw3DTest, OddMarkerGoesOverTheEndOfItsLine)
{
    // Point 1 at the origin: its blue marker is drawn after the axes and after the grey line
    // from point 0 that ends there.
    std::array<CSplinePoint, 24> points = NoTrack();
    points[1] = CSplinePoint(0, 0, 0);
    CPaintedTrack<CQtMemoryDC> t(points);
    t.m_view.n_mView = 2;
    t.Draw();
    for (int y = 197; y <= 202; y++) {
        for (int x = 197; x <= 202; x++)
            EXPECT_EQ(t.Picture(x, y), kBlue) << x << "," << y;
        EXPECT_NE(t.Picture(196, y), kBlue);
        EXPECT_NE(t.Picture(203, y), kBlue);
    }
}

TEST(DrawTest, UndefinedViewModeLeavesThePictureWhiteButRebuildsTheTrack)
{
    CPaintedTrack<CQtMemoryDC> t(CornerTrack());
    t.m_view.n_mView = 3;
    CMessageRecorder recorder;
    t.Draw();
    ASSERT_EQ(recorder.m_entries.size(), 1u);
    EXPECT_EQ(recorder.m_entries[0].text, "Undefined viewmode (n_mView)");
    EXPECT_EQ(recorder.m_entries[0].caption, AfxGetAppName());
    EXPECT_EQ(recorder.m_entries[0].type, MB_OK);
    EXPECT_GT(t.m_doc.m_nSamples, 0);
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 400; x++)
            ASSERT_EQ(t.Picture(x, y), kWhite) << x << "," << y;
}

struct ClientCase {
    const char* name;
    int nMapMode;
    CSize sizeClient;
    int nErasedFrom; // first column the erase paints; 800 when it paints nothing
    CRect handle;    // device pixels of the handle at picture columns and rows 95..104

    friend void PrintTo(const ClientCase& c, std::ostream* os) { *os << c.name; }
};

class ClientAreaTest : public ::testing::TestWithParam<ClientCase> {};

TEST_P(ClientAreaTest, CopiesThePictureOverSizeClientAndErasesTheRest)
{
    const ClientCase& c = GetParam();
    CPaintedTrack<CQtMemoryDC> t(NoTrack(), CSize(800, 600));
    t.ParkHandles(390, 390);
    t.m_view.m_pControlPoints[0]->SetPosition(100, 300);
    t.m_view.m_nMapMode = c.nMapMode;

    // A paint: erase, then draw. Before the first draw the erase paints everything.
    t.m_target.FillSolidRect(0, 0, 800, 600, kGreen);
    {
        CQtMemoryDC erase;
        erase.SelectObject(&t.m_targetBitmap);
        EXPECT_TRUE(t.m_view.OnEraseBkgnd(&erase));
    }
    EXPECT_EQ(t.m_targetBitmap.GetPixel(0, 0), kWhite);
    EXPECT_EQ(t.m_targetBitmap.GetPixel(799, 599), kWhite);
    t.Draw();
    EXPECT_EQ(t.m_view.m_sizeClient, c.sizeClient);

    const CRect& h = c.handle;
    EXPECT_EQ(t.m_targetBitmap.GetPixel(h.left, h.top), kRed);
    EXPECT_EQ(t.m_targetBitmap.GetPixel(h.right - 1, h.bottom - 1), kRed);
    EXPECT_EQ(t.m_targetBitmap.GetPixel(h.left - 1, h.top - 1), kWhite);
    EXPECT_EQ(t.m_targetBitmap.GetPixel(h.right, h.bottom), kWhite);

    // The next erase leaves the picture alone and paints only the strip beside it.
    t.m_target.FillSolidRect(0, 0, 800, 600, kGreen);
    {
        CQtMemoryDC erase;
        erase.SelectObject(&t.m_targetBitmap);
        t.m_view.OnEraseBkgnd(&erase);
    }
    for (int y = 0; y < 600; y += 50) {
        for (int x = 0; x < 800; x += 5) {
            const COLORREF expected = x >= c.nErasedFrom ? kWhite : kGreen;
            ASSERT_EQ(t.m_targetBitmap.GetPixel(x, y), expected) << x << "," << y;
        }
        EXPECT_EQ(t.m_targetBitmap.GetPixel(c.nErasedFrom - 1, y), kGreen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientAreaTest,
    ::testing::Values(
        // Scale 1.5: picture column p covers device columns 1.5 p .. 1.5 (p + 1).
        ClientCase{"Isotropic", MM_ISOTROPIC, CSize(600, 600), 600, CRect(143, 143, 158, 158)},
        ClientCase{"Anisotropic", MM_ANISOTROPIC, CSize(800, 600), 800, CRect(190, 143, 210, 158)}),
    [](const auto& info) { return std::string(info.param.name); });

// The pictures of the shared fixture tracks, drawn through the memory context and through
// the plain-way reference context, must agree to the last pixel. What those pictures are is
// recorded in tests/data/pictures (pictures_test.cpp).

// "" when the bitmaps are equal, else where they first differ.
std::string FirstDifference(const CBitmap& a, const CBitmap& b)
{
    if (a.GetSize() != b.GetSize())
        return "sizes differ";
    const CSize size = a.GetSize();
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

struct PictureCase {
    const char* name;
    void (*make)(CVantrelDoc&);
    int nView;

    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class PlainWayPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PlainWayPictureTest, EveryPixelAsThePlainWayDrawsIt)
{
    const PictureCase& c = GetParam();
    CPaintedTrack<CQtMemoryDC> fast(c.make, CSize(400, 400));
    CPaintedTrack<CReferenceDC> plain(c.make, CSize(400, 400));
    for (bool bTunnel : {true, false})
        for (bool bLadder : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (bTunnel ? "tunnels" : "no tunnels") << ", "
                                              << (bLadder ? "road" : "centre line"));
            for (auto* t : {&fast.m_view, &plain.m_view}) {
                t->m_bTunnel = bTunnel;
                t->m_bBezierPath = bLadder;
            }
            fast.SetView(c.nView);
            plain.SetView(c.nView);
            fast.m_view.OnDraw(&fast.m_target);
            plain.m_view.OnDraw(&plain.m_target);
            EXPECT_EQ(FirstDifference(*fast.m_view.m_pBackBitmap, *plain.m_view.m_pBackBitmap), "");
            EXPECT_EQ(FirstDifference(fast.m_targetBitmap, plain.m_targetBitmap), "");
        }
}

void MakeTypical(CVantrelDoc& doc) { fixtures::MakeTypicalTrack(doc); }

INSTANTIATE_TEST_SUITE_P(Tracks, PlainWayPictureTest,
                         ::testing::Values(PictureCase{"TypicalFront", MakeTypical, 0},
                                           PictureCase{"TypicalTop", MakeTypical, 1},
                                           PictureCase{"Typical3D", MakeTypical, 2},
                                           PictureCase{"CrossingsFront", fixtures::MakeManyCrossingsTrack, 0},
                                           PictureCase{"CrossingsTop", fixtures::MakeManyCrossingsTrack, 1},
                                           PictureCase{"Crossings3D", fixtures::MakeManyCrossingsTrack, 2},
                                           PictureCase{"LongestFront", fixtures::MakeLongestTrack, 0},
                                           PictureCase{"LongestTop", fixtures::MakeLongestTrack, 1},
                                           PictureCase{"Longest3D", fixtures::MakeLongestTrack, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StretchCase {
    const char* name;
    int nMapMode;
    CSize client;

    friend void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }
};

class GoldenStretchTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(GoldenStretchTest, PaintsAsThePlainWayPaints)
{
    // Two paints on a green target: the first erases everything, the second only the strip
    // beside the picture.
    const StretchCase& c = GetParam();
    CPaintedTrack<CQtMemoryDC> fast(MakeTypical, c.client);
    CPaintedTrack<CReferenceDC> plain(MakeTypical, c.client);
    for (auto* t : {&fast.m_view, &plain.m_view})
        t->m_nMapMode = c.nMapMode;
    for (int nPaint = 0; nPaint < 2; nPaint++) {
        SCOPED_TRACE(nPaint);
        fast.m_target.FillSolidRect(0, 0, c.client.cx, c.client.cy, kGreen);
        plain.m_target.FillSolidRect(0, 0, c.client.cx, c.client.cy, kGreen);
        fast.Paint();
        plain.Paint();
        EXPECT_EQ(FirstDifference(fast.m_targetBitmap, plain.m_targetBitmap), "");
    }
    EXPECT_EQ(fast.m_targetBitmap.GetPixel(c.client.cx - 1, c.client.cy - 1), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Clients, GoldenStretchTest,
                         ::testing::Values(StretchCase{"Isotropic1200", MM_ISOTROPIC, CSize(1200, 1200)},
                                           StretchCase{"Anisotropic1200", MM_ANISOTROPIC, CSize(1200, 1200)},
                                           StretchCase{"Isotropic800x600", MM_ISOTROPIC, CSize(800, 600)},
                                           StretchCase{"Anisotropic800x600", MM_ANISOTROPIC, CSize(800, 600)},
                                           // Shrunk across, stretched down by an odd ratio.
                                           StretchCase{"Anisotropic333x517", MM_ANISOTROPIC, CSize(333, 517)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StretchedPictureTest, ShrunkEveryLineStaysEnlargedEveryPixelIsTheNearest)
{
    // The typical track's Front picture, without labels, copied onto square clients. Shrunk,
    // each client pixel stands for the picture pixels between it and the next (two by two at
    // half size) and is drawn wherever any of them is: no one-pixel line breaks up. At full size the copy is the picture itself;
    // enlarged, each client pixel is the picture pixel nearest to it.
    for (int nClient : {200, 300, 400, 600, 800}) {
        SCOPED_TRACE(nClient);
        CPaintedTrack<CTextlessDC> t(MakeTypical, CSize(nClient, nClient));
        t.Paint();
        const CBitmap& picture = *t.m_view.m_pBackBitmap;
        const CBitmap& client = t.m_targetBitmap;
        if (nClient < 400) {
            int nLinePixels = 0;
            for (int y = 0; y < 400; y++)
                for (int x = 0; x < 400; x++) {
                    if (picture.GetPixel(x, y) == kWhite)
                        continue;
                    nLinePixels++;
                    // The client pixel i whose run floor(i * 400 / n) .. holds picture pixel x.
                    auto cover = [nClient](int v) { return ((v + 1) * nClient + 399) / 400 - 1; };
                    ASSERT_NE(client.GetPixel(cover(x), cover(y)), kWhite) << x << "," << y;
                }
            ASSERT_GT(nLinePixels, 1000);
            // And nothing appears that the picture does not have: a white square stays white.
            for (int y = 0; y < nClient; y++)
                for (int x = 0; x < nClient; x++) {
                    bool bAllWhite = true;
                    for (int v = y * 400 / nClient; v < (y + 1) * 400 / nClient; v++)
                        for (int u = x * 400 / nClient; u < (x + 1) * 400 / nClient; u++)
                            bAllWhite = bAllWhite && picture.GetPixel(u, v) == kWhite;
                    if (bAllWhite) {
                        ASSERT_EQ(client.GetPixel(x, y), kWhite) << x << "," << y;
                    }
                }
        } else {
            for (int y = 0; y < nClient; y++)
                for (int x = 0; x < nClient; x++)
                    ASSERT_EQ(client.GetPixel(x, y), picture.GetPixel(x * 400 / nClient, y * 400 / nClient))
                        << x << "," << y;
        }
    }
}

TEST(MappingChangeTest, TheNextPaintErasesTheWholeClient)
{
    // Anisotropic fills the whole client with the stretched picture; Isotropic then covers a
    // square of it. What lies beside the square must be the erase's white, not what is left
    // of the stretched picture, from the first paint after the command on.
    const CSize client(600, 400);
    CPaintedTrack<CQtMemoryDC> t(MakeTypical, client);
    t.m_view.OnOptionsAnisotropic();
    t.Paint();
    int nStale = 0;
    for (int y = 0; y < client.cy; y++)
        for (int x = 400; x < client.cx; x++)
            nStale += t.m_targetBitmap.GetPixel(x, y) != kWhite ? 1 : 0;
    ASSERT_GT(nStale, 100) << "the stretched picture reaches into the strip";

    t.m_view.OnOptionsIsotropic();
    t.Paint();
    for (int y = 0; y < client.cy; y++)
        for (int x = 400; x < client.cx; x++)
            ASSERT_EQ(t.m_targetBitmap.GetPixel(x, y), kWhite) << x << "," << y;
    // Later paints erase only around the picture again.
    CQtMemoryDC erase;
    erase.SelectObject(&t.m_targetBitmap);
    erase.FillSolidRect(10, 10, 1, 1, kGreen);
    t.m_view.OnEraseBkgnd(&erase);
    EXPECT_EQ(t.m_targetBitmap.GetPixel(10, 10), kGreen);
}

// Notes the device end points of every line and paints nothing.
class CLineRecorder : public CDC {
public:
    std::unique_ptr<CDC> CreateCompatibleDC() override { return std::make_unique<CLineRecorder>(); }

    std::vector<std::pair<CPoint, CPoint>> m_lines;

protected:
    void DeviceFillRect(const CRect&, COLORREF) override {}
    void DeviceLine(CPoint from, CPoint to, COLORREF) override { m_lines.emplace_back(from, to); }
    void DeviceText(CPoint, const CString&) override {}
    void DeviceStretchBlt(const CRect&, const CBitmap&, const CRect&) override {}
};

TEST(Draw3DTest, ProjectionIsTheTwoRotationsScaleAndShiftToTheBit)
{
    // The 3D view's projection: about y by 45 degrees, about x by 225, half size, moved to the
    // middle of the space; then truncated to a pixel.
    CPaintedTrack<CQtMemoryDC> t(NoTrack());
    CSplinesView& view = t.m_view;
    auto byRotation = [&](CSplinePoint pt) {
        pt.Rotate(0, 45, 0);
        pt.Rotate(225, 0, 0);
        pt.Scale(0.5);
        pt.Translate(static_cast<float>(view.m_nSizeX / 2), static_cast<float>(view.m_nSizeY / 2),
                     static_cast<float>(view.m_nSizeZ / 2));
        CPoint p;
        view.FloatsToPoint(&p, pt.m_fX, pt.m_fY);
        return p;
    };

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 199.9f, 390.0f, -1e6f, 1e30f, -1e30f,
                              FLT_MAX, -FLT_MAX, 1e-40f, inf, -inf, nan};
    std::vector<CSplinePoint> points;
    for (float x : specials)
        for (float y : specials)
            for (float z : specials)
                points.emplace_back(x, y, z);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> near(-1000.0f, 1400.0f);
    std::uniform_real_distribution<float> far(-3e9f, 3e9f);
    for (int i = 0; i < 20000; i++) {
        auto& d = i % 4 == 3 ? far : near;
        points.emplace_back(d(rng), d(rng), d(rng));
    }

    CLineRecorder rec;
    CSplinePoint origin(0, 0, 0);
    for (CSplinePoint& p : points) {
        rec.m_lines.clear();
        view.Draw3DLine(&rec, &p, &origin);
        ASSERT_EQ(rec.m_lines.size(), 1u);
        ASSERT_EQ(rec.m_lines[0].first, byRotation(p)) << p.m_fX << "," << p.m_fY << "," << p.m_fZ;
        ASSERT_EQ(rec.m_lines[0].second, byRotation(origin));
    }
}

} // namespace
