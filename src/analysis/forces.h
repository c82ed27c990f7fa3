#pragma once
// What a car feels on a track at a design speed: how hard each turn pulls it sideways and how
// hard each crest or dip lifts or presses it, sample by sample of the last rebuild, in g; the
// stretches past the limits a designer allows on them, as problems; the largest speed at
// which the whole track stays within those limits; and the curvature the views draw as a
// comb.
//
// Everything comes from the centre-line points of the samples, as the profile's measures do
// (profile.h), the loop closed. At each sample the circle through it and its neighbours
// gives the track's curvature there as a vector k, pointing to the circle's centre, of size
// 1/radius (the profile's 3-D radius), per unit of the track. A car that keeps its speed v
// there accelerates by v^2 * k, which splits into:
// - the vertical part, v^2 * k.y: k.y is the second derivative of the height over the
//   distance along the track, the curvature of the height profile. The road holds the car
//   up against gravity and that: the vertical force is 1 + v^2 * k.y / g, in g. A straight
//   ramp keeps 1 g; the top of a crest of vertical radius R gives 1 - v^2 / (R g) (below 1 g
//   the car goes light, at or below 0 g it leaves the road); a dip presses the car down, above
//   1 g.
// - the sideways part: k's horizontal part across the direction of travel, which on a flat
//   turn is the plan curvature 1/R and on a slope the plan curvature times the square of the
//   cosine of the slope's angle (a car on a climbing turn covers less of the plan's bend per
//   metre). The sideways force is its size times v^2 / g, in g.
// The rest, horizontal along the direction of travel (on the slopes of a crest or a dip),
// is neither. Where the track runs straight up, the vertical plane through the direction of
// travel is the circle's own: all of k is vertical curvature, none of it sideways.
//
// The track's units become metres by the scale, units per metre (kDefaultUnitsPerMetre
// unless the designer gives one): a radius of R units is R / scale metres. The design speed
// is in km/h, g is 9.80665 m/s^2.
//
// Where the track turns straight back at a sample (its neighbours on one side of it on a
// line, the profile's radius 0) the curvature is infinite: a car standing there feels 1 g
// and nothing sideways, at any speed above 0 it is thrown off (sideways +infinity, vertical
// -infinity).

#include <optional>
#include <string>
#include <vector>

#include "profilelimits.h"

class CVantrelDoc;

namespace vantrel::analysis {

constexpr double kGravity = 9.80665; // m/s^2

// The scale a designer starts from: the road, 21 units across, is 10.5 m wide, as on a race
// track, and the working volume 200 m on a side.
constexpr double kDefaultUnitsPerMetre = 2.0;

// The curvature of the track at one sample, per unit of the track.
struct SampleCurvature {
    // The vertical and the sideways parts of the curvature vector (see above): the second
    // derivative of the height over the distance (positive in a dip, negative over a crest),
    // and the size of the horizontal part across the direction of travel, >= 0.
    double rise;
    double sideways;

    // For the comb in the Top view: the curvature of the plan (the track's x/z), 1 / the
    // profile's plan radius, signed: positive where the plan bends towards planNormal. The
    // normal is horizontal (y 0) and of length 1, across the plan's direction of travel,
    // always on the same hand of it (x, z of the direction (dx, dz) are (dz, -dx)); where
    // the plan has no direction (the track runs straight up) it is (1, 0, 0), the curvature 0.
    double plan;
    double planNormal[3];

    // For the comb in the Front view: the curvature in the vertical plane through the
    // direction of travel, signed: positive where the track bends towards verticalNormal,
    // which lies in that plane across the direction of travel, of length 1, pointing up
    // (y >= 0). On a loop drawn in the Front view it is the loop's curvature everywhere.
    double vertical;
    double verticalNormal[3];
};

// The curvature at each of the n samples whose centre-line points are pP.
std::vector<SampleCurvature> Curvatures(const VERTEX* pP, int n);
// At the samples of the body of the document's last rebuild.
std::vector<SampleCurvature> Curvatures(const CVantrelDoc& doc);

// The speed a car is thought to keep round the track and the scale that makes the track's
// units metres.
struct DesignSpeed {
    double kmh;
    double unitsPerMetre = kDefaultUnitsPerMetre;
};

// What the car feels at a sample, in g: the size of the sideways force (>= 0) and the
// vertical force (1 on the level, below 1 light, at or below 0 off the road).
struct SampleForces {
    double sideways;
    double vertical;
};

SampleForces ForcesAt(const SampleCurvature& c, const DesignSpeed& speed);
std::vector<SampleForces> Forces(const std::vector<SampleCurvature>& curvatures, const DesignSpeed& speed);

// The forces a designer allows, in g, each applied when it holds a value. A value right on a
// limit passes. With or without a least vertical force, a car at or below 0 g has left the
// road, which is always past.
struct ForceLimits {
    std::optional<double> maxSideways;
    std::optional<double> minVertical;
    std::optional<double> maxVertical;

    bool Any() const { return maxSideways || minVertical || maxVertical; }
};

// Whether a sample's forces are past each limit as the problems judge them: for graphs that
// shade what is past, so that they agree with the list of problems. A car at or below 0 g
// is past the least vertical force, given or not; the others are never past without one.
bool SidewaysPast(const SampleForces& f, const ForceLimits& limits);
bool LowVerticalPast(const SampleForces& f, const ForceLimits& limits);
bool HighVerticalPast(const SampleForces& f, const ForceLimits& limits);

// Adds one problem per stretch past each limit at the design speed, in this order: the
// sideways force, the least vertical force (and leaving the road), the largest vertical
// force, each in order along the track (FindStretches). Its position is the point of its
// worst sample, its measure that sample's force in g (the sideways force's size), its words
// as "segments 4-5 (samples 61-70): a crest at 140 km/h lifts the car off the road (-0.3 g)".
void FindForceStretches(const TrackFigures& figures, const std::vector<SampleForces>& forces, const VERTEX* pP,
                        const DesignSpeed& speed, const ForceLimits& limits, std::vector<Problem>& problems);

// Every rule of Analyse(doc, finder, limits), then, with a design speed, the stretches past
// the force limits. Without a speed it is Analyse(doc, finder, limits), problem for problem.
TrackAnalysis Analyse(const CVantrelDoc& doc, CCollisionFinder& finder, const ProfileLimits& limits,
                      const std::optional<DesignSpeed>& speed, const ForceLimits& forceLimits);

// The largest speed, in km/h, at which no sample is past a force limit or leaves the road:
// the speed at which the first sample reaches one. +infinity when no speed is too fast (no
// sample bends where a limit is given, nor over a crest); none when no speed, not even
// standing still, keeps every sample within (a least vertical force above 1 g or a largest
// below 1 g, which a closed track's flats, crests or dips cannot meet).
std::optional<double> LargestSpeed(const std::vector<SampleCurvature>& curvatures, double unitsPerMetre,
                                   const ForceLimits& limits);

// The largest speed for a reader, whole km/h down: "stays on the road up to 163 km/h"
// without force limits, "stays within the force limits up to 120 km/h", "... at any speed",
// "... at no speed".
std::string LargestSpeedText(const std::optional<double>& kmh, const ForceLimits& limits);

// A force for a reader, to a hundredth of a g without trailing zeros: "-0.3 g", "1.25 g".
std::string ForceText(double g);

// Curvature combs: at each sample a line across the track, its length the scale times the
// size of the curvature, drawn on the outside of the bend (away from the circle's centre),
// in the plane of the Top or the Front view.
enum class CombPlane { Top, Front };

struct CombLine {
    double from[3]; // the sample's point
    double to[3];
};

// The comb's line at a sample whose point is p, no longer than maxLength (an infinite
// curvature where the track turns straight back draws maxLength).
CombLine CombAt(const VERTEX& p, const SampleCurvature& c, CombPlane plane, double scale, double maxLength);

// The scale at which the comb's longest line, at the largest finite curvature, is `longest`
// units long; 0 where the track bends nowhere.
double CombScale(const std::vector<SampleCurvature>& curvatures, CombPlane plane, double longest);

} // namespace vantrel::analysis
