// The plan sheets: their pages, the header and footer of each, and what each page holds.
// Everything is laid out in millimetres on the device's paintable area (graphs::CSheet).

#include "plansheets.h"

#include <QCoreApplication>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "planpage.h"
#include "profilegraphs.h"
#include "scales.h"
#include "vantrelDoc.h"

namespace vantrel::plan {

using graphs::Number;

namespace {

// Measures the pages without painting, because each footer states the total, so the count must be
// known before the first page is drawn. Four fixed pages come first, then the table page and as
// many problems pages as the wrapped lines need.
std::vector<Page> Layout(const CSheet& sheet, const PlanData& data)
{
    std::vector<Page> pages = {{PageKind::Front}, {PageKind::Top}, {PageKind::ThreeD}, {PageKind::Profile}};
    const QRectF body = Body(sheet);
    const QFont font = sheet.Font(8);
    const int n = static_cast<int>(data.analysis.problems.size());
    Page page{PageKind::Table, 0, 0};
    double used = TableHeight(sheet);
    for (int i = 0; i < n; i++) {
        // Same font, string and width as PaintProblems uses, plus the 1 mm it leaves after each
        // problem; if the two drift apart, lines run into the footer.
        const double h = sheet.WrappedHeight(font, ProblemLine(data.analysis.problems[i], i), body.width()) + 1;
        // A problem too tall for a whole page still gets one of its own.
        const bool holdsSome = page.endProblem > page.firstProblem || page.kind == PageKind::Table;
        // The 2 mm held back cover the 1 mm that the table starts below the body's top, which
        // TableHeight leaves out. The table page may be closed without a problem on it, since it
        // holds the table.
        if (used + h > body.height() - 2 && holdsSome) {
            pages.push_back(page);
            // The range is half open and starts empty. If the table page takes problems 0 to 4, it
            // ends as {0, 5}, this page starts as {5, 5} and becomes {5, 6} once problem 5 is
            // added.
            page = Page{PageKind::Problems, i, i};
            // The heading's line and the 1 + 2 mm around it, as PaintProblemsPage spaces them.
            used = sheet.LineHeight(sheet.Font(11, true)) + 3;
        }
        used += h;
        page.endProblem = i + 1;
    }
    // The page still being filled. With no problems this is the table page itself, so a plan has
    // at least five pages.
    pages.push_back(page);
    return pages;
}

// The header and the footer of a page.
void PaintFrame(CSheet& sheet, const PlanData& data, const QString& heading, int page, int pages)
{
    const QFont title = sheet.Font(12, true);
    const QFont small = sheet.Font(8);
    sheet.Text(QRectF(0, 0, sheet.Width(), kHeaderMm - 2), Qt::AlignLeft | Qt::AlignVCenter, heading, title);
    sheet.Text(QRectF(0, 0, sheet.Width(), kHeaderMm - 2), Qt::AlignRight | Qt::AlignVCenter, data.title, small);
    sheet.Pen(Qt::black, 0.3);
    sheet.Line(QPointF(0, kHeaderMm - 1.5), QPointF(sheet.Width(), kHeaderMm - 1.5));
    // The footer's rule lies 1.5 mm below the body's end, and the text gets the remaining 5.5 mm
    // down to the sheet's edge.
    const double y = sheet.Height() - kFooterMm + 1.5;
    sheet.Line(QPointF(0, y), QPointF(sheet.Width(), y));
    const QRectF foot(0, y, sheet.Width(), kFooterMm - 1.5);
    sheet.Text(foot, Qt::AlignLeft | Qt::AlignVCenter, data.title + QStringLiteral("   ") + data.date, small);
    sheet.Text(foot, Qt::AlignRight | Qt::AlignVCenter,
               QCoreApplication::translate("CPlanSheets", "page %1 of %2").arg(page).arg(pages), small);
}

// flatScale: the Front and Top pages' units per millimetre, which their headings say.
QString Heading(const Page& page, double flatScale)
{
    switch (page.kind) {
    case PageKind::Front:
        return QCoreApplication::translate("CPlanSheets", "Front view (x, y), 1 mm = %1 units").arg(Number(flatScale));
    case PageKind::Top:
        return QCoreApplication::translate("CPlanSheets", "Top view (x, z), 1 mm = %1 units").arg(Number(flatScale));
    case PageKind::ThreeD:
        return QCoreApplication::translate("CPlanSheets", "3D view");
    case PageKind::Profile:
        return QCoreApplication::translate("CPlanSheets", "Profile along the track");
    case PageKind::Table:
        return QCoreApplication::translate("CPlanSheets", "Points and problems");
    case PageKind::Problems:
        return QCoreApplication::translate("CPlanSheets", "Problems, continued");
    }
    return {};
}

} // namespace

PlanData MakePlanData(const CVantrelDoc& doc, const QString& title, const QString& date,
                      const analysis::ProfileLimits& limits)
{
    PlanData data;
    data.title = title;
    data.date = date;
    data.limits = limits;
    analysis::CCollisionFinder finder;
    // The profile below is built from these figures, so the analysis has to come first.
    data.analysis = analysis::Analyse(doc, finder, limits);
    // 24 points of 3 floats each, copied as one run of 72.
    std::copy(&data.analysis.figures.points[0][0], &data.analysis.figures.points[0][0] + 72, &data.points[0][0]);
    const int n = static_cast<int>(doc.m_aEdgeVertices.GetSize());
    // The array can be longer than the samples in use, so the copy stops at four vertices per
    // sample: 900 samples take at most 3600. A shorter array is copied whole.
    data.edges.assign(doc.m_aEdgeVertices.GetData(), doc.m_aEdgeVertices.GetData() + std::min(n, 4 * doc.m_nSamples));
    data.profile = analysis::MakeProfile(doc, data.analysis.figures);
    return data;
}

bool PaintPlan(QPagedPaintDevice& device, const PlanData& data)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    CSheet sheet(device, &painter);
    // Pages and scale are both settled before anything is painted: the first footer needs the page
    // count, and the Front and Top headings name the scale they share.
    const std::vector<Page> pages = Layout(sheet, data);
    const double flatScale = FlatScale(sheet, data);
    for (size_t i = 0; i < pages.size(); i++) {
        // An opened painter already stands on the device's first page, so a new one is asked for
        // only from the second on. If that fails, the pages painted so far stay with the device
        // and the result is false.
        if (i > 0 && !device.newPage())
            return false;
        // Each page from the painter's first state: a print preview starts a page in the state
        // the last one ended in, and keeps a clip that was switched off as if it were on.
        painter.save();
        const Page& page = pages[i];
        PaintFrame(sheet, data, Heading(page, flatScale), static_cast<int>(i) + 1, static_cast<int>(pages.size()));
        switch (page.kind) {
        case PageKind::Front:
        case PageKind::Top:
            PaintFlatView(sheet, data, page.kind == PageKind::Top, flatScale);
            break;
        case PageKind::ThreeD:
            Paint3DView(sheet, data);
            break;
        case PageKind::Profile:
            graphs::PaintProfileGraphs(sheet, Body(sheet), data.profile, data.limits);
            break;
        case PageKind::Table:
            PaintTable(sheet, data, page);
            break;
        case PageKind::Problems:
            PaintProblemsPage(sheet, data, page);
            break;
        }
        painter.restore();
    }
    return painter.end();
}

} // namespace vantrel::plan
