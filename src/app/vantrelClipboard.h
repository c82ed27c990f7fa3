#pragma once
// The track on the clipboard: as a track file's bytes, as its points in text and as the
// active view's picture; and back from either of the first two.

#include <QByteArray>
#include <QString>

#include <optional>

#include "vantrelDoc.h"

class QMimeData;
class CSplinesView;

namespace vantrel::clipboard {

inline constexpr char kTrackMimeType[] = "application/x-vantrel-track";

// The bytes that a save of the document would write now.
QByteArray TrackFileBytes(CVantrelDoc& doc);

// 24 lines "x y z", each value the shortest decimal that reads back as the same float.
QString PointsText(const CTrackPoints& points);
// The points of such a text: 24 lines of three finite numbers each, separated by blanks;
// blank lines at either end are ignored. Nothing for any other text.
std::optional<CTrackPoints> ParsePointsText(const QString& text);
// The points of a track file's bytes, read as Open reads a file; when Open would refuse the
// file, nothing, and its reason in rReason.
std::optional<CTrackPoints> ParseTrackBytes(const QByteArray& bytes, CString& rReason);

// All three forms of the view's track, for the clipboard.
QMimeData* MakeMimeData(CSplinesView& view);
// Whether Paste can take something from the clipboard: text of points, or a track's bytes
// (which may still prove not to be a track).
bool CanPaste();
// Copies the view's track to the clipboard.
void Copy(CSplinesView& view);
// Replaces the points of the view's document with the clipboard's, as one step of its
// history, and redraws all its views. A point beyond what a track file holds is clamped
// to its range (trackformat.h). The exact text is preferred to the bytes, whose words
// round the points. Bytes that are no track change nothing and say why; FALSE then, and when
// there was nothing to paste.
BOOL Paste(CSplinesView& view);

} // namespace vantrel::clipboard
