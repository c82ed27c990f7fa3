// The recorded pictures: tests/data/pictures holds one PNG file per picture of the shared
// fixture tracks, named TRACK-VIEW-TUNNELS-PATH.png (typical-top-tunnel-road.png, ...). Each
// is drawn again and compared pixel by pixel. Labels are left out of the drawing, since their
// look depends on the fonts at hand.
//
// On a difference the drawn picture and an image of the differences are written to the
// failure output folder (the build's Testing/output/pictures, or $VANTREL_TEST_OUTPUT), and
// the message says where. When a change to the pictures is meant, the drawn picture is the
// new recording: copy it over the old one.

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "painted_track.h"
#include "qtdc.h"
#include "textless_dc.h"
#include "test_paths.h"
#include "tracks.h"

namespace {

void MakeTypical(CVantrelDoc& doc) { fixtures::MakeTypicalTrack(doc); }

// What a file name asks for; empty make when the name is not understood.
struct PictureAsked {
    void (*make)(CVantrelDoc&) = nullptr;
    int nView = 0;
    bool bTunnel = false;
    bool bRoad = false;
};

PictureAsked ParseName(const std::string& stem)
{
    std::vector<std::string> parts;
    std::stringstream ss(stem);
    for (std::string part; std::getline(ss, part, '-');)
        parts.push_back(part);
    const std::map<std::string, void (*)(CVantrelDoc&)> tracks = {
        {"typical", MakeTypical},
        {"crossings", fixtures::MakeManyCrossingsTrack},
        {"longest", fixtures::MakeLongestTrack}};
    const std::map<std::string, int> views = {{"front", 0}, {"top", 1}, {"3d", 2}};
    PictureAsked asked;
    if (parts.size() != 4 || !tracks.count(parts[0]) || !views.count(parts[1]) ||
        (parts[2] != "tunnel" && parts[2] != "notunnel") || (parts[3] != "road" && parts[3] != "line"))
        return asked;
    asked.make = tracks.at(parts[0]);
    asked.nView = views.at(parts[1]);
    asked.bTunnel = parts[2] == "tunnel";
    asked.bRoad = parts[3] == "road";
    return asked;
}

std::string Hex(QRgb rgb)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFFu);
    return buf;
}

class RecordedPicture : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(RecordedPicture, IsDrawnAgainPixelForPixel)
{
    const std::filesystem::path& file = GetParam();
    const std::string stem = file.stem().string();
    const PictureAsked asked = ParseName(stem);
    ASSERT_NE(asked.make, nullptr) << file << ": the name is not TRACK-VIEW-TUNNELS-PATH";

    CPaintedTrack<CTextlessDC> t(asked.make);
    t.m_view.m_bTunnel = asked.bTunnel;
    t.m_view.m_bBezierPath = asked.bRoad;
    t.SetView(asked.nView);
    t.Draw();
    const CBitmap& bitmap = *t.m_view.m_pBackBitmap;
    const CSize size = bitmap.GetSize();
    const QImage drawn = QImage(reinterpret_cast<const uchar*>(bitmap.GetBits()), size.cx, size.cy,
                                QImage::Format_RGB32)
                             .copy();

    const QImage recorded = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    int nDiffering = 0;
    std::string first;
    QImage diff(drawn.size(), QImage::Format_RGB32);
    if (recorded.size() == drawn.size()) {
        for (int y = 0; y < drawn.height(); y++) {
            for (int x = 0; x < drawn.width(); x++) {
                const QRgb a = recorded.pixel(x, y), b = drawn.pixel(x, y);
                if ((a & 0xFFFFFFu) == (b & 0xFFFFFFu)) {
                    // The recording, faded, for orientation.
                    const int g = 192 + qGray(a) / 4;
                    diff.setPixel(x, y, qRgb(g, g, g));
                    continue;
                }
                diff.setPixel(x, y, qRgb(255, 0, 0));
                if (nDiffering++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): recorded " + Hex(a) +
                            ", drawn " + Hex(b);
            }
        }
    }
    if (recorded.size() == drawn.size() && nDiffering == 0)
        return;

    const std::filesystem::path out = TestOutputDir("pictures");
    const std::filesystem::path drawnFile = out / (stem + ".png");
    const std::filesystem::path diffFile = out / (stem + ".diff.png");
    drawn.save(QString::fromStdString(drawnFile.string()));
    std::ostringstream msg;
    if (recorded.isNull())
        msg << "cannot read " << file;
    else if (recorded.size() != drawn.size())
        msg << file << " is " << recorded.width() << " x " << recorded.height() << ", the picture " << drawn.width()
            << " x " << drawn.height();
    else {
        diff.save(QString::fromStdString(diffFile.string()));
        msg << nDiffering << " pixels differ from " << file << ", the first at " << first
            << "; the differences (red) are in " << diffFile;
    }
    ADD_FAILURE() << msg.str() << "; the drawn picture is in " << drawnFile;
}

std::vector<std::filesystem::path> RecordedPictures() { return ListFiles(TestDataDir("pictures"), ".png"); }

INSTANTIATE_TEST_SUITE_P(Pictures, RecordedPicture, ::testing::ValuesIn(RecordedPictures()),
                         [](const auto& info) {
                             std::string name = info.param.stem().string();
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(RecordedPictures, AreThere) { EXPECT_FALSE(RecordedPictures().empty()) << TestDataDir("pictures"); }

} // namespace
