#pragma once
// The plan sheets of a track, drawn as vector line art with QPainter onto any paged device
// (a PDF writer, a printer, a print preview): the Front and Top views to a stated scale with
// a scale bar and a coordinate grid, the 3D view, the profile graphs with their limits, the
// table of the 24 points and the problems found. Every page carries the file name, the date
// and "page N of M". Qt Gui only, so the command-line tool draws the same sheets.

#include <QString>

#include <vector>

#include "SplinePoint.h"
#include "problems.h"
#include "profile.h"
#include "profilelimits.h"

class CVantrelDoc;
class QPagedPaintDevice;

namespace vantrel::plan {

// Everything the sheets show, taken from the document once so that drawing them again (a
// preview repaints often) changes nothing and reads nothing.
struct PlanData {
    QString title; // the file name
    QString date;
    analysis::ProfileLimits limits;
    float points[24][3];
    std::vector<VERTEX> edges; // four per sample, as the document keeps them
    analysis::TrackProfile profile;
    analysis::TrackAnalysis analysis;
};

// The data of the document's last rebuild, judged by limits. The caller rebuilds first.
PlanData MakePlanData(const CVantrelDoc& doc, const QString& title, const QString& date,
                      const analysis::ProfileLimits& limits);

// Paints every page, as many as the device's paper and orientation need, starting a new
// page on the device between them. False when no painter can be opened on the device.
bool PaintPlan(QPagedPaintDevice& device, const PlanData& data);

} // namespace vantrel::plan
