#include "PointPanel.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "afxwin.h"
#include "vantrelView.h"

namespace {

// Wide enough for points far outside the working volume, which must show as they are.
constexpr double kLimit = 999999;

} // namespace

// A coordinate to read and type: as the status bar shows it, decimals taken. Ctrl+Z and
// Ctrl+Y go to the track unless the box has typing of its own to undo or redo.
class CCoordinateBox : public QDoubleSpinBox {
public:
    explicit CCoordinateBox(QWidget* pParent) : QDoubleSpinBox(pParent)
    {
        QLocale locale = QLocale::c();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        setLocale(locale);
        setDecimals(CSplinesView::kCoordinateDecimals);
        setRange(-kLimit, kLimit);
        // A value counts once it is typed (Enter, leaving the box) or stepped, not per digit.
        setKeyboardTracking(false);
    }

    QString textFromValue(double v) const override { return AfxToQString(CSplinesView::CoordinateText(v)); }

    // What was typed has counted: it is no edit of the box's own any more.
    void ForgetTyping() { lineEdit()->setText(lineEdit()->text()); }

protected:
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::ShortcutOverride) {
            const auto* pKey = static_cast<QKeyEvent*>(pEvent);
            if ((pKey->matches(QKeySequence::Undo) && !lineEdit()->isUndoAvailable()) ||
                (pKey->matches(QKeySequence::Redo) && !lineEdit()->isRedoAvailable()))
                return true; // left unaccepted: the window's keys take it
        }
        return QDoubleSpinBox::event(pEvent);
    }
};

CPointPanel::CPointPanel(std::function<CSplinesView*()> activeView, QWidget* pParent)
    : QWidget(pParent), m_activeView(std::move(activeView)), m_pNumber(new QLabel(this)), m_pKind(new QLabel(this))
{
    setObjectName(QStringLiteral("pointPanel"));
    auto* pLayout = new QFormLayout(this);
    m_pNumber->setObjectName(QStringLiteral("pointNumber"));
    m_pKind->setObjectName(QStringLiteral("pointKind"));
    pLayout->addRow(QCoreApplication::translate("CPointPanel", "Point"), m_pNumber);
    pLayout->addRow(QString(), m_pKind);
    const char* const names[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; a++) {
        auto* pBox = new CCoordinateBox(this);
        pBox->setObjectName(QStringLiteral("point") + QString::fromLatin1(names[a]).toUpper());
        connect(pBox, &QDoubleSpinBox::valueChanged, this, [this, a] { OnValueChanged(a); });
        pLayout->addRow(QString::fromLatin1(names[a]), pBox);
        m_pAxes[a] = pBox;
    }
    // dx, dy and dz for every selected point at once, 0 again once they moved.
    m_pOffsetLabel = new QLabel(QCoreApplication::translate("CPointPanel", "offset"), this);
    m_pOffsetRow = new QWidget(this);
    m_pOffsetRow->setObjectName(QStringLiteral("offsetRow"));
    auto* pOffsetLayout = new QHBoxLayout(m_pOffsetRow);
    pOffsetLayout->setContentsMargins(0, 0, 0, 0);
    for (int a = 0; a < 3; a++) {
        auto* pBox = new CCoordinateBox(m_pOffsetRow);
        pBox->setObjectName(QStringLiteral("offset") + QString::fromLatin1(names[a]).toUpper());
        pBox->setToolTip(QStringLiteral("d") + QString::fromLatin1(names[a]));
        connect(pBox, &QDoubleSpinBox::valueChanged, this, [this, a] { OnOffsetChanged(a); });
        pOffsetLayout->addWidget(pBox);
        m_pOffset[a] = pBox;
    }
    pLayout->addRow(m_pOffsetLabel, m_pOffsetRow);
    Refresh();
}

void CPointPanel::Refresh()
{
    CSplinesView* pView = m_activeView ? m_activeView() : nullptr;
    CVantrelDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    const int i = pView ? pView->GetCurrentPoint() : -1;
    const bool bPoint = pDoc != nullptr && i >= 0;
    const VERTEX v = bPoint ? pDoc->GetPoints()[static_cast<size_t>(i)] : VERTEX{};
    const std::size_t nSelected = pView ? pView->GetSelection().count() : 0;
    if (pView == m_pShownView && (bPoint ? i : -1) == m_nShownPoint && std::memcmp(&v, &m_shown, sizeof v) == 0 &&
        nSelected == m_nShownSelected)
        return;
    m_pShownView = pView;
    m_nShownPoint = bPoint ? i : -1;
    m_shown = v;
    m_nShownSelected = nSelected;
    m_pOffsetLabel->setVisible(nSelected > 1);
    m_pOffsetRow->setVisible(nSelected > 1);

    m_bRefreshing = true;
    if (bPoint) {
        m_pNumber->setText(QString::number(i));
        m_pKind->setText(i % 2 == 0 ? QCoreApplication::translate("CPointPanel", "on the track") : QCoreApplication::translate("CPointPanel", "sets a direction"));
        // A value beyond the boxes shows at their end.
        const float coords[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; a++)
            m_pAxes[a]->setValue(std::clamp(static_cast<double>(coords[a]), -kLimit, kLimit));
    } else {
        m_pNumber->setText(QCoreApplication::translate("CPointPanel", "none"));
        m_pKind->setText(QCoreApplication::translate("CPointPanel", "Click a handle, or press Tab in a view"));
    }
    for (CCoordinateBox* pBox : m_pAxes) {
        pBox->setEnabled(bPoint);
        if (!bPoint)
            pBox->clear();
    }
    m_bRefreshing = false;
}

void CPointPanel::OnOffsetChanged(int nAxis)
{
    if (m_bRefreshing)
        return;
    CSplinesView* pView = m_activeView ? m_activeView() : nullptr;
    double offset[3] = {0, 0, 0};
    offset[nAxis] = m_pOffset[nAxis]->value();
    if (pView && offset[nAxis] != 0)
        pView->MoveSelectionBy(offset[0], offset[1], offset[2]);
    m_bRefreshing = true;
    m_pOffset[nAxis]->setValue(0);
    m_bRefreshing = false;
    m_pOffset[nAxis]->ForgetTyping();
    m_nShownPoint = -2;
    Refresh();
}

void CPointPanel::OnValueChanged(int nAxis)
{
    if (m_bRefreshing)
        return;
    CSplinesView* pView = m_activeView ? m_activeView() : nullptr;
    if (pView && pView->GetCurrentPoint() >= 0) {
        // Only the box typed in moves: the others show their values rounded.
        double target[3];
        std::fill(target, target + 3, std::numeric_limits<double>::quiet_NaN());
        target[nAxis] = m_pAxes[nAxis]->value();
        pView->MovePoint(pView->GetCurrentPoint(), target[0], target[1], target[2]);
    }
    // What the point came to (clamped, on the grid), or back to what it was.
    m_nShownPoint = -2;
    Refresh();
    for (CCoordinateBox* pBox : m_pAxes)
        pBox->ForgetTyping();
}
