/*
 * Joins neighbouring cross-sections into a closed body, taking the document's edge vertices in
 * groups of four, so that array must hold at least 4 * m_nSamples entries. Corner order alone
 * decides which way a normal points: swapping two corners in a call turns it inward.
 */
#include "trackmesh.h"

#include <cmath>

#include "vantrelDoc.h"

namespace vantrel::mesh {

std::vector<MeshTriangle> TrackTriangles(const CVantrelDoc& doc)
{
    const int n = doc.m_nSamples;
    std::vector<MeshTriangle> triangles;
    if (n < 2)
        return triangles;
    const VERTEX* v = doc.m_aEdgeVertices.GetData();
    auto triangle = [&](int a, int b, int c, bool road) {
        const double ux = double(v[b].x) - v[a].x, uy = double(v[b].y) - v[a].y, uz = double(v[b].z) - v[a].z;
        const double wx = double(v[c].x) - v[a].x, wy = double(v[c].y) - v[a].y, wz = double(v[c].z) - v[a].z;
        const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        // The length is twice the triangle's area, so slivers go before the division below; the
        // negated test also drops NaN, which fails every comparison.
        if (!(len > 1e-9))
            return;
        triangles.push_back({{a, b, c}, road, {nx / len, ny / len, nz / len}});
    };
    triangles.reserve(static_cast<size_t>(6 * n));
    for (int s = 0; s < n; s++) {
        // With n = 4, s = 3 gives t = 0, joining vertices 12 to 15 to 0 to 3.
        const int t = (s + 1) % n; // the last step closes the loop
        const int rm = 4 * s, rp = 4 * s + 1, fm = 4 * s + 2, fp = 4 * s + 3;
        const int rm2 = 4 * t, rp2 = 4 * t + 1, fm2 = 4 * t + 2, fp2 = 4 * t + 3;
        // Road: up is outside.
        triangle(rm, rp, rp2, true);
        triangle(rm, rp2, rm2, true);
        // Minus side, facing away from the road.
        triangle(rm, rm2, fm2, false);
        triangle(rm, fm2, fm, false);
        // Plus side.
        triangle(rp, fp, fp2, false);
        triangle(rp, fp2, rp2, false);
    }
    return triangles;
}

} // namespace vantrel::mesh
