#include "ProblemsPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "afxwin.h"
#include "resource.h"

using vantrel::analysis::Problem;

namespace {

std::string Run(const vantrel::analysis::SampleRun& run)
{
    return std::to_string(run.first) + "-" + std::to_string(run.last);
}

// Which segments and samples a problem covers, for the line under the list.
QString Coverage(const Problem& p)
{
    QString s;
    if (p.segments[1] >= 0 && p.segments[1] != p.segments[0])
        s = QCoreApplication::translate("CProblemsPanel", "Segments %1 and %2").arg(p.segments[0]).arg(p.segments[1]);
    else if (p.segments[0] >= 0)
        s = QCoreApplication::translate("CProblemsPanel", "Segment %1").arg(p.segments[0]);
    if (p.runs == 2)
        s += QCoreApplication::translate("CProblemsPanel", ", samples %1 and %2").arg(QString::fromStdString(Run(p.samples[0])), QString::fromStdString(Run(p.samples[1])));
    else if (p.runs == 1)
        s += QCoreApplication::translate("CProblemsPanel", ", samples %1").arg(QString::fromStdString(Run(p.samples[0])));
    if (p.point >= 0)
        s += QCoreApplication::translate("CProblemsPanel", ", point %1").arg(p.point);
    return s;
}

} // namespace

CProblemsPanel::CProblemsPanel(CMDIFrameWnd* pFrame) : m_pFrame(pFrame)
{
    setObjectName(QStringLiteral("problemsPanel"));
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("problemsList"));
    m_pDetail = new QLabel(this);
    m_pDetail->setObjectName(QStringLiteral("problemsDetail"));
    m_pDetail->setWordWrap(true);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->addWidget(m_pList, 1);
    pLayout->addWidget(m_pDetail);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { OnActivated(); });

    // Fix: a command of the frame, enabled by its update handler; the button below the list,
    // the row's shortcut menu and Enter on a row all run it.
    m_pFix = new QAction(QCoreApplication::translate("CProblemsPanel", "&Fix"), this);
    m_pFix->setObjectName(QStringLiteral("problemsFix"));
    m_pFix->setData(ID_PROBLEMS_FIX);
    m_pFix->setStatusTip(AfxToQString(AfxGetCommandPrompt(ID_PROBLEMS_FIX)));
    connect(m_pFix, &QAction::triggered, this, [this] { RunFix(); });
    auto* pButton = new QToolButton(this);
    pButton->setObjectName(QStringLiteral("problemsFixButton"));
    pButton->setDefaultAction(m_pFix);
    pButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pLayout->addWidget(pButton, 0, Qt::AlignLeft);
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowMenu(at); });
    m_pList->installEventFilter(this);
}

void CProblemsPanel::RunFix()
{
    if (m_pFrame)
        m_pFrame->OnCommand(ID_PROBLEMS_FIX);
}

void CProblemsPanel::ShowMenu(const QPoint& at)
{
    // The row under the pointer is chosen first, as a left click would.
    if (QListWidgetItem* pItem = m_pList->itemAt(at))
        m_pList->setCurrentItem(pItem);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("problemsMenu"));
    menu.addAction(m_pFix);
    if (m_pFrame) {
        m_pFrame->AddMenuPrompts(&menu);
        m_pFrame->UpdateCmdUI();
    }
    menu.exec(m_pList->viewport()->mapToGlobal(at));
}

bool CProblemsPanel::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pList && pEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(pEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunFix();
            return true;
        }
    }
    return QWidget::eventFilter(pObject, pEvent);
}

// Wide enough for a collision's line in the words of check.
QSize CProblemsPanel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("segments 10 / 11 (samples 100-120 / 300-320): collision")),
                 240);
}

CTrackState* CProblemsPanel::State()
{
    if (m_pDoc != nullptr && m_life.expired())
        Clear();
    return m_pDoc ? &CTrackState::Of(*m_pDoc) : nullptr;
}

void CProblemsPanel::Clear()
{
    m_bFilling = true;
    m_pList->clear();
    m_shown.clear();
    m_pDoc = nullptr;
    m_life.reset();
    m_bFilling = false;
    UpdateDetail();
}

void CProblemsPanel::ShowProblemsOf(CSplinesView* pView)
{
    CVantrelDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    CTrackProblems* pProblems = pView ? pView->GetProblems() : nullptr;
    static const std::vector<ShownProblem> kNone;
    const std::vector<ShownProblem>& list =
        pProblems ? pProblems->Get(TrackSwitches{pView->m_nEdgeAngle, pView->m_bTunnel}) : kNone;

    if (pDoc != GetDocument()) {
        Clear();
        m_pDoc = pDoc;
        m_life = pDoc ? CTrackState::Of(*pDoc).GetLife() : std::weak_ptr<const void>();
    }
    m_bFilling = true;
    // The rows in the order of the list, which is check's; a row whose problem persists
    // keeps its selection, whatever row it moves to.
    m_shown = list;
    while (m_pList->count() > static_cast<int>(m_shown.size()))
        delete m_pList->takeItem(m_pList->count() - 1);
    for (std::size_t row = 0; row < m_shown.size(); row++) {
        const QString words = QString::fromStdString(m_shown[row].problem.words);
        if (static_cast<int>(row) >= m_pList->count())
            m_pList->addItem(words);
        else if (m_pList->item(static_cast<int>(row))->text() != words)
            m_pList->item(static_cast<int>(row))->setText(words);
        m_pList->item(static_cast<int>(row))->setToolTip(words);
    }
    // The selection follows its problem, and goes with it.
    const int selected = pProblems ? pProblems->m_nSelectedId : -1;
    int selectedRow = -1;
    for (std::size_t row = 0; row < m_shown.size(); row++)
        if (m_shown[row].id == selected)
            selectedRow = static_cast<int>(row);
    if (pProblems && selectedRow < 0)
        pProblems->m_nSelectedId = -1;
    if (selectedRow >= 0)
        m_pList->setCurrentRow(selectedRow);
    else
        m_pList->clearSelection();
    m_bFilling = false;
    UpdateDetail();
}

void CProblemsPanel::UpdateDetail()
{
    const int row = m_pList->currentRow();
    const bool bChosen = row >= 0 && row < static_cast<int>(m_shown.size()) && m_pList->item(row)->isSelected();
    m_pDetail->setText(bChosen ? Coverage(m_shown[static_cast<std::size_t>(row)].problem) : QString());
    // Fix follows the choice once the frame has heard of it.
    if (m_pFrame)
        QTimer::singleShot(0, this, [this] {
            if (m_pFrame)
                m_pFrame->UpdateCmdUI();
        });
}

void CProblemsPanel::OnSelectionChanged()
{
    UpdateDetail();
    if (m_bFilling)
        return;
    CTrackState* pState = State();
    if (pState == nullptr)
        return;
    const QList<QListWidgetItem*> items = m_pList->selectedItems();
    const int row = items.isEmpty() ? -1 : m_pList->row(items.front());
    // Every window of the track marks it.
    pState->ChooseProblem(row >= 0 && row < static_cast<int>(m_shown.size()) ? m_shown[static_cast<std::size_t>(row)].id
                                                                               : -1);
}

void CProblemsPanel::OnActivated()
{
    const int row = m_pList->currentRow();
    if (State() == nullptr || m_pFrame == nullptr || row < 0 || row >= static_cast<int>(m_shown.size()))
        return;
    // The track's editing window: the active one when it is one, else the first (a preview
    // or profile window brings up an editing window of its track); the problem's point, or
    // the start of its segment, becomes the current point there.
    CMDIChildWnd* pChild = nullptr;
    CSplinesView* pView = nullptr;
    for (CMDIChildWnd* pOther : m_pFrame->GetChildFramesOf(m_pDoc)) {
        auto* pOtherView = dynamic_cast<CSplinesView*>(pOther->GetActiveView());
        if (pOtherView && (pView == nullptr || pOther == m_pFrame->MDIGetActive())) {
            pChild = pOther;
            pView = pOtherView;
        }
    }
    if (pChild == nullptr)
        return;
    m_pFrame->MDIActivate(pChild);
    if (QWidget* pWidget = pChild->GetWidget()) {
        if (pWidget->isMinimized())
            pWidget->showNormal();
        pWidget->raise();
        pWidget->setFocus();
    }
    const Problem& p = m_shown[static_cast<std::size_t>(row)].problem;
    const int nPoint = p.point >= 0 ? p.point : p.segments[0] >= 0 ? 2 * p.segments[0] : -1;
    if (nPoint >= 0 && nPoint < 24)
        pView->SetCurrentPoint(nPoint);
}
