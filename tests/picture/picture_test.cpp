// The track's picture as files: a detached copy paints what its view paints, and the vector
// line art lies where the pixels are.

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <memory>

#include "trackpicture.h"
#include "tracks.h"
#include "vantrelView.h"

namespace {

// Keeps one QGuiApplication alive for the whole run: googletest calls SetUp before the first test
// and TearDown after the last.
class CGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QGuiApplication holds on to argc and argv by reference, so they are static and outlive
        // this call.
        static int argc = 1;
        static char name[] = "picture_tests";
        static char* argv[] = {name, nullptr};
        m_pApp = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_pApp.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_pApp;
};

// Registered during static initialisation, before the tests run. Googletest takes ownership of the
// environment and deletes it, so nothing here does.
[[maybe_unused]] const ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CGuiEnvironment);

namespace pic = vantrel::picture;

// What a view may be set to show.
struct Look {
    const char* name;
    int nView; // 0 front, 1 top, 2 3D
    bool bAnisotropic;
    bool bCentreLine;
    bool bTunnel;
};

const Look kLooks[] = {
    {"front", 0, false, false, true},
    {"top, anisotropic", 1, true, false, true},
    {"3D, centre line, no tunnels", 2, false, true, false},
};

const QSize kSizes[] = {QSize(400, 400), QSize(517, 233)};

// The typical track in a view set up through its commands, as a user sets it.
std::unique_ptr<CDetachedTrack> MakeTrack(const Look& look)
{
    // A look that asks for the front view or for tunnels issues no command for it: those are taken
    // as the state after OnInitialUpdate, and the commands run only for departures from it.
    auto track = std::make_unique<CDetachedTrack>();
    fixtures::MakeTypicalTrack(track->doc);
    CSplinesView& view = *track->view;
    view.OnInitialUpdate();
    if (look.nView == 1)
        view.OnViewTopView();
    else if (look.nView == 2)
        view.OnView3dView();
    if (look.bAnisotropic)
        view.OnOptionsAnisotropic();
    if (look.bCentreLine)
        view.OnViewBezier();
    if (!look.bTunnel)
        view.OnViewNoTunnel();
    return track;
}

bool IsInk(const QImage& image, int x, int y)
{
    // A position outside the image counts as blank, which lets Covered probe past the edges. The
    // mask drops alpha, and anything short of pure white is ink, pale edge pixels included.
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

// The share of the ink of a that has ink of b within a pixel of it.
double Covered(const QImage& a, const QImage& b)
{
    int nInk = 0;
    int nCovered = 0;
    for (int y = 0; y < a.height(); y++)
        for (int x = 0; x < a.width(); x++) {
            if (!IsInk(a, x, y))
                continue;
            nInk++;
            bool bNear = false;
            for (int dy = -1; dy <= 1 && !bNear; dy++)
                for (int dx = -1; dx <= 1 && !bNear; dx++)
                    bNear = IsInk(b, x + dx, y + dy);
            nCovered += bNear;
        }
    // An image without ink scores 0, so a blank picture fails the comparison instead of passing
    // it. With 200 ink pixels, 195 near a match give 0.975.
    return nInk == 0 ? 0.0 : static_cast<double>(nCovered) / nInk;
}

TEST(DetachedTrackTest, ACopyPaintsWhatItsViewPaints)
{
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        const auto original = MakeTrack(look);
        // A handle moved by hand in a flat view: the 3D view keeps it where it was put.
        original->view->m_pControlPoints[3]->SetPosition(10, 20);
        const auto copy = CDetachedTrack::CopyOf(*original->view);
        EXPECT_NE(copy->view, original->view);
        for (QSize size : kSizes) {
            const QImage expected = pic::PaintImage(*original->view, size);
            // Two null images would compare equal, so the size is asserted before the pixels are
            // compared.
            ASSERT_EQ(expected.size(), size);
            EXPECT_EQ(pic::PaintImage(*copy->view, size), expected) << size.width() << "x" << size.height();
        }
    }
}

TEST(VectorPictureTest, TheLineArtLiesWhereThePixelsAre)
{
    for (const Look& look : kLooks) {
        for (QSize size : kSizes) {
            SCOPED_TRACE(std::string(look.name) + " " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            const auto track = MakeTrack(look);
            const QImage pixels = pic::PaintImage(*track->view, size).convertToFormat(QImage::Format_RGB32);
            QByteArray svg;
            ASSERT_TRUE(pic::PaintSvg(*track->view, size, svg));
            QSvgRenderer renderer(svg);
            ASSERT_TRUE(renderer.isValid());
            // Pixels at 96 to the inch, as a browser takes the file's millimetres.
            EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), size));
            const QRegularExpressionMatch width =
                QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\"")).match(QString::fromUtf8(svg));
            ASSERT_TRUE(width.hasMatch());
            // At 96 pixels to the inch, 400 pixels are 400 * 25.4 / 96 = 105.83 mm and 517 are
            // 136.79 mm.
            EXPECT_NEAR(width.captured(1).toDouble(), size.width() * 25.4 / 96, 0.01);
            QImage drawn(size, QImage::Format_RGB32);
            // A new QImage holds undefined pixels, and IsInk takes everything but white as ink, so
            // the ground must be white before the SVG is rendered onto it.
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            renderer.render(&painter);
            painter.end();
            // Both directions are needed: the first falls when the SVG lacks lines that the pixels
            // have, the second when it draws lines that they lack. The one-pixel reach absorbs
            // differences in rasterising.
            EXPECT_GT(Covered(pixels, drawn), 0.97);
            EXPECT_GT(Covered(drawn, pixels), 0.97);

            QByteArray pdf;
            ASSERT_TRUE(pic::PaintPdf(*track->view, size, pdf));
            // The PDF is not rendered, only checked for its opening and closing markers; trimming
            // allows for a line break after the last one.
            EXPECT_TRUE(pdf.startsWith("%PDF-"));
            EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        }
    }
}

TEST(PictureTest, SizesOutsideTheLimitsGiveNothing)
{
    const auto track = MakeTrack(kLooks[0]);
    // An empty side, a negative side and a side one pixel over the limit: each must be refused by
    // all three painters.
    for (QSize size : {QSize(0, 10), QSize(10, -1), QSize(pic::kMaxSide + 1, 1)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        EXPECT_TRUE(pic::PaintImage(*track->view, size).isNull());
        QByteArray bytes;
        EXPECT_FALSE(pic::PaintSvg(*track->view, size, bytes));
        EXPECT_FALSE(pic::PaintPdf(*track->view, size, bytes));
    }
    // The limit itself is still allowed, so the bound is inclusive.
    EXPECT_EQ(pic::PaintImage(*track->view, QSize(pic::kMaxSide, 1)).size(), QSize(pic::kMaxSide, 1));
}

} // namespace
