// The tunnel pass pair by pair.

#include <vector>

#include "SampleGrid.h"
#include "TrackBody.h"
#include "references.h"

namespace vantrel::reference {

void ClearTunnelsPairwise(CVantrelDoc& doc, int n)
{
    n = CTrackBody::UsableSamples(doc, n);
    const VERTEX* pP = doc.m_aPathPoints.GetData();
    // Flags are only gathered here and handed over after the last pair, so every comparison reads
    // the same heights.
    std::vector<unsigned char> raise(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; i++) {
        // For i = 7 only j = 0 qualifies; unlike the collision pairs, samples near both ends of
        // the array are compared too.
        for (int j = 0; j < i - 6; j++) {
            if (!InTunnelWindow(pP[i], pP[j]))
                continue;
            if (pP[j].y + 15.0f < pP[i].y)
                raise[static_cast<size_t>(i)] = 1;
            if (pP[i].y + 15.0f < pP[j].y)
                raise[static_cast<size_t>(j)] = 1;
        }
    }
    CTrackBody::RaiseFlagged(doc, n, raise.data());
}

} // namespace vantrel::reference
