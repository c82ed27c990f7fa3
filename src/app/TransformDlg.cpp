/*
 * Moves, turns, scales or mirrors the selected points, or the whole track, while the dialog is
 * open. An edit gesture is begun first and its starting points are copied; each result is computed
 * from that copy, so changes in the fields replace one another and do not add up. Results are
 * shown through the gesture as the fields change, and OK takes one after ShapeRefusal has found
 * nothing against it. On the way out the gesture is either committed or cancelled.
 */
#include "TransformDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogRows.h"
#include "Transforms.h"
#include "msgbox.h"
#include "vantrelView.h"

using vantrel::analysis::Problem;
using vantrel::analysis::ProblemKind;

namespace {

// How many new problems the dialog lists; the marks in the views show them all.
constexpr std::size_t kListedProblems = 4;

QString Tr(const char* text)
{
    return QCoreApplication::translate("CTransformDlg", text);
}

// "3", "3 and 5", "3, 5 and 8".
QString PointList(const std::vector<int>& points)
{
    QString list;
    for (std::size_t i = 0; i < points.size(); i++)
        list += (i == 0 ? QString()
                        : (i + 1 == points.size() ? QCoreApplication::translate("CTransformDlg", " and ") : QStringLiteral(", "))) +
                QString::number(points[i]);
    return list;
}

// What keeps points from being moved: they would leave what a track file can hold.
QString OutsideText(const std::vector<int>& points, bool bDone)
{
    // The first index tells the preview from a refused OK, the second one point from several. The
    // macro just marks the words for translation; Tr looks them up when they are needed.
    const char* const texts[2][2] = {
        {QT_TRANSLATE_NOOP("CTransformDlg", "Not possible: point %1 would lie outside what a track file can hold."),
         QT_TRANSLATE_NOOP("CTransformDlg", "Not possible: points %1 would lie outside what a track file can hold.")},
        {QT_TRANSLATE_NOOP("CTransformDlg", "Nothing was moved: point %1 would lie outside what a track file can hold."),
         QT_TRANSLATE_NOOP("CTransformDlg", "Nothing was moved: points %1 would lie outside what a track file can hold.")}};
    return Tr(texts[bDone ? 1 : 0][points.size() == 1 ? 0 : 1]).arg(PointList(points));
}

std::string Place(const Problem& p)
{
    return "(" + vantrel::analysis::ShortNumber(p.position[0]) + ", " + vantrel::analysis::ShortNumber(p.position[1]) +
           ", " + vantrel::analysis::ShortNumber(p.position[2]) + ")";
}

QDoubleSpinBox* Spin(const char* name, double lo, double hi, double value, const char* suffix, int nDecimals)
{
    QDoubleSpinBox* p = ValueSpin(QString::fromLatin1(name), lo, hi, value, QString::fromUtf8(suffix), nDecimals);
    // Numbers are written with a decimal point whatever the system's language, so half is 0.5 and
    // not 0,5.
    p->setLocale(QLocale::c());
    return p;
}

QComboBox* Choice(const char* name, const QStringList& items)
{
    auto* p = new QComboBox;
    p->setObjectName(QString::fromLatin1(name));
    p->addItems(items);
    return p;
}

} // namespace

// An empty string means the result may be taken. Points outside the file's range are refused
// whatever the settings say; a collision counts only while Keep Track Clear is on.
CString ShapeRefusal(CEditGesture& edit, const TransformResult& result)
{
    if (!result.outside.empty())
        return CString(OutsideText(result.outside, true).toUtf8().constData());
    if (!CEditorSettings::Get().KeepClear())
        return CString();
    // Problems of other kinds do not stand in the way, and the message names the first collision
    // found.
    for (const Problem& p : edit.NewProblems(result.points))
        if (p.kind == ProblemKind::Collision)
            return CString(QCoreApplication::translate("CTransformDlg", "Nothing was moved: Keep Track Clear is on, and the road would run into itself at %1.")
                               .arg(QString::fromStdString(Place(p)))
                               .toUtf8()
                               .constData());
    return CString();
}

void TransformCommand(CSplinesView& view, CWnd* pParentWnd)
{
    CVantrelDoc* pDoc = view.GetDocument();
    CEditGesture* pEdit = view.GetEdit();
    if (pDoc == nullptr || pEdit == nullptr)
        return;
    const std::vector<int> selected = CTrackState::Of(*pDoc).SelectedPoints();
    // The direction points of selected on-track points turn, scale and mirror with them.
    std::vector<int> which;
    for (int i : selected) {
        // Relies on the selection being in ascending order, since it compares with the last entry
        // alone. An even index is an on-track point and the next one its direction point: a
        // selection of 2, 3 and 6 gives 2, 3, 6, 7, where 3 came in with 2 and is not added twice.
        // A point listed twice might be transformed twice.
        if (which.empty() || which.back() != i)
            which.push_back(i);
        if (i % 2 == 0)
            which.push_back(i + 1);
    }
    pEdit->Begin(&view);
    // Taken after Begin, and a copy, so it stays put while the gesture shows other points.
    const CTrackPoints start = pEdit->GetStart();

    // Whether the dialog's changes still count: not while it is taken down.
    bool bLive = true;
    QDialog dialog(DialogParent(pParentWnd));
    // Counts the points as selected, without the direction points added above: with 2, 3 and 6
    // selected it says 3, though four are transformed.
    const QString intro = selected.empty()
                              ? QCoreApplication::translate("CTransformDlg", "No points are selected: the whole track is transformed.")
                              : QCoreApplication::translate("CTransformDlg", "The %1 selected points are transformed; their direction points go along with them.")
                                    .arg(selected.size());
    QVBoxLayout* pLayout = BeginDialog(dialog, QStringLiteral("transformDialog"), QCoreApplication::translate("CTransformDlg", "Transform"), intro);

    auto* pTabs = new QTabWidget;
    pTabs->setObjectName(QStringLiteral("transformKind"));
    pTabs->setUsesScrollButtons(false); // every kind in sight
    // The order of the calls sets the tab numbers that result() switches on, so a new page must be
    // matched there.
    auto page = [&](const QString& title) {
        auto* pPage = new QWidget;
        auto* pForm = new QFormLayout(pPage);
        pTabs->addTab(pPage, title);
        return pForm;
    };
    QFormLayout* pMove = page(QCoreApplication::translate("CTransformDlg", "&Move"));
    QDoubleSpinBox* pMoveAxes[3] = {Spin("moveX", -2000, 2000, 0, "", 2), Spin("moveY", -2000, 2000, 0, "", 2),
                                    Spin("moveZ", -2000, 2000, 0, "", 2)};
    pMove->addRow(QCoreApplication::translate("CTransformDlg", "d&x"), pMoveAxes[0]);
    pMove->addRow(QCoreApplication::translate("CTransformDlg", "d&y"), pMoveAxes[1]);
    pMove->addRow(QCoreApplication::translate("CTransformDlg", "d&z"), pMoveAxes[2]);

    QFormLayout* pRotate = page(QCoreApplication::translate("CTransformDlg", "&Rotate"));
    // Starts at 90, so merely opening this page already shows a quarter turn.
    QDoubleSpinBox* pAngle = Spin("rotateAngle", -360, 360, 90, "\u00b0", 2);
    QComboBox* pRotateAxis = Choice("rotateAxis", {QCoreApplication::translate("CTransformDlg", "y (vertical)"), QStringLiteral("x"), QStringLiteral("z")});
    pRotate->addRow(QCoreApplication::translate("CTransformDlg", "&Angle"), pAngle);
    pRotate->addRow(QCoreApplication::translate("CTransformDlg", "A&bout"), pRotateAxis);

    QFormLayout* pScale = page(QCoreApplication::translate("CTransformDlg", "&Scale"));
    // The lower limit keeps out zero, which would press the points together at the centre, and
    // negative factors, which would mirror them.
    QDoubleSpinBox* pFactor = Spin("scaleFactor", 0.01, 100, 1, "", 3);
    auto* pPerAxis = new QCheckBox(QCoreApplication::translate("CTransformDlg", "&Per axis"));
    pPerAxis->setObjectName(QStringLiteral("scalePerAxis"));
    QDoubleSpinBox* pFactors[3] = {Spin("scaleX", 0.01, 100, 1, "", 3), Spin("scaleY", 0.01, 100, 1, "", 3),
                                   Spin("scaleZ", 0.01, 100, 1, "", 3)};
    pScale->addRow(QCoreApplication::translate("CTransformDlg", "&Factor"), pFactor);
    pScale->addRow(pPerAxis);
    const char* const names[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; a++) {
        pScale->addRow(QString::fromLatin1(names[a]), pFactors[a]);
        // Matches the unchecked box, which sends no signal until it is first toggled.
        pFactors[a]->setEnabled(false);
    }
    QObject::connect(pPerAxis, &QCheckBox::toggled, pFactor, [pFactor, pFactors](bool bOn) {
        pFactor->setEnabled(!bOn);
        for (QDoubleSpinBox* p : pFactors)
            p->setEnabled(bOn);
    });

    QFormLayout* pMirror = page(QCoreApplication::translate("CTransformDlg", "M&irror"));
    QComboBox* pMirrorAxis = Choice("mirrorAxis", {QCoreApplication::translate("CTransformDlg", "x (left and right)"),
                                                    QCoreApplication::translate("CTransformDlg", "z (front and back)")});
    pMirror->addRow(QCoreApplication::translate("CTransformDlg", "I&n"), pMirrorAxis);
    pLayout->addWidget(pTabs);

    auto* pCentreForm = new QFormLayout;
    QComboBox* pCentre = Choice("transformCentre", {QCoreApplication::translate("CTransformDlg", "the selection's centre"),
                                                    QCoreApplication::translate("CTransformDlg", "the track's centre"),
                                                    QCoreApplication::translate("CTransformDlg", "the volume's centre")});
    if (selected.empty()) {
        // Without a selection its centre is the track's.
        pCentre->setCurrentIndex(1);
        // This role is where the combo box's standard model keeps an item's flags; 0 takes them
        // away, so the entry is seen but disabled.
        pCentre->setItemData(0, 0, Qt::UserRole - 1); // not to be chosen
    }
    pCentreForm->addRow(QCoreApplication::translate("CTransformDlg", "&Centre"), pCentre);
    pLayout->addLayout(pCentreForm);

    auto* pNote = new QLabel;
    pNote->setObjectName(QStringLiteral("transformNote"));
    pNote->setWordWrap(true);
    pLayout->addWidget(pNote);
    QDialogButtonBox* pButtons = EndDialog(dialog, pLayout);

    // In the order of the entries in the Centre box. They are worked out once from the starting
    // points, so the centre does not wander with the preview. Without a selection the first two
    // are the same.
    const VERTEX centres[3] = {CentreOfPoints(start, selected), CentreOfPoints(start, {}),
                               VERTEX{view.m_nSizeX / 2.0f, view.m_nSizeY / 2.0f, view.m_nSizeZ / 2.0f}};
    // Reads the fields and computes, but shows nothing, so the preview and OK can both call it and
    // get the same result for the same fields.
    auto result = [&] {
        TrackTransform t;
        // A combo box without a current entry gives -1, which is brought to 0.
        t.centre = centres[std::clamp(pCentre->currentIndex(), 0, 2)];
        switch (pTabs->currentIndex()) {
        case 0:
            t.kind = TrackTransform::Move;
            for (int a = 0; a < 3; a++)
                t.offset[a] = pMoveAxes[a]->value();
            break;
        case 1:
            t.kind = TrackTransform::Rotate;
            t.degrees = pAngle->value();
            // Follows the order of the entries, where y comes first: 1 is x, 2 is z, and the rest
            // is y.
            t.axis = pRotateAxis->currentIndex() == 1 ? TransformAxis::X
                                                      : (pRotateAxis->currentIndex() == 2 ? TransformAxis::Z : TransformAxis::Y);
            break;
        case 2:
            t.kind = TrackTransform::Scale;
            // Without "Per axis" the single factor goes to all three axes.
            for (int a = 0; a < 3; a++)
                t.factor[a] = pPerAxis->isChecked() ? pFactors[a]->value() : pFactor->value();
            break;
        default:
            t.kind = TrackTransform::Mirror;
            t.axis = pMirrorAxis->currentIndex() == 1 ? TransformAxis::Z : TransformAxis::X;
            break;
        }
        return ApplyTransform(start, which, t);
    };
    // Live: every window of the track shows the result, with its marks; the note says what
    // would keep OK from taking it and which problems it makes.
    auto preview = [&] {
        // A move has no centre, so the box is off on that page.
        pCentre->setEnabled(pTabs->currentIndex() != 0);
        const TransformResult r = result();
        if (!r.outside.empty()) {
            // Puts the windows back to the start, so that none goes on showing an earlier result
            // that no longer fits the fields.
            pEdit->Show(start);
            pNote->setText(OutsideText(r.outside, false));
            return;
        }
        pEdit->Show(r.points);
        const std::vector<Problem> added = pEdit->NewProblems(r.points);
        QString text;
        bool bCollision = false;
        // Goes on past the listed problems, because a collision further down must still bring the
        // line about Keep Track Clear. With 7 new problems it lists 4 and adds "and 3 more".
        for (std::size_t i = 0; i < added.size(); i++) {
            bCollision = bCollision || added[i].kind == ProblemKind::Collision;
            if (i < kListedProblems)
                text += (text.isEmpty() ? QCoreApplication::translate("CTransformDlg", "New problems:\n") : QStringLiteral("\n")) +
                        QString::fromStdString(added[i].words);
        }
        if (added.size() > kListedProblems)
            text += QCoreApplication::translate("CTransformDlg", "\nand %1 more").arg(added.size() - kListedProblems);
        if (bCollision && CEditorSettings::Get().KeepClear())
            text += QCoreApplication::translate("CTransformDlg", "\nKeep Track Clear is on: OK will not make the road run into itself.");
        // Empty when there is nothing to report, which clears an earlier note.
        pNote->setText(text);
    };
    auto changed = [&bLive, &preview] {
        if (bLive)
            preview();
    };
    for (QDoubleSpinBox* p : {pMoveAxes[0], pMoveAxes[1], pMoveAxes[2], pAngle, pFactor, pFactors[0], pFactors[1], pFactors[2]})
        QObject::connect(p, &QDoubleSpinBox::valueChanged, &dialog, changed);
    for (QComboBox* p : {pRotateAxis, pMirrorAxis, pCentre})
        QObject::connect(p, &QComboBox::currentIndexChanged, &dialog, changed);
    QObject::connect(pPerAxis, &QCheckBox::toggled, &dialog, changed);
    QObject::connect(pTabs, &QTabWidget::currentChanged, &dialog, changed);

    // OK takes the result only when it may become the track; else it says why and the
    // dialog stays.
    QObject::disconnect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (!bLive)
            return;
        const TransformResult r = result();
        const CString why = ShapeRefusal(*pEdit, r);
        if (!why.IsEmpty()) {
            AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Shown once more so that the gesture holds exactly the checked points when it is
        // committed.
        pEdit->Show(r.points);
        dialog.accept();
    });
    // No field has changed yet, so the note and the state of the Centre box are set by hand before
    // the dialog opens.
    preview();
    const bool bAccepted = dialog.exec() == QDialog::Accepted;
    // Signals that still arrive while the widgets are destroyed must not show anything through a
    // gesture that has ended.
    bLive = false;
    // The gesture may have ended while the dialog was open, and then there is nothing to commit
    // even after OK.
    if (bAccepted && pEdit->IsActive())
        pEdit->Commit();
    else
        pEdit->Cancel();
}
