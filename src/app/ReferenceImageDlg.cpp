/*
 * Turns a picture file into an opaque 32-bit bitmap and ties its pixels to units of the Front or
 * the Top view. The dialog fills its fields from what the track holds, writes picked pixels into
 * m_settings as they are clicked, and gathers the remaining fields when OK is pressed.
 * ApplyReferenceImage then works out the placement and changes a copy of the track's references,
 * which replaces the original once the image has been taken. A refusal therefore leaves the track
 * as it was and the dialog open.
 */
#include "ReferenceImageDlg.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>
#include <functional>

#include "afxwin.h"
#include "qtdc.h"
#include "trackstate.h"
#include "translate.h"
#include "vantrelDoc.h"
#include "vantrelView.h"

namespace {

// Larger files than this are no pictures of a circuit anyone traces over.
constexpr qint64 kMaxFileBytes = 128LL * 1024 * 1024;
// A limit on the area besides the one on the sides: 8192 x 8192 passes the side test but has
// 67,108,864 pixels and is refused here, while 8000 x 5000 is exactly at the limit and passes. At
// four bytes a pixel that is 160 million bytes.
constexpr qint64 kMaxPixels = 40LL * 1000 * 1000;
// An SVG is drawn this large along its longer side, so that zooming in keeps it sharp.
constexpr int kSvgSide = 2048;

// Null both for a null pWnd and for a native window that is no QWidget, so callers have one case
// to test.
QWidget* WidgetOf(CWnd* pWnd) { return pWnd ? dynamic_cast<QWidget*>(pWnd->GetNativeWindow()) : nullptr; }

// A reference to anything but a part of the drawing itself or data it carries.
bool RefersElsewhere(const QByteArray& svg)
{
    // Matches the end of the attribute name, so xlink:href is found as well as href. The capture
    // stops at a quote or a space: href="#wheel" gives #wheel, href = 'a.png' gives a.png.
    static const QRegularExpression href(QString::fromLatin1(R"re(href\s*=\s*["']\s*([^"'\s]*))re"));
    // The same for style values, with or without quotes: url(#shade) gives #shade.
    static const QRegularExpression url(QString::fromLatin1(R"re(url\s*\(\s*["']?\s*([^)"'\s]*))re"));
    const QString text = QString::fromUtf8(svg);
    for (const QRegularExpression* pPattern : {&href, &url})
        for (auto it = pPattern->globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // What counts is the target, not whether drawing needs it: an ordinary link to a web
            // page makes the drawing refused too.
            if (!target.startsWith(QLatin1Char('#')) && !target.startsWith(QLatin1String("data:")))
                return true;
        }
    // An entity or an include can bring in text that the patterns above do not see, so its mere
    // presence is enough, even for an entity that stands for plain words.
    return svg.contains("<!ENTITY") || svg.contains("<xi:include");
}

// The decimals are set before the range because the box rounds its limits to them: 0.0001 needs
// four places and would become 0 with two. The box has no parent until a layout takes it.
QDoubleSpinBox* Spin(const QString& name, double lo, double hi, int decimals)
{
    auto* p = new QDoubleSpinBox;
    p->setObjectName(name);
    p->setDecimals(decimals);
    p->setRange(lo, hi);
    return p;
}

// The image, shrunk to fit, where a click picks a pixel of the image; the two points so far
// are marked on it.
class CPlacePicker : public QLabel {
public:
    CPlacePicker()
    {
        setObjectName(QStringLiteral("referencePicture"));
        setMinimumSize(360, 240);
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::CrossCursor);
    }

    // Leaves the marks alone; they are set apart through SetMarks, so a new image shows the old
    // places until that is called.
    void SetImage(const QImage& image)
    {
        m_image = image;
        update();
    }
    const QImage& GetImage() const { return m_image; }
    // Both points are in pixels of the image, not of the widget, so the marks stay on their places
    // when the dialog is resized.
    void SetMarks(QPointF first, QPointF second)
    {
        m_marks[0] = first;
        m_marks[1] = second;
        update();
    }
    // Gets the clicked place in image pixels, fractions included. While it is empty, clicks do
    // nothing.
    std::function<void(QPointF)> m_onPick;

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        // The label has neither text nor pixmap, so the base class draws just its frame and
        // background, and the image goes on top.
        QLabel::paintEvent(pEvent);
        // Also guards ToWidget below, which divides by the image's width.
        if (m_image.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(Target(), m_image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Place 1 is red and place 2 blue. The crosses are 14 widget pixels across at any scale of
        // the image.
        const QColor colours[2] = {QColor(230, 0, 0), QColor(0, 0, 230)};
        for (int i = 0; i < 2; i++) {
            const QPointF at = ToWidget(m_marks[i]);
            painter.setPen(QPen(colours[i], 2));
            painter.drawLine(at + QPointF(-7, 0), at + QPointF(7, 0));
            painter.drawLine(at + QPointF(0, -7), at + QPointF(0, 7));
            painter.drawText(at + QPointF(5, -5), QString::number(i + 1));
        }
    }

    void mousePressEvent(QMouseEvent* pEvent) override
    {
        const QRectF target = Target();
        // The margins beside a fitted image belong to the label but not to the image, so a click
        // there picks nothing.
        if (m_image.isNull() || !target.contains(pEvent->position()) || !m_onPick)
            return;
        // Image pixels per widget pixel, the inverse of the factor in ToWidget. One factor serves
        // both axes because the aspect ratio is kept. With an image 1000 pixels wide shown 500
        // wide it is 2, and a click 30 to the right of the image's left edge picks x = 60.
        const double scale = m_image.width() / target.width();
        m_onPick(QPointF((pEvent->position().x() - target.left()) * scale,
                         (pEvent->position().y() - target.top()) * scale));
    }

private:
    // Where the image lies in the label: as large as fits, centred, and enlarged if it is smaller
    // than the label. An image of 1000 x 500 in a space of 400 x 300 becomes 400 x 200, with about
    // 50 free above and below. Painting and picking both use it, so a click lands on the pixel
    // that is seen there.
    QRectF Target() const
    {
        if (m_image.isNull())
            return {};
        const QSizeF size = QSizeF(m_image.size()).scaled(QSizeF(contentsRect().size()), Qt::KeepAspectRatio);
        return QRectF(contentsRect().center().x() - size.width() / 2, contentsRect().center().y() - size.height() / 2,
                      size.width(), size.height());
    }
    // Needs an image, since the scale is divided by its width.
    QPointF ToWidget(QPointF pixel) const
    {
        const QRectF target = Target();
        const double scale = target.width() / m_image.width();
        return target.topLeft() + pixel * scale;
    }

    QImage m_image;
    QPointF m_marks[2];
};

QImage ToQImage(const CBitmap& bitmap)
{
    const CSize size = bitmap.GetSize();
    // This QImage merely borrows the bitmap's memory, with rows of four bytes a pixel and no
    // padding. The copy gives the result pixels of its own, which must outlive the bitmap:
    // showFile passes one that is gone when it returns.
    return QImage(reinterpret_cast<const uchar*>(bitmap.GetBits()), size.cx, size.cy, size.cx * 4,
                  QImage::Format_RGB32)
        .copy();
}

} // namespace

// The checks run from the cheap to the costly, and decoding comes last. The reasons start in lower
// case and have no full stop because callers set them into a sentence of their own, as in "This
// image cannot be used: %1."
bool LoadReferenceImage(const std::string& path, CBitmap& bitmap, std::string& error)
{
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (!info.exists()) {
        error = "there is no such file";
        return false;
    }
    if (!info.isFile()) {
        error = "it is not a file";
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "it cannot be opened";
        return false;
    }
    // Tested before readAll, so that a huge file is not taken into memory just to be refused.
    if (file.size() > kMaxFileBytes) {
        error = "the file is too large";
        return false;
    }
    // The contents are read once, and the format test, the search for references and the decoding
    // all work on these same bytes, so what was checked is what is drawn.
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // By what the bytes are, not by the name, and only these.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    // These are Qt's names for the formats, so a .jpg file comes as "jpeg". Contents that no image
    // plugin recognises give an empty name and end here as well.
    if (format != "png" && format != "jpeg" && format != "svg") {
        error = "it is not a PNG, JPEG or SVG picture";
        return false;
    }
    // Comes before a reader is given the drawing, so that a refused one is not rendered.
    if (format == "svg" && RefersElsewhere(bytes)) {
        error = "the drawing refers to other files";
        return false;
    }
    QImageReader reader(&buffer, format);
    // Turns a photo by the orientation stored in it when it is read, while size() still tells the
    // size before that: 4000 x 3000 may come out as 3000 x 4000. The limits below treat both sides
    // alike, so they hold either way, but code after read() must take the size from the image.
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // A drawing of 300 x 150 is rendered at 2048 x 1024. One that is extremely thin can get a side
    // of 0 here, such as 10000 x 1, and is caught by the next test.
    if (format == "svg" && size.isValid() && !size.isEmpty()) {
        size = size.scaled(kSvgSide, kSvgSide, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    // isValid accepts a side of 0, hence the second test.
    if (!size.isValid() || size.isEmpty()) {
        error = "its size cannot be read";
        return false;
    }
    // The size is known before the pixels are decoded, so a picture that is too large is refused
    // without memory being taken for it.
    if (size.width() > kMaxReferenceSide || size.height() > kMaxReferenceSide ||
        static_cast<qint64>(size.width()) * size.height() > kMaxPixels) {
        error = "at " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                " pixels it is larger than a reference image may be (" + std::to_string(kMaxReferenceSide) +
                " pixels a side)";
        return false;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        error = "it cannot be read (" + reader.errorString().toStdString() + ")";
        return false;
    }
    // Transparency over white, which leaves the picture under it as it is.
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it must be filled before anything is blended onto
    // it. Half-transparent black comes out as a middle grey.
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before the rows of flat are read below.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    CQtMemoryDC dc;
    // The first change to the caller's bitmap; the failures above return with it untouched.
    if (!bitmap.CreateCompatibleBitmap(&dc, flat.width(), flat.height())) {
        error = "it is empty";
        return false;
    }
    // Row by row, because the image aligns its rows in its own way while the bitmap's follow each
    // other directly. The target offset counts pixels, the length counts bytes: at a width of 100,
    // row 2 starts at element 200 and takes 400 bytes.
    for (int y = 0; y < flat.height(); y++)
        std::memcpy(bitmap.GetBits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(flat.width()),
                    flat.constScanLine(y), static_cast<std::size_t>(flat.width()) * 4);
    return true;
}

ReferenceImageSettings CurrentReferenceSettings(CVantrelDoc& doc, int nView)
{
    ReferenceImageSettings s;
    s.nView = nView;
    CReferenceImages& references = CTrackState::Of(doc).GetReferences();
    // One flag serves both views, so it is read even when this view has no image. The other fields
    // then keep the defaults of the struct.
    s.bPrint = references.m_bPrint;
    const CReferenceImage* pImage = references.ForView(nView);
    if (pImage == nullptr || !pImage->IsSet())
        return s;
    s.path = pImage->m_strPath;
    s.nOpacity = pImage->m_nOpacity;
    const CReferencePlacement& p = pImage->m_placement;
    // The bitmap can be missing although an image is set. Any two different pixels describe the
    // same placement, so a made-up size of 100 x 100 serves as well as the real one.
    const CSize size = pImage->m_pBitmap ? pImage->m_pBitmap->GetSize() : CSize(100, 100);
    s.points[0] = {0, 0, 0, 0};
    s.points[1] = {static_cast<double>(size.cx), static_cast<double>(size.cy), 0, 0};
    // Fills in the units of each corner from its pixels, which makes the pair fit for
    // FromTwoPoints again.
    for (auto& point : s.points)
        p.ToUnits(point.px, point.py, point.ux, point.uy);
    // The way of placing is worked out from the placement: with m_dB at 0 the dialog opens on the
    // scale, whichever way was used to set it.
    s.bByPoints = p.m_dB != 0;
    s.dUnitsPerPixel = p.Scale();
    s.dOriginX = p.m_dX;
    s.dOriginUp = p.m_dY;
    return s;
}

bool ApplyReferenceImage(CVantrelDoc& doc, const ReferenceImageSettings& s, std::string& error)
{
    CReferenceImage image;
    // An absolute path does not depend on the working directory of a later run. The empty path is
    // kept apart so that it goes on meaning no image.
    image.m_strPath = s.path.empty() ? std::string() : QFileInfo(QString::fromStdString(s.path)).absoluteFilePath().toStdString();
    image.m_nOpacity = s.nOpacity;
    // Without an image the placement is not looked at, so the image can be removed whatever the
    // placement fields hold.
    if (image.IsSet()) {
        const auto placement = s.bByPoints ? CReferencePlacement::FromTwoPoints(s.points[0], s.points[1])
                                           : CReferencePlacement::FromScale(s.dUnitsPerPixel, s.dOriginX, s.dOriginUp);
        if (!placement) {
            error = s.bByPoints ? AfxTranslate("CReferenceImageDlg", "The two places must differ, on the image and in units.")
                                : AfxTranslate("CReferenceImageDlg", "The scale must be more than nothing.");
            return false;
        }
        image.m_placement = *placement;
    }
    CTrackState& state = CTrackState::Of(doc);
    // A copy, because SetImage may change its entry even when it fails; the track's own references
    // must not see that.
    CReferenceImages references = state.GetReferences();
    if (!references.SetImage(s.nView, image)) {
        CString message;
        // SetImage leaves its reason in the copy's entry for the view, so the message is put
        // together before the copy goes.
        message.Format(AfxTranslate("CReferenceImageDlg", "Cannot use \"%s\" as a reference image: %s."),
                       image.m_strPath.c_str(), references.ForView(s.nView)->m_strError.c_str());
        error = static_cast<LPCTSTR>(message);
        return false;
    }
    // Set for the references as a whole, so it changes printing for the other view too.
    references.m_bPrint = s.bPrint;
    if (image.IsSet())
        references.m_bShown = true; // a new image is seen at once
    // Nothing can be refused from here on. The change is announced after the new references are in
    // place, so whoever reacts to it finds them there.
    state.GetReferences() = std::move(references);
    state.ReferencesChanged();
    return true;
}

CReferenceImageDlg::CReferenceImageDlg(CVantrelDoc& doc, CWnd* pParentWnd) : m_doc(doc), m_pParentWnd(pParentWnd)
{
}

// After Cancel m_settings may still hold places that were clicked; the track has not changed. The
// widgets belong to the dialog on the stack, so the raw pointers in the lambdas are good until it
// returns.
int CReferenceImageDlg::DoModal()
{
    QWidget* pParent = WidgetOf(m_pParentWnd);
    // Falls back on the main window when the given one is missing or has no widget.
    if (pParent == nullptr)
        pParent = WidgetOf(AfxGetMainWnd());
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("referenceImageDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("CReferenceImageDlg", "Reference Image"));
    auto* pLayout = new QVBoxLayout(&dialog);
    auto* pIntro = new QLabel(QCoreApplication::translate(
        "CReferenceImageDlg",
        "A picture to trace over, under the lines of the Front or the Top view. Click a place on it, type where "
        "that place lies in units, and do the same for a second place."));
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);

    auto* pViews = new QHBoxLayout;
    auto* pFront = new QRadioButton(QCoreApplication::translate("CReferenceImageDlg", "&Front view"));
    pFront->setObjectName(QStringLiteral("referenceFront"));
    auto* pTop = new QRadioButton(QCoreApplication::translate("CReferenceImageDlg", "&Top view"));
    pTop->setObjectName(QStringLiteral("referenceTop"));
    pViews->addWidget(pFront);
    pViews->addWidget(pTop);
    pViews->addStretch();
    pLayout->addLayout(pViews);

    auto* pFiles = new QHBoxLayout;
    auto* pPath = new QLineEdit;
    pPath->setObjectName(QStringLiteral("referenceFile"));
    pPath->setPlaceholderText(QStringLiteral("none"));
    auto* pFileLabel = new QLabel(QCoreApplication::translate("CReferenceImageDlg", "&Image:"));
    pFileLabel->setBuddy(pPath);
    auto* pBrowse = new QPushButton(QCoreApplication::translate("CReferenceImageDlg", "&Browse..."));
    pBrowse->setObjectName(QStringLiteral("browseReference"));
    auto* pNone = new QPushButton(QCoreApplication::translate("CReferenceImageDlg", "&No Image"));
    pNone->setObjectName(QStringLiteral("noReference"));
    pFiles->addWidget(pFileLabel);
    pFiles->addWidget(pPath, 1);
    pFiles->addWidget(pBrowse);
    pFiles->addWidget(pNone);
    pLayout->addLayout(pFiles);

    auto* pPicker = new CPlacePicker;
    pLayout->addWidget(pPicker, 1);
    auto* pStatus = new QLabel;
    pStatus->setObjectName(QStringLiteral("referenceStatus"));
    pStatus->setWordWrap(true);
    pLayout->addWidget(pStatus);

    auto* pPlace = new QGroupBox(QCoreApplication::translate("CReferenceImageDlg", "Placement"));
    auto* pGrid = new QGridLayout(pPlace);
    auto* pByPoints = new QRadioButton(QCoreApplication::translate("CReferenceImageDlg", "By two &places:"));
    pByPoints->setObjectName(QStringLiteral("byPoints"));
    pGrid->addWidget(pByPoints, 0, 0, 1, 6);
    QRadioButton* pPick[2];
    QLabel* pPixel[2];
    QDoubleSpinBox* pUnitsX[2];
    QDoubleSpinBox* pUnitsUp[2];
    // Two for the places and a third for the origin of the scale; follow gives them the same
    // letter.
    QLabel* pUpLabels[3];
    // The pick buttons sit in the same box as the two buttons for the way of placing. Radio
    // buttons with one parent exclude each other, so without a group of their own choosing a place
    // would switch off "By two places".
    auto* pPickGroup = new QButtonGroup(&dialog);
    for (int i = 0; i < 2; i++) {
        pPick[i] = new QRadioButton(i == 0 ? QCoreApplication::translate("CReferenceImageDlg", "Place &1 at pixel")
                                           : QCoreApplication::translate("CReferenceImageDlg", "Place &2 at pixel"));
        pPick[i]->setObjectName(QStringLiteral("pick%1").arg(i + 1));
        pPickGroup->addButton(pPick[i]);
        pPixel[i] = new QLabel;
        pPixel[i]->setObjectName(QStringLiteral("pixel%1").arg(i + 1));
        pUnitsX[i] = Spin(QStringLiteral("unitsX%1").arg(i + 1), -100000, 100000, 2);
        pUnitsUp[i] = Spin(QStringLiteral("unitsUp%1").arg(i + 1), -100000, 100000, 2);
        pUpLabels[i] = new QLabel;
        pGrid->addWidget(pPick[i], i + 1, 0);
        pGrid->addWidget(pPixel[i], i + 1, 1);
        pGrid->addWidget(new QLabel(QCoreApplication::translate("CReferenceImageDlg", "lies at x")), i + 1, 2);
        pGrid->addWidget(pUnitsX[i], i + 1, 3);
        pGrid->addWidget(pUpLabels[i], i + 1, 4);
        pGrid->addWidget(pUnitsUp[i], i + 1, 5);
    }
    pPick[0]->setChecked(true);
    auto* pByScale = new QRadioButton(QCoreApplication::translate("CReferenceImageDlg", "By a &scale of"));
    pByScale->setObjectName(QStringLiteral("byScale"));
    // The lower limit keeps the scale above zero, which a placement by scale needs.
    QDoubleSpinBox* pScale = Spin(QStringLiteral("unitsPerPixel"), 0.0001, 10000, 4);
    pScale->setSuffix(QCoreApplication::translate("CReferenceImageDlg", " units a pixel"));
    QDoubleSpinBox* pOriginX = Spin(QStringLiteral("originX"), -100000, 100000, 2);
    QDoubleSpinBox* pOriginUp = Spin(QStringLiteral("originUp"), -100000, 100000, 2);
    pUpLabels[2] = new QLabel;
    pGrid->addWidget(pByScale, 3, 0);
    pGrid->addWidget(pScale, 3, 1);
    pGrid->addWidget(new QLabel(QCoreApplication::translate("CReferenceImageDlg", "top-left corner at x")), 3, 2);
    pGrid->addWidget(pOriginX, 3, 3);
    pGrid->addWidget(pUpLabels[2], 3, 4);
    pGrid->addWidget(pOriginUp, 3, 5);
    pLayout->addWidget(pPlace);

    auto* pLook = new QHBoxLayout;
    auto* pOpacity = new QSpinBox;
    pOpacity->setObjectName(QStringLiteral("referenceOpacity"));
    pOpacity->setRange(0, 100);
    pOpacity->setSuffix(QCoreApplication::translate("CReferenceImageDlg", " %"));
    auto* pOpacityLabel = new QLabel(QCoreApplication::translate("CReferenceImageDlg", "&Opacity:"));
    pOpacityLabel->setBuddy(pOpacity);
    auto* pPrint = new QCheckBox(QCoreApplication::translate("CReferenceImageDlg", "P&rint it too"));
    pPrint->setObjectName(QStringLiteral("referencePrint"));
    pLook->addWidget(pOpacityLabel);
    pLook->addWidget(pOpacity);
    pLook->addStretch();
    pLook->addWidget(pPrint);
    pLayout->addLayout(pLook);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pLayout->addWidget(pButtons);
    // Only Cancel is tied straight to the dialog. OK gets a handler further down that can keep it
    // open.
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The lambdas must capture this as &s to work on m_settings itself; a plain [=] would give
    // each a copy of the settings.
    ReferenceImageSettings& s = m_settings;
    // The picture of the file named, for picking places on it.
    auto showFile = [=] {
        const std::string path = pPath->text().trimmed().toStdString();
        // The old picture goes first, so that an empty path or a file that fails leaves none
        // behind to pick places on.
        pPicker->SetImage({});
        pStatus->clear();
        if (path.empty())
            return;
        CBitmap bitmap;
        std::string error;
        if (!LoadReferenceImage(path, bitmap, error)) {
            pStatus->setText(QCoreApplication::translate("CReferenceImageDlg", "This image cannot be used: %1.").arg(QString::fromStdString(error)));
            return;
        }
        pPicker->SetImage(ToQImage(bitmap));
        pStatus->setText(QCoreApplication::translate("CReferenceImageDlg", "%1 x %2 pixels.").arg(bitmap.GetSize().cx).arg(bitmap.GetSize().cy));
    };
    // Brings the labels and the marks in line with s.points, so it must follow each change of a
    // pixel.
    auto showPixels = [=, &s] {
        for (int i = 0; i < 2; i++)
            pPixel[i]->setText(QStringLiteral("%1, %2").arg(s.points[i].px, 0, 'f', 0).arg(s.points[i].py, 0, 'f', 0));
        pPicker->SetMarks(QPointF(s.points[0].px, s.points[0].py), QPointF(s.points[1].px, s.points[1].py));
    };
    // Names the upward axis, z in the Top view and y in the Front view, and enables the fields of
    // the chosen way of placing while disabling those of the other.
    auto follow = [=] {
        const QString up = pTop->isChecked() ? QStringLiteral("z") : QStringLiteral("y");
        for (QLabel* p : pUpLabels)
            p->setText(up);
        const bool bPoints = pByPoints->isChecked();
        for (int i = 0; i < 2; i++)
            for (QWidget* p : {static_cast<QWidget*>(pPick[i]), static_cast<QWidget*>(pUnitsX[i]),
                               static_cast<QWidget*>(pUnitsUp[i])})
                p->setEnabled(bPoints);
        for (QWidget* p : {static_cast<QWidget*>(pScale), static_cast<QWidget*>(pOriginX),
                           static_cast<QWidget*>(pOriginUp)})
            p->setEnabled(!bPoints);
    };
    // The fields from what the track has for a view.
    auto load = [=, &s, this](int nView) {
        // Replaces the whole of m_settings, so whatever was picked or typed for the other view
        // without OK is dropped when the view is switched.
        s = CurrentReferenceSettings(m_doc, nView);
        (nView == CReferenceImages::top ? pTop : pFront)->setChecked(true);
        pPath->setText(QString::fromStdString(s.path));
        (s.bByPoints ? pByPoints : pByScale)->setChecked(true);
        for (int i = 0; i < 2; i++) {
            // The box rounds to its two decimals, and OK reads the box: 12.347 is shown and taken
            // as 12.35.
            pUnitsX[i]->setValue(s.points[i].ux);
            pUnitsUp[i]->setValue(s.points[i].uy);
        }
        pScale->setValue(s.dUnitsPerPixel);
        pOriginX->setValue(s.dOriginX);
        pOriginUp->setValue(s.dOriginUp);
        pOpacity->setValue(s.nOpacity);
        pPrint->setChecked(s.bPrint);
        // Setting the text from code does not raise editingFinished, so the picture has to be
        // asked for here, after the path is in its field.
        showFile();
        showPixels();
        // A button that is already checked sends no toggled, so follow is called outright; the
        // axis letter needs it as well.
        follow();
    };
    pPicker->m_onPick = [=, &s](QPointF pixel) {
        const int i = pPick[0]->isChecked() ? 0 : 1;
        // A click counts for the middle of the pixel it hits: 37.1 and 37.8 both give 37.5.
        s.points[i].px = std::floor(pixel.x()) + 0.5;
        s.points[i].py = std::floor(pixel.y()) + 0.5;
        showPixels();
        // The next click goes to the other place, and its units are next to type.
        pPick[1 - i]->setChecked(true);
        pUnitsX[i]->setFocus();
        pUnitsX[i]->selectAll();
    };
    // Uses clicked, not toggled, because load checks these buttons itself and would otherwise be
    // called again from within. A click on the view already chosen loads it afresh.
    QObject::connect(pFront, &QRadioButton::clicked, &dialog, [=] { load(CReferenceImages::front); });
    QObject::connect(pTop, &QRadioButton::clicked, &dialog, [=] { load(CReferenceImages::top); });
    // The two ways exclude each other, so each switch toggles this button and one connection is
    // enough.
    QObject::connect(pByPoints, &QRadioButton::toggled, &dialog, follow);
    // Comes on Enter or when the field loses focus, so the file is not read at every key.
    QObject::connect(pPath, &QLineEdit::editingFinished, &dialog, showFile);
    // Just empties the field; the track keeps its image until OK.
    QObject::connect(pNone, &QPushButton::clicked, &dialog, [=] {
        pPath->clear();
        showFile();
    });
    QObject::connect(pBrowse, &QPushButton::clicked, &dialog, [&dialog, pPath, showFile] {
        const QString file = QFileDialog::getOpenFileName(
            &dialog, QCoreApplication::translate("CReferenceImageDlg", "Reference Image"), QFileInfo(pPath->text()).path(),
            QCoreApplication::translate("CReferenceImageDlg", "Pictures (*.png *.jpg *.jpeg *.svg);;All files (*)"));
        // Empty when the file dialog was cancelled, and then the old path stays. The filter is a
        // help in choosing, since loading goes by the contents.
        if (!file.isEmpty()) {
            pPath->setText(file);
            showFile();
        }
    });
    // The pixels of the places are not gathered here because they are already in s.
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, [=, &dialog, &s, this] {
        s.nView = pTop->isChecked() ? CReferenceImages::top : CReferenceImages::front;
        s.path = pPath->text().trimmed().toStdString();
        s.bByPoints = pByPoints->isChecked();
        for (int i = 0; i < 2; i++) {
            s.points[i].ux = pUnitsX[i]->value();
            s.points[i].uy = pUnitsUp[i]->value();
        }
        s.dUnitsPerPixel = pScale->value();
        s.dOriginX = pOriginX->value();
        s.dOriginUp = pOriginUp->value();
        s.nOpacity = pOpacity->value();
        s.bPrint = pPrint->isChecked();
        std::string error;
        // On a refusal the reason takes the place of the status text and the fields stay as typed,
        // to be corrected.
        if (ApplyReferenceImage(m_doc, s, error))
            dialog.accept();
        else
            pStatus->setText(QString::fromStdString(error));
    });
    // Runs after the connections are made. It overwrites the other settings, so a caller of
    // DoModal has a say in nView alone.
    load(s.nView);

    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void ReferenceImageCommand(CSplinesView& view, CWnd* pParentWnd)
{
    CVantrelDoc* pDoc = view.GetDocument();
    if (pDoc == nullptr)
        return;
    CReferenceImageDlg dialog(*pDoc, pParentWnd);
    // 1 opens the dialog on the Top view, any other value on the Front view.
    dialog.m_settings.nView = view.n_mView == 1 ? CReferenceImages::top : CReferenceImages::front;
    dialog.DoModal();
}
