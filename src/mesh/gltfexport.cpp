// The track body as a glTF 2.0 asset: one mesh with two primitives, the road surface and the
// sides, each with its own material. Faces are flat-shaded: a position becomes one vertex for
// each distinct face normal around it, so the triangles of a flat stretch share their
// vertices. Coordinates are those of the working volume, y up, one unit per unit.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <unordered_map>

#include <tiny_gltf.h>

#include "trackexport.h"
#include "trackmesh.h"
#include "vantrelDoc.h"

namespace vantrel::mesh {

namespace {

// Vertices of the mesh and the triangles of each surface, as indices into them.
struct IndexedMesh {
    std::vector<float> positions; // x, y, z per vertex
    std::vector<float> normals;   // x, y, z per vertex
    std::vector<std::uint32_t> road;
    std::vector<std::uint32_t> sides;
};

// Faces whose unit normals differ by less than about 0.003 degrees are shaded the same.
constexpr double kSameNormal = 1.0 - 1e-9;

IndexedMesh BuildMesh(const CVantrelDoc& doc)
{
    IndexedMesh mesh;
    const VERTEX* v = doc.m_aEdgeVertices.GetData();
    // The vertices made so far at each position, by the bits of its coordinates: a face
    // takes the first whose normal it shares, else adds its own.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> atPosition;
    std::vector<double> exact; // the normals before rounding to float, to compare

    auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return static_cast<std::uint64_t>(b);
    };
    for (const MeshTriangle& t : TrackTriangles(doc)) {
        auto& indices = t.road ? mesh.road : mesh.sides;
        for (int corner : t.corner) {
            const VERTEX& p = v[corner];
            // x and z fill the key; y picks among the few vertices that share them.
            std::vector<std::uint32_t>& here = atPosition[bits(p.x) << 32 | bits(p.z)];
            std::uint32_t index = ~0u;
            for (std::uint32_t k : here) {
                const double* m = &exact[3 * k];
                if (mesh.positions[3 * k + 1] == p.y &&
                    m[0] * t.normal[0] + m[1] * t.normal[1] + m[2] * t.normal[2] > kSameNormal) {
                    index = k;
                    break;
                }
            }
            if (index == ~0u) {
                index = static_cast<std::uint32_t>(mesh.positions.size() / 3);
                mesh.positions.insert(mesh.positions.end(), {p.x, p.y, p.z});
                for (double c : t.normal) {
                    mesh.normals.push_back(static_cast<float>(c));
                    exact.push_back(c);
                }
                here.push_back(index);
            }
            indices.push_back(index);
        }
    }
    return mesh;
}

// Appends raw bytes to the buffer, starting on a multiple of four as accessors want, and
// adds a view of them.
int AddView(tinygltf::Model& model, const void* data, size_t size, int target)
{
    std::vector<unsigned char>& buffer = model.buffers[0].data;
    buffer.resize((buffer.size() + 3) / 4 * 4, 0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = size;
    view.target = target;
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size() - 1);
}

int AddAccessor(tinygltf::Model& model, int view, int componentType, size_t count, int type)
{
    tinygltf::Accessor accessor;
    accessor.bufferView = view;
    accessor.byteOffset = 0;
    accessor.componentType = componentType;
    accessor.count = count;
    accessor.type = type;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size() - 1);
}

// Indices in 16 bits where every vertex fits, else in 32.
int AddIndices(tinygltf::Model& model, const std::vector<std::uint32_t>& indices, size_t nVertices)
{
    if (nVertices <= 0xFFFF) {
        std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
        const int view = AddView(model, narrow.data(), narrow.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        return AddAccessor(model, view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, narrow.size(), TINYGLTF_TYPE_SCALAR);
    }
    const int view = AddView(model, indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    return AddAccessor(model, view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, indices.size(), TINYGLTF_TYPE_SCALAR);
}

int AddMaterial(tinygltf::Model& model, const char* name, std::vector<double> colour, bool doubleSided)
{
    tinygltf::Material material;
    material.name = name;
    material.pbrMetallicRoughness.baseColorFactor = std::move(colour);
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 0.9;
    material.doubleSided = doubleSided;
    model.materials.push_back(material);
    return static_cast<int>(model.materials.size() - 1);
}

tinygltf::Model BuildModel(const CVantrelDoc& doc, const std::string& generator)
{
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = generator;
    tinygltf::Node node;
    node.name = "track";

    const IndexedMesh mesh = BuildMesh(doc);
    const size_t nVertices = mesh.positions.size() / 3;
    if (nVertices > 0) {
        model.buffers.emplace_back();
        const int positionView = AddView(model, mesh.positions.data(), mesh.positions.size() * sizeof(float),
                                         TINYGLTF_TARGET_ARRAY_BUFFER);
        const int position =
            AddAccessor(model, positionView, TINYGLTF_COMPONENT_TYPE_FLOAT, nVertices, TINYGLTF_TYPE_VEC3);
        tinygltf::Accessor& bounds = model.accessors[static_cast<size_t>(position)];
        bounds.minValues.assign(3, std::numeric_limits<double>::infinity());
        bounds.maxValues.assign(3, -std::numeric_limits<double>::infinity());
        for (size_t i = 0; i < mesh.positions.size(); i++) {
            bounds.minValues[i % 3] = std::min<double>(bounds.minValues[i % 3], mesh.positions[i]);
            bounds.maxValues[i % 3] = std::max<double>(bounds.maxValues[i % 3], mesh.positions[i]);
        }
        const int normalView = AddView(model, mesh.normals.data(), mesh.normals.size() * sizeof(float),
                                       TINYGLTF_TARGET_ARRAY_BUFFER);
        const int normal = AddAccessor(model, normalView, TINYGLTF_COMPONENT_TYPE_FLOAT, nVertices, TINYGLTF_TYPE_VEC3);

        tinygltf::Mesh gltfMesh;
        gltfMesh.name = "track body";
        // The road a dark asphalt grey; the sides lighter, and seen from both faces, since
        // the body is open underneath and a tunnel shows their inner faces.
        const struct {
            const std::vector<std::uint32_t>& indices;
            const char* material;
            std::vector<double> colour;
            bool doubleSided;
        } surfaces[] = {
            {mesh.road, "road", {0.18, 0.18, 0.2, 1.0}, false},
            {mesh.sides, "sides", {0.62, 0.58, 0.5, 1.0}, true},
        };
        for (const auto& surface : surfaces) {
            if (surface.indices.empty())
                continue;
            tinygltf::Primitive primitive;
            primitive.attributes["POSITION"] = position;
            primitive.attributes["NORMAL"] = normal;
            primitive.indices = AddIndices(model, surface.indices, nVertices);
            primitive.material = AddMaterial(model, surface.material, surface.colour, surface.doubleSided);
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            gltfMesh.primitives.push_back(primitive);
        }
        model.meshes.push_back(gltfMesh);
        node.mesh = 0;
    }
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes.push_back(0);
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    return model;
}

} // namespace

bool ExportGltf(const CVantrelDoc& doc, bool binary, const std::string& generator, std::string& out)
{
    const tinygltf::Model model = BuildModel(doc, generator);
    tinygltf::TinyGLTF writer;
    std::ostringstream stream;
    // A .gltf holds its buffer as a base64 data URI; a .glb in its binary chunk.
    if (!writer.WriteGltfSceneToStream(&model, stream, !binary, binary))
        return false;
    out = stream.str();
    return true;
}

} // namespace vantrel::mesh
