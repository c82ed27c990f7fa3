/*
 * Turns a track's points into the vertex lists that the preview draws: coloured triangles for the
 * body and ground, line pairs for road edges, grid, outline and pins. Build runs the points
 * through a document of the builder's own, rebuilds the body there, and reads mesh, centre line
 * and collisions back from it. The pins are kept as the tail of the line list, from marksFrom on,
 * so SetMarks can replace them without a new Build.
 */
#include "trackscene.h"

#include <algorithm>
#include <cmath>

#include "TrackBody.h"
#include "problems.h"
#include "trackmesh.h"

namespace vantrel::preview {

namespace {

constexpr float kVolume = 400;
constexpr float kGridStep = 20;
// Feet higher than this stand over a tunnel: the side there is a raised section.
constexpr float kRaisedFoot = 0.5f;

SceneVertex Vertex(float x, float y, float z, const float* normal, const float* color)
{
    return {{x, y, z}, {normal[0], normal[1], normal[2]}, {color[0], color[1], color[2]}};
}

void AddLine(TrackScene& scene, Vec3 a, Vec3 b, const float* color)
{
    // A line has no face to take a normal from, so both ends get this fixed one.
    static constexpr float kNone[3] = {0, 1, 0};
    scene.lines.push_back(Vertex(float(a.x), float(a.y), float(a.z), kNone, color));
    scene.lines.push_back(Vertex(float(b.x), float(b.y), float(b.z), kNone, color));
}

bool Finite(const VERTEX& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void AddSurroundings(TrackScene& scene)
{
    // The ground lies a little under the feet, so that they stand on it rather than in it.
    static constexpr float kUp[3] = {0, 1, 0};
    const float g = -0.5f;
    const SceneVertex corners[4] = {Vertex(0, g, 0, kUp, colors::kGround), Vertex(0, g, kVolume, kUp, colors::kGround),
                                    Vertex(kVolume, g, kVolume, kUp, colors::kGround),
                                    Vertex(kVolume, g, 0, kUp, colors::kGround)};
    // Two triangles sharing the diagonal from corner 0 to corner 2, six vertices in all.
    for (int i : {0, 1, 2, 0, 2, 3})
        scene.triangles.push_back(corners[i]);
    // Both ends are included: 0, 20 and so on to 400 gives 21 lines each way.
    for (float c = 0; c <= kVolume; c += kGridStep) {
        AddLine(scene, {c, 0, 0}, {c, 0, kVolume}, colors::kGrid);
        AddLine(scene, {0, 0, c}, {kVolume, 0, c}, colors::kGrid);
    }
    // The outline of the volume: the top square and the four posts (the grid has the bottom).
    const float v = kVolume;
    const Vec3 top[4] = {{0, v, 0}, {v, v, 0}, {v, v, v}, {0, v, v}};
    for (int i = 0; i < 4; i++) {
        AddLine(scene, top[i], top[(i + 1) % 4], colors::kOutline);
        AddLine(scene, top[i], {top[i].x, 0, top[i].z}, colors::kOutline);
    }
}

namespace {

// A chosen problem and a pin closer than this are one place.
constexpr double kSamePlace = 30.0;

// A stem with a three-armed cross at its head, so that it shows from any side. Scale 1 gives a
// stem of 25 and arms of 6; scale 2 gives 50 and 12.
void AddPin(TrackScene& scene, const Vec3& p, double scale)
{
    const Vec3 head = p + Vec3{0, 25 * scale, 0};
    const double arm = 6 * scale;
    AddLine(scene, p, head, colors::kMark);
    AddLine(scene, head - Vec3{arm, 0, 0}, head + Vec3{arm, 0, 0}, colors::kMark);
    AddLine(scene, head - Vec3{0, 0, arm}, head + Vec3{0, 0, arm}, colors::kMark);
    AddLine(scene, head - Vec3{0, arm, 0}, head + Vec3{0, arm, 0}, colors::kMark);
}

} // namespace

// Cuts the old pins off the tail, then appends new ones. A place nearer than 30 to the chosen one
// gets no small pin, as the large one stands for it; at exactly 30 both are drawn.
void SetMarks(TrackScene& scene, const std::vector<Vec3>& places, const std::optional<Vec3>& chosen)
{
    scene.lines.resize(std::min(scene.marksFrom, scene.lines.size()));
    scene.marksFrom = scene.lines.size();
    for (const Vec3& p : places)
        if (!chosen || !(Length(p - *chosen) < kSamePlace))
            AddPin(scene, p, 1);
    if (chosen)
        AddPin(scene, *chosen, 2);
}

// The same size as kVolume, so that the drawn outline matches the document's volume; change both
// together.
CTrackSceneBuilder::CTrackSceneBuilder() { m_doc.m_nSizeX = m_doc.m_nSizeY = m_doc.m_nSizeZ = 400; }

TrackScene CTrackSceneBuilder::Build(const CTrackPoints& points)
{
    TrackScene scene;
    m_doc.SetPoints(points);
    CTrackBody::RebuildTrack(m_doc, TrackSwitches{}, m_grid);

    const VERTEX* v = m_doc.m_aEdgeVertices.GetData();
    const std::vector<mesh::MeshTriangle> triangles = mesh::TrackTriangles(m_doc);
    // The 6 extra are the ground's vertices.
    scene.triangles.reserve(triangles.size() * 3 + 6);
    bool bFirst = true;
    for (const mesh::MeshTriangle& t : triangles) {
        // One NaN or infinite corner drops the whole triangle, which keeps such values out of the
        // bounds too.
        if (!Finite(v[t.corner[0]]) || !Finite(v[t.corner[1]]) || !Finite(v[t.corner[2]]))
            continue;
        const float normal[3] = {float(t.normal[0]), float(t.normal[1]), float(t.normal[2])};
        const float* color = colors::kRoad;
        if (!t.road) {
            // Corners 2 and 3 of a cross-section are its feet.
            bool bRaised = false;
            // Vertices come four to a cross-section, so corner 7 is 7 % 4 = 3, a foot of section
            // 1. One raised foot is enough to colour the triangle.
            for (int c : t.corner)
                bRaised = bRaised || (c % 4 >= 2 && v[c].y > kRaisedFoot);
            color = bRaised ? colors::kRaisedSide : colors::kSide;
        }
        for (int c : t.corner) {
            scene.triangles.push_back(Vertex(v[c].x, v[c].y, v[c].z, normal, color));
            const Vec3 p{v[c].x, v[c].y, v[c].z};
            if (bFirst)
                scene.boundsMin = scene.boundsMax = p, bFirst = false;
            scene.boundsMin = {std::min(scene.boundsMin.x, p.x), std::min(scene.boundsMin.y, p.y),
                               std::min(scene.boundsMin.z, p.z)};
            scene.boundsMax = {std::max(scene.boundsMax.x, p.x), std::max(scene.boundsMax.y, p.y),
                               std::max(scene.boundsMax.z, p.z)};
        }
    }
    // Still true when no triangle was kept, and then the bounds were never set.
    scene.bHasBody = !bFirst;

    // The road's two edges, drawn over the surfaces so the road reads as a ribbon.
    const int n = m_doc.m_nSamples;
    // The track is a closed loop: with 5 samples, sample 4 joins sample 0, v[16] to v[0] and v[17]
    // to v[1]. A single sample would only join itself.
    for (int s = 0; s < n && n >= 2; s++) {
        const int t = (s + 1) % n;
        for (int e = 0; e < 2; e++) {
            const VERTEX& a = v[4 * s + e];
            const VERTEX& b = v[4 * t + e];
            if (Finite(a) && Finite(b))
                AddLine(scene, {a.x, a.y, a.z}, {b.x, b.y, b.z}, colors::kRoadEdge);
        }
    }
    const VERTEX* path = m_doc.m_aPathPoints.GetData();
    // Points that aren't finite are left out, so an index into centreLine need not be a sample's
    // number.
    const int nPath = std::min(n, m_doc.m_aPathPoints.GetSize());
    for (int s = 0; s < nPath; s++)
        if (Finite(path[s]))
            scene.centreLine.push_back({path[s].x, path[s].y, path[s].z});

    // Cleared even when there are too few samples to analyse, or the last track's collisions would
    // be pinned on this one.
    m_collisions.clear();
    if (n >= 2) {
        const analysis::TrackAnalysis found = analysis::Analyse(m_doc, m_finder);
        for (const analysis::Problem& problem : found.problems)
            if (problem.kind == analysis::ProblemKind::Collision)
                m_collisions.push_back({problem.position[0], problem.position[1], problem.position[2]});
    }
    // These must come before marksFrom is taken, since the next SetMarks cuts every line after it.
    // They leave the bounds alone, which cover the body only.
    AddSurroundings(scene);
    scene.marksFrom = scene.lines.size();
    SetMarks(scene, m_collisions);
    return scene;
}

} // namespace vantrel::preview
