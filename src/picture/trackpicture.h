#pragma once
// The track's picture as the view draws it, at any size: as pixels for PNG and the clipboard,
// or as vector line art for PDF and SVG. Always drawn by a view of its own, detached from any
// window, so that painting a picture changes nothing in the views on the screen.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

#include "qtdc.h"
#include "vantrelDoc.h"

class CSplinesView;
class QPainter;

// A document with one fresh view, as the editor makes them.
class CDetachedTrack {
public:
    CDetachedTrack();
    ~CDetachedTrack(); // the view detaches itself from the document
    CDetachedTrack(const CDetachedTrack&) = delete;
    CDetachedTrack& operator=(const CDetachedTrack&) = delete;

    // A copy of what the view shows: its document's points and its display settings (view
    // mode, mapping, centre line, tunnels), with its handles where they stand.
    static std::unique_ptr<CDetachedTrack> CopyOf(const CSplinesView& view);

    CVantrelDoc doc;
    CSplinesView* view;
};

namespace vantrel::picture {

// The largest side a picture may have.
constexpr int kMaxSide = 16384;

// What a window of that client size shows, the erase included. A null image when the size is
// not between 1 and kMaxSide on each side. With bProblemMarks the marks of the problems found
// in the track are drawn over the picture, as the screen shows them.
QImage PaintImage(CSplinesView& view, QSize size, bool bProblemMarks = false);
// False when the image cannot be encoded.
bool EncodePng(const QImage& image, QByteArray& png);

// The same picture as vector line art on a page of that size, in pixels at 96 to the inch.
bool PaintPdf(CSplinesView& view, QSize size, QByteArray& pdf);
bool PaintSvg(CSplinesView& view, QSize size, QByteArray& svg);

// The same line art onto an area of that size at the painter's origin, each colour through
// the map (CQtPainterDC::SetColourMap); the painter is left as it was.
void PaintVector(CSplinesView& view, QPainter& painter, QSize size, const CQtPainterDC::ColourMap& map = {});

// What `draw` paints on an area of that size (white beforehand in a PNG), as PNG bytes or as
// an SVG document. False when the size is not between 1 and kMaxSide on each side or the file
// cannot be made.
bool DrawPng(QSize size, const std::function<void(QPainter&)>& draw, QByteArray& png);
bool DrawSvg(QSize size, const std::function<void(QPainter&)>& draw, QByteArray& svg);

} // namespace vantrel::picture
