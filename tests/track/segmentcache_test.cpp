// A rebuild through a kept grid copies the segments whose points did not move: the body must
// be bit for bit that of a rebuild from nothing, whatever moved in between.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TrackBody.h"
#include "tracks.h"

namespace {

// The sample count and the raw bytes of both arrays, one after another, so that comparing two
// bodies compares bits: 0.0f and -0.0f differ here, though == on floats calls them equal.
std::vector<unsigned char> Body(const CVantrelDoc& doc)
{
    std::vector<unsigned char> bytes(sizeof(int));
    std::memcpy(bytes.data(), &doc.m_nSamples, sizeof(int));
    auto append = [&](const CArray<VERTEX, VERTEX>& a) {
        const auto* p = reinterpret_cast<const unsigned char*>(const_cast<CArray<VERTEX, VERTEX>&>(a).GetData());
        bytes.insert(bytes.end(), p, p + a.GetSize() * sizeof(VERTEX));
    };
    append(doc.m_aEdgeVertices);
    append(doc.m_aPathPoints);
    return bytes;
}

struct Edit {
    const char* name;
    std::function<void(CVantrelDoc&, TrackSwitches&)> apply;
};

TEST(SegmentCache, KeptGridRebuildsAsFromNothing)
{
    // The edits pile up, since neither the document nor the switches are put back between them:
    // the last one still runs at an edge angle of 30.
    const Edit edits[] = {
        {"nothing moved", [](CVantrelDoc&, TrackSwitches&) {}},
        {"a point by one unit", [](CVantrelDoc& d, TrackSwitches&) { d.m_pSplinePoints[2]->m_fX += 1; }},
        {"a handle, so that the next segment's mirrored one moves",
         [](CVantrelDoc& d, TrackSwitches&) { d.m_pSplinePoints[5]->m_fZ -= 7; }},
        {"the last point, which closes the loop", [](CVantrelDoc& d, TrackSwitches&) { d.m_pSplinePoints[22]->m_fY += 3; }},
        {"a point far enough to change sample counts",
         [](CVantrelDoc& d, TrackSwitches&) { d.m_pSplinePoints[8]->m_fX += 90; }},
        {"the edge angle", [](CVantrelDoc&, TrackSwitches& s) { s.nEdgeAngle = 30; }},
        {"a point by the least step a float takes",
         [](CVantrelDoc& d, TrackSwitches&) { d.m_pSplinePoints[12]->m_fZ = std::nextafter(d.m_pSplinePoints[12]->m_fZ, 1e9f); }},
    };
    for (bool longest : {false, true}) {
        CVantrelDoc doc;
        if (longest)
            fixtures::MakeLongestTrack(doc);
        else
            fixtures::MakeTypicalTrack(doc);
        TrackSwitches switches;
        CTunnelGrid kept;
        // Fills the grid before the first edit; without this the "nothing moved" case would have
        // no earlier segments to copy.
        CTrackBody::RebuildTrack(doc, switches, kept);
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(longest ? "longest: " : "typical: ") + edit.name);
            edit.apply(doc, switches);
            CTrackBody::RebuildTrack(doc, switches, kept);
            const std::vector<unsigned char> cached = Body(doc);
            // This rebuild gets no kept grid and overwrites the document's arrays, so the cached
            // body has to be copied out before it. The kept grid was last used for this same edit,
            // so the next round differs from it by one edit.
            CTrackBody::RebuildTrack(doc, switches);
            EXPECT_EQ(cached, Body(doc));
        }
    }
}

} // namespace
