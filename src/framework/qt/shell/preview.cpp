#include "preview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "devicedc.h"
#include "frame.h"
#include "qtprint.h"
#include "raster.h"
#include "resources.h"
#include "translate.h"

namespace {

// The screen pixels the preview shows one printer pixel as; 1 when it cannot tell.
double ShownScale(QPrintPreviewWidget* pPreview)
{
    auto* pView = pPreview->findChild<QGraphicsView*>();
    return pView ? pView->transform().m11() : 1.0;
}

// Shrunk, the page's vectors would be dropped wherever a line falls between screen pixels.
// The pages are drawn as they print into pictures of the printer's pixels and shrunk as the
// view shrinks its picture (a pixel is drawn where any of the pixels it stands for was),
// to a whole number of pixels no larger than the preview shows the page: the preview's own
// copy then only repeats pixels, never drops them.
void PrintShrunkPages(CView* pView, QPrinter* pPrinter, CPrintInfo* pInfo, double fScale)
{
    const QSize page = pPrinter->pageLayout().paintRectPixels(pPrinter->resolution()).size();
    const QSize shown(std::max(1, static_cast<int>(std::floor(page.width() * fScale))),
                      std::max(1, static_cast<int>(std::floor(page.height() * fScale))));
    QPainter out;
    if (page.isEmpty() || !out.begin(pPrinter))
        return;
    pInfo->m_bContinuePrinting = TRUE;
    for (UINT nPage = pInfo->m_nMinPage; nPage <= pInfo->m_nMaxPage && pInfo->m_bContinuePrinting; ++nPage) {
        QImage full(page, QImage::Format_RGB32);
        full.fill(Qt::white);
        {
            QPainter painter(&full);
            CQtPrinterDC dc(&painter, pPrinter);
            pView->OnBeginPrinting(&dc, pInfo);
            pInfo->m_nCurPage = nPage;
            pView->OnPrint(&dc, pInfo);
            pView->OnEndPrinting(&dc, pInfo);
        }
        QImage small(shown, QImage::Format_RGB32);
        small.fill(Qt::white);
        StretchPixels(reinterpret_cast<std::uint32_t*>(small.bits()), shown.width(), shown.height(),
                      CRect(0, 0, shown.width(), shown.height()), reinterpret_cast<const std::uint32_t*>(full.constBits()),
                      CSize(page.width(), page.height()), CRect(0, 0, page.width(), page.height()), {});
        if (nPage != pInfo->m_nMinPage)
            pPrinter->newPage();
        out.drawImage(QRectF(0, 0, page.width(), page.height()), small);
    }
    out.end();
}

} // namespace

CPrintPreviewPage::CPrintPreviewPage(CFrameWnd* pFrame, CView* pView, QPrinter* pPrinter, const CPrintInfo& info,
                                     QWidget* pParent)
    : QWidget(pParent), m_pFrame(pFrame), m_pView(pView), m_info(info)
{
    setObjectName(QStringLiteral("printPreview"));
    auto* pBar = new QWidget(this);
    pBar->setObjectName(QStringLiteral("previewBar"));
    auto* pBarLayout = new QHBoxLayout(pBar);
    pBarLayout->setContentsMargins(4, 2, 4, 2);
    auto addButton = [&](const char* text, const char* name) {
        auto* pButton = new QPushButton(QCoreApplication::translate("CPreviewView", text), pBar);
        pButton->setObjectName(QString::fromLatin1(name));
        pButton->setAutoDefault(false);
        // The keyboard stays with the pages, where Escape and the arrow keys work.
        pButton->setFocusPolicy(Qt::NoFocus);
        pBarLayout->addWidget(pButton);
        return pButton;
    };
    QPushButton* pPrint = addButton(QT_TRANSLATE_NOOP("CPreviewView", "&Print..."), "previewPrint");
    m_pNext = addButton(QT_TRANSLATE_NOOP("CPreviewView", "&Next Page"), "previewNext");
    m_pPrev = addButton(QT_TRANSLATE_NOOP("CPreviewView", "Pre&v Page"), "previewPrev");
    m_pTwoPage = addButton(QT_TRANSLATE_NOOP("CPreviewView", "&Two Page"), "previewTwoPage");
    m_pZoomIn = addButton(QT_TRANSLATE_NOOP("CPreviewView", "Zoom &In"), "previewZoomIn");
    m_pZoomOut = addButton(QT_TRANSLATE_NOOP("CPreviewView", "Zoom &Out"), "previewZoomOut");
    QPushButton* pClose = addButton(QT_TRANSLATE_NOOP("CPreviewView", "&Close"), "previewClose");
    pClose->setStatusTip(AfxToQString(AfxGetCommandPrompt(AFX_IDS_PREVIEW_CLOSE)));
    pBarLayout->addStretch(1);

    m_pPreview = new QPrintPreviewWidget(pPrinter, this);
    m_pPreview->setObjectName(QStringLiteral("previewPages"));
    // Every rendering of the pages is a whole print run of the view.
    connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* pPreviewPrinter) { PaintPages(pPreviewPrinter); });
    connect(m_pPreview, &QPrintPreviewWidget::previewChanged, this, [this] {
        UpdateState();
        CheckScale();
    });
    m_pPreview->installEventFilter(this);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(pBar);
    pLayout->addWidget(m_pPreview, 1);

    CFrameWnd* pOwner = m_pFrame;
    // The frame takes this page away: from the event loop, as the button that asks for it
    // belongs to the page.
    connect(pClose, &QPushButton::clicked, this, [pOwner] {
        QTimer::singleShot(0, pOwner->GetWidget(), [pOwner] { pOwner->ClosePrintPreview(); });
    });
    connect(pPrint, &QPushButton::clicked, this, [pOwner] {
        QTimer::singleShot(0, pOwner->GetWidget(), [pOwner] {
            pOwner->ClosePrintPreview();
            pOwner->OnCommand(ID_FILE_PRINT);
        });
    });
    connect(m_pNext, &QPushButton::clicked, this, [this] { OnNextPage(); });
    connect(m_pPrev, &QPushButton::clicked, this, [this] { OnPrevPage(); });
    connect(m_pTwoPage, &QPushButton::clicked, this, [this] { OnTwoPage(); });
    connect(m_pZoomIn, &QPushButton::clicked, this, [this] { OnZoomIn(); });
    connect(m_pZoomOut, &QPushButton::clicked, this, [this] { OnZoomOut(); });
    auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    pEscape->setContext(Qt::WindowShortcut);
    connect(pEscape, &QShortcut::activated, this, [pOwner] {
        QTimer::singleShot(0, pOwner->GetWidget(), [pOwner] { pOwner->ClosePrintPreview(); });
    });

    m_pPreview->setZoomMode(QPrintPreviewWidget::FitInView);
    setFocusProxy(m_pPreview);
    UpdateState();
}

void CPrintPreviewPage::PaintPages(QPrinter* pPrinter)
{
    m_fPaintedScale = ShownScale(m_pPreview);
    if (m_fPaintedScale < 1.0 && pPrinter->resolution() <= 300)
        PrintShrunkPages(m_pView, pPrinter, &m_info, m_fPaintedScale);
    else
        AfxPrintPages(m_pView, pPrinter, &m_info);
}

// The pages were shrunk for the scale they were shown at: a new scale (the fit after a
// resize, a zoom) draws them again, from the event loop.
void CPrintPreviewPage::CheckScale()
{
    if (m_bRepaintQueued || std::abs(ShownScale(m_pPreview) - m_fPaintedScale) < 1e-6)
        return;
    m_bRepaintQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_bRepaintQueued = false;
        // A closed page must not paint: the printer's preview pages are shared, and new ones
        // would take the old ones from under the page now shown.
        if (isVisible() &&
            std::abs(ShownScale(m_pPreview) - m_fPaintedScale) >= 1e-6)
            m_pPreview->updatePreview();
    });
}

bool CPrintPreviewPage::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pPreview && pEvent->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { CheckScale(); });
    return QWidget::eventFilter(pObject, pEvent);
}

int CPrintPreviewPage::GetCurrentPage() const { return m_pPreview->currentPage(); }

void CPrintPreviewPage::OnNextPage()
{
    const int nStep = m_bTwoPage ? 2 : 1;
    if (m_pPreview->currentPage() + nStep <= m_pPreview->pageCount())
        m_pPreview->setCurrentPage(m_pPreview->currentPage() + nStep);
    UpdateState();
}

void CPrintPreviewPage::OnPrevPage()
{
    const int nStep = m_bTwoPage ? 2 : 1;
    m_pPreview->setCurrentPage(std::max(1, m_pPreview->currentPage() - nStep));
    UpdateState();
}

void CPrintPreviewPage::OnTwoPage()
{
    m_bTwoPage = !m_bTwoPage;
    m_pPreview->setViewMode(m_bTwoPage ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    ApplyZoom();
}

void CPrintPreviewPage::OnZoomIn()
{
    if (m_nZoomState < 2) {
        m_nZoomState++;
        ApplyZoom();
    }
}

void CPrintPreviewPage::OnZoomOut()
{
    if (m_nZoomState > 0) {
        m_nZoomState--;
        ApplyZoom();
    }
}

void CPrintPreviewPage::ApplyZoom()
{
    if (m_nZoomState == 0) {
        m_pPreview->fitInView();
    } else {
        // Relative to the whole page as it fits the area now.
        m_pPreview->fitInView();
        const qreal fFit = m_pPreview->zoomFactor();
        m_pPreview->setZoomFactor(fFit * (m_nZoomState == 1 ? 2.0 : 4.0));
    }
    UpdateState();
    CheckScale();
}

void CPrintPreviewPage::UpdateState()
{
    const int nPages = m_pPreview->pageCount();
    const int nPage = std::max(1, m_pPreview->currentPage());
    const int nStep = m_bTwoPage ? 2 : 1;
    m_pNext->setEnabled(nPage + nStep <= nPages);
    m_pPrev->setEnabled(nPage > 1);
    // Two pages of a one-page printout show nothing more.
    m_pTwoPage->setEnabled(nPages > 1);
    m_pTwoPage->setText(m_bTwoPage ? QCoreApplication::translate("CPreviewView", "&One Page") : QCoreApplication::translate("CPreviewView", "&Two Page"));
    m_pZoomIn->setEnabled(m_nZoomState < 2);
    m_pZoomOut->setEnabled(m_nZoomState > 0);
    CString text;
    if (m_bTwoPage && nPage < nPages)
        text.Format(AfxTranslate("CPreviewView", "Pages %d-%d"), nPage, nPage + 1);
    else
        text.Format(AfxTranslate("CPreviewView", "Page %d"), nPage);
    m_pFrame->SetMessageText(text);
}
