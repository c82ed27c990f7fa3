// The track body as a Wavefront OBJ mesh: every corner of the body as a vertex, and each
// triangle of its surfaces with its face normal.

#include <cstdio>
#include <string>

#include "trackexport.h"
#include "trackmesh.h"
#include "vantrelDoc.h"

namespace vantrel::mesh {

namespace {

void Append(std::string& out, const char* fmt, double a, double b, double c)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    out += buf;
}

} // namespace

std::string ExportObj(const CVantrelDoc& doc)
{
    const int n = doc.m_nSamples;
    std::string out = "# vantrel track body\n";
    Append(out, "# %.0f samples, %.0f vertices, units of the working volume, y up\n", n, 4.0 * n, 0);
    out += "o track\n";
    for (int j = 0; j < 4 * n; j++) {
        const VERTEX& v = doc.m_aEdgeVertices[j];
        Append(out, "v %.6f %.6f %.6f\n", v.x, v.y, v.z);
    }
    if (n < 2)
        return out;

    std::string faces;
    int normals = 0;
    for (const MeshTriangle& t : TrackTriangles(doc)) {
        Append(out, "vn %.6f %.6f %.6f\n", t.normal[0], t.normal[1], t.normal[2]);
        normals++;
        char buf[96];
        std::snprintf(buf, sizeof buf, "f %d//%d %d//%d %d//%d\n", t.corner[0] + 1, normals, t.corner[1] + 1, normals,
                      t.corner[2] + 1, normals);
        faces += buf;
    }
    out += "s off\n";
    out += faces;
    return out;
}

} // namespace vantrel::mesh
