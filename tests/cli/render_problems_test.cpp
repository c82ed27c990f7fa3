// `render --problems`: the editor's marks over the picture where `check` finds problems;
// without it the picture is the same as ever.

#include <QImage>
#include <gtest/gtest.h>

#include "crafted_tracks.h"
#include "run_cli.h"

namespace {

// Counts exact matches of the colour, leaving alpha out of the comparison. Both ends of the box
// are included, since QRect's right and bottom are its last pixels, and parts of the box outside
// the image add nothing.
int Count(const QImage& image, QRect box, QRgb clr)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); y++)
        for (int x = box.left(); x <= box.right(); x++)
            n += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFFu) == (clr & 0xFFFFFFu);
    return n;
}

TEST(CliRender, ProblemsMarksWhatCheckFindsOverTheSamePicture)
{
    TempDir dir;
    const QRgb red = qRgb(230, 20, 20);
    struct Case {
        const char* name;
        std::array<crafted::Point, 24> points;
        const char* options;
        QPoint at; // where the picture has the collision, or (-1, -1) for none
    };
    // The diagonals cross at x = 200, z = 200. At y = 20 the front view has that at (200, 400 -
    // 20), the top view at (200, 400 - 200), and the 800x800 picture doubles the front's figures.
    // With the roads 16 apart no mark is expected.
    const Case cases[] = {
        {"front", crafted::FigureEight(20, 0), "", {200, 380}},
        {"top", crafted::FigureEight(20, 0), "--view top", {200, 200}},
        {"scaled", crafted::FigureEight(20, 0), "--size 800x800", {400, 760}},
        {"tunnel", crafted::FigureEight(20, 16), "", {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string track = crafted::Write(dir, std::string(c.name) + ".trk", c.points);
        const std::string plain = dir / (std::string(c.name) + ".png");
        const std::string marked = dir / (std::string(c.name) + "-marked.png");
        ASSERT_EQ(RunCli("render " + ShellQuote(track) + " " + ShellQuote(plain) + " " + c.options).status, 0);
        ASSERT_EQ(RunCli("render " + ShellQuote(track) + " " + ShellQuote(marked) + " " + c.options + " --problems").status,
                  0);
        const QImage a = QImage(QString::fromStdString(plain)).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage(QString::fromStdString(marked)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(a.size(), b.size());
        // The plain picture must hold none of this red, or the count below could not be put down
        // to the marks.
        EXPECT_EQ(Count(a, a.rect(), red), 0);
        if (c.at.x() < 0) {
            EXPECT_EQ(a, b);
            continue;
        }
        // Both corners are inside, so the box is 33 pixels square: around (200, 380) it spans 184
        // to 216 and 364 to 396. It does not grow with the picture.
        const QRect box(c.at - QPoint(16, 16), c.at + QPoint(16, 16));
        EXPECT_GT(Count(b, box, red), 40);
        // Only there.
        int nAway = 0;
        for (int y = 0; y < a.height(); y++)
            for (int x = 0; x < a.width(); x++)
                nAway += !box.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(nAway, 0);
    }
    EXPECT_NE(RunCli("render --help").out.find("--problems"), std::string::npos);
}

} // namespace
