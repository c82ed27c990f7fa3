#pragma once
// The surfaces of the track body as triangles, shared by the mesh exports: for every step from
// one cross-section to the next (the last one back to the first), the road surface and the two
// sides down to the feet, wound counter-clockwise seen from outside.

#include <vector>

class CVantrelDoc;

namespace vantrel::mesh {

struct MeshTriangle {
    int corner[3];    // entries of the document's edge vertices
    bool road;        // the road surface, else a side
    double normal[3]; // unit length, towards the outside
};

// In the order of the steps: road, minus side, plus side. Triangles whose corners make no
// surface (a side with no height, a repeated sample) are left out.
std::vector<MeshTriangle> TrackTriangles(const CVantrelDoc& doc);

} // namespace vantrel::mesh
