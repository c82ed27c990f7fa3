// The program's resources: menus, accelerators, toolbar, strings, the About box template,
// icons and the version block.

#include "resource.h"
#include "vantrelView.h"

namespace {

// Stored under IDR_MAINFRAME, the menu that MFC shows while no document window is open; with a
// track window active, TrackTypeMenu takes its place. So there is no Save, Export or Edit here.
// Items that both menus have carry the same IDs and share their text in StringTable, but a change
// to one, such as Import Outline or Point Panel, has to be made in both functions.
CMenuRes MainFrameMenu()
{
    // In a title, & marks the letter that picks the item from the keyboard, and these letters
    // differ within each popup. The text after \t is only shown; the key itself works through
    // MainFrameAccelerators, so a new key has to be entered in both. Recent File is a placeholder:
    // MFC's recent file list puts its names at ID_FILE_MRU_FILE1, and with an empty list the
    // greyed item stays.
    return {
        MenuPopup("&File", {
            MenuItem("&New\tCtrl+N", ID_FILE_NEW),
            MenuItem("&Open...\tCtrl+O", ID_FILE_OPEN),
            MenuItem("&Import Outline...", ID_FILE_IMPORT_OUTLINE),
            MenuSeparator(),
            MenuItem("P&rint Setup...", ID_FILE_PRINT_SETUP),
            MenuSeparator(),
            MenuItem("Recent File", ID_FILE_MRU_FILE1, MF_GRAYED),
            MenuSeparator(),
            MenuItem("E&xit", ID_APP_EXIT),
        }),
        MenuPopup("&View", {
            MenuItem("&Toolbar", ID_VIEW_TOOLBAR),
            MenuItem("&Status Bar", ID_VIEW_STATUS_BAR),
            MenuItem("Problems &List", ID_VIEW_PROBLEMLIST),
            MenuItem("Point Pa&nel", ID_VIEW_POINTPANEL),
        }),
        MenuPopup("&Help", {
            MenuItem("&About vantrel...", ID_APP_ABOUT),
        }),
    };
}

// Stored under IDR_TRACKTYPE, the ID that also carries the document's icon and strings. It repeats
// the frame's commands because it replaces that menu as a whole instead of adding to it.
CMenuRes TrackTypeMenu()
{
    // MF_CHECKED gives the mark an item starts with. For Bezier path and Tunnel it agrees with the
    // default of 1 that RestoreViewOptions passes for them. Some switches are pairs of commands,
    // one per state, not toggles: Bezier and Bezier path, Tunnel and No Tunnel, Anisotropic and
    // Isotropic. RestoreViewOptions relies on that when it calls the one for the saved state. A
    // new item needs a letter still free in its popup; in File the four print items already use P,
    // v, l and r.
    return {
        MenuPopup("&File", {
            MenuItem("&New\tCtrl+N", ID_FILE_NEW),
            MenuItem("&Open...\tCtrl+O", ID_FILE_OPEN),
            MenuItem("&Close", ID_FILE_CLOSE),
            MenuItem("&Save\tCtrl+S", ID_FILE_SAVE),
            MenuItem("Save &As...", ID_FILE_SAVE_AS),
            MenuItem("&Export...", ID_FILE_EXPORT),
            MenuItem("&Import Outline...", ID_FILE_IMPORT_OUTLINE),
            MenuSeparator(),
            MenuItem("&Print...\tCtrl+P", ID_FILE_PRINT),
            MenuItem("Print Pre&view", ID_FILE_PRINT_PREVIEW),
            MenuItem("Print P&lan...", ID_FILE_PRINT_PLAN),
            MenuItem("P&rint Setup...", ID_FILE_PRINT_SETUP),
            MenuSeparator(),
            MenuItem("Recent File", ID_FILE_MRU_FILE1, MF_GRAYED),
            MenuSeparator(),
            MenuItem("E&xit", ID_APP_EXIT),
        }),
        MenuPopup("&Edit", {
            MenuItem("&Undo\tCtrl+Z", ID_EDIT_UNDO),
            MenuItem("&Redo\tCtrl+Y", ID_EDIT_REDO),
            MenuSeparator(),
            MenuItem("Cut\tCtrl+X", ID_EDIT_CUT),
            MenuItem("&Copy\tCtrl+C", ID_EDIT_COPY),
            MenuItem("&Paste\tCtrl+V", ID_EDIT_PASTE),
            MenuSeparator(),
            MenuItem("Select &All\tCtrl+A", ID_EDIT_SELECT_ALL),
            MenuSeparator(),
            MenuItem("&Transform...", ID_EDIT_TRANSFORM),
            MenuItem("Centre in &Volume", ID_EDIT_CENTRE_VOLUME),
            MenuItem("&Fit to Volume", ID_EDIT_FIT_VOLUME),
        }),
        MenuPopup("&View", {
            MenuItem("&Toolbar", ID_VIEW_TOOLBAR),
            MenuItem("&Status Bar", ID_VIEW_STATUS_BAR),
            MenuItem("Point Pa&nel", ID_VIEW_POINTPANEL),
            MenuItem("&Grid", ID_VIEW_GRID),
            MenuItem("Curvature &Comb", ID_VIEW_COMB),
            MenuItem("&Reference Image...", ID_VIEW_REFERENCEIMAGE),
            MenuItem("S&how Reference Image", ID_VIEW_REFERENCESHOWN, MF_CHECKED),
            MenuItem("&Measure\tM", ID_VIEW_MEASURE),
            MenuItem("&Dark Paper", ID_VIEW_DARKPAPER),
            MenuSeparator(),
            MenuItem("Bezier", ID_VIEW_BEZIER),
            MenuItem("Bezier path", ID_VIEW_BEZIERPATH, MF_CHECKED),
            MenuSeparator(),
            MenuItem("Tunnel", ID_VIEW_TUNNEL, MF_CHECKED),
            MenuItem("No Tunnel", ID_VIEW_NOTUNNEL),
            MenuSeparator(),
            MenuItem("Front View", ID_VIEW_FRONTVIEW),
            MenuItem("Top view", ID_VIEW_TOPVIEW),
            MenuItem("3D view", ID_VIEW_3DVIEW),
            MenuSeparator(),
            MenuItem("&Problems", ID_VIEW_PROBLEMS, MF_CHECKED),
            MenuItem("Problems &List", ID_VIEW_PROBLEMLIST),
            MenuSeparator(),
            MenuItem("Zoom &In\tCtrl+=", ID_VIEW_ZOOMIN),
            MenuItem("Zoom &Out\tCtrl+-", ID_VIEW_ZOOMOUT),
            MenuItem("&Fit Track\tCtrl+0", ID_VIEW_FITTRACK),
            MenuItem("&Actual Size", ID_VIEW_ACTUALSIZE),
        }),
        MenuPopup("&Window", {
            MenuItem("&New Window", ID_WINDOW_NEW),
            MenuItem("New 3D &Preview", ID_WINDOW_NEW_PREVIEW),
            MenuItem("New Pro&file", ID_WINDOW_NEW_PROFILE),
            MenuItem("&Cascade", ID_WINDOW_CASCADE),
            MenuItem("&Tile", ID_WINDOW_TILE_HORZ),
            MenuItem("&Arrange Icons", ID_WINDOW_ARRANGE),
        }),
        MenuPopup("&Help", {
            MenuItem("&About vantrel...", ID_APP_ABOUT),
        }),
        MenuPopup("Options", {
            MenuItem("Anisotropic", ID_OPTIONS_ANISOTROPIC),
            MenuItem("Isotropic", ID_OPTIONS_ISOTROPIC),
            MenuSeparator(),
            MenuItem("&Limits...", ID_OPTIONS_LIMITS),
            MenuItem("&Design Speed...", ID_OPTIONS_DESIGNSPEED),
            MenuItem("&Keep Track Clear", ID_OPTIONS_KEEPCLEAR),
            MenuItem("&Print Problem Marks", ID_OPTIONS_PRINTMARKS),
            MenuItem("S&nap to Grid", ID_OPTIONS_SNAPTOGRID),
            MenuPopup("Grid &Spacing", {
                MenuItem("5 units", ID_OPTIONS_GRID5),
                MenuItem("10 units", ID_OPTIONS_GRID10),
                MenuItem("25 units", ID_OPTIONS_GRID25),
                MenuItem("50 units", ID_OPTIONS_GRID50),
            }),
            MenuSeparator(),
            MenuPopup("Appear&ance", {
                MenuItem("&System", ID_OPTIONS_APPEARANCE_SYSTEM),
                MenuItem("&Light", ID_OPTIONS_APPEARANCE_LIGHT),
                MenuItem("&Dark", ID_OPTIONS_APPEARANCE_DARK),
            }),
        }),
    };
}

// One table serves both menus, so it also holds keys for commands that only the track menu lists,
// such as Save and Zoom In. Some commands have further keys that the menus do not name: Undo shows
// Ctrl+Z but answers to Alt+Backspace too.
std::vector<ACCEL> MainFrameAccelerators()
{
    // With FVIRTKEY the second value is a virtual key code, not a character. Letters have the
    // codes of their capitals: 'N' is right, while 'n' is 110, the decimal key of the number pad.
    // Modifiers have to match exactly, so Ctrl+Z and Ctrl+Shift+Z can be different commands in any
    // order. VK_OEM_PLUS is the key the menu writes as Ctrl+=, and VK_ADD is the plus of the
    // number pad. M has no modifier flag and is matched by the bare key.
    return {
        {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
        {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
        {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
        {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
        {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
        {FVIRTKEY | FCONTROL, VK_OEM_PLUS, ID_VIEW_ZOOMIN},
        {FVIRTKEY | FCONTROL, VK_ADD, ID_VIEW_ZOOMIN},
        {FVIRTKEY | FCONTROL, VK_OEM_MINUS, ID_VIEW_ZOOMOUT},
        {FVIRTKEY | FCONTROL, '0', ID_VIEW_FITTRACK},
        {FVIRTKEY, 'M', ID_VIEW_MEASURE},
    };
}

// Texts by ID. For a command, MFC shows the part before the line break in the status bar and the
// part after it as the tooltip: ID_FILE_NEW gives "Create a new document" and "New". A new command
// in a menu needs an entry here to have a prompt.
std::map<UINT, CString> StringTable()
{
    // The text for IDR_TRACKTYPE is seven fields that MFC finds by counting line breaks; dropping
    // one break would move Vantrel.Document from sixth to fifth place. Indicator texts are also
    // samples of width: MFC sizes a status bar pane by its text, so "999 problems" leaves room for
    // three digits. An ID may stand here just once: a std::map built from a list keeps the first
    // entry of a repeated key and silently drops the later one.
    std::map<UINT, CString> strings = {
        {IDR_MAINFRAME, "vantrel"},
        {IDR_TRACKTYPE, "\nVantre\nVantre\n\n\nVantrel.Document\nVantre Document"},
        {AFX_IDS_APP_TITLE, "vantrel"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_OPEN, "Open an existing document\nOpen"},
        {ID_FILE_CLOSE, "Close the active document\nClose"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
        {ID_FILE_IMPORT_OUTLINE, "Fit a new track to a circuit's outline from an SVG drawing, a GPX lap or a CSV file\nImport Outline"},
        {ID_FILE_EXPORT, "Write the active track as a mesh, or its view as a picture\nExport"},
        {ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {ID_FILE_PRINT, "Print the active document\nPrint"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        {ID_FILE_PRINT_PLAN, "Print a plan of the track: views to scale, profile, points and problems\nPrint Plan"},
        {ID_EDIT_CLEAR, "Erase the selection\nErase"},
        {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
        {ID_EDIT_COPY, "Copy the track and its picture to the Clipboard\nCopy"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_FIND, "Find the specified text\nFind"},
        {ID_EDIT_PASTE, "Replace the track's points with the track on the Clipboard\nPaste"},
        {ID_EDIT_CENTRE_VOLUME, "Move the track so that its road is centred in the working volume, heights kept\nCentre in Volume"},
        {ID_EDIT_FIT_VOLUME, "Scale and move the track so that all of its road lies inside the working volume\nFit to Volume"},
        {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
        {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
        {ID_EDIT_SELECT_ALL, "Select every point of the track in its Front and Top views\nSelect All"},
        {ID_EDIT_TRANSFORM, "Move, rotate, scale or mirror the selected points, or the whole track when none are selected\nTransform"},
        {ID_EDIT_UNDO, "Undo the last action\nUndo"},
        {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
        {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
        {ID_WINDOW_NEW_PREVIEW, "Open a shaded 3-D view of the active track that you can turn and ride\nNew 3D Preview"},
        {ID_WINDOW_NEW_PROFILE, "Open the height, slope, radius and clearance of the active track against distance\nNew Profile"},
        {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
        {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_WINDOW_TILE_VERT, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
        {ID_VIEW_PROBLEMS, "Show or hide the marks where the track has problems\nProblems"},
        {ID_VIEW_PROBLEMLIST, "Show or hide the list of the track's problems\nProblems List"},
        {ID_PROBLEMS_FIX, "Move a few points as little as will remove the chosen problem without making a new one, after showing it\nFix"},
        {ID_OPTIONS_KEEPCLEAR, "Stop a dragged handle before the road runs into itself\nKeep Track Clear"},
        {ID_OPTIONS_PRINTMARKS, "Print the problem marks over the track\nPrint Problem Marks"},
        {ID_INDICATOR_PROBLEMS, "999 problems"},
        {ID_VIEW_ZOOMIN, "Show the picture larger; Ctrl+wheel zooms about the pointer\nZoom In"},
        {ID_VIEW_ZOOMOUT, "Show the picture smaller\nZoom Out"},
        {ID_VIEW_FITTRACK, "Show the whole track and every handle\nFit Track"},
        {ID_VIEW_ACTUALSIZE, "Show the working volume fitted to the window, unmoved\nActual Size"},
        {ID_VIEW_POINTPANEL, "Show or hide the panel of the current point's coordinates\nPoint Panel"},
        {ID_VIEW_GRID, "Show or hide the grid in the Front and Top views\nGrid"},
        {ID_VIEW_REFERENCEIMAGE, "Choose, place and fade a picture to trace over under the Front or Top view\nReference Image"},
        {ID_VIEW_DARKPAPER, "Draw the track pictures light on dark paper in the windows; prints and pictures keep white paper\nDark Paper"},
        {ID_OPTIONS_APPEARANCE_SYSTEM, "Show the windows in the desktop's colours\nDesktop Colours"},
        {ID_OPTIONS_APPEARANCE_LIGHT, "Show the windows in light colours\nLight Colours"},
        {ID_OPTIONS_APPEARANCE_DARK, "Show the windows in dark colours\nDark Colours"},
        {ID_VIEW_REFERENCESHOWN, "Show or hide the track's reference images under the Front and Top views\nShow Reference Image"},
        {ID_OPTIONS_SNAPTOGRID, "Put dragged, nudged and typed positions on the grid\nSnap to Grid"},
        {ID_OPTIONS_GRID5, "Grid lines 5 units apart\nGrid 5"},
        {ID_OPTIONS_GRID10, "Grid lines 10 units apart\nGrid 10"},
        {ID_OPTIONS_GRID25, "Grid lines 25 units apart\nGrid 25"},
        {ID_OPTIONS_GRID50, "Grid lines 50 units apart\nGrid 50"},
        {ID_INDICATOR_POINTER, "x 0000  z 0000"},
        {ID_INDICATOR_POINT, "Point 00  x 0000  y 0000  z 0000"},
        {AFX_IDS_SCSIZE, "Change the window size"},
        {AFX_IDS_SCMOVE, "Change the window position"},
        {AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
        {AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
        {AFX_IDS_SCNEXTWINDOW, "Switch to the next document window"},
        {AFX_IDS_SCPREVWINDOW, "Switch to the previous document window"},
        {AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
        {AFX_IDS_SCRESTORE, "Restore the window to normal size"},
        {AFX_IDS_SCTASKLIST, "Activate Task List"},
        {AFX_IDS_MDICHILD, "Activate this window"},
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
        {ID_OPTIONS_LIMITS, "Set the steepest slope, tightest radius, least clearance and the forces the track may have\nLimits"},
        {ID_OPTIONS_DESIGNSPEED, "Set the speed at which the forces on a car are judged, and the track's units per metre\nDesign Speed"},
        {ID_VIEW_MEASURE, "Measure between two places clicked in the Front or Top view; Escape clears, Ctrl+C copies the numbers\nMeasure"},
        {ID_VIEW_COMB, "Show or hide the curvature comb in the Front and Top views\nCurvature Comb"},
    };
    // Both ends are included, and the loop relies on the IDs being consecutive. Assigning through
    // [] replaces an entry made in the list above, unlike a repeat within that list.
    for (UINT nID = ID_FILE_MRU_FILE1; nID <= ID_FILE_MRU_FILE16; nID++)
        strings[nID] = "Open this document";
    return strings;
}

// Shared by the About box and the version block so that the two cannot differ.
const char* const kCopyright = "Copyright (C) 2025";

CDialogRes AboutBox()
{
    CDialogRes dialog;
    dialog.caption = "About vantrel";
    // Written in the order of a dialog template: x, y, width, height. The items below use CRect
    // the same way, so its third and fourth values are not right and bottom: the OK button at 178
    // with width 32 ends at 210, 7 units inside the box's 217.
    dialog.rc = CRect(0, 0, 217, 55);
    // The box is measured in dialog units, which come from this font, so another face or size
    // rescales the box and its items together.
    dialog.fontFace = "MS Sans Serif";
    dialog.nPointSize = 8;
    dialog.dwStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // The order is also the tab order. The ID -1 is customary for items that no code looks up,
    // while IDOK is the one on which CDialog closes by itself. The icon item names its picture by
    // IDR_MAINFRAME, which MakeResources ties to VantrelAppIcon. SS_NOPREFIX would show an & in
    // the version text as it is.
    dialog.items = {
        {CDialogItemRes::Icon, -1, CRect(11, 17, 20, 20), "", IDR_MAINFRAME, SS_ICON},
        {CDialogItemRes::LText, -1, CRect(40, 10, 119, 8), "vantrel Version 1.0", 0, SS_LEFT | SS_NOPREFIX | WS_GROUP},
        {CDialogItemRes::LText, -1, CRect(40, 25, 119, 8), kCopyright, 0, SS_LEFT | WS_GROUP},
        {CDialogItemRes::DefPushButton, IDOK, CRect(178, 7, 32, 14), "OK", 0, WS_GROUP | WS_TABSTOP},
    };
    return dialog;
}

// The version stands here four times, in two members and in two of the strings, and these have to
// change together. The About box's "Version 1.0" and the exporter's VANTREL_VERSION are texts of
// their own and do not follow this block.
CVersionRes VersionBlock()
{
    CVersionRes version;
    version.fileVersion = "1, 0, 0, 1";
    version.productVersion = "1, 0, 0, 1";
    // The names on the left are the standard keys of a Windows version resource, looked up by
    // their spelling, so they are not to be translated.
    version.strings = {
        {"CompanyName", ""},
        {"FileDescription", "vantrel MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "vantrel"},
        {"LegalCopyright", kCopyright},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "vantrel.EXE"},
        {"ProductName", "vantrel Application"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    return version;
}

// Ties each resource to the ID it is loaded by. IDR_MAINFRAME serves several kinds at once, which
// works because each kind has a map of its own; by MFC's convention a frame finds its title, menu,
// keys and icon under one ID.
CResourceSet MakeResources()
{
    CResourceSet res;
    res.strings = StringTable();
    res.menus[IDR_MAINFRAME] = MainFrameMenu();
    res.menus[IDR_TRACKTYPE] = TrackTypeMenu();
    res.accelerators[IDR_MAINFRAME] = MainFrameAccelerators();
    // The 16 and 15 are the size of one picture and have to agree with the cells of
    // VantrelToolbarBitmap; with another width the buttons would cut the strip in the wrong
    // places.
    res.toolbars[IDR_MAINFRAME] = CToolBarRes{16, 15,
                                              {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT,
                                               ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT}};
    // Functions are stored here, not finished pictures: building the set creates no QImage or
    // QIcon.
    res.bitmaps[IDR_MAINFRAME] = &VantrelToolbarBitmap;
    res.icons[IDR_MAINFRAME] = &VantrelAppIcon;
    res.icons[IDR_TRACKTYPE] = &VantrelDocIcon;
    res.dialogs[IDD_ABOUTBOX] = AboutBox();
    res.version = VersionBlock();
    return res;
}

} // namespace

const CResourceSet& VantrelResources()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // C++ guarantees that threads calling at once build it only once, and being local it does not
    // depend on the order in which globals of other source files are set up.
    static const CResourceSet s_resources = MakeResources();
    return s_resources;
}
