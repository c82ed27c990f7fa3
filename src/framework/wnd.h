#pragma once
// CWnd: a window of ours. It holds a pointer to its native window (a widget of the Qt
// backend), null when the object has no window, as in most tests; then Invalidate does
// nothing and GetClientRect gives the detached client size.

#include "afxdefs.h"
#include "cmdtarget.h"
#include "cstring.h"
#include "geometry.h"

class CDC;

// Virtual-key codes of key messages. Letters and digits are their own upper-case characters.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12; // Alt
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_ADD = 0x6B;      // keypad +
constexpr UINT VK_SUBTRACT = 0x6D; // keypad -
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F24 = 0x87;
constexpr UINT VK_OEM_PLUS = 0xBB;  // the = / + key
constexpr UINT VK_OEM_MINUS = 0xBD; // the - / _ key

// Flags of key messages: the key was already down (auto-repeat).
constexpr UINT KF_REPEAT = 0x4000;

// Key and button state of mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// One notch of a mouse wheel.
constexpr short WHEEL_DELTA = 120;

// The state of a key as of the input message being handled: the high bit (negative) while it
// is down. The backend reports the modifiers (Shift, Control, Alt) with every input message.
short GetKeyState(int nVirtKey);
void AfxSetModifierKeys(bool bShift, bool bControl, bool bAlt);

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
    // Client coordinates to the screen's and back; a window that is not on a screen keeps them.
    virtual CPoint ClientToScreen(CPoint point) const { return point; }
    virtual CPoint ScreenToClient(CPoint point) const { return point; }
    // The device pixel under the pointer of the mouse message being handled, where the screen
    // has more pixels than client units (then a client point alone does not tell which of them
    // the pointer is on); FALSE where it has not.
    virtual bool GetPointerDevicePixel(CPoint& pt) const
    {
        (void)pt;
        return false;
    }
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    // Gives up the mouse if it holds it.
    ~CWnd() override;

    // Called before the native window is made; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) { (void)cs; return TRUE; }

    CNativeWindow* GetNativeWindow() const { return m_pNativeWindow; }
    void SetNativeWindow(CNativeWindow* pWindow) { m_pNativeWindow = pWindow; }

    // Marks the whole client area for repainting; bErase asks for OnEraseBkgnd first.
    void Invalidate(BOOL bErase = TRUE);
    void GetClientRect(LPRECT lpRect) const;
    // Client size used while there is no native window (headless drawing, tests).
    void SetDetachedClientSize(const CSize& size) { m_sizeDetachedClient = size; }

    void ClientToScreen(LPPOINT lpPoint) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    // The native window's word on the device pixel under the pointer; FALSE without one.
    bool GetPointerDevicePixel(CPoint& pt) const { return m_pNativeWindow && m_pNativeWindow->GetPointerDevicePixel(pt); }

    // Mouse capture: while a window holds it, its moves and button-ups reach it wherever the
    // pointer is, in client coordinates that may lie outside the client area (negative, or
    // beyond it). SetCapture returns the window that held it before.
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // A box owned by this window; with no caption the application's name is used.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Message handlers; the defaults do what the system's default handling does: nothing.
    virtual void OnLButtonDown(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    virtual void OnLButtonUp(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    virtual void OnMouseMove(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    // The pointer has left the client area (and no button holds it there).
    virtual void OnMouseLeave() {}
    virtual void OnMButtonDown(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    virtual void OnMButtonUp(UINT nFlags, CPoint point) { (void)nFlags; (void)point; }
    // zDelta: multiples of WHEEL_DELTA, positive away from the user; pt in screen coordinates.
    // FALSE passes the wheel on to the parent window.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        (void)nFlags; (void)zDelta; (void)pt;
        return FALSE;
    }
    // Keys reach the window that has the keyboard focus, Tab included. nChar is a VK_ code.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; }
    virtual BOOL OnEraseBkgnd(CDC* pDC) { (void)pDC; return FALSE; }

protected:
    CNativeWindow* m_pNativeWindow = nullptr;
    CSize m_sizeDetachedClient;
};

// Ends the mouse capture, whichever window holds it.
BOOL ReleaseCapture();
