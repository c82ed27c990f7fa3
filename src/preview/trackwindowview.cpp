/*
 * Keeps a window in step with its document by comparing values. Document updates and a repeating
 * timer both end in RefreshIfChanged, which calls the derived class's OnPointsChanged only when
 * the points differ from the kept copy. Printing runs apart from this: PrintPicture takes a
 * finished image and a size in inches and scales it by the device's resolution.
 */
#include "trackwindowview.h"

#include <QTimer>
#include <QWidget>

#include <cstring>

#include "dc.h"
#include "frame.h"
#include "winapp.h"

IMPLEMENT_DYNAMIC(CTrackWindowView, CView)

BEGIN_MESSAGE_MAP(CTrackWindowView, CView)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT_DIRECT)
    ON_FRAMEWORK_COMMAND(ID_FILE_PRINT_PREVIEW)
END_MESSAGE_MAP()

CVantrelDoc* CTrackWindowView::GetDocument() const { return dynamic_cast<CVantrelDoc*>(m_pDocument); }

void CTrackWindowView::OnUpdate(CView*, LPARAM, CObject*) { RefreshIfChanged(); }

BOOL CTrackWindowView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CTrackWindowView::RefreshIfChanged()
{
    const CVantrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CTrackPoints points = pDoc->GetPoints();
    // The flag forces the first build even when the document's points equal the zeros
    // m_shownPoints starts with.
    if (m_bBuilt && std::memcmp(points.data(), m_shownPoints.data(), sizeof(points)) == 0)
        return;
    // Stored before the call, so a refresh reached from inside OnPointsChanged finds no difference
    // and stops.
    m_shownPoints = points;
    m_bBuilt = true;
    OnPointsChanged(points);
}

void CTrackWindowView::FollowDocument(QWidget* pWidget)
{
    // A drag in a track window changes the points before it is recorded and told.
    auto* pTimer = new QTimer(pWidget);
    pTimer->setInterval(100);
    // With pWidget as context the connection ends with the widget; the lambda also uses this view.
    QObject::connect(pTimer, &QTimer::timeout, pWidget, [this, pWidget] {
        if (pWidget->isVisible())
            RefreshIfChanged();
    });
    pTimer->start();
}

int CTrackWindowView::DeviceDpi(CDC* pDC)
{
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSX);
    return nDpi > 0 ? nDpi : 96;
}

void CTrackWindowView::PrintPicture(CDC* pDC, const QImage& image, double inchesWide, double inchesHigh)
{
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width(), h = picture.height();
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, w, h))
        return;
    for (int y = 0; y < h; y++)
        std::memcpy(bitmap.GetBits() + size_t(y) * w, picture.constScanLine(y), size_t(w) * 4);
    std::unique_ptr<CDC> pMemDC = pDC->CreateCompatibleDC();
    CBitmap* pOld = pMemDC->SelectObject(&bitmap);
    const int nDpi = DeviceDpi(pDC);
    // Window units are image pixels: 900 across 6 inches at 300 dpi become 1800 device units, two
    // per pixel.
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(w, h);
    pDC->SetViewportExt(int(inchesWide * nDpi), int(inchesHigh * nDpi));
    pDC->BitBlt(0, 0, w, h, pMemDC.get(), 0, 0, SRCCOPY);
    pMemDC->SelectObject(pOld);
}
