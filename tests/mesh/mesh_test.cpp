// The mesh of a track body: its triangles, and both writers read back.

#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <cmath>
#include <sstream>

#include "TrackBody.h"
#include "trackexport.h"
#include "trackmesh.h"
#include "tracks.h"

namespace {

using namespace vantrel::mesh;

// gtest builds a new fixture for each test, so no test sees another's document. RebuildTrack has
// to follow MakeTypicalTrack, because the tests count on the samples it leaves in m_nSamples.
class MeshTest : public ::testing::Test {
protected:
    MeshTest()
    {
        fixtures::MakeTypicalTrack(m_doc);
        CTrackBody::RebuildTrack(m_doc);
    }
    CVantrelDoc m_doc;
};

TEST_F(MeshTest, TrianglesCoverEveryStepAndFaceOutwards)
{
    const int n = m_doc.m_nSamples;
    ASSERT_GT(n, 100);
    const std::vector<MeshTriangle> triangles = TrackTriangles(m_doc);
    // Each step from one cross-section to the next gives at most six triangles. The lower bound
    // tolerates a few missing ones, but a body short of one triangle in every step would have 5n
    // and fail.
    ASSERT_LE(triangles.size(), static_cast<size_t>(6 * n));
    ASSERT_GT(triangles.size(), static_cast<size_t>(5 * n));
    bool closesTheLoop = false;
    for (const MeshTriangle& t : triangles) {
        const double len = std::hypot(t.normal[0], t.normal[1], t.normal[2]);
        EXPECT_NEAR(len, 1.0, 1e-9);
        for (int c : t.corner) {
            ASSERT_GE(c, 0);
            // Corners are numbered 4 * sample + place, so c / 4 is the cross-section and c % 4 the
            // place within it.
            ASSERT_LT(c, 4 * n);
        }
        // The road's corners are the first two of a cross-section, the sides reach the feet.
        if (t.road) {
            for (int c : t.corner)
                EXPECT_LT(c % 4, 2);
        }
        // The last cross-section has to join the first: with n = 200, a triangle whose first
        // corner is in 796..799 and whose second is in 0..3.
        closesTheLoop = closesTheLoop || (t.corner[0] / 4 == n - 1 && t.corner[1] / 4 == 0);
    }
    EXPECT_TRUE(closesTheLoop);
    EXPECT_TRUE(TrackTriangles(CVantrelDoc()).empty());
}

TEST_F(MeshTest, ObjHasEveryCornerAndANormalPerFace)
{
    const std::string obj = ExportObj(m_doc);
    std::istringstream in(obj);
    std::string line;
    size_t v = 0, vn = 0, f = 0;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line, and the space in the prefix
        // keeps "vn" lines out of the "v" count.
        v += line.rfind("v ", 0) == 0;
        vn += line.rfind("vn ", 0) == 0;
        f += line.rfind("f ", 0) == 0;
    }
    EXPECT_EQ(v, static_cast<size_t>(4 * m_doc.m_nSamples));
    EXPECT_EQ(vn, TrackTriangles(m_doc).size());
    EXPECT_EQ(f, vn);
}

TEST_F(MeshTest, GltfReadsBackAsRoadAndSides)
{
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary);
        std::string bytes;
        ASSERT_TRUE(ExportGltf(m_doc, binary, "mesh_test", bytes));
        tinygltf::Model model;
        tinygltf::TinyGLTF reader;
        std::string err, warn;
        const bool ok = binary ? reader.LoadBinaryFromMemory(&model, &err, &warn,
                                                              reinterpret_cast<const unsigned char*>(bytes.data()),
                                                              static_cast<unsigned>(bytes.size()))
                               : reader.LoadASCIIFromString(&model, &err, &warn, bytes.data(),
                                                            static_cast<unsigned>(bytes.size()), "");
        ASSERT_TRUE(ok) << err;
        EXPECT_EQ(model.asset.generator, "mesh_test");
        ASSERT_EQ(model.meshes.size(), 1u);
        ASSERT_EQ(model.meshes[0].primitives.size(), 2u);
        EXPECT_EQ(model.materials[0].name, "road");
        EXPECT_EQ(model.materials[1].name, "sides");
        size_t indices = 0;
        for (const auto& primitive : model.meshes[0].primitives)
            indices += model.accessors[static_cast<size_t>(primitive.indices)].count;
        // Three indices per triangle, summed over both primitives, so a triangle left out or
        // written to both changes the total.
        EXPECT_EQ(indices, 3 * TrackTriangles(m_doc).size());
    }
}

} // namespace
