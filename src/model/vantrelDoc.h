#pragma once
// The track document: 24 control points and the geometry of the last repaint.

#include <array>
#include <memory>

#include "ControlPoint.h"
#include "SplinePoint.h"
#include "TrackOutline.h"
#include "afx.h"

// The 24 points as plain values: what a step of the history and the crash recovery keep.
using CTrackPoints = std::array<VERTEX, 24>;

// What the editor keeps of a track beside its points (its problems, its profile, the place a
// window is hovered at, the edit in progress). The layer that knows these makes it; the
// document owns it, so it lives and dies with the track.
class CDocumentState {
public:
    virtual ~CDocumentState() = default;
    // The track's file was written at lpszPathName (a save, or a save under a new name).
    virtual void OnDocumentSaved(LPCTSTR lpszPathName) { (void)lpszPathName; }
};

class CVantrelDoc : public CDocument {
    DECLARE_DYNCREATE(CVantrelDoc)

public:
    CVantrelDoc();
    ~CVantrelDoc() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    BOOL OnNewDocument() override;
    // Saves as the framework does, then shows the sample count of what was saved. A track
    // with a point the file cannot hold (trackformat.h) is refused, naming the points.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Why the points cannot be saved as they are ("Point 3 lies outside ..."); empty when
    // every point fits the file.
    CString PointsOutOfFile() const;

    // The points as values; an entry not filled yet reads as (0, 0, 0).
    CTrackPoints GetPoints() const;
    // Gives the points exactly these values, creating any that are missing. Views are not
    // told; the caller does that.
    void SetPoints(const CTrackPoints& points);
    // Records the edit that took the points from before to where they stand now as one
    // step of the history: Undo puts before back, Redo the points as they are now.
    void AddPointsStep(const CTrackPoints& before);
    // The same for an edit that goes on from the last step (a run of nudges): the step from
    // before to now takes that step's place.
    void ReplacePointsStep(const CTrackPoints& before);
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
    // Made on first use by the editor's view layer; null in a document nothing has shown.
    std::unique_ptr<CDocumentState> m_pState;
    // The outline the track was fitted to, shown over its views until the first edit.
    CTrackOutline m_outline;
};
