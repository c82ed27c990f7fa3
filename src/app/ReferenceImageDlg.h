#pragma once
// View > Reference Image...: a picture of a circuit (PNG, JPEG or SVG) under the Front or the
// Top view of the active track, placed by two of its places whose units are typed in, or by
// a scale and an origin, at an opacity; kept beside the track (src/view/referenceimage.h).

#include <string>

#include "referenceimage.h"

class CBitmap;
class CSplinesView;
class CVantrelDoc;
class CWnd;

// Reads a reference image for the view layer: PNG, JPEG or SVG by their contents, no larger
// than kMaxReferenceSide pixels a side (an SVG is drawn at a size of its own within that),
// transparency laid on white. An SVG that refers to any other file is refused: the image
// is read from its own file and nowhere else. FALSE with the reason ("there is no such
// file", ...).
constexpr int kMaxReferenceSide = 8192;
bool LoadReferenceImage(const std::string& path, CBitmap& bitmap, std::string& error);

// What the dialog asks.
struct ReferenceImageSettings {
    int nView = CReferenceImages::front;
    std::string path; // empty: no image for the view
    bool bByPoints = true;
    CReferencePlacement::Pair points[2] = {{0, 0, 0, 0}, {100, 0, 100, 0}};
    double dUnitsPerPixel = 1;
    double dOriginX = 0; // the image's top-left corner, in units
    double dOriginUp = 400;
    int nOpacity = 50;
    bool bPrint = false;
};

// The settings of a view's image as the track has it now (the two points: the image's
// corners where they lie, which give its placement back).
ReferenceImageSettings CurrentReferenceSettings(CVantrelDoc& doc, int nView);

// Gives the track the image: FALSE, and nothing changed, with the reason when the placement
// means nothing (two places the same) or the image cannot be read.
bool ApplyReferenceImage(CVantrelDoc& doc, const ReferenceImageSettings& settings, std::string& error);

class CReferenceImageDlg {
public:
    CReferenceImageDlg(CVantrelDoc& doc, CWnd* pParentWnd = nullptr);
    // IDOK or IDCANCEL; OK only once the settings applied.
    int DoModal();

    ReferenceImageSettings m_settings;

private:
    CVantrelDoc& m_doc;
    CWnd* m_pParentWnd;
};

// The command on a track view: the dialog for its Front or Top view (the Front for a 3D one).
void ReferenceImageCommand(CSplinesView& view, CWnd* pParentWnd);
