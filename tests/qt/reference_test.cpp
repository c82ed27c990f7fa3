// The reference image under the Front and Top views: where its pixels land at two zoom
// levels, that it goes under the picture's lines without touching the picture, and that
// prints show it only when asked.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "painted_track.h"
#include "textless_dc.h"
#include "trackstate.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kImageWidth = 20;
constexpr int kImageHeight = 10;

// Every pixel of the test image has a colour of its own.
COLORREF PatternColour(int x, int y) { return RGB(10 * x + 5, 20 * y + 5, 200); }

bool LoadPattern(const std::string& path, CBitmap& bitmap, std::string& error)
{
    if (path != "/pictures/pattern.png") {
        error = "there is no such file";
        return false;
    }
    CTextlessDC dc;
    bitmap.CreateCompatibleBitmap(&dc, kImageWidth, kImageHeight);
    for (int y = 0; y < kImageHeight; y++)
        for (int x = 0; x < kImageWidth; x++)
            bitmap.GetBits()[y * kImageWidth + x] = ColorToPixel(PatternColour(x, y));
    return true;
}

// A track whose every point and handle lies in one corner, out of the image's way.
std::array<CSplinePoint, 24> CornerTrack() { return fixtures::AllPointsAt(380, 20, 380); }

using CTrack = CPaintedTrack<CTextlessDC>;

void MakeTypical(CVantrelDoc& doc) { fixtures::MakeTypicalTrack(doc); }

class ReferenceImage : public ::testing::Test {
protected:
    void SetUp() override { CReferenceImages::SetLoader(&LoadPattern); }
    void TearDown() override { CReferenceImages::SetLoader(nullptr); }

    static void Place(CVantrelDoc& doc, int nView, const CReferencePlacement& placement, int nOpacity = 100)
    {
        CReferenceImage image;
        image.m_strPath = "/pictures/pattern.png";
        image.m_placement = placement;
        image.m_nOpacity = nOpacity;
        ASSERT_TRUE(CTrackState::Of(doc).GetReferences().SetImage(nView, image));
    }

    // The screen: the picture's copy, then what goes over it.
    static void Paint(CTrack& t)
    {
        t.Draw();
        t.m_view.OnDrawOverlay(&t.m_target);
    }

    static std::vector<std::uint32_t> Bits(const CBitmap& bitmap)
    {
        const CSize size = bitmap.GetSize();
        return std::vector<std::uint32_t>(bitmap.GetBits(), bitmap.GetBits() + size.cx * size.cy);
    }
};

// The colour a white pixel of the screen takes under image colour s at an opacity.
COLORREF Faded(COLORREF s, int nOpacity)
{
    const int a = (nOpacity * 255 + 50) / 100;
    auto f = [a](int c) { return 255 - (a * (255 - c) + 127) / 255; };
    return RGB(f(GetRValue(s)), f(GetGValue(s)), f(GetBValue(s)));
}

// Placed by two places, each image pixel shows under the place it was put at, at actual size
// and zoomed in and moved, in either flat view.
TEST_F(ReferenceImage, ItsPixelsLieUnderThePlacesTheyWerePutAt)
{
    struct Case {
        const char* name;
        int nView;
        CReferencePlacement::Pair first, second;
        int nOpacity;
    };
    const Case cases[] = {
        // 5 units a pixel, the image's top-left corner at (100, 300).
        {"front, unturned", 0, {0, 0, 100, 300}, {20, 0, 200, 300}, 100},
        {"top, faded", 1, {0, 0, 100, 300}, {20, 0, 200, 300}, 40},
        // A quarter turn: the image's rows run along +x, 4 units a pixel.
        {"top, turned", 1, {0, 0, 110, 200}, {0, 10, 150, 200}, 100},
    };
    const struct {
        double dZoom;
        CPoint ptPan;
    } zooms[] = {{1, CPoint(0, 0)}, {3, CPoint(-300, -250)}};
    const CPoint pixels[] = {{0, 0}, {3, 2}, {19, 0}, {17, 8}, {10, 9}};
    for (const Case& c : cases)
        for (const auto& zoom : zooms) {
            SCOPED_TRACE(testing::Message() << c.name << " at zoom " << zoom.dZoom);
            CTrack t(CornerTrack());
            t.SetView(c.nView);
            t.m_view.m_dZoom = zoom.dZoom;
            t.m_view.m_ptPan = zoom.ptPan;
            const auto placement = CReferencePlacement::FromTwoPoints(c.first, c.second);
            ASSERT_TRUE(placement);
            Paint(t);
            const std::vector<std::uint32_t> bare = Bits(t.m_targetBitmap);
            Place(t.m_doc, c.nView, *placement, c.nOpacity);
            Paint(t);
            for (const CPoint& px : pixels) {
                double ux = 0, uy = 0;
                placement->ToUnits(px.x + 0.5, px.y + 0.5, ux, uy);
                const CPoint at = t.m_view.UnitsToClient(static_cast<int>(ux), static_cast<int>(uy));
                SCOPED_TRACE(testing::Message() << "pixel " << px.x << ", " << px.y << " at client " << at.x << ", "
                                                << at.y);
                ASSERT_EQ(PixelToColor(bare[static_cast<std::size_t>(at.y * 400 + at.x)]), kWhite);
                EXPECT_EQ(t.m_targetBitmap.GetPixel(at.x, at.y), Faded(PatternColour(px.x, px.y), c.nOpacity));
            }
        }
}

// Under the lines: a line's black stays black over the image and white shows it, the
// picture's own bitmap is what it was without an image, and hidden the screen is too.
TEST_F(ReferenceImage, GoesUnderTheLinesAndNeverIntoThePicture)
{
    for (double dZoom : {1.0, 2.0}) {
        SCOPED_TRACE(dZoom);
        CTrack t(MakeTypical);
        t.m_view.m_dZoom = dZoom;
        Paint(t);
        const std::vector<std::uint32_t> bareScreen = Bits(t.m_targetBitmap);
        const std::vector<std::uint32_t> barePicture = Bits(*t.m_view.m_pBackBitmap);

        // All over the volume: 40 units a pixel.
        Place(t.m_doc, 0, *CReferencePlacement::FromScale(40, 0, 400), 100);
        Paint(t);
        EXPECT_EQ(Bits(*t.m_view.m_pBackBitmap), barePicture) << "the picture itself changed";
        int nBlack = 0, nShown = 0;
        const std::vector<std::uint32_t> screen = Bits(t.m_targetBitmap);
        for (std::size_t i = 0; i < screen.size(); i++) {
            if (PixelToColor(bareScreen[i]) == RGB(0, 0, 0)) {
                nBlack++;
                EXPECT_EQ(PixelToColor(screen[i]), RGB(0, 0, 0));
            } else if (PixelToColor(bareScreen[i]) == kWhite && PixelToColor(screen[i]) != kWhite) {
                nShown++;
            }
        }
        EXPECT_GT(nBlack, 100);
        EXPECT_GT(nShown, 50000);

        CTrackState::Of(t.m_doc).GetReferences().m_bShown = false;
        Paint(t);
        EXPECT_EQ(Bits(t.m_targetBitmap), bareScreen);
    }
}

TEST_F(ReferenceImage, PrintsShowItOnlyWhenAsked)
{
    for (bool bPrint : {false, true}) {
        SCOPED_TRACE(bPrint);
        CTrack t(CornerTrack());
        CPrintInfo info;
        t.m_view.OnPrint(&t.m_target, &info);
        const std::vector<std::uint32_t> bare = Bits(t.m_targetBitmap);
        Place(t.m_doc, 0, *CReferencePlacement::FromScale(5, 100, 300));
        CTrackState::Of(t.m_doc).GetReferences().m_bPrint = bPrint;
        t.m_targetBitmap.CreateCompatibleBitmap(&t.m_target, 400, 400);
        t.m_target.SelectObject(&t.m_targetBitmap);
        t.m_view.OnPrint(&t.m_target, &info);
        if (!bPrint)
            EXPECT_EQ(Bits(t.m_targetBitmap), bare);
        else
            EXPECT_EQ(t.m_targetBitmap.GetPixel(117, 400 - 287), PatternColour(3, 2));
    }
}

} // namespace
