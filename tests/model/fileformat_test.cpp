#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "trackformat.h"
#include "crt.h"
#include "temp_dir.h"
#include "vantrelDoc.h"

using namespace trackfile;

namespace {

// Floats compared bit for bit: one step of rounding apart is a different saved track.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

short Encode(char axis, float value) { return axis == 'y' ? EncodeY(value) : EncodeX(value); }
float Decode(char axis, short word) { return axis == 'y' ? DecodeY(word) : DecodeX(word); }

} // namespace

TEST(TrackFormatTest, EncodingAndDecodingFigures)
{
    struct Case {
        char axis; // 'x' (same for z) or 'y'
        float value;
        short word;
        float back;
    } cases[] = {
        {'x', 123.456f, -2296, 123.466667f},
        {'y', 57.89f, -1157, 57.8499985f},
        {'x', 199.99f, 0, 200.0f},
        {'x', 200.01f, 0, 200.0f},
        {'y', 0.07f, -1, 0.0500000007f},
        {'x', 0.0f, -6000, 0.0f},
        {'x', 400.0f, 6000, 400.0f},
        {'y', 0.0f, 0, -0.0f}, // the negated product of a zero word
        {'y', 400.0f, -8000, 400.0f},
        // Beyond the 16-bit range the word saturates instead of wrapping around.
        {'x', 5000.0f, 32767, 1292.23328f},
        {'x', -5000.0f, -32768, -892.266663f},
        {'y', -5000.0f, 32767, -1638.34998f},
        {'y', 5000.0f, -32768, 1638.40002f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " = " << c.value);
        const short w = Encode(c.axis, c.value);
        EXPECT_EQ(w, c.word);
        EXPECT_EQ(Bits(Decode(c.axis, w)), Bits(c.back)) << Decode(c.axis, w);
    }
    EXPECT_EQ(EncodeZ(std::nanf("")), 0);
}

// A word read from a file, the float it opens as, and the word a save writes for that
// float. Both directions work in double and round once: in single precision -4096 would
// open as 63.4666595 and save back as -4095. A decoded word does not always come back:
// the rounding to float can land just short of the word, and the save truncates.
TEST(TrackFormatTest, WordsThroughOpenAndSave)
{
    struct Case {
        char axis;
        short word;
        float opened;
        short saved;
    } cases[] = {
        {'x', -4096, 63.4666672f, -4096},
        {'x', -5999, 0.0333333351f, -5999},
        {'x', -32768, -892.266663f, -32768},
        {'x', 1, 200.03334f, 1},
        {'x', 4096, 336.533325f, 4095},
        {'x', 32767, 1292.23328f, 32766},
        {'y', -7999, 399.950012f, -7999},
        {'y', -3, 0.150000006f, -3},
        {'y', 1, -0.0500000007f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " word " << c.word);
        const float opened = Decode(c.axis, c.word);
        EXPECT_EQ(Bits(opened), Bits(c.opened)) << opened;
        EXPECT_EQ(Encode(c.axis, opened), c.saved);
    }
}

namespace {

struct CCountingView : public CView {
    int m_nUpdates = 0;
    void OnUpdate(CView*, LPARAM, CObject*) override { m_nUpdates++; }
    void OnDraw(CDC*) override {}
};

// A document with known points and a fake last repaint of two samples.
void FillKnownTrack(CVantrelDoc& doc)
{
    crt::srand(42);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_pSplinePoints[0]->m_fX = 0.0f; // -6000: bytes 90 E8
    doc.m_pSplinePoints[0]->m_fY = 0.07f; // -1: bytes FF FF
    doc.m_pSplinePoints[0]->m_fZ = 123.456f;
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 4; k++)
            doc.m_aEdgeVertices.Add(VERTEX{200.0f + s, k < 2 ? 57.89f : 0.0f, 400.0f});
    doc.m_aPathPoints.Add(VERTEX{0, 0, 0});
    doc.m_aPathPoints.Add(VERTEX{0, 0, 0});
    doc.m_nSamples = 2;
}

} // namespace

TEST(TrackFileTest, SaveWritesPointsThenVerticesAndReportsTheCount)
{
    TempDir dir;
    const std::string path = dir / "t.trk";
    CVantrelDoc doc;
    FillKnownTrack(doc);
    CCountingView view;
    doc.AddView(&view);
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(view.m_nUpdates, 2);
    ASSERT_EQ(rec.m_entries.size(), 1u);
    EXPECT_EQ(rec.m_entries[0].text, "Num : 2");
    EXPECT_EQ(rec.m_entries[0].caption, "");
    EXPECT_EQ(rec.m_entries[0].type, MB_OK);

    auto bytes = TempDir::Read(path);
    ASSERT_EQ(bytes.size(), 144u + 32u * 2u);
    EXPECT_EQ(bytes[0], 0x90);
    EXPECT_EQ(bytes[1], 0xE8);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(static_cast<short>(bytes[4] | bytes[5] << 8), -2296);
    // Vertex record 5: sample 1, corner 1 at (201, 57.89, 400) and a zero padding word.
    const unsigned char* rec5 = &bytes[144 + 8 * 5];
    EXPECT_EQ(static_cast<short>(rec5[0] | rec5[1] << 8), 30);
    EXPECT_EQ(static_cast<short>(rec5[2] | rec5[3] << 8), -1157);
    EXPECT_EQ(static_cast<short>(rec5[4] | rec5[5] << 8), 6000);
    for (int j = 0; j < 8; j++) {
        EXPECT_EQ(bytes[144 + 8 * j + 6], 0);
        EXPECT_EQ(bytes[144 + 8 * j + 7], 0);
    }
    doc.RemoveView(&view);
}

TEST(TrackFileTest, EmptyGeometrySavesExactly144Bytes)
{
    TempDir dir;
    const std::string path = dir / "t.trk";
    crt::srand(3);
    CVantrelDoc doc;
    doc.OnNewDocument();
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(TempDir::Read(path).size(), 144u);
    EXPECT_EQ(rec.m_entries.at(0).text, "Num : 0");
}

TEST(TrackFileTest, ReloadGivesThePointsOnTheFileGrid)
{
    TempDir dir;
    const std::string path = dir / "t.trk";
    CVantrelDoc doc;
    FillKnownTrack(doc);
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));

    CVantrelDoc loaded;
    CCountingView view;
    loaded.AddView(&view);
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    EXPECT_EQ(view.m_nUpdates, 1);
    EXPECT_EQ(loaded.m_nSizeX, 400);
    EXPECT_EQ(loaded.m_nSamples, 0);
    EXPECT_EQ(loaded.m_aEdgeVertices.GetSize(), 0);
    EXPECT_EQ(Bits(loaded.m_pSplinePoints[0]->m_fX), Bits(0.0f));
    EXPECT_EQ(Bits(loaded.m_pSplinePoints[0]->m_fY), Bits(0.0500000007f));
    EXPECT_EQ(Bits(loaded.m_pSplinePoints[0]->m_fZ), Bits(123.466667f));
    for (int i = 0; i < 24; i++) {
        const CSplinePoint* a = doc.m_pSplinePoints[i];
        const CSplinePoint* b = loaded.m_pSplinePoints[i];
        // Toward the centre, by less than one grid step.
        EXPECT_LE(std::fabs(b->m_fX - 200.0f), std::fabs(a->m_fX - 200.0f) + 1e-4f);
        EXPECT_NEAR(b->m_fX, a->m_fX, 1.0 / 30 + 1e-4);
        EXPECT_LE(b->m_fY, a->m_fY + 1e-4f);
        EXPECT_NEAR(b->m_fY, a->m_fY, 1.0 / 20 + 1e-4);
        EXPECT_NEAR(b->m_fZ, a->m_fZ, 1.0 / 30 + 1e-4);
    }
    loaded.RemoveView(&view);
}

TEST(TrackFileTest, OpeningChecksOnlyThatThePointsAreThere)
{
    TempDir dir;
    struct Case {
        size_t size;
        bool ok;
    } cases[] = {{0, false}, {143, false}, {144, true}, {145, true}, {144 + 32 * 3 + 5, true}};
    for (const auto& c : cases) {
        const std::string path = dir / ("f" + std::to_string(c.size));
        std::vector<unsigned char> bytes(c.size, 0);
        TempDir::Write(path, bytes);
        CVantrelDoc doc;
        CMessageRecorder rec;
        EXPECT_EQ(doc.OnOpenDocument(path.c_str()), c.ok ? TRUE : FALSE) << c.size;
        if (c.ok) {
            EXPECT_TRUE(rec.m_entries.empty());
            // All-zero words are the centre of the floor.
            EXPECT_EQ(doc.m_pSplinePoints[23]->m_fX, 200.0f);
            EXPECT_EQ(doc.m_pSplinePoints[23]->m_fY, 0.0f);
        } else {
            ASSERT_EQ(rec.m_entries.size(), 1u);
            EXPECT_EQ(rec.m_entries[0].text, "Cannot open \"" + path + "\": Unexpected file format.");
        }
    }
}

// What the file can hold: a coordinate fits when a save and an open give it back to a grid
// step; clamping puts any float on the nearest such coordinate.
TEST(TrackFormatTest, TheFileRangeAndClampingToIt)
{
    const float fMax = std::numeric_limits<float>::max();
    const float fInf = std::numeric_limits<float>::infinity();
    struct Case {
        char axis;
        float value;
        bool fits;
        float clamped;
    } cases[] = {
        {'x', 200.0f, true, 200.0f},
        {'x', -892.266663f, true, -892.266663f}, // the lowest word's own coordinate
        {'x', -892.29f, true, -892.266663f},     // still truncates onto that word
        {'x', -892.31f, false, -892.266663f},
        {'x', 1292.23f, true, 1292.23f},
        {'x', 1292.27f, false, 1292.23328f},
        {'x', -40000.0f, false, -892.266663f},
        {'x', fMax, false, 1292.23328f},
        {'x', -fInf, false, -892.266663f},
        {'x', std::nanf(""), false, 200.0f},
        {'y', 1638.4f, true, 1638.4f},
        {'y', 1638.5f, false, 1638.40002f},
        {'y', -1638.35f, true, -1638.35f},
        {'y', -1638.45f, false, -1638.34998f},
        {'y', 3.4e38f, false, 1638.40002f},
        {'y', std::nanf(""), false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " = " << c.value);
        const bool fits = c.axis == 'y' ? FitsY(c.value) : FitsX(c.value) && FitsZ(c.value);
        const float clamped = c.axis == 'y' ? ClampY(c.value) : ClampX(c.value);
        EXPECT_EQ(fits, c.fits);
        EXPECT_EQ(Bits(clamped), Bits(c.clamped)) << clamped;
        // What is clamped fits, and comes back from the file within a grid step.
        EXPECT_TRUE(c.axis == 'y' ? FitsY(clamped) : FitsX(clamped));
        EXPECT_NEAR(Decode(c.axis, Encode(c.axis, clamped)), clamped, 1.0 / 20);
    }
    const VERTEX far = Clamp(VERTEX{-40000.0f, 3.4e38f, fMax});
    EXPECT_TRUE(Fits(far));
    EXPECT_FALSE(Fits(VERTEX{200.0f, 0.0f, -40000.0f}));
}

// A point the file cannot hold is never saved as another point: the save is refused with a
// message naming the points, writes nothing, shows no count and keeps the modified mark.
TEST(TrackFileTest, ASaveOfPointsTheFileCannotHoldIsRefusedNamingThem)
{
    const float fMax = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        std::vector<std::pair<int, VERTEX>> moved;
        const char* message; // empty: saved
    } cases[] = {
        {"x far out", {{3, {-40000.0f, 10.0f, 10.0f}}}, "Point 3 lies"},
        {"y at the float's end", {{0, {10.0f, 3.4e38f, 10.0f}}}, "Point 0 lies"},
        {"z not a number, and x at the largest float", {{23, {10.0f, 10.0f, std::nanf("")}}, {7, {fMax, 1, 1}}},
         "Points 7, 23 lie"},
        {"at the ends of the range", {{5, {-892.266663f, 1638.4f, 1292.23f}}, {6, {1292.23f, -1638.35f, 0}}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "t.trk";
        crt::srand(3);
        CVantrelDoc doc;
        doc.OnNewDocument();
        for (const auto& [i, v] : c.moved) {
            doc.m_pSplinePoints[i]->m_fX = v.x;
            doc.m_pSplinePoints[i]->m_fY = v.y;
            doc.m_pSplinePoints[i]->m_fZ = v.z;
        }
        doc.SetModifiedFlag(TRUE);
        CMessageRecorder rec;
        const bool saved = doc.OnSaveDocument(path.c_str());
        ASSERT_EQ(rec.m_entries.size(), 1u);
        if (*c.message == '\0') {
            EXPECT_TRUE(saved);
            EXPECT_EQ(rec.m_entries[0].text, "Num : 0");
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_FALSE(std::filesystem::exists(path));
        const std::string text = rec.m_entries[0].text.str();
        EXPECT_EQ(text.rfind("Cannot save \"" + path + "\": " + c.message + " outside what a track file can hold", 0),
                  0u)
            << text;
        EXPECT_EQ(doc.GetLastError().str(), text);
    }
}
