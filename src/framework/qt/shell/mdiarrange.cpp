#include "mdiframe.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "mdichild.h"

// Where new document windows go, and Cascade, Tile and Arrange Icons.

namespace {

// A window arranged by Cascade or Tile keeps at least this much of its area.
constexpr int kMinArrangedWidth = 160;
constexpr int kMinArrangedHeight = 120;

} // namespace

QRect CMDIFrameWnd::NextChildGeometry()
{
    if (m_pMdiArea == nullptr)
        return QRect();
    // While the main window is still hidden its layout has not run yet; once it has, the
    // area keeps its old size until it is shown, while the stack that holds it has the size
    // the area will get.
    if (m_pWidget && m_pWidget->layout())
        m_pWidget->layout()->activate();
    QSize area = m_pMdiArea->contentsRect().size();
    if (m_pClientStack && m_pClientStack->currentWidget() == m_pMdiArea)
        area += m_pClientStack->contentsRect().size() - m_pMdiArea->size();
    const QSize size(std::max(area.width() * 3 / 4, 240), std::max(area.height() * 3 / 4, 180));
    const int nStep = m_pMdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
    QPoint pos(m_nNextCascade * nStep, m_nNextCascade * nStep);
    if (m_nNextCascade > 0 && (pos.x() + size.width() > area.width() || pos.y() + size.height() > area.height())) {
        m_nNextCascade = 0;
        pos = QPoint(0, 0);
    }
    m_nNextCascade++;
    return QRect(pos, size);
}

std::vector<QMdiSubWindow*> CMDIFrameWnd::ArrangeableWindows(QRect& rArea)
{
    std::vector<QMdiSubWindow*> windows;
    if (m_pMdiArea == nullptr)
        return windows;
    rArea = m_pMdiArea->viewport()->rect();
    int nIconHeight = 0;
    for (CMDIChildWnd* pChild : m_activationOrder) {
        QMdiSubWindow* pSub = pChild->GetSubWindow();
        if (pSub == nullptr || pSub->isHidden())
            continue;
        if (pSub->isMinimized()) {
            nIconHeight = std::max(nIconHeight, pSub->height());
            continue;
        }
        windows.push_back(pSub);
    }
    // Minimized windows keep their row along the bottom edge.
    if (nIconHeight > 0 && rArea.height() - nIconHeight >= kMinArrangedHeight)
        rArea.setBottom(rArea.bottom() - nIconHeight);
    // A maximized window fills the area; arranging puts them all back to normal first.
    for (QMdiSubWindow* pSub : windows)
        if (pSub->isMaximized())
            pSub->showNormal();
    return windows;
}

void CMDIFrameWnd::OnWindowCascade()
{
    QRect area;
    const std::vector<QMdiSubWindow*> windows = ArrangeableWindows(area);
    if (windows.empty())
        return;
    const int nStep = m_pMdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    // As many steps as fit while a window keeps half the area; beyond that the cascade
    // starts again at the top left.
    const int nFit = std::max(1, std::min(area.width() / 2, area.height() / 2) / nStep + 1);
    const int nSteps = std::min(static_cast<int>(windows.size()), nFit);
    const QSize size(std::max(area.width() - (nSteps - 1) * nStep, kMinArrangedWidth),
                     std::max(area.height() - (nSteps - 1) * nStep, kMinArrangedHeight));
    // From the back to the front: the active window ends on top, furthest down the cascade.
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; i++) {
        QMdiSubWindow* pSub = windows[static_cast<std::size_t>(n - 1 - i)];
        const int k = i % nSteps;
        pSub->setGeometry(QRect(area.topLeft() + QPoint(k * nStep, k * nStep), size));
        pSub->raise();
    }
    m_nNextCascade = n % nSteps;
}

void CMDIFrameWnd::Tile(bool bHorizontal)
{
    QRect area;
    const std::vector<QMdiSubWindow*> windows = ArrangeableWindows(area);
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    // Up to three windows share the area in one line; more go into a grid with as many
    // lines as the square root, the later lines one window longer where n does not divide.
    const int nLines = n <= 3 ? 1 : static_cast<int>(std::sqrt(static_cast<double>(n)));
    // bHorizontal: lines are columns, and the windows of a column lie one above the other.
    const int nAcross = bHorizontal ? area.width() : area.height();
    const int nAlong = bHorizontal ? area.height() : area.width();
    int nWindow = 0;
    for (int line = 0; line < nLines; line++) {
        const int nInLine = n / nLines + (line >= nLines - n % nLines ? 1 : 0);
        const int a0 = nAcross * line / nLines;
        const int a1 = nAcross * (line + 1) / nLines;
        for (int j = 0; j < nInLine; j++, nWindow++) {
            const int b0 = nAlong * j / nInLine;
            const int b1 = nAlong * (j + 1) / nInLine;
            const QRect rc = bHorizontal ? QRect(area.left() + a0, area.top() + b0, a1 - a0, b1 - b0)
                                         : QRect(area.left() + b0, area.top() + a0, b1 - b0, a1 - a0);
            windows[static_cast<std::size_t>(nWindow)]->setGeometry(rc);
        }
    }
}

void CMDIFrameWnd::OnWindowTile() { Tile(true); }

void CMDIFrameWnd::OnWindowTileVert() { Tile(false); }
void CMDIFrameWnd::OnWindowArrange()
{
    if (m_pMdiArea == nullptr)
        return;
    // Minimized windows in rows along the bottom edge, left to right, upward.
    const QSize area = m_pMdiArea->viewport()->size();
    int x = 0;
    int nRow = 0;
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!pSub->isMinimized())
            continue;
        const QSize icon = pSub->size();
        if (x > 0 && x + icon.width() > area.width()) {
            x = 0;
            nRow++;
        }
        pSub->move(x, area.height() - (nRow + 1) * icon.height());
        x += icon.width();
    }
}
