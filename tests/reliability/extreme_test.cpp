// Tracks at the limits: the longest a file can hold, one with no length at all, the same
// track saved again and again, and a track file of 2 GB.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "trackformat.h"
#include "msgbox.h"
#include "painted_track.h"
#include "qtdc.h"
#include "temp_dir.h"
#include "tracks.h"

namespace {

using namespace trackfile;

struct DrawCase {
    int nView;
    bool bBezierPath;
    bool bTunnel;
};

// Every picture with both switches.
std::vector<DrawCase> AllDrawCases()
{
    std::vector<DrawCase> cases;
    for (int nView = 0; nView < 3; nView++)
        for (bool bPath : {true, false})
            for (bool bTunnel : {true, false})
                cases.push_back({nView, bPath, bTunnel});
    return cases;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int CountPixels(const CBitmap& bitmap, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 400; x++)
            n += bitmap.GetPixel(x, y) == clr;
    return n;
}

// Bytes this process has read from files so far, as the kernel counts them.
long long BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

} // namespace

TEST(HugeFileTest, OpeningReadsOnlyTheStartOfA2GBFile)
{
    // A real track in front, then 2 GB of hole: loading needs the 144 bytes of points and
    // must not go on through the rest.
    TempDir dir;
    const std::string file = dir / "huge.trk";
    TempDir::Write(file, fixtures::LongestTrackFile());
    {
        const int fd = ::open(file.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2LL * 1024 * 1024 * 1024), 0);
        ::close(fd);
    }
    const long long before = BytesRead();
    ASSERT_GE(before, 0) << "no read count in /proc/self/io";
    CMessageRecorder rec;
    CVantrelDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file.c_str()));
    EXPECT_LT(BytesRead() - before, 1 << 20);
    EXPECT_TRUE(rec.m_entries.empty());
    EXPECT_TRUE(SameBits(doc.m_pSplinePoints[0]->m_fX, DecodeX(-32768)));
    EXPECT_TRUE(SameBits(doc.m_pSplinePoints[23]->m_fZ, DecodeZ(-32768)));
}

TEST(LongestTrackTest, OpensRepaintsEveryPictureSavesAndReopens)
{
    TempDir dir;
    const std::string in = dir / "longest.trk";
    const std::string out = dir / "saved.trk";
    const std::vector<unsigned char> original = fixtures::LongestTrackFile();
    TempDir::Write(in, original);

    CMessageRecorder rec;
    CPaintedTrack<CQtMemoryDC> t(fixtures::AllPointsAt(0, 0, 0), CSize(800, 600));
    for (CSplinePoint*& p : t.m_doc.m_pSplinePoints) {
        delete p;
        p = nullptr;
    }
    ASSERT_TRUE(t.m_doc.OnOpenDocument(in.c_str()));

    // Each segment runs the whole diagonal of the 16-bit range (about 4,500 units), so the
    // track has at least 450 samples per segment; every picture rebuilds the same track.
    int n = -1;
    for (const DrawCase& c : AllDrawCases()) {
        t.m_view.n_mView = c.nView;
        t.m_view.m_bBezierPath = c.bBezierPath;
        t.m_view.m_bTunnel = c.bTunnel;
        t.Draw();
        if (n < 0)
            n = t.m_doc.m_nSamples;
        ASSERT_EQ(t.m_doc.m_nSamples, n) << "view " << c.nView;
        ASSERT_EQ(t.m_doc.m_aPathPoints.GetSize(), n);
        ASSERT_EQ(t.m_doc.m_aEdgeVertices.GetSize(), 4 * n);
    }
    EXPECT_GE(n, 12 * 450);

    ASSERT_TRUE(t.m_doc.OnSaveDocument(out.c_str()));
    const std::vector<unsigned char> saved = TempDir::Read(out);
    ASSERT_EQ(saved.size(), 144u + 32u * static_cast<size_t>(n));

    // The points come back at most one word nearer the centre than the file had them.
    for (size_t i = 0; i < 72; i++) {
        const int before = fixtures::WordOfFile(original, i);
        const int after = fixtures::WordOfFile(saved, i);
        EXPECT_LE(std::abs(after), std::abs(before)) << "word " << i;
        EXPECT_LE(std::abs(after - before), 1) << "word " << i;
    }
    // The body overshoots the range at the corners: those words stop at its ends, on the
    // side they belong to, and never wrap round to the other.
    int nSaturated = 0;
    for (int j = 0; j < 4 * n; j++) {
        const VERTEX& v = t.m_doc.m_aEdgeVertices[j];
        const double wanted[3] = {(v.x - 200.0) * 30.0, -v.y * 20.0, (v.z - 200.0) * 30.0};
        for (int c = 0; c < 3; c++) {
            const short w = fixtures::WordOfFile(saved, 72 + 4 * static_cast<size_t>(j) + static_cast<size_t>(c));
            if (wanted[c] >= 32768.0) {
                EXPECT_EQ(w, 32767) << "vertex " << j;
                nSaturated++;
            } else if (wanted[c] <= -32769.0) {
                EXPECT_EQ(w, -32768) << "vertex " << j;
                nSaturated++;
            }
        }
    }
    EXPECT_GT(nSaturated, 0) << "the fixture no longer reaches past the range";

    CPaintedTrack<CQtMemoryDC> reopened(fixtures::AllPointsAt(0, 0, 0), CSize(800, 600));
    for (CSplinePoint*& p : reopened.m_doc.m_pSplinePoints) {
        delete p;
        p = nullptr;
    }
    ASSERT_TRUE(reopened.m_doc.OnOpenDocument(out.c_str()));
    for (int i = 0; i < 24; i++) {
        const CSplinePoint& p = *reopened.m_doc.m_pSplinePoints[i];
        const size_t k = 3 * static_cast<size_t>(i);
        EXPECT_TRUE(SameBits(p.m_fX, DecodeX(fixtures::WordOfFile(saved, k)))) << "point " << i;
        EXPECT_TRUE(SameBits(p.m_fY, DecodeY(fixtures::WordOfFile(saved, k + 1)))) << "point " << i;
        EXPECT_TRUE(SameBits(p.m_fZ, DecodeZ(fixtures::WordOfFile(saved, k + 2)))) << "point " << i;
    }
    reopened.Draw();
    EXPECT_GE(reopened.m_doc.m_nSamples, 12 * 450);
}

// Saving an unchanged track again and again must not walk its points away. Encoding
// truncates a float that may sit just below the word it came from, so a point can move one
// word toward the centre per save; it must come to rest within a few saves.
TEST(RepeatedSaveTest, EveryWordSettlesWithinThreeSavesAndThreeWords)
{
    for (int w = -32768; w <= 32767; w++) {
        struct Axis {
            const char* name;
            short (*encode)(float);
            float (*decode)(short);
        } axes[] = {{"x", EncodeX, DecodeX}, {"y", EncodeY, DecodeY}};
        for (const Axis& a : axes) {
            short word = static_cast<short>(w);
            int nSaves = 0;
            for (short next; (next = a.encode(a.decode(word))) != word && nSaves <= 3; word = next)
                nSaves++;
            ASSERT_LE(nSaves, 3) << a.name << " word " << w;
            ASSERT_LE(std::abs(word), std::abs(w)) << a.name << " word " << w;
            ASSERT_LE(std::abs(w - word), 3) << a.name << " word " << w;
        }
    }
}

// All 24 points in one place: every segment is shorter than 10 units, so there are no
// samples and no track, but each picture still has its axes, handles and control polygon.
TEST(CoincidentTrackTest, NoSamplesButAxesHandlesAndPolygonInEveryPicture)
{
    const COLORREF kBlack = RGB(0, 0, 0);
    const COLORREF kRed = RGB(255, 0, 0);
    const COLORREF kBlue = RGB(0, 0, 255);
    struct Case {
        const char* name;
        int nView;
        CPoint axis[2];    // pixels on the axes
        int nBlue;         // the last, odd handle covers all the others
        COLORREF polygon;  // every polygon line has no length, so it leaves no pixel
    } cases[] = {
        {"Front", 0, {CPoint(8, 200), CPoint(200, 392)}, 100, RGB(102, 102, 102)},
        {"Top", 1, {CPoint(8, 200), CPoint(200, 392)}, 100, RGB(102, 102, 102)},
        {"3D", 2, {CPoint(200, 200), CPoint(200, 150)}, 36, RGB(136, 136, 136)},
    };
    for (const Case& c : cases) {
        for (bool bPath : {true, false}) {
            CPaintedTrack<CQtMemoryDC> t(fixtures::AllPointsAt(300, 100, 300));
            t.m_view.n_mView = c.nView;
            t.m_view.m_bBezierPath = bPath;
            t.Draw();
            EXPECT_EQ(t.m_doc.m_nSamples, 0) << c.name;
            EXPECT_EQ(t.m_doc.m_aPathPoints.GetSize(), 0) << c.name;
            EXPECT_EQ(t.m_doc.m_aEdgeVertices.GetSize(), 0) << c.name;
            const CBitmap& picture = *t.m_view.m_pBackBitmap;
            for (const CPoint& p : c.axis)
                EXPECT_EQ(picture.GetPixel(p.x, p.y), kBlack) << c.name << " " << p.x << "," << p.y;
            EXPECT_EQ(CountPixels(picture, kBlue), c.nBlue) << c.name;
            EXPECT_EQ(CountPixels(picture, kRed), 0) << c.name;
            EXPECT_EQ(CountPixels(picture, c.polygon), 0) << c.name;
        }
    }
    // The handles of the flat views sit where the points are: x 300, and y 100 or z 300
    // drawn from the bottom.
    CPaintedTrack<CQtMemoryDC> front(fixtures::AllPointsAt(300, 100, 300));
    front.Draw();
    EXPECT_EQ(front.Picture(300, 300), kBlue);
    CPaintedTrack<CQtMemoryDC> top(fixtures::AllPointsAt(300, 100, 300));
    top.m_view.OnViewTopView();
    top.Draw();
    EXPECT_EQ(top.Picture(300, 100), kBlue);
}
