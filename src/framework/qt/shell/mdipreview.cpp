/*
 * Swaps the document area for a preview page in the client stack and later swaps it back.
 * m_pPreview doubles as the mode flag: DoPrintPreview refuses to start while it is set, and
 * ClosePrintPreview does nothing once it is null. Bars hidden on the way in are kept in
 * m_previewHiddenBars, so only those come back.
 */
#include "mdiframe.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStackedWidget>

#include "bars.h"
#include "mdichild.h"
#include "preview.h"
#include "qtprint.h"

// Print preview hosted in the main window's client area.

BOOL CMDIFrameWnd::IsPrintPreview() const { return m_pPreview != nullptr; }

QWidget* CMDIFrameWnd::GetPreviewWidget() const { return m_pPreview; }

BOOL CMDIFrameWnd::DoPrintPreview(CView* pView)
{
    QMainWindow* pMainWindow = GetMainWindow();
    if (pView == nullptr || m_pPreview != nullptr || m_pClientStack == nullptr || pMainWindow == nullptr)
        return FALSE;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    // The view may refuse here. The frame is still unchanged, so there is nothing to undo.
    if (!pView->OnPreparePrinting(&info))
        return FALSE;
    // The preview has the client area and the keyboard to itself: the toolbars go, the menus
    // and the program's keys rest, and the status bar tells the page.
    m_previewHiddenBars.clear();
    for (CControlBar* pBar : m_controlBars) {
        if (pBar->GetDlgCtrlID() != AFX_IDW_STATUS_BAR && pBar->IsVisible()) {
            m_previewHiddenBars.push_back(pBar);
            ShowControlBar(pBar, FALSE, FALSE);
        }
    }
    pMainWindow->menuBar()->setEnabled(false);
    m_pPreview = new CPrintPreviewPage(this, pView, AfxGetAppPrinter(), info, m_pClientStack);
    m_pClientStack->addWidget(m_pPreview);
    m_pClientStack->setCurrentWidget(m_pPreview);
    m_pPreview->setFocus();
    return TRUE;
}

void CMDIFrameWnd::ClosePrintPreview()
{
    if (m_pPreview == nullptr)
        return;
    CPrintPreviewPage* pPage = m_pPreview;
    // Cleared before the widgets change, so IsPrintPreview already answers FALSE during the calls
    // below and a second close returns at once.
    m_pPreview = nullptr;
    m_pClientStack->setCurrentWidget(m_pMdiArea);
    m_pClientStack->removeWidget(pPage);
    pPage->hide();
    // removeWidget leaves the page alive; its deletion waits for the event loop.
    pPage->deleteLater();
    for (CControlBar* pBar : m_previewHiddenBars)
        ShowControlBar(pBar, TRUE, FALSE);
    m_previewHiddenBars.clear();
    if (QMainWindow* pMainWindow = GetMainWindow())
        pMainWindow->menuBar()->setEnabled(true);
    SetMessageText(nullptr);
    if (m_pActiveChild && m_pActiveChild->GetSubWindow())
        m_pActiveChild->GetSubWindow()->setFocus();
    UpdateCmdUI();
}
