#pragma once
// The native window of a view: a widget that hands paint, resize, mouse, wheel and key events
// to its CView as the framework's messages, and repaints when the view invalidates itself.
// It takes the keyboard focus on a click and keeps Tab for the view.

#include <QWidget>

#include "view.h"

// A view whose window is not the plain painted one (an OpenGL surface, say) makes it itself;
// the frame then hosts that widget instead of a CViewWidget.
class CCustomViewWindow {
public:
    virtual ~CCustomViewWindow() = default;
    // A child of pParent that has attached itself as the view's native window.
    virtual QWidget* CreateViewWindow(QWidget* pParent) = 0;
};

class CViewWidget : public QWidget, public CNativeWindow {
public:
    // Attaches itself to pView as its native window, and detaches again when destroyed.
    explicit CViewWidget(CView* pView, QWidget* pParent = nullptr);
    ~CViewWidget() override;

    CView* GetView() const { return m_pView; }

    // CNativeWindow
    void Invalidate(bool bErase) override;
    CRect GetClientRect() const override;
    CPoint ClientToScreen(CPoint point) const override;
    CPoint ScreenToClient(CPoint point) const override;
    bool GetPointerDevicePixel(CPoint& pt) const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void keyReleaseEvent(QKeyEvent* pEvent) override;
    bool event(QEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    // Whether a mouse message at this client position reaches the view: inside the client
    // area, or anywhere while the view holds the capture.
    bool Reaches(const QPoint& point) const;

    // The client position of the mouse message being handled, to the fraction of a unit.
    CPoint NotePointer(const QMouseEvent* pEvent);

    CView* m_pView;
    QPointF m_ptPointer;
    bool m_bPointerKnown = false;
    // Set by a resize until the next paint.
    bool m_bResized = false;
};
