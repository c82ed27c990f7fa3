#include "PointPanel.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "vantrelView.h"

namespace {

// Wide enough for points far outside the working volume, which must show as they are.
constexpr int kLimit = 999999;

} // namespace

CPointPanel::CPointPanel(std::function<CSplinesView*()> activeView, QWidget* pParent)
    : QWidget(pParent), m_activeView(std::move(activeView)), m_pNumber(new QLabel(this)), m_pKind(new QLabel(this))
{
    setObjectName(QStringLiteral("pointPanel"));
    auto* pLayout = new QFormLayout(this);
    m_pNumber->setObjectName(QStringLiteral("pointNumber"));
    m_pKind->setObjectName(QStringLiteral("pointKind"));
    pLayout->addRow(tr("Point"), m_pNumber);
    pLayout->addRow(QString(), m_pKind);
    const char* const names[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; a++) {
        auto* pBox = new QSpinBox(this);
        pBox->setObjectName(QStringLiteral("point") + QString::fromLatin1(names[a]).toUpper());
        pBox->setRange(-kLimit, kLimit);
        // A value counts once it is typed (Enter, leaving the box) or stepped, not per digit.
        pBox->setKeyboardTracking(false);
        connect(pBox, &QSpinBox::valueChanged, this, [this] { OnValueChanged(); });
        pLayout->addRow(QString::fromLatin1(names[a]), pBox);
        m_pAxes[a] = pBox;
    }
    Refresh();
}

void CPointPanel::Refresh()
{
    CSplinesView* pView = m_activeView ? m_activeView() : nullptr;
    CVantrelDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    const int i = pView ? pView->GetCurrentPoint() : -1;
    const bool bPoint = pDoc != nullptr && i >= 0;
    m_bRefreshing = true;
    if (bPoint) {
        const VERTEX v = pDoc->GetPoints()[static_cast<size_t>(i)];
        m_pNumber->setText(QString::number(i));
        m_pKind->setText(i % 2 == 0 ? tr("on the track") : tr("sets a direction"));
        const float coords[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; a++) {
            // Whole units, as the handles show them; a value beyond the boxes shows at their end.
            const long long n = TruncToInt(coords[a]);
            m_pAxes[a]->setValue(static_cast<int>(std::clamp<long long>(n, -kLimit, kLimit)));
        }
    } else {
        m_pNumber->setText(tr("none"));
        m_pKind->setText(tr("Click a handle, or press Tab in a view"));
    }
    for (QSpinBox* pBox : m_pAxes) {
        pBox->setEnabled(bPoint);
        if (!bPoint)
            pBox->clear();
    }
    m_bRefreshing = false;
}

void CPointPanel::OnValueChanged()
{
    if (m_bRefreshing)
        return;
    CSplinesView* pView = m_activeView ? m_activeView() : nullptr;
    if (pView && pView->GetCurrentPoint() >= 0)
        pView->MovePoint(pView->GetCurrentPoint(), m_pAxes[0]->value(), m_pAxes[1]->value(), m_pAxes[2]->value());
    // What the point came to (clamped, on the grid), or back to what it was.
    Refresh();
}
