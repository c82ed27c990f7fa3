#pragma once
// The track body of the last rebuild written as a mesh file.

#include <string>

class CVantrelDoc;

namespace vantrel::mesh {

// As a Wavefront OBJ mesh: every corner of the body a vertex, every triangle with its normal.
std::string ExportObj(const CVantrelDoc& doc);
// As a glTF 2.0 asset, binary (.glb) or JSON with the buffer embedded (.gltf): one mesh of
// two primitives, the road and the sides. False when the library could not write it.
bool ExportGltf(const CVantrelDoc& doc, bool binary, const std::string& generator, std::string& out);

} // namespace vantrel::mesh
