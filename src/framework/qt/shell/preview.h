#pragma once
// The print preview of a view inside the main window: a bar of buttons over the pages, in
// place of the document windows. The main frame (CMDIFrameWnd::DoPrintPreview) shows it and
// takes it away again.

#include <QWidget>

#include "view.h"

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class CFrameWnd;

class CPrintPreviewPage : public QWidget {
public:
    // Previews pView on pPrinter; pInfo comes from the view's OnPreparePrinting. The buttons
    // "Print..." and "Close" and the Escape key end the preview through pFrame.
    CPrintPreviewPage(CFrameWnd* pFrame, CView* pView, QPrinter* pPrinter, const CPrintInfo& info, QWidget* pParent);

    CView* GetView() const { return m_pView; }
    QPrintPreviewWidget* GetPreviewWidget() const { return m_pPreview; }
    // The page shown, from 1; the first of the two in two-page mode.
    int GetCurrentPage() const;
    bool IsTwoPage() const { return m_bTwoPage; }
    int GetZoomState() const { return m_nZoomState; }

    // The buttons' actions.
    void OnNextPage();
    void OnPrevPage();
    void OnTwoPage();
    void OnZoomIn();
    void OnZoomOut();

private:
    void ApplyZoom();
    // Draws the pages for the scale the preview shows them at.
    void PaintPages(QPrinter* pPrinter);
    void CheckScale();
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    // The buttons' states and the page number in the status bar.
    void UpdateState();

    CFrameWnd* m_pFrame;
    CView* m_pView;
    CPrintInfo m_info;
    QPrintPreviewWidget* m_pPreview = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pPrev = nullptr;
    QPushButton* m_pTwoPage = nullptr;
    QPushButton* m_pZoomIn = nullptr;
    QPushButton* m_pZoomOut = nullptr;
    bool m_bTwoPage = false;
    // 0 shows the whole page; 1 and 2 twice and four times as large.
    int m_nZoomState = 0;
    double m_fPaintedScale = 1.0;
    bool m_bRepaintQueued = false;
};
