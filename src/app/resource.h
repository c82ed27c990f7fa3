#pragma once
// The program's resource numbers, and the resources themselves.

#include "afxwin.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_TRACKTYPE = 129;

// Options > Limits...
constexpr UINT ID_OPTIONS_LIMITS = 32900;
// Options > Design Speed... and View > Curvature Comb.
constexpr UINT ID_OPTIONS_DESIGNSPEED = 32985;
constexpr UINT ID_VIEW_COMB = 32986;
// Edit > Centre in Volume and Edit > Fit to Volume.
constexpr UINT ID_EDIT_CENTRE_VOLUME = 32993;
constexpr UINT ID_EDIT_FIT_VOLUME = 32991;
// Edit > Transform...
constexpr UINT ID_EDIT_TRANSFORM = 32992;
// File Export.
constexpr UINT ID_FILE_EXPORT = 32870;

// File > Import Outline...
constexpr UINT ID_FILE_IMPORT_OUTLINE = 32960;
// View > Reference Image... and View > Show Reference Image.
constexpr UINT ID_VIEW_REFERENCEIMAGE = 32980;
constexpr UINT ID_VIEW_REFERENCESHOWN = 32981;
// File > Print Plan...
constexpr UINT ID_FILE_PRINT_PLAN = 32920;
// Placement: the point panel (its id is its menu item's), the grid, snapping, and the status
// bar's pointer and point panes.
constexpr UINT ID_VIEW_POINTPANEL = 32820;
constexpr UINT ID_VIEW_GRID = 32821;
constexpr UINT ID_OPTIONS_SNAPTOGRID = 32822;
constexpr UINT ID_OPTIONS_GRID5 = 32823;
constexpr UINT ID_OPTIONS_GRID10 = 32824;
constexpr UINT ID_OPTIONS_GRID25 = 32825;
constexpr UINT ID_OPTIONS_GRID50 = 32826;
constexpr UINT ID_INDICATOR_POINTER = 32827;
constexpr UINT ID_INDICATOR_POINT = 32828;
// Options > Appearance (the windows' colours) and View > Dark Paper (the pictures').
constexpr UINT ID_OPTIONS_APPEARANCE_SYSTEM = 33010;
constexpr UINT ID_OPTIONS_APPEARANCE_LIGHT = 33011;
constexpr UINT ID_OPTIONS_APPEARANCE_DARK = 33012;
constexpr UINT ID_VIEW_DARKPAPER = 33013;
// The 3-D preview (32880-32899).
constexpr UINT ID_WINDOW_NEW_PREVIEW = 32880;
constexpr UINT ID_WINDOW_NEW_PROFILE = 32940;

// Menus, keys, toolbar, strings, the About box template, icons and version block.
const CResourceSet& VantrelResources();

// The pictures of the resources, drawn by the program itself.
QImage VantrelToolbarBitmap();
QIcon VantrelAppIcon();
QIcon VantrelDocIcon();

// The icon installed for the desktop, at each of its sizes, and the main window showing it
// (for its dialogs too) in place of the resource icon.
QIcon VantrelDesktopIcon();
void VantrelShowDesktopIcon(CFrameWnd* pMainFrame);

// Problems: the marks, their list, drags that keep the track clear, marks in prints, and
// the status bar's count.
constexpr UINT ID_VIEW_PROBLEMS = 32800;
constexpr UINT ID_VIEW_PROBLEMLIST = 32801;
constexpr UINT ID_OPTIONS_KEEPCLEAR = 32802;
constexpr UINT ID_OPTIONS_PRINTMARKS = 32803;
constexpr UINT ID_INDICATOR_PROBLEMS = 32804;
// Fix, in the Problems panel's button and shortcut menu.
constexpr UINT ID_PROBLEMS_FIX = 32805;
