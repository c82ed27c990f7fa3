// The points table with the words the file holds, the figures, the limits and the problems.

#include <QCoreApplication>
#include <QStringList>

#include "planpage.h"
#include "scales.h"
#include "trackformat.h"

namespace vantrel::plan {

using graphs::Number;

namespace {

// The word of the track file that decodes to v exactly, which for a point read from a file
// is the word the file holds; else the word a save writes. (A save truncates, and for some
// words gives back the one below the word that was read.)
short FileWord(float v, short (*encode)(float), float (*decode)(short))
{
    // The save's own word is tried first, then its two neighbours. If word 31 was read and
    // encoding gives 30, 30 decodes to another value, 31 decodes to v, and 31 is returned.
    const short w = encode(v);
    for (int candidate : {int{w}, w + 1, w - 1}) {
        // The candidates are ints so that the neighbour of 32767 or -32768 can be formed and
        // skipped instead of wrapping round.
        if (candidate < -32768 || candidate > 32767)
            continue;
        // The match must be exact. A value that no candidate gives, such as a dragged point
        // between two words or a NaN, falls through to w.
        const float back = decode(static_cast<short>(candidate));
        if (back == v)
            return static_cast<short>(candidate);
    }
    return w;
}

} // namespace

// The number counts from 1 over the whole list, so it runs on across pages. Layout measures this
// same string, so a change here moves the page breaks too.
QString ProblemLine(const analysis::Problem& p, int i) { return QString::number(i + 1) + ". " + QString::fromStdString(p.words); }


// The lines of the points table and the figures above the problems.
constexpr double kTableRowMm = 4.4;

// Must add up the same steps as PaintTable, or Layout lets problems run off the page. The 25 rows
// are the titles and 24 points, 110 mm in all; the three small lines are the figures, the limits
// and the note on file words.
double TableHeight(const CSheet& sheet)
{
    return sheet.LineHeight(sheet.Font(11, true)) + 2 + 25 * kTableRowMm + 4 +
           3 * sheet.LineHeight(sheet.Font(8)) + 4 + sheet.LineHeight(sheet.Font(11, true)) + 2;
}

namespace {

QString LimitsText(const analysis::ProfileLimits& L)
{
    // Without this the line would end after the colon, as no part would be added below.
    if (!L.Any())
        return QCoreApplication::translate("CPlanSheets", "Limits: none set");
    // Each limit is tested for being set, not for its value, so a limit of 0 is listed too. In the
    // slope's text the last percent sign is literal: 12 gives "steepest slope 12%".
    QStringList parts;
    if (L.maxSlope)
        parts << QCoreApplication::translate("CPlanSheets", "steepest slope %1%").arg(QString::fromStdString(analysis::LimitNumber(*L.maxSlope)));
    if (L.minRadius)
        parts << QCoreApplication::translate("CPlanSheets", "tightest radius %1").arg(QString::fromStdString(analysis::LimitNumber(*L.minRadius)));
    if (L.minClearance)
        parts << QCoreApplication::translate("CPlanSheets", "least clearance %1").arg(QString::fromStdString(analysis::LimitNumber(*L.minClearance)));
    return QCoreApplication::translate("CPlanSheets", "Limits: ") + parts.join(QStringLiteral(", "));
}

// Paints the page's share of the problems from y down and returns the y below the last. It never
// breaks a page itself: Layout has chosen a range that fits, and an empty range paints nothing.
double PaintProblems(CSheet& sheet, const PlanData& data, const Page& page, double y)
{
    const QRectF body = Body(sheet);
    const QFont font = sheet.Font(8);
    for (int i = page.firstProblem; i < page.endProblem; i++) {
        const QString s = ProblemLine(data.analysis.problems[i], i);
        const double h = sheet.WrappedHeight(font, s, body.width());
        // The box is half a millimetre deeper than the measured text, which still stays within the
        // 1 mm gap before the next problem.
        sheet.Text(QRectF(body.left(), y, body.width(), h + 0.5), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s,
                   font);
        y += h + 1;
    }
    return y;
}

} // namespace

void PaintTable(CSheet& sheet, const PlanData& data, const Page& page)
{
    const QRectF body = Body(sheet);
    const QFont heading = sheet.Font(11, true);
    const QFont font = sheet.Font(8);
    const QFont bold = sheet.Font(8, true);
    // From here y runs down the page; every step added to it is counted in TableHeight and has to
    // change there as well.
    double y = body.top() + 1;
    sheet.Text(QRectF(body.left(), y, body.width(), sheet.LineHeight(heading)), Qt::AlignLeft, QCoreApplication::translate("CPlanSheets", "Control points"),
               heading);
    y += sheet.LineHeight(heading) + 2;
    // Columns: the point, its x, y and z, and the words the track file holds for them.
    const double right[7] = {10, 32, 54, 76, 100, 118, 136};
    const char* titles[7] = {"point", "x", "y", "z", "file x", "file y", "file z"};
    // Titles and cells share the same right edges, measured from the body's left, so the figures
    // line up under their titles.
    for (int c = 0; c < 7; c++)
        sheet.TextAt(QPointF(body.left() + right[c], y + kTableRowMm / 2), Qt::AlignRight, QString::fromLatin1(titles[c]), bold);
    sheet.Pen(Qt::black, 0.2);
    sheet.Line(QPointF(body.left(), y + kTableRowMm), QPointF(body.left() + right[6] + 1, y + kTableRowMm));
    y += kTableRowMm;
    for (int j = 0; j < 24; j++) {
        const float* p = data.points[j];
        const QString cells[7] = {QString::number(j),
                                  Number(p[0]),
                                  Number(p[1]),
                                  Number(p[2]),
                                  QString::number(FileWord(p[0], trackfile::EncodeX, trackfile::DecodeX)),
                                  QString::number(FileWord(p[1], trackfile::EncodeY, trackfile::DecodeY)),
                                  QString::number(FileWord(p[2], trackfile::EncodeZ, trackfile::DecodeZ))};
        // The band goes down before the row's text, which it would otherwise cover. Like the rule
        // above, it ends 1 mm past the last column, at 137 mm.
        if (j % 2 == 1)
            sheet.Fill(QRectF(body.left(), y, right[6] + 1, kTableRowMm), QColor(238, 238, 238));
        for (int c = 0; c < 7; c++)
            sheet.TextAt(QPointF(body.left() + right[c], y + kTableRowMm / 2), Qt::AlignRight, cells[c], font);
        y += kTableRowMm;
    }
    y += 4;
    const auto& f = data.analysis.figures;
    const QString lines[3] = {
        QCoreApplication::translate("CPlanSheets", "%1 samples, length %2, %3 tunnels (%4 raised sections)")
            .arg(f.samples)
            .arg(Number(f.length))
            .arg(f.tunnelPlaces)
            .arg(f.raisedSections),
        LimitsText(data.limits),
        QCoreApplication::translate("CPlanSheets", "File x, y, z: the words of the track file; x and z are 30 per unit about 200, y is -20 per unit."),
    };
    for (const QString& s : lines) {
        sheet.Text(QRectF(body.left(), y, body.width(), sheet.LineHeight(font)), Qt::AlignLeft, s, font);
        y += sheet.LineHeight(font);
    }
    y += 4;
    // The count is of the whole track's problems, not this page's share: the heading may say 12
    // while only the first five follow here.
    const int n = static_cast<int>(data.analysis.problems.size());
    sheet.Text(QRectF(body.left(), y, body.width(), sheet.LineHeight(heading)), Qt::AlignLeft,
               n == 0 ? QCoreApplication::translate("CPlanSheets", "No problems found") : QCoreApplication::translate("CPlanSheets", "Problems found: %1").arg(n), heading);
    y += sheet.LineHeight(heading) + 2;
    PaintProblems(sheet, data, page, y);
}

void PaintProblemsPage(CSheet& sheet, const PlanData& data, const Page& page)
{
    const QFont heading = sheet.Font(11, true);
    sheet.Text(QRectF(0, Body(sheet).top() + 1, sheet.Width(), sheet.LineHeight(heading)), Qt::AlignLeft,
               QCoreApplication::translate("CPlanSheets", "Problems found, continued"), heading);
    // Starts a heading's line plus 3 mm below the body's top, the height Layout has already
    // counted as used on such a page.
    PaintProblems(sheet, data, page, Body(sheet).top() + 1 + sheet.LineHeight(heading) + 2);
}

} // namespace vantrel::plan
