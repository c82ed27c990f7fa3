// The track body as a Wavefront OBJ mesh: for every step from one cross-section to the next
// (the last one back to the first), the road surface and the two sides down to the feet, as
// triangles wound counter-clockwise seen from outside, each with its face normal.

#include <cmath>
#include <cstdio>
#include <string>

#include "cli.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

struct Vec {
    double x, y, z;
};

Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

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
    auto triangle = [&](int a, int b, int c) {
        const VERTEX& va = doc.m_aEdgeVertices[a];
        const VERTEX& vb = doc.m_aEdgeVertices[b];
        const VERTEX& vc = doc.m_aEdgeVertices[c];
        Vec pa{va.x, va.y, va.z}, pb{vb.x, vb.y, vb.z}, pc{vc.x, vc.y, vc.z};
        Vec nrm = Cross(Sub(pb, pa), Sub(pc, pa));
        double len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y + nrm.z * nrm.z);
        // Coincident or collinear corners (a side with no height, a repeated sample) make
        // no surface: such triangles are left out rather than written degenerate.
        if (!(len > 1e-9))
            return;
        Append(out, "vn %.6f %.6f %.6f\n", nrm.x / len, nrm.y / len, nrm.z / len);
        normals++;
        char buf[96];
        std::snprintf(buf, sizeof buf, "f %d//%d %d//%d %d//%d\n", a + 1, normals, b + 1, normals, c + 1, normals);
        faces += buf;
    };
    for (int s = 0; s < n; s++) {
        const int t = (s + 1) % n; // the last step closes the loop
        const int rm = 4 * s, rp = 4 * s + 1, fm = 4 * s + 2, fp = 4 * s + 3;
        const int rm2 = 4 * t, rp2 = 4 * t + 1, fm2 = 4 * t + 2, fp2 = 4 * t + 3;
        // Road: up is outside.
        triangle(rm, rp, rp2);
        triangle(rm, rp2, rm2);
        // Minus side, facing away from the road.
        triangle(rm, rm2, fm2);
        triangle(rm, fm2, fm);
        // Plus side.
        triangle(rp, fp, fp2);
        triangle(rp, fp2, rp2);
    }
    out += "s off\n";
    out += faces;
    return out;
}

} // namespace vantrel::cli
