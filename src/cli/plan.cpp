// `plan`: the plan sheets of a track as a PDF, the same pages the editor's Print Plan prints,
// drawn as vector line art without a display.

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli.h"
#include "plansheets.h"
#include "translate.h"
#include "vantrelDoc.h"

namespace vantrel::cli {

namespace {

// Goes from the options to a rebuilt track, from that to the plan data, and from there to a PDF
// held in memory. The output file is touched only by the last step, so a usage error, an
// unreadable track or a failed drawing leaves an existing file as it was.
int CmdPlan(const std::vector<std::string>& argv)
{
    Args args = Parse("plan", argv,
                      {{"--max-slope", true},
                       {"--min-radius", true},
                       {"--min-clearance", true},
                       {"--paper", true},
                       {"--landscape", false},
                       {"--force", false}});
    ExpectPositional("plan", args, 2, "a track file and an output PDF: plan TRACK OUT.pdf [OPTIONS]");
    // A limit whose option is absent stays unset, as LimitOption returns an optional.
    analysis::ProfileLimits limits;
    limits.maxSlope = LimitOption(args, "plan", "--max-slope");
    limits.minRadius = LimitOption(args, "plan", "--min-radius");
    limits.minClearance = LimitOption(args, "plan", "--min-clearance");
    QPageSize::PageSizeId paper = QPageSize::A4;
    // Two spellings of each name are accepted, not every mix of case: letter and Letter pass,
    // LETTER is a usage error. This is settled before the track is opened.
    if (auto it = args.options.find("--paper"); it != args.options.end()) {
        if (it->second == "A4" || it->second == "a4")
            paper = QPageSize::A4;
        else if (it->second == "Letter" || it->second == "letter")
            paper = QPageSize::Letter;
        else
            throw UsageError(Format(AfxTranslate("vantrel-cli", "plan: unknown paper '%1' (A4 or Letter)"), {it->second}));
    }

    CVantrelDoc doc;
    OpenAndRebuild(doc, args.positional[0], true);
    // Qt needs a Gui application before text can be laid out with fonts, and painting the sheets
    // does that.
    EnsureGuiApplication();
    // Only the last part of the path goes into the title: tracks/a.trk gives a.trk.
    const QString title = QFileInfo(QString::fromStdString(args.positional[0])).fileName();
    // The date is taken once here and passed in as year-month-day text, so all pages show the same
    // day even if midnight passes while they are drawn.
    const plan::PlanData data =
        plan::MakePlanData(doc, title, QDate::currentDate().toString(Qt::ISODate), limits);

    // Must outlive the writer, which holds a pointer to it.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer's life before the buffer is read, so that nothing of the PDF
        // is still pending in it.
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Plan of ") + title);
        writer.setCreator(QStringLiteral("vantrel-cli"));
        // Page size, orientation and the 12 mm margins have to be set before painting starts,
        // because they determine the area of the first page.
        writer.setPageLayout(QPageLayout(QPageSize(paper),
                                         args.Has("--landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        if (!plan::PaintPlan(writer, data))
            throw CommandError(Format(AfxTranslate("vantrel-cli", "%1: the plan could not be drawn"), {args.positional[1]}));
    }
    // A reference to the buffer's own array, not a copy; the buffer must stay alive until
    // WriteOutput returns.
    const QByteArray& bytes = buffer.data();
    WriteOutput(args.positional[1], bytes.constData(), static_cast<size_t>(bytes.size()), args.Has("--force"));
    return kExitOk;
}

} // namespace

const Command kPlanCommand = {
    "plan",
    "TRACK OUT.pdf [--max-slope P] [--min-radius R]\n"
    "         [--min-clearance C] [--paper A4|Letter] [--landscape] [--force]",
    "write the plan sheets of a track as a PDF",
    "Usage: vantrel-cli plan TRACK OUT.pdf [--max-slope P] [--min-radius R]\n"
    "                        [--min-clearance C] [--paper A4|Letter] [--landscape]\n"
    "                        [--force]\n"
    "\n"
    "Rebuilds the track as the editor does (tunnels on) and writes its plan sheets as\n"
    "vector line art into a PDF, on as many pages as they need: the Front and Top views\n"
    "to a stated scale with a scale bar, a grid and the point numbers; the 3D view; the\n"
    "profile graphs of height, slope, radius and clearance along the track; the table of\n"
    "the 24 points with the words the file holds; and the problems check finds, with the\n"
    "stretches past the limits given (as check takes them). Each page carries the file\n"
    "name, the date and its page number. Paper A4 (default) or Letter, portrait unless\n"
    "--landscape. The PDF is written whole or not at all; --force replaces OUT even\n"
    "when it is read-only.\n",
    CmdPlan};

} // namespace vantrel::cli
