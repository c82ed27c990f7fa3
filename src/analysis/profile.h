#pragma once
// The profile of a track: what its centre line does along the distance driven, sample by
// sample of the last rebuild, for graphs against distance and for limits on them.
//
// Every measure below comes from the centre-line points of the samples (the path points,
// where the tunnel pass and the collision finder place them too), in double precision, with
// the loop closed: the sample before sample 0 is the last one. A sample's point ends its step
// along the curve, so the last sample of a segment stands on the segment's end point, and
// the track's last sample on point 0.
//
// - distance: from point 0 (the last sample's point) along the 3-D chords between
//   consecutive samples; sample 0 lies one chord on, the last sample at the profile's length.
// - height: the sample's y.
// - slope, in percent: 100 * (y[i+1] - y[i-1]) / (h1 + h2), h1 and h2 the lengths in plan
//   (x/z) of the chords from sample i-1 to i and from i to i+1. On a straight ramp this is
//   the ramp's slope exactly, however the samples are spaced. Positive climbs in the
//   direction of travel. Where both chords are vertical the slope is +-infinity, or 0 when
//   the two neighbours are at one height as well.
// - radius: that of the circle through samples i-1, i and i+1, a * b * c / (2 * |u x v|)
//   with a, b, c the triangle's sides and u, v two of them as vectors, once in plan (x/z
//   only) and once in 3-D. Three samples on a line give +infinity (a straight, a vertical
//   climb in plan), never a division by zero; a sample where the track turns straight back
//   (its neighbours on the same side of it on one line) gives 0. The 3-D radius holds both
//   the turn and the bend over a crest or through a dip; the plan radius only the turn.
// - clearance: the least vertical distance from the sample to another one that lies inside
//   its tunnel window (InTunnelWindow: within 10 in x and in z) and at least kMinApart
//   samples away around the loop, as the collision finder pairs samples (the tunnel pass
//   does the same, though not across the loop's start).
//   +infinity where no other part of the track passes there.
//
// Infinities are doubles a reader can print ("inf" with printf, null in JSON); no measure is
// ever NaN unless a sample is.

#include <limits>
#include <vector>

#include "SampleGrid.h"
#include "figures.h"

class CVantrelDoc;

namespace vantrel::analysis {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

struct ProfileSample {
    double distance;
    double height;
    double slope;       // percent
    double planRadius;  // in x/z
    double radius;      // in 3-D
    double clearance;   // to the track above or below
    int clearanceTo;    // the sample it is measured to, -1 where the clearance is infinite
};

// Where a segment starts on the distance axis: segment k runs from point 2k to point 2k + 2;
// point 2k stands where the sample before `sample`, the segment's first, does (0 for the
// first segment). A segment without samples starts where the next one does; `sample` is then
// the next segment's first, or the sample count after the last.
struct ProfileMark {
    int segment;
    int point;
    int sample;
    double distance;
};

struct TrackProfile {
    std::vector<ProfileSample> samples; // one per sample of the body
    ProfileMark segments[12];
    double length = 0; // once round the loop
};

// The profile of the body of the document's last rebuild; figures are Measure(doc)'s. The
// grid's storage serves the next call.
class CProfileMaker {
public:
    // Buckets with more entries than crowded are searched by height when a window holds them
    // whole (a vertical zig-zag stacks thousands of samples in one cell); the result is the
    // same for any threshold, which the tests compare.
    explicit CProfileMaker(int crowded = CSampleGrid::kCrowded) : m_crowded(crowded) {}
    const TrackProfile& Make(const CVantrelDoc& doc, const TrackFigures& figures);

private:
    void FindClearances(const VERTEX* pP, int n);
    // A crowded bucket whose entries all lie inside sample i's window: its nearest entry in
    // height at least kMinApart away, found from the entries sorted by height; the first of
    // them in sample order on a tie, as the scan in sample order finds it.
    void NearestInHeight(unsigned b, int i, float y, int n, double& clearance, int& to) const;

    int m_crowded;
    CSampleGrid m_grid;
    TrackProfile m_profile;
};

// The same for a caller that makes one profile.
TrackProfile MakeProfile(const CVantrelDoc& doc, const TrackFigures& figures);

} // namespace vantrel::analysis
