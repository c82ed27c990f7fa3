#pragma once
// The track document: 24 control points and the geometry of the last repaint.

#include "ControlPoint.h"
#include "SplinePoint.h"
#include "afx.h"

class CVantrelDoc : public CDocument {
    DECLARE_DYNCREATE(CVantrelDoc)

public:
    CVantrelDoc();
    ~CVantrelDoc() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    BOOL OnNewDocument() override;

    CSplinePoint* m_pSplinePoints[24];
    int m_nSizeX;
    int m_nSizeY;
    int m_nSizeZ;
    CArray<VERTEX, VERTEX> m_aEdgeVertices;
    CArray<VERTEX, VERTEX> m_aPathPoints;
    // Zero until the first repaint, matching the empty arrays, so a save before any view
    // has drawn writes a consistent 144-byte file.
    int m_nSamples = 0;
};
