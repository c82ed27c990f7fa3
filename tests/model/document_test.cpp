/*
 * Checks how a document starts out empty and how OnNewDocument fills its points from the global
 * random generator. The generator's state decides the whole track, so each test that looks at
 * coordinates seeds it just before the call. Where a test needs a particular draw, SeedForDraw
 * works out the seed that leads to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "crt.h"
#include "vantrelDoc.h"

namespace {

// A seed whose k-th draw (k = 1, 2, ...) is `value`: run the generator backwards from a
// state whose bits 16..30 hold the value.
unsigned SeedForDraw(int value, int k)
{
    std::uint32_t inv = 1; // inverse of 214013 modulo 2^32 by Newton's iteration
    // An odd number is its own inverse modulo 2, so the start value 1 has at least one correct
    // bit. Each round doubles that: 2, 4, 8, 16, 32 bits after five.
    for (int i = 0; i < 5; i++)
        inv *= 2u - 214013u * inv;
    std::uint32_t state = static_cast<std::uint32_t>(value) << 16;
    // One draw computes state * 214013 + 2531011, so undoing it subtracts first and then
    // multiplies by the inverse. After k rounds this is the state before the first draw, which is
    // the seed.
    for (int i = 0; i < k; i++)
        state = (state - 2531011u) * inv;
    return state;
}

} // namespace

TEST(VantrelDocTest, ConstructionLeavesNullPointsAndNoSamples)
{
    auto* doc = new CVantrelDoc;
    for (auto* p : doc->m_pSplinePoints)
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(doc->m_nSamples, 0);
    EXPECT_EQ(doc->m_aEdgeVertices.GetSize(), 0);
    delete doc; // skips the nulls
}

TEST(VantrelDocTest, RuntimeClassCreatesTheDocument)
{
    const CRuntimeClass* rc = RUNTIME_CLASS(CVantrelDoc);
    EXPECT_STREQ(rc->m_lpszClassName, "CVantrelDoc");
    EXPECT_EQ(rc->m_wSchema, 0xFFFFu);
    CObject* obj = rc->CreateObject();
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CDocument)));
    delete obj;
}

TEST(VantrelDocTest, NewTrackDrawsZThenYThenXPerPoint)
{
    crt::srand(1); // draws 41, 18467, 6334, ...
    CVantrelDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_nSizeX, 400);
    EXPECT_EQ(doc.m_nSizeY, 400);
    EXPECT_EQ(doc.m_nSizeZ, 400);
    const CSplinePoint* p = doc.m_pSplinePoints[0];
    EXPECT_EQ(p->m_fZ, static_cast<float>(16400.0f / 32767.0));
    EXPECT_EQ(p->m_fY, 112.5f); // 18467 * 400 / 32767 = 225 in integers, halved
    EXPECT_EQ(p->m_fX, static_cast<float>(2533600.0f / 32767.0));

    for (const auto* q : doc.m_pSplinePoints) {
        // Y is halved after an integer division, so it falls on multiples of 0.5.
        EXPECT_EQ(std::fmod(q->m_fY, 0.5f), 0.0f);
        EXPECT_GE(q->m_fY, 0.0f);
        EXPECT_LE(q->m_fY, 200.0f);
        EXPECT_GE(q->m_fX, 0.0f);
        EXPECT_LE(q->m_fX, 400.0f);
    }
}

// 0 and 32767 are the ends of the generator's range. For 32767 the scaling gives exactly 400, and
// y is halved to 200.
TEST(VantrelDocTest, GeneratorExtremesGiveTheVolumeEdges)
{
    struct Case {
        int value;
        int draw; // 1: z, 2: y, 3: x of point 0
        float expected;
    } cases[] = {
        {32767, 1, 400.0f}, {32767, 2, 200.0f}, {32767, 3, 400.0f},
        {0, 1, 0.0f}, {0, 2, 0.0f}, {0, 3, 0.0f},
    };
    for (const auto& c : cases) {
        crt::srand(SeedForDraw(c.value, c.draw));
        CVantrelDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        const CSplinePoint* p = doc.m_pSplinePoints[0];
        float got = c.draw == 1 ? p->m_fZ : c.draw == 2 ? p->m_fY : p->m_fX;
        EXPECT_EQ(got, c.expected) << "value " << c.value << " draw " << c.draw;
    }
}

TEST(VantrelDocTest, SameSeedSameTrack)
{
    crt::srand(777);
    CVantrelDoc a;
    a.OnNewDocument();
    // Without seeding again, b would continue the sequence where a stopped and get other points.
    crt::srand(777);
    CVantrelDoc b;
    b.OnNewDocument();
    for (int i = 0; i < 24; i++) {
        EXPECT_EQ(a.m_pSplinePoints[i]->m_fX, b.m_pSplinePoints[i]->m_fX);
        EXPECT_EQ(a.m_pSplinePoints[i]->m_fY, b.m_pSplinePoints[i]->m_fY);
        EXPECT_EQ(a.m_pSplinePoints[i]->m_fZ, b.m_pSplinePoints[i]->m_fZ);
    }
}
