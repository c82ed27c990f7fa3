#pragma once
// File Export: the active track as a mesh (glTF, OBJ) or its view's picture (PNG, SVG, PDF),
// through the same writers as vantrel-cli's export and render.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

#include "afx.h"

class QWidget;
class CSplinesView;

namespace vantrel::exporting {

enum class Format { Glb, Gltf, Obj, Png, Svg, Pdf };

struct FormatInfo {
    Format format;
    const char* suffix; // without the dot
    const char* filter; // as the file dialog lists it
};

// The formats, in the order the dialog lists them.
std::vector<FormatInfo> Formats();
// The format a file name's extension names, in any case; nothing for another one.
std::optional<Format> FormatOfName(const QString& fileName);

// What the file holds: the mesh of the view's track (its tunnel switch as it stands) or the
// view's picture at that size. FALSE, with the reason, when there is nothing to write.
BOOL MakeExport(CSplinesView& view, Format format, QSize pictureSize, QByteArray& bytes, CString& rReason);
// Writes the bytes whole or not at all, in place of any file there; FALSE with the reason.
BOOL WriteExport(const QString& path, const QByteArray& bytes, CString& rReason);

// The settings section; entries Folder, Format (a suffix), Width and Height.
inline constexpr char kSection[] = "Export";

// The command: asks for the name, and for a PNG the size, then writes; the folder and
// format of a successful export are remembered. A failure says why in one message.
void ExportTrack(CSplinesView& view, QWidget* pParent);

} // namespace vantrel::exporting
