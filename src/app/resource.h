#pragma once
// The program's resource numbers, and the resources themselves.

#include "afxwin.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_TRACKTYPE = 129;

// The 3-D preview (32880-32899).
constexpr UINT ID_WINDOW_NEW_PREVIEW = 32880;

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
