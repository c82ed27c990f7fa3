// What `info` and `render` report about the figure eight, against figures worked out by hand
// from its geometry (see crafted_tracks.h).

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "crafted_tracks.h"
#include "run_cli.h"

namespace {

// Half the road's width: 20 times the cosine of -45 radians.
constexpr double kHalfWidth = 10.5064402;

TEST(CliReport, InfoOfTheFigureEight)
{
    TempDir dir;
    // Low diagonal at 20, high one at 60: 40 apart where they cross, a tunnel.
    const std::string file = crafted::Write(dir, "eight.trk", crafted::FigureEight(20, 40));
    auto r = RunCli("info " + ShellQuote(file) + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    QJsonParseError error;
    const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out;

    const int perSegment[12] = {8, 10, 8, 6, 8, 6, 8, 10, 8, 6, 8, 6};
    const QJsonArray segments = info["segment_samples"].toArray();
    ASSERT_EQ(segments.size(), 12);
    for (int k = 0; k < 12; k++)
        EXPECT_EQ(segments[k].toInt(), perSegment[k]) << "segment " << k;
    EXPECT_EQ(info["samples"].toInt(), 92);

    // Two diagonals of 200 sqrt 2 and two ramps of sqrt(200^2 + 40^2), all straight.
    EXPECT_NEAR(info["length"].toDouble(), 2 * 200 * std::sqrt(2.0) + 2 * std::sqrt(200.0 * 200 + 40 * 40), 1e-3);

    // x: the ramps' edges lie a half-width to either side of x = 100 and x = 300. z: at the
    // corners (300, 300) and (100, 300) the edges lie along the ramps that leave them, so a
    // half-width beyond z = 300; at (100, 100) and (300, 100) along the diagonals, a
    // half-width times cos 45 below z = 100. y: the feet on the ground, the high road at 60.
    const QJsonObject bbox = info["bbox"].toObject();
    const QJsonArray lo = bbox["min"].toArray(), hi = bbox["max"].toArray();
    ASSERT_EQ(lo.size(), 3);
    ASSERT_EQ(hi.size(), 3);
    const double expectedLo[3] = {100 - kHalfWidth, 0, 100 - kHalfWidth * std::sqrt(0.5)};
    const double expectedHi[3] = {300 + kHalfWidth, 60, 300 + kHalfWidth};
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(lo[a].toDouble(), expectedLo[a], 1e-3) << "axis " << a;
        EXPECT_NEAR(hi[a].toDouble(), expectedHi[a], 1e-3) << "axis " << a;
    }

    // One crossing pair, one higher sample: its seven sections raised, one place.
    EXPECT_EQ(info["tunnels"].toInt(), 1);
    EXPECT_EQ(info["raised_sections"].toInt(), 7);
}

// Each picture has a pixel that only it inks, worked out from the plotting rules of the views:
// Front plots (x, 400 - y), Top (x, 400 - z); the 3D view puts the origin on (200, 200) with
// its y axis straight up from there.
TEST(CliReport, RenderDrawsTheViewAndModeAskedFor)
{
    TempDir dir;
    const std::string file = crafted::Write(dir, "eight.trk", crafted::FigureEight(20, 40));
    struct Picture {
        const char* options;
        int x, y; // inked here, white in every other picture
        const char* what;
    } pictures[] = {
        {"", 150, 380, "Front: the low diagonal's road at y = 20"},
        {"--view top", 310, 200, "Top: the plus edge of the ramp along x = 300"},
        {"--view 3d", 200, 100, "3D: the y axis"},
        // The ramp's centre line at z = 207, between the rungs at z = 200 and 214.7.
        {"--view top --centre-line", 300, 193, "Top, centre line: the ramp's centre"},
    };
    std::vector<QImage> images;
    for (const auto& p : pictures) {
        const std::string png = dir / "p.png";
        auto r = RunCli("render " + ShellQuote(file) + " " + ShellQuote(png) + " " + p.options);
        ASSERT_EQ(r.status, 0) << p.options << "\n" << r.err;
        images.push_back(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32));
        ASSERT_EQ(images.back().size(), QSize(400, 400)) << p.options;
    }
    for (size_t i = 0; i < images.size(); i++) {
        for (size_t k = 0; k < std::size(pictures); k++) {
            const QRgb pixel = images[i].pixel(pictures[k].x, pictures[k].y);
            if (i == k)
                EXPECT_EQ(pixel, qRgb(0, 0, 0)) << pictures[k].what;
            else
                EXPECT_EQ(pixel, qRgb(255, 255, 255))
                    << "'" << pictures[i].options << "' inks the pixel of " << pictures[k].what;
        }
    }
}

} // namespace
