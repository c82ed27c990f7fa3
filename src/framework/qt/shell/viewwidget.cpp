#include "viewwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "devicedc.h"

namespace {

// Tells the framework which modifiers this input event came with (GetKeyState).
void NoteModifiers(const QInputEvent* pEvent)
{
    const Qt::KeyboardModifiers mods = pEvent->modifiers();
    AfxSetModifierKeys(mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier);
}

// The key and button state of a mouse or wheel message.
UINT MouseFlags(const QSinglePointEvent* pEvent)
{
    NoteModifiers(pEvent);
    UINT nFlags = 0;
    const Qt::MouseButtons buttons = pEvent->buttons();
    if (buttons & Qt::LeftButton)
        nFlags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        nFlags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        nFlags |= MK_MBUTTON;
    if (pEvent->modifiers() & Qt::ShiftModifier)
        nFlags |= MK_SHIFT;
    if (pEvent->modifiers() & Qt::ControlModifier)
        nFlags |= MK_CONTROL;
    return nFlags;
}

// The virtual key of a key event, 0 for keys the framework has no code for.
UINT VirtualKey(const QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    const bool bKeypad = pEvent->modifiers() & Qt::KeypadModifier;
    if ((nKey >= Qt::Key_A && nKey <= Qt::Key_Z) || (nKey >= Qt::Key_0 && nKey <= Qt::Key_9))
        return static_cast<UINT>(nKey); // Qt's codes of letters and digits are their characters too
    if (nKey >= Qt::Key_F1 && nKey <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(nKey - Qt::Key_F1);
    switch (nKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB; // Shift+Tab is Tab with Shift down
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return bKeypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return bKeypad ? VK_SUBTRACT : VK_OEM_MINUS;
    default: return 0;
    }
}

} // namespace

CPoint CViewWidget::NotePointer(const QMouseEvent* pEvent)
{
    m_ptPointer = pEvent->position();
    m_bPointerKnown = true;
    const QPoint pt = m_ptPointer.toPoint();
    return CPoint(pt.x(), pt.y());
}

bool CViewWidget::GetPointerDevicePixel(CPoint& pt) const
{
    const qreal ratio = devicePixelRatioF();
    if (!m_bPointerKnown || ratio == 1.0)
        return false;
    // A pointer on a device pixel arrives as that pixel divided by the ratio; the little more
    // keeps the division's rounding from landing it on the pixel before.
    pt = CPoint(static_cast<int>(std::floor(m_ptPointer.x() * ratio + 1e-6)),
                static_cast<int>(std::floor(m_ptPointer.y() * ratio + 1e-6)));
    return true;
}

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
    // Keys go to the view the user clicked last.
    setFocusPolicy(Qt::StrongFocus);
    m_pView->SetNativeWindow(this);
}

CViewWidget::~CViewWidget()
{
    if (CWnd::GetCapture() == m_pView)
        ReleaseCapture();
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

CPoint CViewWidget::ClientToScreen(CPoint point) const
{
    const QPoint pt = mapToGlobal(QPoint(point.x, point.y));
    return CPoint(pt.x(), pt.y());
}

CPoint CViewWidget::ScreenToClient(CPoint point) const
{
    const QPoint pt = mapFromGlobal(QPoint(point.x, point.y));
    return CPoint(pt.x(), pt.y());
}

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

// Qt grabs the mouse while a button is down, so moves and the button-up outside the widget
// arrive here too. Without the capture they are dropped and the view sees only what reaches
// its own client area; with it, the view gets them all, in client coordinates.

bool CViewWidget::Reaches(const QPoint& point) const
{
    return CWnd::GetCapture() == m_pView || rect().contains(point);
}

void CViewWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        m_pView->OnLButtonDown(MouseFlags(pEvent), NotePointer(pEvent));
    else if (pEvent->button() == Qt::MiddleButton)
        m_pView->OnMButtonDown(MouseFlags(pEvent), NotePointer(pEvent));
}

void CViewWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (Reaches(pEvent->position().toPoint()))
        m_pView->OnMouseMove(MouseFlags(pEvent), NotePointer(pEvent));
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (!Reaches(pEvent->position().toPoint()))
        return;
    if (pEvent->button() == Qt::LeftButton)
        m_pView->OnLButtonUp(MouseFlags(pEvent), NotePointer(pEvent));
    else if (pEvent->button() == Qt::MiddleButton)
        m_pView->OnMButtonUp(MouseFlags(pEvent), NotePointer(pEvent));
}

void CViewWidget::leaveEvent(QEvent* pEvent)
{
    // While the view holds the mouse the pointer is still its business.
    if (CWnd::GetCapture() != m_pView)
        m_pView->OnMouseLeave();
    QWidget::leaveEvent(pEvent);
}

void CViewWidget::wheelEvent(QWheelEvent* pEvent)
{
    // Vertical notches only; a touchpad's fractions add up to whole ones in the view's hands.
    const int nDelta = pEvent->angleDelta().y();
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    if (nDelta == 0 || !m_pView->OnMouseWheel(MouseFlags(pEvent), static_cast<short>(nDelta),
                                              CPoint(ptGlobal.x(), ptGlobal.y())))
        QWidget::wheelEvent(pEvent);
}

void CViewWidget::keyPressEvent(QKeyEvent* pEvent)
{
    NoteModifiers(pEvent);
    const UINT nChar = VirtualKey(pEvent);
    if (nChar == 0) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    m_pView->OnKeyDown(nChar, 1, pEvent->isAutoRepeat() ? KF_REPEAT : 0);
}

void CViewWidget::keyReleaseEvent(QKeyEvent* pEvent)
{
    NoteModifiers(pEvent);
    const UINT nChar = VirtualKey(pEvent);
    // An auto-repeat sends a release before each repeated press; only the last one is real.
    if (nChar == 0 || pEvent->isAutoRepeat()) {
        QWidget::keyReleaseEvent(pEvent);
        return;
    }
    m_pView->OnKeyUp(nChar, 1, KF_REPEAT);
}

bool CViewWidget::event(QEvent* pEvent)
{
    // Tab and Shift+Tab are keys of the view, not a move of the focus to the next widget.
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
            keyPressEvent(pKey);
            return true;
        }
    }
    return QWidget::event(pEvent);
}

void CViewWidget::hideEvent(QHideEvent* pEvent)
{
    // A hidden window hears no button-up: it must not keep the mouse.
    if (CWnd::GetCapture() == m_pView)
        ReleaseCapture();
    QWidget::hideEvent(pEvent);
}
