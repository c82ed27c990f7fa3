#pragma once
// The program's resources: menus, accelerator tables, toolbars, bitmaps, icons, dialog
// templates, strings and the version block, each under its resource number. The program
// describes them in one CResourceSet and hands it to AfxWinInit; the shell classes look them
// up here when they build their windows.

#include <QIcon>
#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "afxres.h"
#include "cstring.h"
#include "geometry.h"

// One item of a menu: a command, a separator, or a popup with items of its own.
struct CMenuItemRes {
    CString text;
    UINT nID = 0;
    UINT nFlags = 0; // MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    std::vector<CMenuItemRes> items;
};
// A menu bar: its popups, left to right.
using CMenuRes = std::vector<CMenuItemRes>;

inline CMenuItemRes MenuItem(const char* text, UINT nID, UINT nFlags = 0) { return {text, nID, nFlags, {}}; }
inline CMenuItemRes MenuSeparator() { return {"", 0, MF_SEPARATOR, {}}; }
inline CMenuItemRes MenuPopup(const char* text, std::vector<CMenuItemRes> items)
{
    return {text, 0, MF_POPUP, std::move(items)};
}

struct ACCEL {
    BYTE fVirt; // FVIRTKEY with FSHIFT, FCONTROL, FALT
    WORD key;   // a virtual key
    WORD cmd;
};

// A toolbar: the button size and the command of every button, ID_SEPARATOR for a gap. The
// images come from the bitmap of the same number, one strip of button-sized images in the
// order of the buttons.
struct CToolBarRes {
    int cx = 16;
    int cy = 15;
    std::vector<UINT> items;
};

// A control of a dialog template; positions and sizes are in dialog units.
struct CDialogItemRes {
    enum Kind { Icon, LText, DefPushButton, PushButton };
    Kind kind;
    int nID;
    CRect rc; // left, top, width, height as in the template
    CString text;
    UINT nIconID = 0;
    DWORD dwStyle = 0;
};

struct CDialogRes {
    CString caption;
    CRect rc; // left, top, width, height in dialog units
    CString fontFace;
    int nPointSize = 8;
    DWORD dwStyle = 0;
    std::vector<CDialogItemRes> items;
};

struct CVersionRes {
    CString fileVersion;    // "1, 0, 0, 1"
    CString productVersion;
    std::vector<std::pair<CString, CString>> strings; // "FileDescription", "ProductName", ...
};

struct CResourceSet {
    std::map<UINT, CString> strings;
    std::map<UINT, CMenuRes> menus;
    std::map<UINT, std::vector<ACCEL>> accelerators;
    std::map<UINT, CToolBarRes> toolbars;
    std::map<UINT, std::function<QImage()>> bitmaps;
    std::map<UINT, std::function<QIcon()>> icons;
    std::map<UINT, CDialogRes> dialogs;
    CVersionRes version;
};

// The set the resources are looked up in; an empty set until one is installed.
void AfxSetResources(const CResourceSet* pResources);
const CResourceSet& AfxGetResources();

// The texts of menus, strings and dialog templates are translated as they are looked up, all
// under one context, so that the table's English is the key.
inline constexpr const char* kResourceContext = "Resources";
CString AfxTranslateResource(const CString& text);

// A string of the table in the user's language, empty when there is none.
CString AfxLoadString(UINT nID);
// Field iSub of a string whose fields are separated by chSep; FALSE past the last field.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSub, char chSep = '\n');
// The status-bar prompt of a command (its string up to the first "\n") and its tooltip (the
// text after it).
CString AfxGetCommandPrompt(UINT nID);
CString AfxGetCommandTip(UINT nID);

// An icon of pixel images (32 x 32 and 16 x 16, say) that are never scaled: a size between
// two images gets the smaller one, centred, so that small icons stay crisp.
QIcon AfxIconFromImages(const std::vector<QImage>& images);
// A button's pixel image as an icon that a scaled screen shows with hard edges: beside the
// image, the same at twice the size, each pixel made four, for screens of ratio 2.
QIcon AfxPixelArtIcon(const QImage& image);

const CMenuRes* AfxFindMenu(UINT nID);
QIcon AfxLoadIcon(UINT nID);
QImage AfxLoadBitmap(UINT nID);

inline QString AfxToQString(const CString& s) { return QString::fromLocal8Bit(static_cast<LPCTSTR>(s)); }
inline CString AfxFromQString(const QString& s) { return CString(s.toLocal8Bit().toStdString()); }
