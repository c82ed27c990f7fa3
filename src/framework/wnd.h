#pragma once
// CWnd: a window of ours. It holds a pointer to its native window (a widget of the Qt
// backend), null when the object has no window, as in most tests; then Invalidate does
// nothing and GetClientRect gives the detached client size.

#include "afxdefs.h"
#include "cmdtarget.h"
#include "cstring.h"
#include "geometry.h"

class CDC;

// What a window is created with; the backend reads the style bits it understands.
struct CREATESTRUCT {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD dwExStyle = 0;
};

// What the framework needs of a native window; the Qt backend implements it.
class CNativeWindow {
public:
    virtual ~CNativeWindow() = default;
    virtual void Invalidate(bool bErase) = 0;
    virtual CRect GetClientRect() const = 0;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override = default;

    // Called before the native window is made; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) { (void)cs; return TRUE; }

    CNativeWindow* GetNativeWindow() const { return m_pNativeWindow; }
    void SetNativeWindow(CNativeWindow* pWindow) { m_pNativeWindow = pWindow; }

    // Marks the whole client area for repainting; bErase asks for OnEraseBkgnd first.
    void Invalidate(BOOL bErase = TRUE);
    void GetClientRect(LPRECT lpRect) const;
    // Client size used while there is no native window (headless drawing, tests).
    void SetDetachedClientSize(const CSize& size) { m_sizeDetachedClient = size; }

    // A box owned by this window; with no caption the application's name is used.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Message handlers; the defaults do what the system's default handling does: nothing.
    virtual void OnLButtonDown(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    virtual void OnLButtonUp(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    virtual void OnMouseMove(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    virtual BOOL OnEraseBkgnd(CDC* pDC) { (void)pDC; return FALSE; }

protected:
    CNativeWindow* m_pNativeWindow = nullptr;
    CSize m_sizeDetachedClient;
};
