/*
 * Turns the track of a view into the bytes of a mesh or a picture and puts them in a file.
 * ExportTrack drives it: it commits pending edits, proposes a name from the remembered settings
 * and takes the format from the extension of the name it gets back. MakeExport then builds the
 * whole content in memory, and WriteExport touches the target only once there is something to
 * write. Both give a failure as a reason text, which ExportTrack shows.
 */
#include "vantrelExport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QSpinBox>

#include "TrackBody.h"
#include "afxwin.h"
#include "filedialog.h"
#include "trackexport.h"
#include "trackmesh.h"
#include "trackpicture.h"
#include "translate.h"
#include "vantrelView.h"

#ifndef VANTREL_VERSION
// Has to be a string literal: MakeExport joins it to "vantrel " at compile time, which gives
// "vantrel 0" with this default.
#define VANTREL_VERSION "0"
#endif

namespace vantrel::exporting {

namespace {

// The pointer stays valid after the return because it points into the static copy, not into the
// temporary that Formats() returns. ExportTrack uses the result unchecked; that holds because its
// format comes from FormatOfName, which searches the same table.
const FormatInfo* InfoOf(Format format)
{
    static const std::vector<FormatInfo> s_formats = Formats();
    for (const FormatInfo& info : s_formats)
        if (info.format == format)
            return &info;
    return nullptr;
}

// The picture's size, asked for a PNG; the last size or the view's as it starts.
bool AskPictureSize(QSize& size, QWidget* pParent)
{
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("exportSizeDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("CExport", "Picture Size"));
    auto* pLayout = new QFormLayout(&dialog);
    auto makeBox = [&dialog](const char* name, int value) {
        auto* pBox = new QSpinBox(&dialog);
        pBox->setObjectName(QString::fromLatin1(name));
        // The range goes before the value: a new QSpinBox ends at 99 and would cut 400 down to
        // that. It also pulls a remembered size back into bounds, for example 0 to 1.
        pBox->setRange(1, picture::kMaxSide);
        pBox->setSuffix(QCoreApplication::translate("CExport", " px"));
        pBox->setValue(value);
        return pBox;
    };
    QSpinBox* pWidth = makeBox("widthBox", size.width());
    QSpinBox* pHeight = makeBox("heightBox", size.height());
    pLayout->addRow(QCoreApplication::translate("CExport", "&Width:"), pWidth);
    pLayout->addRow(QCoreApplication::translate("CExport", "&Height:"), pHeight);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    pLayout->addRow(pButtons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    size = QSize(pWidth->value(), pHeight->value());
    return true;
}

// Each side falls back by itself: a client area of 640 x 0 gives 640 x 400.
QSize ClientSize(const CSplinesView& view)
{
    CRect rc;
    view.GetClientRect(&rc);
    return QSize(rc.Width() > 0 ? rc.Width() : 400, rc.Height() > 0 ? rc.Height() : 400);
}

} // namespace

std::vector<FormatInfo> Formats()
{
    // The first entry is the default when no saved suffix matches. A new entry also needs a case
    // in MakeExport and a mention in ExportTrack's message that lists the extensions; its suffix
    // must be lower case for FormatOfName.
    std::vector<FormatInfo> formats = {
        {Format::Glb, "glb", QT_TRANSLATE_NOOP("CExport", "glTF binary (*.glb)")},
        {Format::Gltf, "gltf", QT_TRANSLATE_NOOP("CExport", "glTF (*.gltf)")},
        {Format::Obj, "obj", QT_TRANSLATE_NOOP("CExport", "Wavefront OBJ (*.obj)")},
        {Format::Png, "png", QT_TRANSLATE_NOOP("CExport", "PNG picture (*.png)")},
        {Format::Svg, "svg", QT_TRANSLATE_NOOP("CExport", "SVG line art (*.svg)")},
        {Format::Pdf, "pdf", QT_TRANSLATE_NOOP("CExport", "PDF line art (*.pdf)")},
    };
    return formats;
}

std::optional<Format> FormatOfName(const QString& fileName)
{
    // Only what follows the last dot counts: "lap.v2.GLB" gives "glb", and a name without a dot
    // gives an empty suffix that matches no entry.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const FormatInfo& info : Formats())
        if (suffix == QLatin1String(info.suffix))
            return info.format;
    return std::nullopt;
}

BOOL MakeExport(CSplinesView& view, Format format, QSize pictureSize, QByteArray& bytes, CString& rReason)
{
    // Emptied first because an empty array at the end is the sign of failure for every format; a
    // caller's old bytes would pass for a result.
    bytes.clear();
    switch (format) {
    case Format::Glb:
    case Format::Gltf:
    case Format::Obj: {
        // A copy, rebuilt as the view rebuilds: the document's own arrays stay the last repaint's.
        CVantrelDoc copy;
        copy.m_nSizeX = copy.m_nSizeY = copy.m_nSizeZ = 400;
        copy.SetPoints(view.GetDocument()->GetPoints());
        CTrackBody::RebuildTrack(copy, TrackSwitches{view.m_nEdgeAngle, view.m_bTunnel});
        // A scene without a mesh is refused by some readers: better no file than one they choke on.
        if (mesh::TrackTriangles(copy).empty()) {
            rReason = AfxTranslate("CExport", "The track has no body to export (all its points in one place?).");
            return FALSE;
        }
        std::string mesh;
        if (format == Format::Obj)
            mesh = mesh::ExportObj(copy);
        else if (!mesh::ExportGltf(copy, format == Format::Glb, "vantrel " VANTREL_VERSION, mesh))
            mesh.clear();
        // Copies by length, so zero bytes inside a binary glTF survive. A failed ExportGltf
        // arrives here as an empty string and ends in the check below.
        bytes = QByteArray::fromStdString(mesh);
        break;
    }
    case Format::Png:
    case Format::Svg:
    case Format::Pdf: {
        // Held in a local so that the detached view lives until the painting is done.
        const auto copy = CDetachedTrack::CopyOf(view);
        if (format == Format::Png)
            picture::EncodePng(picture::PaintImage(*copy->view, pictureSize), bytes);
        else if (format == Format::Svg)
            picture::PaintSvg(*copy->view, pictureSize, bytes);
        else
            picture::PaintPdf(*copy->view, pictureSize, bytes);
        break;
    }
    }
    if (bytes.isEmpty()) {
        rReason = AfxTranslate("CExport", "The file could not be made.");
        return FALSE;
    }
    return TRUE;
}

BOOL WriteExport(const QString& path, const QByteArray& bytes, CString& rReason)
{
    const CString target = AfxFromQString(path);
    CSaveFile out;
    CFileException fe;
    // A picture or a mesh belongs in a file: a device would take it half-written, unasked.
    bool bOk = out.Open(target, &fe, TRUE);
    if (bOk) {
        try {
            out.GetFile().Write(bytes.constData(), static_cast<UINT>(bytes.size()));
        } catch (const CFileException& e) {
            fe = e;
            bOk = false;
        }
    }
    // Commit runs only after a complete write; a failure at any of the three steps goes to Cancel
    // instead.
    if (bOk)
        bOk = out.Commit(&fe);
    if (!bOk) {
        out.Cancel();
        rReason = fe.GetErrorMessage();
        return FALSE;
    }
    return TRUE;
}

void ExportTrack(CSplinesView& view, QWidget* pParent)
{
    CWinApp* pApp = AfxGetApp();
    CVantrelDoc* pDoc = view.GetDocument();
    // Comes before the points are read, so that edits still pending are in the export. It happens
    // even if the dialog is then cancelled.
    pDoc->CommitPendingEdits();

    const std::vector<FormatInfo> formats = Formats();
    const QString lastSuffix = AfxToQString(pApp->GetProfileString(kSection, "Format", "glb"));
    const FormatInfo* pLast = &formats.front();
    for (const FormatInfo& info : formats)
        if (lastSuffix == QLatin1String(info.suffix))
            pLast = &info;

    // A saved folder that is gone gives way to the document's own, or to the home directory for a
    // document without a path.
    QString folder = AfxToQString(pApp->GetProfileString(kSection, "Folder"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = pDoc->GetPathName().IsEmpty() ? QDir::homePath()
                                                : QFileInfo(AfxToQString(pDoc->GetPathName())).absolutePath();
    const QString base = QFileInfo(AfxToQString(pDoc->GetTitle())).completeBaseName();

    CFileDialogRequest request;
    request.bOpenFileDialog = FALSE;
    request.title = QCoreApplication::translate("CExport", "Export");
    request.fileName = QDir(folder).filePath((base.isEmpty() ? QStringLiteral("track") : base) + QLatin1Char('.') +
                                             QLatin1String(pLast->suffix));
    for (const FormatInfo& info : formats)
        request.nameFilters << QCoreApplication::translate("CExport", info.filter);
    request.defaultSuffix = QString::fromLatin1(pLast->suffix);
    request.selectedFilter = QCoreApplication::translate("CExport", pLast->filter);

    QString path;
    if (!AfxPromptFileName(request, path, pParent))
        return;
    // The name decides, not the filter chosen in the dialog: a path ending in .svg is written as
    // SVG even under the PNG filter.
    std::optional<Format> format = FormatOfName(path);
    if (!format) {
        CString message;
        message.Format(AfxTranslate("CExport", "Cannot export \"%s\": the name must end in .glb, .gltf, .obj, .png, .svg or .pdf."),
                       static_cast<LPCTSTR>(AfxFromQString(path)));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    QSize size = ClientSize(view);
    if (*format == Format::Png) {
        const int nWidth = static_cast<int>(pApp->GetProfileInt(kSection, "Width", size.width()));
        const int nHeight = static_cast<int>(pApp->GetProfileInt(kSection, "Height", size.height()));
        size = QSize(nWidth, nHeight);
        if (!AskPictureSize(size, pParent))
            return;
    }

    QByteArray bytes;
    CString reason;
    // The short circuit keeps a failed build from touching the file at path, and the reason comes
    // from whichever step failed.
    if (!MakeExport(view, *format, size, bytes, reason) || !WriteExport(path, bytes, reason)) {
        CString message;
        message.Format(AfxTranslate("CExport", "Cannot export \"%s\": %s"), static_cast<LPCTSTR>(AfxFromQString(path)),
                       static_cast<LPCTSTR>(reason));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pApp->WriteProfileString(kSection, "Folder", AfxFromQString(QFileInfo(path).absolutePath()));
    pApp->WriteProfileString(kSection, "Format", InfoOf(*format)->suffix);
    // Only for PNG: the other formats carry the window's size here and would overwrite the size
    // the user chose.
    if (*format == Format::Png) {
        pApp->WriteProfileInt(kSection, "Width", size.width());
        pApp->WriteProfileInt(kSection, "Height", size.height());
    }
}

} // namespace vantrel::exporting
