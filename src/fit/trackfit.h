#pragma once
// A track fitted to an outline: the 12 cubic segments through 24 points that follow the
// outline closest, in the working volume.

#include <optional>
#include <string>
#include <vector>

#include "outline.h"
#include "vantrelDoc.h"

namespace vantrel::fit {

constexpr double kDefaultMargin = 20;  // units kept free at each side of the volume
constexpr double kDefaultHeight = 50;  // a flat track's height, and the lowest of the file's heights

struct FitOptions {
    // Every point at this height; else the file's heights (scaled, the lowest at
    // kDefaultHeight), or kDefaultHeight when it has none.
    std::optional<double> flatHeight;
    // Units of the volume per unit of the file (a metre for GPX); else the outline fills the
    // volume inside the margin.
    std::optional<double> unitsPerMetre;
    double margin = kDefaultMargin;
};

struct FitResult {
    CTrackPoints points{};       // the document's 24 points
    std::vector<VERTEX> outline; // the outline in the volume, as drawn over the views
    double scale = 0;            // units per unit of the file
    double size = 0;             // the outline's larger extent across the ground, in units
    double largest = 0;          // deviations between the outline and the track, in units
    double mean = 0;
    bool bHeightsFromFile = false;
    bool bHeightsSqueezed = false; // the file's heights did not fit the volume at that scale

    double Percent(double units) const { return size > 0 ? 100 * units / size : 0; }
};

// Scales and centres the outline into the volume, fits the track to it and measures how far
// apart they lie: the largest of the distances from each place of either to the other, and
// the mean distance from the outline to the track. False with a one-line reason when the
// options do not fit the outline or the fit fails.
bool FitTrack(const Outline& outline, const FitOptions& options, FitResult& result, std::string& error);

// The measure of FitResult: outline and track as dense closed polylines in units.
void MeasureDeviation(const std::vector<VERTEX>& outline, const CTrackPoints& points, double& largest, double& mean);

// The point of the track at global parameter u (segment floor(u), 0 <= u < 12), by the
// track's own segments: what a view draws, in double precision.
VERTEX TrackPointAt(const CTrackPoints& points, double u);

} // namespace vantrel::fit
