#pragma once
// The preview's camera, without any GUI: an orbit about a target point (yaw, pitch and
// distance) with pan, zoom toward a point under the pointer, fit to a box and preset
// directions, and the ride along the track's centre line. Angles in degrees; y is up, as in
// the working volume. Matrices are column-major, as OpenGL takes them.

#include <array>
#include <vector>

namespace vantrel::preview {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, double f);
double Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
double Length(Vec3 a);
Vec3 Normalized(Vec3 a);

using Matrix4 = std::array<float, 16>;

// Where a camera stands and looks, the one thing the renderer needs of it.
struct CameraPose {
    Vec3 eye;
    Vec3 target;
    Vec3 up{0, 1, 0};
};

// The view and projection of a pose on a viewport of that aspect (width / height).
Matrix4 ViewMatrix(const CameraPose& pose);
Matrix4 ProjectionMatrix(double fovYDegrees, double aspect, double zNear, double zFar);

enum class CameraPreset { Front, Top, Side, ThreeD };

class CPreviewCamera {
public:
    static constexpr double kFovY = 45.0;
    static constexpr double kMinDistance = 1.0;
    static constexpr double kMaxDistance = 20000.0;

    Vec3 m_target{200, 100, 200};
    double m_dDistance = 800;
    double m_dYaw = 45;   // about the y axis; 0 looks along -z, from the +z side
    double m_dPitch = 30; // above the target's level, -90 to 90

    CameraPose Pose() const;
    Vec3 Eye() const;
    // The camera's own axes: ahead (eye to target), right and up on the screen.
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;

    // Turns about the target; the pitch stops at straight above and below.
    void Orbit(double dYaw, double dPitch);
    // Moves target and eye so that the scene follows the pointer moved by (dx, dy) pixels,
    // y down, on a viewport nHeight pixels high.
    void Pan(double dx, double dy, int nHeight);
    // Distance times fFactor (below 1 comes closer), keeping the point under the pointer
    // (x, y in pixels, y down, on a nWidth x nHeight viewport) where it is on the screen.
    void ZoomToward(double fFactor, double x, double y, int nWidth, int nHeight);
    // Looks at the box's centre from the current direction, from just far enough that the
    // whole box shows on a viewport of that aspect.
    void Fit(Vec3 boxMin, Vec3 boxMax, double aspect);
    // The direction of a preset; Fit then frames the track.
    void SetPreset(CameraPreset preset);

    // Where a point lands on a nWidth x nHeight viewport, in pixels, y down; false behind
    // the eye.
    bool Project(Vec3 point, int nWidth, int nHeight, double* pX, double* pY) const;

private:
    // Half the height of the view at the target's distance.
    double HalfHeightAtTarget() const;
};

// A camera travelling along a closed polyline (the centre line), m_dHeight above it, looking
// m_dLookAhead further along the line.
class CRide {
public:
    static constexpr double kMinSpeed = 5;
    static constexpr double kMaxSpeed = 640;

    double m_dDistance = 0; // along the line from its first point
    double m_dSpeed = 80;   // units a second
    double m_dHeight = 8;   // the eye over the road; the road is 28 wide
    double m_dLookAhead = 40;
    bool m_bRunning = false;

    void SetPath(std::vector<Vec3> points);
    const std::vector<Vec3>& GetPath() const { return m_path; }
    double PathLength() const { return m_dLength; }
    // The point at distance s along the loop, s taken modulo its length.
    Vec3 PointAt(double s) const;
    // The camera at the current distance; with no path, looking at the origin.
    CameraPose Pose() const;
    // Goes on by the speed times dt seconds, looping at the end.
    void Advance(double dt);
    // + and -: the speed doubled or halved, within its limits.
    void Faster();
    void Slower();

private:
    std::vector<Vec3> m_path;
    std::vector<double> m_cumulative; // distance to each point; one more entry for the loop
    double m_dLength = 0;
};

} // namespace vantrel::preview
