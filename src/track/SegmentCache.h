#pragma once
// CSegmentCache: the last tessellation of each of the 12 segments. A drag moves one point,
// which shapes two or three segments; the rebuild on the next mouse move copies the others
// instead of sampling them again. A segment's cross-sections and path points depend on
// nothing but its four points, the edge angle and its sample count, so the copy is bit for
// bit what tessellating again gives.

#include <array>
#include <cstring>
#include <vector>

#include "SplinePoint.h"

class CSegmentCache {
public:
    struct Entry {
        bool valid = false;
        float key[12] = {}; // the four points, compared bit for bit
        int nEdgeAngle = 0;
        int nSteps = 0;
        std::vector<VERTEX> edges; // 4 per sample
        std::vector<VERTEX> path;
    };

    // Segment k's entry if it was made from these inputs, else null.
    const Entry* Find(int k, const CSplinePoint* p, int nEdgeAngle, int nSteps) const
    {
        const Entry& e = m_entries[static_cast<size_t>(k)];
        float key[12];
        Key(p, key);
        if (!e.valid || e.nEdgeAngle != nEdgeAngle || e.nSteps != nSteps || std::memcmp(key, e.key, sizeof key) != 0)
            return nullptr;
        return &e;
    }

    // Segment k's entry, emptied, to be filled from these inputs.
    Entry& Refill(int k, const CSplinePoint* p, int nEdgeAngle, int nSteps)
    {
        Entry& e = m_entries[static_cast<size_t>(k)];
        Key(p, e.key);
        e.valid = true;
        e.nEdgeAngle = nEdgeAngle;
        e.nSteps = nSteps;
        e.edges.clear();
        e.path.clear();
        return e;
    }

private:
    static void Key(const CSplinePoint* p, float* key)
    {
        for (int i = 0; i < 4; i++) {
            key[3 * i] = p[i].m_fX;
            key[3 * i + 1] = p[i].m_fY;
            key[3 * i + 2] = p[i].m_fZ;
        }
    }

    std::array<Entry, 12> m_entries;
};
