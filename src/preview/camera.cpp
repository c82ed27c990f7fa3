#include "camera.h"

#include <algorithm>
#include <cmath>

#include "project3d.h"

namespace vantrel::preview {

namespace {

constexpr double kPi = 3.14159265358979323846;
double Radians(double degrees) { return degrees * kPi / 180.0; }

} // namespace

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalized(Vec3 a)
{
    const double len = Length(a);
    return len > 0 ? a * (1.0 / len) : Vec3{};
}

Matrix4 ViewMatrix(const CameraPose& pose)
{
    const Vec3 f = Normalized(pose.target - pose.eye);
    const Vec3 s = Normalized(Cross(f, pose.up));
    const Vec3 u = Cross(s, f);
    Matrix4 m{};
    m[0] = float(s.x), m[4] = float(s.y), m[8] = float(s.z), m[12] = float(-Dot(s, pose.eye));
    m[1] = float(u.x), m[5] = float(u.y), m[9] = float(u.z), m[13] = float(-Dot(u, pose.eye));
    m[2] = float(-f.x), m[6] = float(-f.y), m[10] = float(-f.z), m[14] = float(Dot(f, pose.eye));
    m[15] = 1;
    return m;
}

Matrix4 ProjectionMatrix(double fovYDegrees, double aspect, double zNear, double zFar)
{
    const double f = 1.0 / std::tan(Radians(fovYDegrees) / 2);
    Matrix4 m{};
    m[0] = float(f / aspect);
    m[5] = float(f);
    m[10] = float((zFar + zNear) / (zNear - zFar));
    m[11] = -1;
    m[14] = float(2 * zFar * zNear / (zNear - zFar));
    return m;
}

// CPreviewCamera

// The axes come straight from yaw and pitch rather than from a cross product with the world's
// up, so that looking straight down (Top) has a well-defined right and up.
Vec3 CPreviewCamera::Forward() const
{
    const double p = Radians(m_dPitch), y = Radians(m_dYaw);
    return {-std::cos(p) * std::sin(y), -std::sin(p), -std::cos(p) * std::cos(y)};
}

Vec3 CPreviewCamera::Right() const
{
    const double y = Radians(m_dYaw);
    return {std::cos(y), 0, -std::sin(y)};
}

Vec3 CPreviewCamera::Up() const
{
    const double p = Radians(m_dPitch), y = Radians(m_dYaw);
    return {-std::sin(p) * std::sin(y), std::cos(p), -std::sin(p) * std::cos(y)};
}

Vec3 CPreviewCamera::Eye() const { return m_target - Forward() * m_dDistance; }

CameraPose CPreviewCamera::Pose() const { return {Eye(), m_target, Up()}; }

double CPreviewCamera::HalfHeightAtTarget() const { return m_dDistance * std::tan(Radians(kFovY) / 2); }

void CPreviewCamera::Orbit(double dYaw, double dPitch)
{
    m_dYaw = std::fmod(m_dYaw + dYaw, 360.0);
    if (m_dYaw < 0)
        m_dYaw += 360;
    m_dPitch = std::clamp(m_dPitch + dPitch, -90.0, 90.0);
}

void CPreviewCamera::Pan(double dx, double dy, int nHeight)
{
    if (nHeight <= 0)
        return;
    const double unitsPerPixel = 2 * HalfHeightAtTarget() / nHeight;
    m_target = m_target - Right() * (dx * unitsPerPixel) + Up() * (dy * unitsPerPixel);
}

void CPreviewCamera::ZoomToward(double fFactor, double x, double y, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0 || !(fFactor > 0))
        return;
    const double halfH = HalfHeightAtTarget();
    const double halfW = halfH * nWidth / nHeight;
    const double ndcX = 2 * x / nWidth - 1, ndcY = 1 - 2 * y / nHeight;
    // The point under the pointer in the plane through the target, square to the view: it
    // keeps its place on the screen when target and distance shrink about it alike.
    const Vec3 under = m_target + Right() * (ndcX * halfW) + Up() * (ndcY * halfH);
    const double distance = std::clamp(m_dDistance * fFactor, kMinDistance, kMaxDistance);
    const double k = distance / m_dDistance;
    m_target = under + (m_target - under) * k;
    m_dDistance = distance;
}

void CPreviewCamera::Fit(Vec3 boxMin, Vec3 boxMax, double aspect)
{
    m_target = (boxMin + boxMax) * 0.5;
    const double radius = std::max(Length(boxMax - boxMin) / 2, 1.0);
    const double halfY = Radians(kFovY) / 2;
    const double halfX = std::atan(std::tan(halfY) * (aspect > 0 ? aspect : 1));
    m_dDistance = std::clamp(radius / std::sin(std::min(halfX, halfY)), kMinDistance, kMaxDistance);
}

void CPreviewCamera::SetPreset(CameraPreset preset)
{
    switch (preset) {
    case CameraPreset::Front: // x to the right, y up, as the Front view
        m_dYaw = 0, m_dPitch = 0;
        break;
    case CameraPreset::Top: // straight down, x to the right
        m_dYaw = 0, m_dPitch = 90;
        break;
    case CameraPreset::Side: // from +x: z to the left, y up
        m_dYaw = 90, m_dPitch = 0;
        break;
    case CameraPreset::ThreeD: // the direction the fixed-angle 3D view looks from (project3d.h):
        // its turn about y, and its turn about x past the half turn that puts y downward
        m_dYaw = k3DViewTurnY, m_dPitch = k3DViewTurnX - 180;
        break;
    }
}

bool CPreviewCamera::Project(Vec3 point, int nWidth, int nHeight, double* pX, double* pY) const
{
    const Vec3 v = point - Eye();
    const double depth = Dot(v, Forward());
    if (!(depth > 0) || nWidth <= 0 || nHeight <= 0)
        return false;
    const double halfH = depth * std::tan(Radians(kFovY) / 2);
    const double halfW = halfH * nWidth / nHeight;
    *pX = (Dot(v, Right()) / halfW + 1) / 2 * nWidth;
    *pY = (1 - Dot(v, Up()) / halfH) / 2 * nHeight;
    return true;
}

// CRide

void CRide::SetPath(std::vector<Vec3> points)
{
    m_path = std::move(points);
    m_cumulative.assign(1, 0.0);
    const size_t n = m_path.size();
    for (size_t i = 0; i < n; i++)
        m_cumulative.push_back(m_cumulative.back() + Length(m_path[(i + 1) % n] - m_path[i]));
    m_dLength = m_cumulative.back();
    if (m_dLength > 0)
        m_dDistance = std::fmod(m_dDistance, m_dLength);
    else
        m_dDistance = 0;
}

Vec3 CRide::PointAt(double s) const
{
    if (m_path.empty())
        return {};
    if (!(m_dLength > 0))
        return m_path.front();
    s = std::fmod(s, m_dLength);
    if (s < 0)
        s += m_dLength;
    // The segment whose span holds s.
    const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), s);
    const size_t i = std::min<size_t>(size_t(it - m_cumulative.begin()) - 1, m_path.size() - 1);
    const double span = m_cumulative[i + 1] - m_cumulative[i];
    const double t = span > 0 ? (s - m_cumulative[i]) / span : 0;
    const Vec3 a = m_path[i], b = m_path[(i + 1) % m_path.size()];
    return a + (b - a) * t;
}

CameraPose CRide::Pose() const
{
    const Vec3 lift{0, m_dHeight, 0};
    const Vec3 eye = PointAt(m_dDistance) + lift;
    // Ahead and a little down, so the road in front fills the lower half.
    Vec3 target = PointAt(m_dDistance + m_dLookAhead) + lift * 0.5;
    // A loop shorter than the look-ahead, or a vertical stretch, would leave nothing to look at.
    if (Length(Cross(target - eye, Vec3{0, 1, 0})) < 1e-6)
        target = eye + Vec3{0, 0, -1};
    return {eye, target, {0, 1, 0}};
}

void CRide::Advance(double dt)
{
    if (!(m_dLength > 0))
        return;
    m_dDistance = std::fmod(m_dDistance + m_dSpeed * dt, m_dLength);
    if (m_dDistance < 0)
        m_dDistance += m_dLength;
}

void CRide::Faster() { m_dSpeed = std::min(m_dSpeed * 2, kMaxSpeed); }
void CRide::Slower() { m_dSpeed = std::max(m_dSpeed / 2, kMinSpeed); }

} // namespace vantrel::preview
