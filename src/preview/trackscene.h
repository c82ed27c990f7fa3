#pragma once
// What the 3-D preview draws, as plain vertex arrays without any GUI: the track body's
// triangles from the mesh library (the glTF export's mesh) coloured road, side or raised
// tunnel section, the road's edges, the ground with its grid, the working volume's outline
// and marks at given places (collisions).

#include <optional>
#include <vector>

#include "TunnelGrid.h"
#include "camera.h"
#include "collisions.h"
#include "vantrelDoc.h"

namespace vantrel::preview {

struct SceneVertex {
    float position[3];
    float normal[3]; // unused by lines
    float color[3];
};

// Base colours; lighting only darkens them, so their order of channels stays: the road is
// blue-grey, the ground green, the sides orange, the raised sections violet.
namespace colors {
constexpr float kRoad[3] = {0.50f, 0.53f, 0.62f};
constexpr float kSide[3] = {0.85f, 0.50f, 0.25f};
constexpr float kRaisedSide[3] = {0.60f, 0.35f, 0.80f};
constexpr float kRoadEdge[3] = {0.12f, 0.12f, 0.16f};
constexpr float kGround[3] = {0.58f, 0.72f, 0.52f};
constexpr float kGrid[3] = {0.45f, 0.56f, 0.40f};
constexpr float kOutline[3] = {0.35f, 0.35f, 0.42f};
constexpr float kMark[3] = {0.95f, 0.08f, 0.08f};
constexpr float kBackground[3] = {0.88f, 0.91f, 0.95f};
} // namespace colors

struct TrackScene {
    std::vector<SceneVertex> triangles; // lit, in threes
    std::vector<SceneVertex> lines;     // unlit, in pairs
    std::vector<Vec3> centreLine;       // one point per sample, for the ride
    Vec3 boundsMin{0, 0, 0};            // of the body, or of the volume when there is none
    Vec3 boundsMax{400, 400, 400};
    bool bHasBody = false;
    std::size_t marksFrom = 0;          // the lines from here on are the marks
};

// The ground, grid and outline of the 400 x 400 x 400 volume; a grid line every 20 units.
void AddSurroundings(TrackScene& scene);
// A red pin (a post and a cross on top) at each place, after the scene's other lines. The
// chosen place, when there is one, has a pin twice the size, which stands for any pin within
// 30 units of it (the same collision found under other switches).
void SetMarks(TrackScene& scene, const std::vector<Vec3>& places, const std::optional<Vec3>& chosen = std::nullopt);

// Rebuilds the body from 24 points on a document of its own, as the export does (tunnels
// on), so the preview never touches the arrays of the document it shows. The grid and the
// collision finder keep their storage from one build to the next.
class CTrackSceneBuilder {
public:
    CTrackSceneBuilder();
    // The scene of these points, with the body's collisions marked.
    TrackScene Build(const CTrackPoints& points);
    // The collisions of the last build.
    const std::vector<Vec3>& GetCollisions() const { return m_collisions; }

private:
    CVantrelDoc m_doc;
    CTunnelGrid m_grid;
    analysis::CCollisionFinder m_finder;
    std::vector<Vec3> m_collisions;
};

} // namespace vantrel::preview
