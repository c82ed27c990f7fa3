// The device context: mapping arithmetic, lines without their end pixel, fills, clipping,
// text and the stretched copy, read back from memory contexts.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qtdc.h"
#include "reference_dc.h"

namespace {

// Draws small figures through device contexts and compares the resulting pixels with positions,
// counts and colours worked out by hand. CCanvas joins a memory context with the bitmap selected
// into it, so tests draw through the one and read back through the other. Table-driven tests cover
// viewport extents and line ends, and a shared 4 x 4 source feeds the copy tests. The last test
// has no hand-made expectations: it sends the same random operations to three contexts and takes
// the reference context's bitmap as the answer.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A memory context with a bitmap of its own, filled white.
class CCanvas {
public:
    // The bitmap has to be selected before the fill, because the context draws into whatever
    // bitmap it holds at that moment. The resolution matters only to tests whose mapping mode
    // weighs rows against columns.
    explicit CCanvas(int cx, int cy, int nDpiX = 96, int nDpiY = 96) : m_dc(nDpiX, nDpiY)
    {
        m_bitmap.CreateCompatibleBitmap(&m_dc, cx, cy);
        m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, kWhite);
    }
    COLORREF At(int x, int y) const { return m_bitmap.GetPixel(x, y); }
    // Counts exact matches over the whole bitmap, so a stray pixel anywhere changes the result,
    // which checks of single positions would miss.
    int Count(COLORREF clr) const
    {
        int n = 0;
        const CSize size = m_bitmap.GetSize();
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx; x++)
                n += At(x, y) == clr;
        return n;
    }

    CQtMemoryDC m_dc;
    CBitmap m_bitmap;
};

// One request for a viewport extent and the extent that must come back, for a fixed window of 400
// x 400. The name becomes the test's suffix, so it must be unique and made of characters allowed
// in an identifier. GoogleTest finds PrintTo through the type and prints the name instead of raw
// bytes.
struct ExtentCase {
    const char* name;
    int nMapMode;
    CSize client;
    int nDpiX;
    int nDpiY;
    CSize expected;
    friend void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }
};

class ViewportExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(ViewportExtentTest, AdjustsAsTheSystemDoes)
{
    const ExtentCase& c = GetParam();
    CQtMemoryDC dc(c.nDpiX, c.nDpiY);
    // The order counts: the mode decides whether extents are accepted at all, and the isotropic
    // adjustment made for the viewport needs the window extent to be set already.
    dc.SetMapMode(c.nMapMode);
    dc.SetWindowExt(400, 400);
    dc.SetViewportExt(c.client.cx, c.client.cy);
    EXPECT_EQ(dc.GetViewportExt(), c.expected);
}

// The isotropic cases shrink the longer side until a square window stays square on the device. For
// the dense rows, 600 rows at 192 per inch are 3.125 inches tall, and that width at 96 per inch is
// 300 columns. The sign of each extent survives the adjustment, as -600 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportExtentTest,
    ::testing::Values(ExtentCase{"IsotropicWide", MM_ISOTROPIC, CSize(800, 600), 96, 96, CSize(600, 600)},
                      ExtentCase{"IsotropicTall", MM_ISOTROPIC, CSize(600, 800), 96, 96, CSize(600, 600)},
                      ExtentCase{"IsotropicOddSize", MM_ISOTROPIC, CSize(801, 333), 96, 96, CSize(333, 333)},
                      ExtentCase{"IsotropicKeepsSign", MM_ISOTROPIC, CSize(800, -600), 96, 96, CSize(600, -600)},
                      // Rows twice as dense as columns: 600 rows are as tall as 300 columns are wide.
                      ExtentCase{"IsotropicDenseRows", MM_ISOTROPIC, CSize(800, 600), 96, 192, CSize(300, 600)},
                      ExtentCase{"Anisotropic", MM_ANISOTROPIC, CSize(800, 600), 96, 96, CSize(800, 600)},
                      // A zero extent is refused and the previous one stays.
                      ExtentCase{"ZeroClient", MM_ANISOTROPIC, CSize(0, 0), 96, 96, CSize(1, 1)},
                      ExtentCase{"TextModeIgnoresExtents", MM_TEXT, CSize(800, 600), 96, 96, CSize(1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DCTest, SelectObjectReturnsWhatWasSelected)
{
    CQtMemoryDC dc;
    CPen red(PS_SOLID, 1, kRed);
    CPen green(PS_SOLID, 1, kGreen);
    // Selecting returns the pen that was in use before, which is how callers restore it later. The
    // first call therefore reveals the default pen: black and one pixel wide.
    CPen* pDefault = dc.SelectObject(&red);
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->m_crColor, kBlack);
    EXPECT_EQ(pDefault->m_nWidth, 1);
    EXPECT_EQ(dc.SelectObject(&green), &red);
    EXPECT_EQ(dc.SelectObject(pDefault), &green);

    CBitmap a;
    CBitmap b;
    ASSERT_TRUE(a.CreateCompatibleBitmap(&dc, 4, 4));
    ASSERT_TRUE(b.CreateCompatibleBitmap(&dc, 4, 4));
    // A new memory context reports no earlier bitmap, unlike the pen, which has a default. The
    // second selection then hands back the first bitmap.
    EXPECT_EQ(dc.SelectObject(&a), nullptr);
    EXPECT_EQ(dc.SelectObject(&b), &a);
    EXPECT_EQ(b.GetSize(), CSize(4, 4));
    EXPECT_FALSE(a.CreateCompatibleBitmap(&dc, 0, 4));
}

// The expected count is the larger of the horizontal and vertical distances: one pixel for each
// step along the longer axis, with the end left out. Shallow goes 35 across and 9 up, giving 35;
// Steep goes 4 across and 27 down, giving 27.
struct LineCase {
    const char* name;
    CPoint from;
    CPoint to;
    int nPixels;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, StopsOnePixelShortOfItsEnd)
{
    const LineCase& c = GetParam();
    CCanvas canvas(40, 40);
    CPen pen(PS_SOLID, 1, kRed);
    canvas.m_dc.SelectObject(&pen);
    canvas.m_dc.MoveTo(c.from);
    canvas.m_dc.LineTo(c.to);
    // The current position moves to the end point although that pixel stays unpainted, so a
    // following LineTo starts there and fills it.
    EXPECT_EQ(canvas.m_dc.GetCurrentPosition(), c.to);
    EXPECT_EQ(canvas.Count(kRed), c.nPixels);
    // A line to its own start paints nothing, so in that case the start pixel must stay white and
    // only the check of the end applies.
    if (c.nPixels > 0) {
        EXPECT_EQ(canvas.At(c.from.x, c.from.y), kRed);
    }
    EXPECT_EQ(canvas.At(c.to.x, c.to.y), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineTest,
                         ::testing::Values(LineCase{"Right", CPoint(5, 5), CPoint(15, 5), 10},
                                           LineCase{"Left", CPoint(15, 5), CPoint(5, 5), 10},
                                           LineCase{"Up", CPoint(8, 30), CPoint(8, 2), 28},
                                           LineCase{"Diagonal", CPoint(13, 7), CPoint(8, 2), 5},
                                           LineCase{"Steep", CPoint(3, 3), CPoint(7, 30), 27},
                                           LineCase{"Shallow", CPoint(2, 30), CPoint(37, 21), 35},
                                           LineCase{"ToItself", CPoint(9, 9), CPoint(9, 9), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DCTest, PolylineJoinsWithoutGaps)
{
    CCanvas canvas(20, 20);
    canvas.m_dc.MoveTo(2, 2);
    canvas.m_dc.LineTo(10, 2);
    canvas.m_dc.LineTo(10, 10);
    canvas.m_dc.LineTo(2, 2);
    // Each side gives 8 pixels, the diagonal included. Every corner is painted once, by the side
    // that starts there, and the closing side stops short of (2, 2), which the first side has
    // painted already.
    EXPECT_EQ(canvas.Count(kBlack), 8 + 8 + 8);
    EXPECT_EQ(canvas.At(10, 2), kBlack);
    EXPECT_EQ(canvas.At(10, 10), kBlack);
}

TEST(DCTest, LinesFromWildCoordinatesAreCutToThePicture)
{
    // A truncated infinity is a coordinate of two billion: the line must still cost only
    // the picture's pixels and cross it where the whole line would.
    CCanvas canvas(40, 40);
    // The ends lie 4294967294 apart, more than a 32-bit int can hold, so a length computed in int
    // would overflow.
    canvas.m_dc.MoveTo(-2147483647, 5);
    canvas.m_dc.LineTo(2147483647, 5);
    EXPECT_EQ(canvas.Count(kBlack), 40);
    // Row 5 is black already, so a count would mix the two lines; the top and bottom pixels of
    // column 20 are checked instead.
    canvas.m_dc.MoveTo(20, -2000000000);
    canvas.m_dc.LineTo(20, 2000000000);
    EXPECT_EQ(canvas.At(20, 0), kBlack);
    EXPECT_EQ(canvas.At(20, 39), kBlack);
    // The ends are symmetric about the origin, so the exact line passes through (i, i). Rounding
    // errors from cutting it at the picture's edge would show as a shift off this diagonal.
    canvas.m_dc.MoveTo(-2000000000, -2000000000);
    canvas.m_dc.LineTo(2000000000, 2000000000);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(canvas.At(i, i), kBlack) << i;

}

TEST(DCTest, FillSolidRectLeavesRightAndBottomEdges)
{
    CCanvas canvas(20, 20);
    // Columns 5 to 8 and rows 6 to 8 are filled, 4 x 3 = 12 pixels; column 9 and row 9 are the
    // first ones outside.
    canvas.m_dc.FillSolidRect(5, 6, 4, 3, kRed);
    EXPECT_EQ(canvas.Count(kRed), 12);
    EXPECT_EQ(canvas.At(5, 6), kRed);
    EXPECT_EQ(canvas.At(8, 8), kRed);
    EXPECT_EQ(canvas.At(9, 8), kWhite);
    EXPECT_EQ(canvas.At(8, 9), kWhite);
    // Partly outside the bitmap: the inside part only.
    canvas.m_dc.FillSolidRect(-5, -5, 7, 7, kGreen);
    // Columns and rows -5 to 1 are asked for, and only 0 and 1 exist, which leaves 2 x 2 pixels.
    EXPECT_EQ(canvas.Count(kGreen), 4);
}

TEST(DCTest, ExcludedRectangleIsSparedUntilTheClippingIsRemoved)
{
    CCanvas canvas(20, 10);
    // The right edge is exclusive here too: columns 0 to 11 are spared and column 12 is the first
    // to be painted.
    canvas.m_dc.ExcludeClipRect(0, 0, 12, 10);
    canvas.m_dc.FillSolidRect(0, 0, 20, 10, kRed);
    EXPECT_EQ(canvas.At(11, 5), kWhite);
    EXPECT_EQ(canvas.At(12, 5), kRed);
    EXPECT_EQ(canvas.Count(kRed), 8 * 10);

    // A null region lifts the exclusion, so the second fill reaches all 20 x 10 pixels, including
    // those spared before.
    canvas.m_dc.SelectClipRgn(nullptr);
    canvas.m_dc.FillSolidRect(0, 0, 20, 10, kGreen);
    EXPECT_EQ(canvas.Count(kGreen), 200);
}

TEST(DCTest, TextIsBlackOnOpaqueWhiteFromItsTopLeftCorner)
{
    CCanvas canvas(60, 40);
    // The red ground makes the text's white background visible, which would be lost on the
    // canvas's own white.
    canvas.m_dc.FillSolidRect(0, 0, 60, 40, kRed);
    canvas.m_dc.TextOut(20, 10, CString("x"));
    EXPECT_EQ(canvas.At(20, 10), kWhite);
    EXPECT_EQ(canvas.At(19, 10), kRed);
    EXPECT_EQ(canvas.At(20, 9), kRed);
    EXPECT_GT(canvas.Count(kBlack), 0);
    // Two colours only: no antialiasing.
    EXPECT_EQ(canvas.Count(kRed) + canvas.Count(kWhite) + canvas.Count(kBlack), 60 * 40);
}

// A 4 x 4 source whose pixels are all different, copied 1:1 and scaled.
class BitBltTest : public ::testing::Test {
protected:
    BitBltTest() : m_source(4, 4)
    {
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                m_source.m_dc.FillSolidRect(x, y, 1, 1, Source(x, y));
    }
    // Red tells the column and green the row, at most 180 each, so they fit in a byte. The
    // constant blue keeps source pixels distinct from the green that marks untouched target
    // pixels.
    static COLORREF Source(int x, int y) { return RGB(x * 60, y * 60, 7); }

    CCanvas m_source;
};

TEST_F(BitBltTest, IsotropicCopyScalesIntoTheSquareAtTheLeft)
{
    CCanvas target(8, 6);
    target.m_dc.FillSolidRect(0, 0, 8, 6, kGreen);
    target.m_dc.SetMapMode(MM_ISOTROPIC);
    target.m_dc.SetWindowExt(4, 4);
    // Isotropic mapping cuts the 8 x 6 viewport to 6 x 6. Target columns 0 to 5 then show source
    // columns 0, 0, 1, 2, 2, 3, and columns 6 and 7 keep their green.
    target.m_dc.SetViewportExt(8, 6);
    ASSERT_TRUE(target.m_dc.BitBlt(0, 0, 4, 4, &m_source.m_dc, 0, 0, SRCCOPY));
    // Scale 1.5, nearest neighbour: device column d shows source column d * 4 / 6.
    for (int y = 0; y < 6; y++) {
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(target.At(x, y), Source(x * 4 / 6, y * 4 / 6)) << x << "," << y;
        EXPECT_EQ(target.At(6, y), kGreen);
        EXPECT_EQ(target.At(7, y), kGreen);
    }
}

TEST_F(BitBltTest, AnisotropicCopyStretchesOverTheWholeArea)
{
    CCanvas target(8, 6);
    target.m_dc.SetMapMode(MM_ANISOTROPIC);
    target.m_dc.SetWindowExt(4, 4);
    target.m_dc.SetViewportExt(8, 6);
    ASSERT_TRUE(target.m_dc.BitBlt(0, 0, 4, 4, &m_source.m_dc, 0, 0, SRCCOPY));
    // The two axes scale separately: by 2 across, so each source column appears twice, and by 1.5
    // down, as in the isotropic copy.
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(target.At(x, y), Source(x / 2, y * 4 / 6)) << x << "," << y;
}

TEST_F(BitBltTest, ShrinkingCopyAndUnsupportedOperations)
{
    CCanvas target(2, 2);
    target.m_dc.SetMapMode(MM_ANISOTROPIC);
    target.m_dc.SetWindowExt(4, 4);
    target.m_dc.SetViewportExt(2, 2);
    // The combination is a bitwise AND of the colours. For target pixel (1, 1) the source columns
    // 2 and 3 have reds 120 and 180, whose common bits make 48; green gives the same from the
    // rows, and blue stays 7.
    ASSERT_TRUE(target.m_dc.BitBlt(0, 0, 4, 4, &m_source.m_dc, 0, 0, SRCCOPY));
    // Each pixel stands for a square of four, and keeps what they have in common.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 2; x++)
            EXPECT_EQ(target.At(x, y), Source(2 * x, 2 * y) & Source(2 * x + 1, 2 * y) & Source(2 * x, 2 * y + 1) &
                                           Source(2 * x + 1, 2 * y + 1))
                << x << "," << y;

    // Three refusals: a source context with no bitmap selected, a raster operation other than
    // SRCCOPY, and a 5 x 5 area that reaches beyond the 4 x 4 source.
    CQtMemoryDC empty;
    EXPECT_FALSE(target.m_dc.BitBlt(0, 0, 4, 4, &empty, 0, 0, SRCCOPY));
    EXPECT_FALSE(target.m_dc.BitBlt(0, 0, 4, 4, &m_source.m_dc, 0, 0, 0x00EE0086));
    EXPECT_FALSE(target.m_dc.BitBlt(0, 0, 5, 5, &m_source.m_dc, 0, 0, SRCCOPY));
}

TEST_F(BitBltTest, OnAScaledScreenTheCopyLandsOnTheDevicePixels)
{
    // A 4 x 4 picture onto 2 x 2 units of a device with two pixels a unit: four pixels, each
    // the source's own, where a copy made at the unit size and scaled up would show each
    // combined pixel twice.
    struct Case {
        qreal ratio;
        int nPixels; // of the image, across
    } cases[] = {{2.0, 4}, {1.0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        QImage image(c.nPixels, c.nPixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::green);
        {
            // The inner block ends the painter before the pixels are read, and destroys the
            // context ahead of the painter it draws with.
            QPainter painter(&image);
            CQtPainterDC dc(&painter, QRect(0, 0, 2, 2), 96, 96);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(4, 4);
            dc.SetViewportExt(2, 2);
            ASSERT_TRUE(dc.BitBlt(0, 0, 4, 4, &m_source.m_dc, 0, 0, SRCCOPY));
        }
        for (int y = 0; y < c.nPixels; y++)
            for (int x = 0; x < c.nPixels; x++) {
                const QRgb px = image.pixel(x, y);
                const COLORREF expected = c.ratio > 1 ? Source(x, y)
                                                      : Source(2 * x, 2 * y) & Source(2 * x + 1, 2 * y) &
                                                            Source(2 * x, 2 * y + 1) & Source(2 * x + 1, 2 * y + 1);
                // QRgb and COLORREF order their channels differently, so the colour is rebuilt
                // channel by channel before the comparison.
                EXPECT_EQ(RGB(qRed(px), qGreen(px), qBlue(px)), expected) << x << "," << y;
            }
    }
}

// Random fills, lines and stretched copies under random mappings and excluded rectangles: the
// memory context, and a painter context on an image, give the plain-way context's pixels.
TEST(DCTest, RandomDrawingGivesThePlainWayPixels)
{
    constexpr int W = 61;
    constexpr int H = 47;
    CCanvas fast(W, H);
    CReferenceDC plain;
    CBitmap plainBitmap;
    plainBitmap.CreateCompatibleBitmap(&plain, W, H);
    plain.SelectObject(&plainBitmap);
    plain.FillSolidRect(0, 0, W, H, kWhite);
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQtPainterDC onImage(&painter, image.rect(), 96, 96);
    // These contexts live through all the rounds, and their pictures are not cleared in between,
    // so each round draws over the results of the earlier ones.
    CDC* dcs[] = {&fast.m_dc, &plain, &onImage};

    // A source whose every pixel differs.
    CCanvas source(13, 11);
    for (int y = 0; y < 11; y++)
        for (int x = 0; x < 13; x++)
            source.m_dc.FillSolidRect(x, y, 1, 1, RGB(x * 19, y * 23, x * y));

    // The fixed seed repeats the same sequence on every run with the same standard library, so a
    // failing round number can be reached again.
    std::mt19937 rng(11);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Extents of either sign, but not zero: negative ones mirror an axis.
    auto nonZero = [&](int n) { return (in(0, 1) ? 1 : -1) * in(1, n); };
    for (int round = 0; round < 1500; round++) {
        SCOPED_TRACE(round);
        // Mode 0 is text and 1 isotropic; 2 and 3 both mean anisotropic, which so gets half of the
        // rounds.
        const int nMode = in(0, 3);
        const CSize window(nonZero(60), nonZero(60));
        const CSize viewport(nonZero(90), nonZero(90));
        // From none to three of the rectangles are used. Their corners are drawn independently, so
        // left may exceed right and top may exceed bottom.
        const int nExclude = in(0, 3);
        CRect excluded[3];
        for (CRect& rc : excluded)
            rc = CRect(in(-10, W + 5), in(-10, H + 5), in(-10, W + 5), in(-10, H + 5));
        const int nOp = in(0, 2);
        const CRect r(in(-20, W + 20), in(-20, H + 20), in(-20, W + 20), in(-20, H + 20));
        // One round in four draws its line ends from a range far larger than the 61 x 47 picture,
        // which exercises the cutting of lines.
        const int span = in(0, 3) == 0 ? 3000 : 80;
        const CPoint from(in(-span, span), in(-span, span));
        const CPoint to(in(-span, span), in(-span, span));
        // Start and size can together run past the 13 x 11 source. The copy's return value is not
        // checked; the contexts only have to leave the same pixels.
        const CPoint src(in(0, 12), in(0, 10));
        const CSize srcSize(in(1, 13), in(1, 11));
        const COLORREF clr = RGB(in(0, 255), in(0, 255), in(0, 255));

        CPen pen(PS_SOLID, 1, clr);
        for (CDC* dc : dcs) {
            if (nMode == 0) {
                dc->SetMapMode(MM_TEXT);
            } else {
                dc->SetMapMode(nMode == 1 ? MM_ISOTROPIC : MM_ANISOTROPIC);
                dc->SetWindowExt(window);
                dc->SetViewportExt(viewport);
            }
            // Exclusions pile up over four rounds, up to twelve rectangles, and those made under
            // one mapping stay in force under the next. The mapping is set first so that this
            // round's rectangles pass through it.
            if (round % 4 == 0)
                dc->SelectClipRgn(nullptr);
            for (int i = 0; i < nExclude; i++)
                dc->ExcludeClipRect(&excluded[i]);
            dc->SelectObject(&pen);
            if (nOp == 0) {
                dc->FillSolidRect(&r, clr);
            } else if (nOp == 1) {
                dc->MoveTo(from);
                dc->LineTo(to);
            } else {
                dc->BitBlt(r.left, r.top, srcSize.cx, srcSize.cy, &source.m_dc, src.x, src.y, SRCCOPY);
            }
            // The pen ends with this round while the contexts go on, so it must not stay selected.
            // The cast picks the pen overload, since a bare null pointer would fit the bitmap one
            // as well.
            dc->SelectObject(static_cast<CPen*>(nullptr));
        }

        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                // The whole picture is compared after every round, and the assertions stop at the
                // first difference, because later rounds would draw on top of it.
                const COLORREF expected = plainBitmap.GetPixel(x, y);
                ASSERT_EQ(fast.At(x, y), expected) << "memory context at " << x << "," << y;
                ASSERT_EQ(PixelToColor(image.pixel(x, y)), expected) << "painter context at " << x << "," << y;
            }
    }
}

} // namespace
