#pragma once
// The figures of a track body: what `info` reports and `check` prints beside its problems.

class CVantrelDoc;

namespace vantrel::analysis {

struct TrackFigures {
    float points[24][3];
    int segmentSamples[12];
    int samples;
    double length;
    float bboxMin[3];
    float bboxMax[3];
    int raisedSections; // cross-sections whose feet the tunnel pass raised
    int tunnelPlaces;   // runs of raised sections around the loop
};

// The document's points and the body of its last rebuild. The points must all be there.
TrackFigures Measure(const CVantrelDoc& doc);

// Which segment holds sample s (the last one for any sample beyond).
int SegmentOf(const TrackFigures& figures, int s);

} // namespace vantrel::analysis
