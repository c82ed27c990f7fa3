#pragma once
// The track document: 24 control points and the geometry of the last repaint.

#include <array>

#include "ControlPoint.h"
#include "SplinePoint.h"
#include "TrackOutline.h"
#include "afx.h"

// The 24 points as plain values: what a step of the history and the crash recovery keep.
using CTrackPoints = std::array<VERTEX, 24>;

class CVantrelDoc : public CDocument {
    DECLARE_DYNCREATE(CVantrelDoc)

public:
    CVantrelDoc();
    ~CVantrelDoc() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    BOOL OnNewDocument() override;
    // Saves as the framework does, then shows the sample count of what was saved.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;

    // The points as values; an entry not filled yet reads as (0, 0, 0).
    CTrackPoints GetPoints() const;
    // Gives the points exactly these values, creating any that are missing. Views are not
    // told; the caller does that.
    void SetPoints(const CTrackPoints& points);
    // Records the edit that took the points from before to where they stand now as one
    // step of the history: Undo puts before back, Redo the points as they are now.
    void AddPointsStep(const CTrackPoints& before);
    // Writes the 24 points as a track file with no samples, followed by the exact floats of
    // the points, replacing the file whole or not at all. Opened as a track file it gives the
    // points the words say (a coordinate that a word decodes to exactly gets that word);
    // ReadRecoveryFile then gives back every point bit for bit. It changes nothing in the
    // document and shows nothing; FALSE, with the reason in pError, when the file cannot be
    // written.
    BOOL WriteRecoveryFile(LPCTSTR lpszPathName, CFileException* pError) const override;
    // After the copy was opened as a track file: the exact points, when it holds them (an
    // older copy holds only the words, which stay). FALSE when the file cannot be read.
    BOOL ReadRecoveryFile(LPCTSTR lpszPathName) override;

    CSplinePoint* m_pSplinePoints[24];
    int m_nSizeX;
    int m_nSizeY;
    int m_nSizeZ;
    CArray<VERTEX, VERTEX> m_aEdgeVertices;
    CArray<VERTEX, VERTEX> m_aPathPoints;
    // Zero until the first repaint, matching the empty arrays, so a save before any view
    // has drawn writes a consistent 144-byte file.
    int m_nSamples = 0;
    // The outline the track was fitted to, shown over its views until the first edit.
    CTrackOutline m_outline;
};
