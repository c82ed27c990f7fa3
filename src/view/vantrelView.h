#pragma once
// CSplinesView: a Front, Top or 3D view of a track, with its drag handles.

#include <memory>
#include <vector>

#include "TunnelGrid.h"
#include "afx.h"
#include "editorsettings.h"
#include "measure.h"
#include "vantrelDoc.h"
#include "trackstate.h"

class CDC;
class CBitmap;

// Command ids of the track view.
constexpr UINT ID_VIEW_FRONTVIEW = 32771;
constexpr UINT ID_VIEW_TOPVIEW = 32772;
constexpr UINT ID_VIEW_3DVIEW = 32773;
constexpr UINT ID_OPTIONS_ANISOTROPIC = 32774;
constexpr UINT ID_OPTIONS_ISOTROPIC = 32775;
constexpr UINT ID_VIEW_BEZIER = 32776;
constexpr UINT ID_VIEW_BEZIERPATH = 32777;
constexpr UINT ID_VIEW_TUNNEL = 32778;
constexpr UINT ID_VIEW_NOTUNNEL = 32780;
constexpr UINT ID_VIEW_ZOOMIN = 32840;
constexpr UINT ID_VIEW_ZOOMOUT = 32841;
constexpr UINT ID_VIEW_FITTRACK = 32842;
constexpr UINT ID_VIEW_ACTUALSIZE = 32843;
constexpr UINT ID_VIEW_MEASURE = 32844;

class CSplinesView : public CView {
    DECLARE_DYNCREATE(CSplinesView)
    DECLARE_MESSAGE_MAP()

public:
    CSplinesView();
    ~CSplinesView() override;

    CVantrelDoc* GetDocument() const;

    // Framework hooks.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Prints at actual size whatever the screen shows, and leaves the screen's mapping as it
    // was; with Options > Print Problem Marks the marks over it.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // Document points to handles and back, under the current mode.
    void SetupControlPoints();
    void UpdateSplinePoints();

    // Commands.
    void OnViewFrontView();
    void OnViewTopView();
    void OnView3dView();
    void OnOptionsAnisotropic();
    void OnOptionsIsotropic();
    void OnViewBezier();
    void OnViewBezierPath();
    void OnViewTunnel();
    void OnViewNoTunnel();

    // How the items of the commands look in the menus: the view mode and the mapping as a
    // choice of one (radio marks), each display switch checked on the item that sets it to
    // what it is now. They follow the active view.
    void OnUpdateViewFrontView(CCmdUI* pCmdUI);
    void OnUpdateViewTopView(CCmdUI* pCmdUI);
    void OnUpdateView3dView(CCmdUI* pCmdUI);
    void OnUpdateOptionsAnisotropic(CCmdUI* pCmdUI);
    void OnUpdateOptionsIsotropic(CCmdUI* pCmdUI);
    void OnUpdateViewBezier(CCmdUI* pCmdUI);
    void OnUpdateViewBezierPath(CCmdUI* pCmdUI);
    void OnUpdateViewTunnel(CCmdUI* pCmdUI);
    void OnUpdateViewNoTunnel(CCmdUI* pCmdUI);

    // Track rebuild: CTrackBody on this view's document, under its edge angle and tunnel
    // switch.
    double GetSegmentLength(CSplinePoint p0, CSplinePoint p1, CSplinePoint p2, CSplinePoint p3);
    void TessellateSegment(int nSteps, CSplinePoint p0, CSplinePoint p1, CSplinePoint p2, CSplinePoint p3);
    CSplinePoint GetEdgePoint(CSplinePoint ptPrev, CSplinePoint ptCur, CSplinePoint ptNext, int nOffset);
    void ClearTunnels(int n);
    // The whole rebuild that starts every draw: empty the document's arrays, tessellate the
    // 12 segments and, with the tunnel switch on, clear the tunnels.
    void RebuildTrack();
    // Segment k (0..11) of the closed track: p[0] = P[2k], p[1] = P[2k+1], p[2] the mirror
    // image of P[2k+3] about p[3] = P[2k+2]. The document's points must all be there.
    void GetSegment(int k, CSplinePoint* p) const;
    // Samples of a segment of that length.
    static int GetSegmentSteps(double length);

    // Drawing.
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void Draw3DLine(CDC* pDC, CSplinePoint* pFrom, CSplinePoint* pTo);
    void Draw3DText(CDC* pDC, CString strText, CSplinePoint* pAt);
    void Draw3DMarker(CDC* pDC, CSplinePoint* pAt, COLORREF crColor);
    void FloatsToPoint(CPoint* pPoint, float x, float y);
    void SetXYZ(CSplinePoint* pPoint, float x, float y, float z);

    // Dragging.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    // A drag whose button-up has not come yet (released outside the view) holds an edit
    // that saving, undoing and closing must see: it is recorded, and goes on from there.
    BOOL HasPendingEdit() const override;
    void CommitPendingEdit() override;
    // The track's edit gesture (vantrelEdit.h), null without a document; whether this view
    // runs the edit in progress.
    CEditGesture* GetEdit() const;
    bool OwnsEdit() const;

    // Zoom and pan of the Front and Top views (vantrelZoom.cpp). The zoom is a multiple of
    // the scale that fits the picture to the client, the pan a move of the picture in client
    // pixels; at zoom 1 with no pan (actual size) the view draws as it always did, and the
    // 3D view always does.
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewFitTrack();
    void OnViewActualSize();
    void OnUpdateViewZoom(CCmdUI* pCmdUI);
    void OnUpdateViewActualSize(CCmdUI* pCmdUI);
    bool IsZoomed() const;
    // Whether the last screen draw drew in the screen's own pixels rather than copying the
    // 400 x 400 picture: zoomed, or on a scaled screen.
    bool DrawsInDevicePixels() const { return IsZoomed() || m_dPixelRatio != 1.0; }
    // Device pixels per client unit of the last screen draw.
    double GetPixelRatio() const { return m_dPixelRatio; }
    // Whether a draw goes to this view's own window rather than to paper or a file.
    bool DrawsOnScreen() const { return !m_bPrinting && GetNativeWindow() != nullptr; }
    // The colour of the paper on screen (View > Dark Paper), and a colour drawn over the
    // picture there as it shows on that paper.
    COLORREF ScreenPaper() const;
    COLORREF OnScreenPaper(COLORREF clr) const;
    // Multiplies the zoom by dFactor (within its limits) keeping the picture under the client
    // point ptFixed where it is.
    void ZoomAt(double dFactor, CPoint ptFixed);
    // One step in (nSteps > 0) or out, about ptFixed.
    void ZoomStep(int nSteps, CPoint ptFixed);
    void PanBy(CSize sizeMove);
    // A wheel turn with Ctrl down zooms about the pointer; TRUE when it did.
    BOOL ZoomWheel(UINT nFlags, short zDelta, CPoint ptClient);
    // Panning with the middle button, or the left one while Space is held.
    void BeginPan(CPoint ptClient);
    BOOL ContinuePan(CPoint ptClient);
    BOOL EndPan();
    bool IsPanning() const { return m_bPanning; }
    void OnMButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Space held: a left-button drag moves the picture.
    bool m_bSpaceDown = false;
    // Client pixels to working-volume units (handle space: y or z upward) and back, by the
    // mapping of the last screen draw. ClientToUnits is false before any draw.
    bool ClientToUnits(CPoint ptClient, int& x, int& y) const;
    CPoint UnitsToClient(int x, int y) const;
    // Whether a pointer at ptClient lies on handle i: its drawn square on screen when zoomed
    // (handles stay 10 px), the handle's own test in units at actual size. Marks it selected.
    // On a scaled screen: whether the device pixel under the pointer is one of the square's,
    // as drawn.
    bool HitTestHandle(int i, CPoint ptClient, int x, int y);
    // Handle i's square as the last screen draw in device pixels drew it, in those pixels.
    CRect DrawnHandleRect(int i) const;

    double m_dZoom = 1.0;
    CPoint m_ptPan;
    // The mapping of the last screen draw: picture unit u lands on client pixel
    // m_ptViewportOrg + u * m_sizeClient / 400, rounded.
    CPoint m_ptViewportOrg;
    // Placement (vantrelPoint.cpp). The current point of this view, -1 for none: the one
    // clicked or dragged last, stepped with Tab and Shift+Tab, cleared with Escape. The grid
    // and the current point's ring, over the picture on screen.
    void DrawPlacementOverlay(CDC* pDC);
    // The grid's lines at these client columns and rows across rcGrid, beneath the picture
    // on screen: only where it shows its ground.
    void DrawGridBeneath(CDC* pDC, const std::vector<int>& columns, const std::vector<int>& rows, const CRect& rcGrid);
    // The ring around handle i in device pixels, by pDC's mapping of the picture; drawn in
    // device pixels.
    void RingOf(CDC* pDC, int i, CPoint& centre, double& radius) const;
    void DrawRing(CDC* pDC, CPoint centre, double radius, COLORREF crColor) const;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    int GetCurrentPoint() const { return m_nCurrent; }
    void SetCurrentPoint(int nPoint);
    // Moves point i to (x, y, z) as typed: a coordinate given as NaN, or equal to the point's
    // own, stays as it is bit for bit; the others land where given, as far as a float holds
    // them, inside the working volume (on the grid when snapping is on). An even point carries
    // its direction point by the same amount. One edit gesture: one step of the history, and
    // every view of the document is updated. FALSE when nothing moved.
    BOOL MovePoint(int i, double x, double y, double z);
    // Moves the current point within the view's plane (Front: x, y; Top: x, z) by dx and dy
    // units from where it is, fraction and all, or with snapping on to the next grid line
    // that way. A point inside the working volume stays inside; one outside moves from where
    // it is all the same. An edit gesture each; a run of nudges of one point is one step of
    // the history. FALSE in the 3D view, with no current point or when it did not move.
    BOOL NudgeCurrentPoint(int dx, int dy);
    // Ends the drag in progress with everything back as it was when it began.
    void CancelDrag();

    // Selection (vantrelSelection.cpp): the track's selected points (trackstate.h), chosen
    // here with Ctrl+click, a rubber band from empty space (Ctrl adds to what is selected),
    // Edit > Select All and Escape, ringed over the picture on screen. A selected handle
    // dragged takes the whole selection along by as many whole units as it moved; the arrow
    // keys and the Point panel's offset move it all. Each is one edit gesture, and an
    // on-track point carries its direction point along unless that is selected too.
    CTrackState::PointSet GetSelection() const;
    void SetSelection(const CTrackState::PointSet& selection);
    // Edit > Select All (the main window's command): every point, in a Front or Top view.
    void SelectAll();
    bool CanSelect() const { return n_mView != 2; }
    // Moves every selected point by (dx, dy, dz), fractions kept, as far as keeps those
    // inside the working volume inside. One step of the history; FALSE when nothing moved.
    BOOL MoveSelectionBy(double dx, double dy, double dz);
    // A nudge of the selection in the view's plane: by dx and dy units, or with snapping as
    // far as takes the current point (else the first selected) to the next grid line. A run
    // of nudges of one selection is one step. FALSE when nothing is selected or moved.
    BOOL NudgeSelection(int dx, int dy);
    // Whether a rubber band is being drawn, and the client rectangle it spans.
    bool IsBanding() const { return m_bBanding; }
    CRect GetBandRect() const;
    // The pointer over a Front or Top view in working-volume units (x and y, or x and z);
    // FALSE when it is elsewhere or the view shows 3D.
    BOOL GetPointerPosition(CPoint& pt) const;
    // A position on the grid: the nearest line, or with nDirection the next line that way.
    static int SnapToGrid(int v, int nDirection = 0);
    // A coordinate of a point as the status bar and the Point panel show it: two decimals,
    // enough to tell apart any two values a file holds (1/30 unit in x and z, 1/20 in y),
    // without trailing zeros, so that a whole number shows whole.
    static constexpr int kCoordinateDecimals = 2;
    static CString CoordinateText(double v);

    // Told whenever the pointer, the current point or its coordinates may have changed, so
    // that the status bar and the point panel follow.
    using PlacementListener = void (*)(CSplinesView* pView);
    static void SetPlacementListener(PlacementListener pfn) { s_pfnPlacementListener = pfn; }
    void NotifyPlacement();

    CControlPoint* m_pControlPoints[24];
    CBitmap* m_pBackBitmap;
    bool m_bBezierPath;
    bool m_bTunnel;
    CSize m_sizeClient;
    int m_nMapMode;
    int n_mView;
    int m_nSizeZ;
    int m_nEdgeAngle;
    bool m_bDragging;
    CPoint m_ptDragOffset;
    int m_nSelected;
    int m_nSizeY;
    int m_nSizeX;

    // Over the picture on screen: the grid and the current point's ring, then the problem
    // marks on top.
    void OnDrawOverlay(CDC* pDC) override;
    // The track's reference image for this view under the picture (vantrelReference.cpp):
    // on screen while shown, in a print (bPrinting) only when asked too.
    void DrawReferenceImage(CDC* pDC, bool bPrinting = false);
    // The outline the track was fitted to, until the first edit (vantrelOutline.cpp).
    void DrawOutlineOverlay(CDC* pDC);
    // Problems (vantrelMarks.cpp, vantrelKeepClear.cpp): marks over the picture on screen,
    // and in prints when asked (OnPrint); the document's list as this view's rebuild finds it.
    const std::vector<ShownProblem>& UpdateProblems();
    // bPrinting: marks as large on paper as on screen, in the printer's pixels.
    void DrawProblemMarks(CDC* pDC, bool bPrinting = false);
    // One mark of that kind about c (device pixels), its lines unit pixels apart: each kind has
    // a shape of its own, so that marks are told apart without their colours.
    static void DrawProblemMark(CDC* pDC, vantrel::analysis::ProblemKind kind, CPoint c, int unit, bool bSelected);
    // The document's lists (its state's); null without a document.
    CTrackProblems* GetProblems();

    // View > Curvature Comb (vantrelComb.cpp), over the Front and Top pictures on screen, and
    // in prints with the marks. A tooth per sample of the last rebuild, in device pixels:
    // from the sample's point, across the track on the outside of the bend, scale times the
    // curvature (per unit of the track) long, at most maxLength.
    struct CCombTooth {
        double x0, y0, x1, y1;
    };
    // Picture units to device pixels: (ox + u * sx, oy + v * sy).
    struct CCombMapping {
        double ox, oy, sx, sy;
    };
    static CCombMapping CombMappingOf(CDC* pDC);
    // As the last screen draw mapped the picture.
    CCombMapping ScreenCombMapping() const;
    std::vector<CCombTooth> CombTeeth(const CCombMapping& map, double scale, double maxLength);
    // The scale at which the longest finite curvature's tooth is `longest` long; 0 in the 3D
    // view or where the track bends nowhere in the view's plane.
    double CombScale(double longest);
    void DrawCurvatureComb(CDC* pDC, bool bPrinting = false);
    vantrel::analysis::CombPlane CombPlaneOfView() const;
    // Where this view puts a track position in its picture (0..400 units).
    CPoint PlotPicturePoint(float x, float y, float z);

    // View > Measure (vantrelMeasure.cpp), in the Front and Top views: two clicks take two
    // places, each on the nearest control point within kMeasureSnap pixels, or else sample, else
    // where clicked; the measurement between them stays drawn over the picture, and in the
    // status bar, until Escape. Drags move no handle meanwhile.
    static constexpr int kMeasureSnap = 8;
    void OnViewMeasure();
    void OnUpdateViewMeasure(CCmdUI* pCmdUI);
    bool IsMeasuring() const { return m_measure.bOn && n_mView != 2; }
    // The numbers of the measurement taken ("plan 120.5, straight ..."), empty until it has
    // both ends.
    CString GetMeasurementText();
    // The place a click at ptClient takes: snapped, or where clicked with the axis the view
    // does not show left to the other end. False before the first draw.
    bool MeasurePlaceAt(CPoint ptClient, vantrel::analysis::MeasurePlace& place, bool& bFree);
    // Hooks of the shared handlers, true when the measure mode took the event.
    bool MeasureButtonDown(CPoint point);
    bool MeasureKeyDown(UINT nChar);
    void MeasureMouseMove(CPoint point);
    void DrawMeasurement(CDC* pDC);
    // The handles a fix shown for approval moves, ringed (vantrelFixPreview.cpp).
    void DrawFixProposal(CDC* pDC);

private:
    struct CMeasureState {
        bool bOn = false;
        int nView = -1;  // the view the places were taken in; another shows none
        int nPlaces = 0; // 0, 1 (the first end) or 2
        vantrel::analysis::MeasurePlace a, b;
        bool bFreeA = false, bFreeB = false; // where clicked, the hidden axis unknown
        CPoint ptPointer;                    // the pointer, while the second end is sought
        bool bPointer = false;
    };
    CMeasureState m_measure;
    // The measurement from the first end to place, the hidden axis of a free end taken from
    // the other.
    vantrel::analysis::Measurement MeasureTo(vantrel::analysis::MeasurePlace b, bool bFreeB);
    void ClearMeasurement();

    // The selection's hooks in the mouse and key handlers: true when the press, move,
    // release or Escape was the selection's (the press nHit: the handle hit, -1 for none).
    bool SelectionPress(UINT nFlags, CPoint point, int nHit);
    bool SelectionMove(CPoint point);
    bool SelectionRelease(CPoint point);
    bool SelectionEscape();
    // The selection's rings and the rubber band, over the picture on screen.
    void DrawSelectionOverlay(CDC* pDC);
    // A drag of a selected handle: every selected point to where the handle's move takes it.
    void MoveDraggedGroup(CPoint target, bool bDrop);
    // The points at the edit's start with the selection moved by delta (per axis), or
    // delta narrowed first so the selected points inside the working volume stay inside.
    CTrackPoints GroupMoved(const CTrackPoints& start, std::array<double, 3> delta, bool bKeepInside) const;
    bool m_bGroupDrag = false;
    bool m_bBanding = false;
    bool m_bBandAdds = false;
    CPoint m_ptBandStart, m_ptBandEnd;
    // The selection the last step of the history's run of nudges moved (none: no run).
    CTrackState::PointSet m_nudgeGroup;

    // The end of a drag: with bPlace the handle dropped at target, clamped into the working
    // volume, then the drag's edit committed.
    void FinishDrag(CPoint target, bool bPlace);
    // The drag's state cleared, the mouse let go.
    void EndDrag();
    // The dragged handle's point to target (handle space) through the edit; bDrop: the drop.
    void MoveDragged(CPoint target, bool bDrop);
    // Where the drag's handle goes for a pointer at handle-space (x, y): the offset from
    // where it was grabbed and Shift's axis lock (the edit puts it on the grid).
    CPoint DragTarget(UINT nFlags, int x, int y) const;

    static inline PlacementListener s_pfnPlacementListener = nullptr;
    int m_nCurrent = -1;
    // Where the pointer was when the drag began, in handle space.
    CPoint m_ptDragStart;
    // The last pointer position in handle space, and whether it is over the view.
    CPoint m_ptPointer;
    bool m_bPointerInView = false;
    // Where the last left-button press on handles was, in client pixels: a press at the same
    // place steps through the handles under it.
    CPoint m_ptLastPress;
    bool m_bPressedBefore = false;
    // The point of the run of nudges that the last step of the history may hold.
    int m_nNudgePoint = -1;

    CTunnelGrid m_tunnelGrid; // ClearTunnels' storage, kept from one repaint to the next
    // Set by a change of mapping until the next erase, which then paints the whole client:
    // the new picture may cover less of it than the last one did.
    bool m_bEraseWholeClient = false;
    // OnDraw zoomed: the flat picture at client resolution, and the window's mapping for what
    // is drawn over it.
    void DrawZoomed(CDC* pDC, const CRect& rcClient);
    // The viewport extent under the zoom, from the one that fits the picture to the client.
    CSize ZoomedExtent(CSize sizeFitted) const;
    std::unique_ptr<CBitmap> m_pZoomBitmap;
    // The viewport extent of the last screen draw at zoom 1.
    CSize m_sizeFitted;
    bool m_bPrinting = false;
    double m_dPixelRatio = 1.0;
    // The picture's pixels as the screen shows them (View > Dark Paper).
    void ShowOnScreenPaper(CBitmap* pBitmap) const;
    bool m_bPanning = false;
    CPoint m_ptPanStart;
    CPoint m_ptPanAtStart;
};
