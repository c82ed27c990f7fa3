/*
 * Runs `export` and `render` on freshly generated tracks and checks the files they write without a
 * mesh or image library. The OBJ text goes through ParseObj into a Mesh; the test then gets each
 * face's normal from Cross and collects its directed edges to judge winding and closure. The PNG
 * test reads the picture's size straight from the file's bytes. Each test has its own TempDir and
 * makes the track there before any command that reads it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "run_cli.h"

namespace {

// Entry i of f and entry i of fn belong to the same triangle, so ParseObj appends to both only
// once all three corners have passed.
struct Mesh {
    std::vector<std::array<double, 3>> v;
    std::vector<std::array<double, 3>> vn;
    std::vector<std::array<int, 3>> f;  // vertex indices, 0-based
    std::vector<std::array<int, 3>> fn; // normal indices, 0-based
};

// A strict reader of the subset we write: v, vn, and triangles "f a//n b//n c//n".
::testing::AssertionResult ParseObj(const std::string& text, Mesh& mesh)
{
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        lineNo++;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag.empty() || tag[0] == '#' || tag == "o" || tag == "s")
            continue;
        if (tag == "v" || tag == "vn") {
            std::array<double, 3> p;
            if (!(ls >> p[0] >> p[1] >> p[2]))
                return ::testing::AssertionFailure() << "bad " << tag << " on line " << lineNo;
            (tag == "v" ? mesh.v : mesh.vn).push_back(p);
        } else if (tag == "f") {
            std::array<int, 3> f, n;
            for (int k = 0; k < 3; k++) {
                std::string tok;
                ls >> tok;
                // With fewer than three corners tok stays empty and nothing converts, so a short
                // face fails here, as does a corner written a/b/c.
                if (std::sscanf(tok.c_str(), "%d//%d", &f[k], &n[k]) != 2)
                    return ::testing::AssertionFailure() << "bad face on line " << lineNo;
                // Only v and vn lines already read count, so a forward reference fails, as does a
                // negative, relative index. After 8 vertices, 1 to 8 pass and are stored as 0 to
                // 7.
                if (f[k] < 1 || f[k] > static_cast<int>(mesh.v.size()) || n[k] < 1 ||
                    n[k] > static_cast<int>(mesh.vn.size()))
                    return ::testing::AssertionFailure() << "index out of range on line " << lineNo;
                f[k]--;
                n[k]--;
            }
            std::string extra;
            if (ls >> extra)
                return ::testing::AssertionFailure() << "not a triangle on line " << lineNo;
            mesh.f.push_back(f);
            mesh.fn.push_back(n);
        } else {
            return ::testing::AssertionFailure() << "unknown statement '" << tag << "' on line " << lineNo;
        }
    }
    return ::testing::AssertionSuccess();
}

// Returns (b - a) x (c - a), whose length is twice the triangle's area and whose direction follows
// the corner order: (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping the last two gives
// (0,0,-1).
std::array<double, 3> Cross(const std::array<double, 3>& a, const std::array<double, 3>& b, const std::array<double, 3>& c)
{
    double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

} // namespace

TEST(CliExport, ObjMeshIsValidClosedAroundTheLoopAndConsistentlyWound)
{
    TempDir dir;
    auto made = RunCli("new --seed 21 " + ShellQuote(dir / "t.trk"));
    ASSERT_EQ(made.status, 0) << made.err;
    // The 24 points of three 16-bit words take 144 bytes; the rest holds 32 bytes a section. A
    // file of 3344 bytes has n = 100, hence 400 vertices.
    const int n = static_cast<int>((TempDir::Read(dir / "t.trk").size() - 144) / 32);
    ASSERT_GT(n, 10);
    auto r = RunCli("export " + ShellQuote(dir / "t.trk") + " " + ShellQuote(dir / "t.obj"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto bytes = TempDir::Read(dir / "t.obj");
    Mesh mesh;
    ASSERT_TRUE(ParseObj(std::string(bytes.begin(), bytes.end()), mesh));
    EXPECT_EQ(mesh.v.size(), static_cast<size_t>(4 * n));
    ASSERT_FALSE(mesh.f.empty());

    // Directed edges: in a consistently wound surface each appears once, and its reverse
    // belongs to the neighbouring face.
    std::map<std::pair<int, int>, int> directed;
    for (size_t i = 0; i < mesh.f.size(); i++) {
        const auto& f = mesh.f[i];
        auto nrm = Cross(mesh.v[f[0]], mesh.v[f[1]], mesh.v[f[2]]);
        double area2 = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
        EXPECT_GT(area2, 1e-9) << "degenerate face " << i;
        // The written normal agrees with the winding.
        const auto& vn = mesh.vn[mesh.fn[i][0]];
        // A positive dot product puts the two normals less than 90 degrees apart, whatever their
        // lengths.
        EXPECT_GT(vn[0] * nrm[0] + vn[1] * nrm[1] + vn[2] * nrm[2], 0.0) << "face " << i;
        // Face {0, 1, 2} adds 0-1, 1-2 and, through the modulo, 2-0.
        for (int k = 0; k < 3; k++)
            directed[{f[k], f[(k + 1) % 3]}]++;
    }
    int boundary = 0;
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " wound twice the same way";
        // Looked up with count because operator[] would insert the missing reverse with a zero
        // count, and the loop could then reach it.
        if (!directed.count({edge.second, edge.first})) {
            boundary++;
            // The only open edges run along the feet: the body is open to the ground only.
            EXPECT_GE(edge.first % 4, 2) << edge.first << "-" << edge.second;
            EXPECT_GE(edge.second % 4, 2) << edge.first << "-" << edge.second;
        }
    }
    // A mesh with no open edge would skip the feet checks above altogether.
    EXPECT_GT(boundary, 0);
    // Closed around the loop: the last section joins the first.
    bool joined = directed.count({4 * (n - 1), 0}) || directed.count({0, 4 * (n - 1)}) ||
                  directed.count({4 * (n - 1) + 1, 1}) || directed.count({1, 4 * (n - 1) + 1});
    EXPECT_TRUE(joined);
}

TEST(CliRender, WritesAPngOfTheClientSize)
{
    TempDir dir;
    ASSERT_EQ(RunCli("new --seed 4 " + ShellQuote(dir / "t.trk")).status, 0);
    struct Case {
        std::string options;
        unsigned w, h;
    } cases[] = {
        {"", 400, 400},
        {"--view top --size 800x600", 800, 600},
        {"--view 3d --centre-line --no-tunnel --size 300x500 --anisotropic", 300, 500},
    };
    for (const auto& c : cases) {
        auto r = RunCli("render " + ShellQuote(dir / "t.trk") + " " + ShellQuote(dir / "t.png") + " " + c.options);
        ASSERT_EQ(r.status, 0) << c.options << "\n" << r.err;
        auto png = TempDir::Read(dir / "t.png");
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png[1], 'P');
        EXPECT_EQ(png[2], 'N');
        EXPECT_EQ(png[3], 'G');
        // The width is a big-endian number at byte 16 and the height follows at 20, hence the need
        // for 24 bytes. For 800 the bytes are 0, 0, 3, 32: 3 * 256 + 32.
        unsigned w = png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19];
        unsigned h = png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23];
        EXPECT_EQ(w, c.w) << c.options;
        EXPECT_EQ(h, c.h) << c.options;
    }
}
