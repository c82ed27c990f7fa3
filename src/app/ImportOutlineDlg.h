#pragma once
// File > Import Outline...: a new untitled track fitted to a circuit's outline from an SVG,
// GPX or text file, which its Front and Top views show over the track until the first edit.

#include <string>

class CDocument;
class CWnd;

// What the dialog asks: the file, the SVG path's id (none: the first closed path), the
// heights and the placement.
struct ImportOutlineSettings {
    std::string path;
    std::string svgId;
    bool bFlat = false;  // every point at dHeight, not the file's heights
    double dHeight = 50;
    bool bScale = false; // at dUnitsPerMetre, not filling the volume inside dMargin
    double dUnitsPerMetre = 1;
    double dMargin = 20;
};

class CImportOutlineDlg {
public:
    explicit CImportOutlineDlg(CWnd* pParentWnd = nullptr);
    // IDOK or IDCANCEL.
    int DoModal();

    ImportOutlineSettings m_settings;

private:
    CWnd* m_pParentWnd;
};

// The fit and the new track: null, after a message box saying why, when the file gives no
// outline or no fit. The deviations are told in a message box and kept with the outline.
CDocument* ImportOutline(const ImportOutlineSettings& settings);

// The command: the dialog over pParentWnd, then ImportOutline.
void ImportOutlineCommand(CWnd* pParentWnd);
