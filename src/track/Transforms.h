#pragma once
// Moving, turning, scaling and mirroring a group of control points (or the whole track) about
// a centre, and fitting a track into the working volume. The results are plain values; the
// editor's edit gesture records them. A result that would put a point where a track file
// cannot hold it names those points instead of clamping them silently.

#include <optional>
#include <vector>

#include "vantrelDoc.h"

enum class TransformAxis { X, Y, Z };

struct TrackTransform {
    enum Kind { Move, Rotate, Scale, Mirror } kind = Move;
    double offset[3] = {0, 0, 0}; // Move: x, y and z
    TransformAxis axis = TransformAxis::Y; // Rotate: the axis through the centre; Mirror: X or Z
    double degrees = 0;                    // Rotate: +x turns toward +z about Y, +y toward +z about X, +x toward +y about Z
    double factor[3] = {1, 1, 1};          // Scale: per axis (all three alike for a uniform scale)
    VERTEX centre{200, 200, 200};          // Rotate, Scale and Mirror: the point that stays
};

struct TransformResult {
    CTrackPoints points{};    // the transformed points (those outside the file's range unclamped)
    std::vector<int> outside; // points the file cannot hold after it, ascending; empty when it fits
};

// The middle of the bounding box of the points `which` (every point when empty).
VERTEX CentreOfPoints(const CTrackPoints& points, const std::vector<int>& which);

// Applies the transform to the points `which` (every point when empty); the others stay bit
// for bit. Turns by whole quarters are exact.
TransformResult ApplyTransform(const CTrackPoints& points, const std::vector<int>& which, const TrackTransform& t);

// The whole track moved in x and z so that its road's extent (both edges of every sample)
// is centred in the volume; heights stay. None when the track has no samples.
std::optional<TransformResult> CentreInVolume(const CTrackPoints& points);

// The whole track scaled uniformly and moved so that both road edges of every sample lie
// within margin of the volume's sides in x and z and every sample's centre within margin of
// its floor and ceiling. None when the track has no samples or cannot be made to fit.
std::optional<TransformResult> FitToVolume(const CTrackPoints& points, double margin);
