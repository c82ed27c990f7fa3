// The glTF export, read back with the glTF library and compared with the track body that the
// view code rebuilds from the same file.

#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "crafted_tracks.h"
#include "run_cli.h"
#include "tracks.h"
#include "vantrelView.h"

namespace {

using Vec3 = std::array<float, 3>;

// The corners of the track body as the editor rebuilds them from the file, tunnels on.
std::vector<Vec3> TrackBody(const std::string& file)
{
    CVantrelDoc doc;
    CSplinesView view;
    doc.AddView(&view);
    EXPECT_TRUE(doc.OnOpenDocument(file.c_str()));
    view.OnInitialUpdate();
    view.RebuildTrack();
    std::vector<Vec3> corners;
    for (int j = 0; j < 4 * doc.m_nSamples; j++) {
        const VERTEX& v = doc.m_aEdgeVertices[j];
        corners.push_back({v.x, v.y, v.z});
    }
    return corners;
}

// The mesh as plain arrays, whatever the file's layout.
struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> road, sides;
    int indexType = 0;
};

template <class T>
std::vector<T> Elements(const tinygltf::Model& model, int accessorIndex, int componentType, int type)
{
    const tinygltf::Accessor& a = model.accessors.at(static_cast<size_t>(accessorIndex));
    EXPECT_EQ(a.componentType, componentType);
    EXPECT_EQ(a.type, type);
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<size_t>(a.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<size_t>(view.buffer));
    const size_t size = sizeof(T);
    const size_t stride = view.byteStride ? view.byteStride : size;
    std::vector<T> out(a.count);
    EXPECT_LE(view.byteOffset + a.byteOffset + stride * (a.count - 1) + size, buffer.data.size());
    EXPECT_LE(a.byteOffset + stride * (a.count - 1) + size, view.byteLength);
    if (view.byteOffset + a.byteOffset + stride * (a.count - 1) + size > buffer.data.size())
        return {};
    for (size_t i = 0; i < a.count; i++)
        std::memcpy(&out[i], buffer.data.data() + view.byteOffset + a.byteOffset + i * stride, size);
    return out;
}

std::vector<std::uint32_t> Indices(const tinygltf::Model& model, int accessorIndex, int& type)
{
    type = model.accessors.at(static_cast<size_t>(accessorIndex)).componentType;
    if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        auto narrow = Elements<std::uint16_t>(model, accessorIndex, type, TINYGLTF_TYPE_SCALAR);
        return {narrow.begin(), narrow.end()};
    }
    return Elements<std::uint32_t>(model, accessorIndex, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR);
}

::testing::AssertionResult Load(const std::string& file, bool binary, Mesh& mesh, tinygltf::Model& model)
{
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file)
                           : loader.LoadASCIIFromFile(&model, &err, &warn, file);
    if (!ok || !warn.empty())
        return ::testing::AssertionFailure() << file << ": " << err << warn;
    if (model.meshes.size() != 1 || model.meshes[0].primitives.size() != 2)
        return ::testing::AssertionFailure() << "expected one mesh of two primitives";
    const auto& road = model.meshes[0].primitives[0];
    const auto& sides = model.meshes[0].primitives[1];
    for (const auto* p : {&road, &sides}) {
        if (p->mode != TINYGLTF_MODE_TRIANGLES || !p->attributes.count("POSITION") || !p->attributes.count("NORMAL"))
            return ::testing::AssertionFailure() << "a primitive is not indexed triangles with normals";
    }
    // Both surfaces index the one set of vertices.
    if (road.attributes != sides.attributes)
        return ::testing::AssertionFailure() << "the primitives have different vertices";
    const int position = road.attributes.at("POSITION");
    mesh.positions = Elements<Vec3>(model, position, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
    mesh.normals = Elements<Vec3>(model, road.attributes.at("NORMAL"), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
    int sidesType = 0;
    mesh.road = Indices(model, road.indices, mesh.indexType);
    mesh.sides = Indices(model, sides.indices, sidesType);
    if (sidesType != mesh.indexType)
        return ::testing::AssertionFailure() << "index types differ";
    if (model.materials.size() != 2 || road.material == sides.material ||
        model.materials.at(static_cast<size_t>(road.material)).name != "road" ||
        model.materials.at(static_cast<size_t>(sides.material)).name != "sides")
        return ::testing::AssertionFailure() << "expected the materials road and sides";
    return ::testing::AssertionSuccess();
}

std::array<double, 3> Cross(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const double ux = double(b[0]) - a[0], uy = double(b[1]) - a[1], uz = double(b[2]) - a[2];
    const double vx = double(c[0]) - a[0], vy = double(c[1]) - a[1], vz = double(c[2]) - a[2];
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

struct Fixture {
    const char* name;
    std::vector<unsigned char> file;
};

std::vector<Fixture> Fixtures()
{
    return {
        {"typical", {}}, // made by the tool itself, from the typical track's seed
        {"many crossings", fixtures::TrackFileOf(fixtures::ManyCrossingsPoints())},
        {"longest", fixtures::LongestTrackFile()},
        {"figure eight", crafted::TrackFileBytes(crafted::FigureEight(20, 40))},
    };
}

} // namespace

TEST(CliGltf, ExportsOfTheFixtureTracksLoadBackAsTheTrackBody)
{
    TempDir dir;
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::string trk = dir / "t.trk";
        if (fixture.file.empty())
            ASSERT_EQ(RunCli("new --seed " + std::to_string(fixtures::kTypicalSeed) + " " + ShellQuote(trk)).status, 0);
        else
            TempDir::Write(trk, fixture.file);
        const std::vector<Vec3> body = TrackBody(trk);
        const size_t n = body.size() / 4;
        ASSERT_GT(n, 8u);

        Mesh meshes[2];
        tinygltf::Model models[2];
        for (int binary = 0; binary < 2; binary++) {
            const std::string out = dir / (binary ? "t.glb" : "t.gltf");
            auto r = RunCli("export " + ShellQuote(trk) + " " + ShellQuote(out));
            ASSERT_EQ(r.status, 0) << r.err;
            ASSERT_TRUE(Load(out, binary, meshes[binary], models[binary]));
        }
        // The JSON file carries its buffer inside; nothing else was written.
        EXPECT_EQ(models[0].buffers.at(0).uri.rfind("data:application/octet-stream;base64,", 0), 0u);
        EXPECT_EQ(dir.List().size(), 3u);
        // Both files hold the same mesh.
        EXPECT_EQ(meshes[0].positions, meshes[1].positions);
        EXPECT_EQ(meshes[0].normals, meshes[1].normals);
        EXPECT_EQ(meshes[0].road, meshes[1].road);
        EXPECT_EQ(meshes[0].sides, meshes[1].sides);

        const Mesh& mesh = meshes[1];
        const size_t nVertices = mesh.positions.size();
        ASSERT_EQ(mesh.normals.size(), nVertices);
        EXPECT_EQ(mesh.indexType, nVertices <= 0xFFFF ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT
                                                      : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);

        // Every vertex is a corner of the body; the bounds are the body's, recorded on the
        // position accessor.
        const std::set<Vec3> corners(body.begin(), body.end());
        Vec3 lo, hi;
        lo.fill(std::numeric_limits<float>::infinity());
        hi.fill(-std::numeric_limits<float>::infinity());
        for (const Vec3& c : body)
            for (int a = 0; a < 3; a++) {
                lo[a] = std::min(lo[a], c[a]);
                hi[a] = std::max(hi[a], c[a]);
            }
        for (const Vec3& p : mesh.positions)
            ASSERT_TRUE(corners.count(p)) << p[0] << " " << p[1] << " " << p[2];
        const tinygltf::Accessor& position =
            models[1].accessors.at(static_cast<size_t>(models[1].meshes[0].primitives[0].attributes.at("POSITION")));
        ASSERT_EQ(position.minValues.size(), 3u);
        ASSERT_EQ(position.maxValues.size(), 3u);
        for (int a = 0; a < 3; a++) {
            EXPECT_EQ(position.minValues[a], lo[a]) << "axis " << a;
            EXPECT_EQ(position.maxValues[a], hi[a]) << "axis " << a;
        }

        // Two road and four side triangles for every step, the closing one included; none
        // of these tracks has a step without area.
        ASSERT_EQ(mesh.road.size() % 3, 0u);
        ASSERT_EQ(mesh.sides.size() % 3, 0u);
        EXPECT_EQ(mesh.road.size(), 3 * 2 * n);
        EXPECT_EQ(mesh.sides.size(), 3 * 4 * n);

        // Flat shading with shared vertices: faces that meet at a position take the same
        // vertex there when their own normals agree, and different ones when they do not.
        std::map<Vec3, std::vector<std::pair<std::array<double, 3>, std::uint32_t>>> around;
        for (const auto* indices : {&mesh.road, &mesh.sides}) {
            for (size_t t = 0; t + 2 < indices->size(); t += 3) {
                const std::uint32_t* v = &(*indices)[t];
                if (std::max({v[0], v[1], v[2]}) >= nVertices)
                    continue; // reported below
                auto face = Cross(mesh.positions[v[0]], mesh.positions[v[1]], mesh.positions[v[2]]);
                const double len = std::sqrt(face[0] * face[0] + face[1] * face[1] + face[2] * face[2]);
                for (double& c : face)
                    c /= len;
                for (int k = 0; k < 3; k++)
                    around[mesh.positions[v[k]]].push_back({face, v[k]});
            }
        }
        size_t shared = 0;
        for (const auto& [position, faces] : around) {
            for (size_t a = 0; a < faces.size(); a++) {
                for (size_t b = a + 1; b < faces.size(); b++) {
                    const auto& na = faces[a].first;
                    const auto& nb = faces[b].first;
                    const double dot = na[0] * nb[0] + na[1] * nb[1] + na[2] * nb[2];
                    if (dot > 1 - 1e-12) {
                        EXPECT_EQ(faces[a].second, faces[b].second);
                        shared++;
                    } else if (dot < 1 - 1e-6) {
                        EXPECT_NE(faces[a].second, faces[b].second);
                    }
                }
            }
        }
        EXPECT_GT(shared, n); // at least the diagonals of the upright sides

        // Indices in range; normals of unit length on the side the winding faces, the sides
        // level and most of the road up (y is up): the road twists only where the edges of a
        // cross-section lie along the track, at a tight bend or a corner of the figure eight.
        bool closing = false;
        size_t roadUp = 0;
        for (const auto* indices : {&mesh.road, &mesh.sides}) {
            const bool road = indices == &mesh.road;
            for (size_t t = 0; t < indices->size(); t += 3) {
                std::array<std::uint32_t, 3> v = {(*indices)[t], (*indices)[t + 1], (*indices)[t + 2]};
                ASSERT_LT(*std::max_element(v.begin(), v.end()), nVertices);
                const auto face = Cross(mesh.positions[v[0]], mesh.positions[v[1]], mesh.positions[v[2]]);
                for (std::uint32_t k : v) {
                    const Vec3& nrm = mesh.normals[k];
                    const double len = std::sqrt(double(nrm[0]) * nrm[0] + double(nrm[1]) * nrm[1] + double(nrm[2]) * nrm[2]);
                    EXPECT_NEAR(len, 1.0, 1e-6);
                    EXPECT_GT(nrm[0] * face[0] + nrm[1] * face[1] + nrm[2] * face[2], 0.0) << "triangle " << t / 3;
                    if (!road) {
                        EXPECT_NEAR(nrm[1], 0.0f, 1e-6) << "triangle " << t / 3;
                    }
                }
                if (road && face[1] > 0)
                    roadUp++;
                // The road of the closing step joins the last cross-section to the first.
                if (road) {
                    std::set<Vec3> at;
                    for (std::uint32_t k : v)
                        at.insert(mesh.positions[k]);
                    closing = closing || (at.count(body[4 * (n - 1)]) && at.count(body[0]));
                }
            }
        }
        EXPECT_TRUE(closing);
        EXPECT_GT(roadUp, mesh.road.size() / 3 * 3 / 4);
    }
}

TEST(CliGltf, ATrackWithoutBodyIsRefusedAndAnUnknownExtensionAUsageError)
{
    TempDir dir;
    std::array<crafted::Point, 24> same;
    same.fill({200, 50, 200}); // every segment shorter than 10: no samples
    const std::string trk = crafted::Write(dir, "t.trk", same);
    // A scene without a mesh is what some readers refuse: no file, a reason and status 1.
    for (const char* name : {"t.glb", "t.gltf", "t.obj"}) {
        auto r = RunCli("export " + ShellQuote(trk) + " " + ShellQuote(dir / name));
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find("the track has no body"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    for (const char* name : {"t.stl", "t", "t.glb.bak"}) {
        auto r = RunCli("export " + ShellQuote(trk) + " " + ShellQuote(dir / name));
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find("cannot tell the format"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
}
