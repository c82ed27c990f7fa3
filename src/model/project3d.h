#pragma once
// The fixed parallel projection of the editor's 3D view, in one place for everything that
// shows the track from that direction: the view itself, the plan's 3D page and the 3-D
// preview's 3D preset. A turn of k3DViewTurnY degrees about y, then of k3DViewTurnX about x,
// each as CSplinePoint::Rotate turns (degrees converted with its 3.14, float steps), then
// half the size; screen x to the right, y downward.

namespace vantrel {

inline constexpr float k3DViewTurnY = 45;
inline constexpr float k3DViewTurnX = 225;

struct ScreenXY {
    float x, y;
};

// Where the point lands, before a view moves it to the middle of its space.
ScreenXY Project3DView(float x, float y, float z);

} // namespace vantrel
