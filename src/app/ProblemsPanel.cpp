#include "ProblemsPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "afxwin.h"

using vantrel::analysis::Problem;

namespace {

std::string Run(const vantrel::analysis::SampleRun& run)
{
    return std::to_string(run.first) + "-" + std::to_string(run.last);
}

// Which segments and samples a problem covers, for the line under the list.
QString Coverage(const Problem& p)
{
    std::string s;
    if (p.segments[1] >= 0 && p.segments[1] != p.segments[0])
        s = "Segments " + std::to_string(p.segments[0]) + " and " + std::to_string(p.segments[1]);
    else if (p.segments[0] >= 0)
        s = "Segment " + std::to_string(p.segments[0]);
    if (p.runs == 2)
        s += ", samples " + Run(p.samples[0]) + " and " + Run(p.samples[1]);
    else if (p.runs == 1)
        s += ", samples " + Run(p.samples[0]);
    if (p.point >= 0)
        s += ", point " + std::to_string(p.point);
    return QString::fromStdString(s);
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
}

// Wide enough for a collision's line in the words of check.
QSize CProblemsPanel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("segments 10 / 11 (samples 100-120 / 300-320): collision")),
                 240);
}

CTrackProblems* CProblemsPanel::Problems() const
{
    // Compared, never followed, until it is found among the open tracks.
    for (CDocTemplate* pTemplate : AfxGetApp()->GetDocTemplates())
        for (CDocument* pDoc : pTemplate->GetDocuments())
            if (pDoc == m_pDoc)
                return &CTrackState::Of(*m_pDoc).GetProblems();
    return nullptr;
}

void CProblemsPanel::ShowProblemsOf(CSplinesView* pView)
{
    CVantrelDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    CTrackProblems* pProblems = pView ? pView->GetProblems() : nullptr;
    static const std::vector<ShownProblem> kNone;
    const std::vector<ShownProblem>& list =
        pProblems ? pProblems->Get(TrackSwitches{pView->m_nEdgeAngle, pView->m_bTunnel}) : kNone;

    m_bFilling = true;
    if (pDoc != m_pDoc) {
        m_pList->clear();
        m_shown.clear();
        m_pDoc = pDoc;
    }
    // Rows whose problem is gone go; the others keep their place and take the new words;
    // new problems are added at the end.
    for (int row = static_cast<int>(m_shown.size()) - 1; row >= 0; row--) {
        const int id = m_shown[static_cast<std::size_t>(row)].id;
        auto it = std::find_if(list.begin(), list.end(), [id](const ShownProblem& s) { return s.id == id; });
        if (it == list.end()) {
            delete m_pList->takeItem(row);
            m_shown.erase(m_shown.begin() + row);
        } else {
            m_shown[static_cast<std::size_t>(row)] = *it;
            m_pList->item(row)->setText(QString::fromStdString(it->problem.words));
            m_pList->item(row)->setToolTip(QString::fromStdString(it->problem.words));
        }
    }
    for (const ShownProblem& s : list) {
        auto it = std::find_if(m_shown.begin(), m_shown.end(), [&s](const ShownProblem& r) { return r.id == s.id; });
        if (it != m_shown.end())
            continue;
        m_shown.push_back(s);
        m_pList->addItem(QString::fromStdString(s.problem.words));
        m_pList->item(m_pList->count() - 1)->setToolTip(QString::fromStdString(s.problem.words));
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
}

void CProblemsPanel::OnSelectionChanged()
{
    UpdateDetail();
    CTrackProblems* pProblems = Problems();
    if (m_bFilling || !pProblems || m_pDoc == nullptr)
        return;
    const QList<QListWidgetItem*> items = m_pList->selectedItems();
    const int row = items.isEmpty() ? -1 : m_pList->row(items.front());
    const int id = row >= 0 && row < static_cast<int>(m_shown.size()) ? m_shown[static_cast<std::size_t>(row)].id : -1;
    if (id == pProblems->m_nSelectedId)
        return;
    pProblems->m_nSelectedId = id;
    // Every window of the document marks it.
    for (CView* pView : m_pDoc->GetViews())
        pView->Invalidate(FALSE);
}

void CProblemsPanel::OnActivated()
{
    if (m_pDoc == nullptr || m_pFrame == nullptr)
        return;
    const std::vector<CMDIChildWnd*> children = m_pFrame->GetChildFramesOf(m_pDoc);
    if (children.empty())
        return;
    CMDIChildWnd* pChild = children.front();
    for (CMDIChildWnd* pOther : children)
        if (pOther == m_pFrame->MDIGetActive())
            pChild = pOther;
    m_pFrame->MDIActivate(pChild);
    if (QWidget* pWidget = pChild->GetWidget()) {
        if (pWidget->isMinimized())
            pWidget->showNormal();
        pWidget->raise();
        pWidget->setFocus();
    }
}
