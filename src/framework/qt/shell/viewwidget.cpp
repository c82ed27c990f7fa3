#include "viewwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "devicedc.h"

namespace {

// The key and button state of a mouse message.
UINT MouseFlags(const QMouseEvent* pEvent)
{
    constexpr UINT kLButton = 0x0001;
    constexpr UINT kRButton = 0x0002;
    constexpr UINT kShift = 0x0004;
    constexpr UINT kControl = 0x0008;
    constexpr UINT kMButton = 0x0010;
    UINT nFlags = 0;
    const Qt::MouseButtons buttons = pEvent->buttons();
    if (buttons & Qt::LeftButton)
        nFlags |= kLButton;
    if (buttons & Qt::RightButton)
        nFlags |= kRButton;
    if (buttons & Qt::MiddleButton)
        nFlags |= kMButton;
    if (pEvent->modifiers() & Qt::ShiftModifier)
        nFlags |= kShift;
    if (pEvent->modifiers() & Qt::ControlModifier)
        nFlags |= kControl;
    return nFlags;
}

CPoint ClientPoint(const QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    return CPoint(pt.x(), pt.y());
}

} // namespace

CViewWidget::CViewWidget(CView* pView, QWidget* pParent) : QWidget(pParent), m_pView(pView)
{
    setObjectName(QStringLiteral("viewWidget"));
    // The view paints every pixel itself (erase around the picture, then the picture): Qt must
    // not clear the widget first, or every repaint of a drag would flash.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Moves arrive with no button pressed as well.
    setMouseTracking(true);
    m_pView->SetNativeWindow(this);
}

CViewWidget::~CViewWidget()
{
    if (m_pView->GetNativeWindow() == this)
        m_pView->SetNativeWindow(nullptr);
}

void CViewWidget::Invalidate(bool bErase)
{
    // Every paint erases first, so both kinds of invalidation are one repaint.
    (void)bErase;
    update();
}

CRect CViewWidget::GetClientRect() const { return CRect(0, 0, width(), height()); }

void CViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The view erases only around the picture it drew last. After a resize that picture is
    // gone from where it was, and what lies there is not the view's: start from white. The
    // paint goes to the backing store as a whole, so nothing flashes.
    if (m_bResized) {
        painter.fillRect(rect(), Qt::white);
        m_bResized = false;
    }
    {
        CQtWidgetDC dcErase(&painter, this);
        m_pView->OnEraseBkgnd(&dcErase);
    }
    CQtWidgetDC dc(&painter, this);
    m_pView->OnDraw(&dc);
    m_pView->OnDrawOverlay(&dc);
}

void CViewWidget::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_bResized = true;
    update();
}

// The view takes no mouse capture, but Qt grabs the mouse while a button is down: events
// outside the widget are dropped so the view sees only what reaches its own client area.

void CViewWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        m_pView->OnLButtonDown(MouseFlags(pEvent), ClientPoint(pEvent));
}

void CViewWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (rect().contains(pEvent->position().toPoint()))
        m_pView->OnMouseMove(MouseFlags(pEvent), ClientPoint(pEvent));
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && rect().contains(pEvent->position().toPoint()))
        m_pView->OnLButtonUp(MouseFlags(pEvent), ClientPoint(pEvent));
}
