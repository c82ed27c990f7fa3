#pragma once
// What the plan's pages share: the header and the footer, the colours, the kinds of page,
// and the painters of each kind (the views in planviews.cpp, the points and problems in
// plantable.cpp; the profile is the graphs library's).

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

#include "plansheets.h"
#include "sheet.h"

namespace vantrel::plan {

using graphs::CSheet;

constexpr double kHeaderMm = 9;
constexpr double kFooterMm = 7;
inline const QColor kGridColor(200, 200, 200);
inline const QColor kPolygonColor(120, 120, 120);
inline const QColor kEvenColor(200, 0, 0);
inline const QColor kOddColor(0, 0, 200);

// The area between the header and the footer.
inline QRectF Body(const CSheet& sheet) { return QRectF(0, kHeaderMm, sheet.Width(), sheet.Height() - kHeaderMm - kFooterMm); }

enum class PageKind { Front, Top, ThreeD, Profile, Table, Problems };

struct Page {
    PageKind kind;
    int firstProblem = 0; // the problems a table or problems page starts with
    int endProblem = 0;   // and the one after its last
};

// The Front and Top views to a scale: unitsPerMm, one for both (FlatScale), and the 3D view.
double FlatScale(const CSheet& sheet, const PlanData& data);
void PaintFlatView(CSheet& sheet, const PlanData& data, bool top, double unitsPerMm);
void Paint3DView(CSheet& sheet, const PlanData& data);

// The points table with the figures and the first problems, the problems continued, and
// what the layout needs to know of them.
QString ProblemLine(const analysis::Problem& p, int i);
double TableHeight(const CSheet& sheet);
void PaintTable(CSheet& sheet, const PlanData& data, const Page& page);
void PaintProblemsPage(CSheet& sheet, const PlanData& data, const Page& page);

} // namespace vantrel::plan
