/*
 * Forwards window calls to the native window if there is one, and otherwise falls back to stored
 * or unchanged values. Mouse capture and modifier keys are globals shared by all windows; they
 * record state here and make no call to the native window.
 */
#include "wnd.h"

#include "msgbox.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

CWnd* g_pCapture = nullptr;
bool g_bShift = false;
bool g_bControl = false;
bool g_bAlt = false;

} // namespace

short GetKeyState(int nVirtKey)
{
    // Only the three modifiers are tracked; any other key reads as up.
    bool bDown = false;
    if (nVirtKey == static_cast<int>(VK_SHIFT))
        bDown = g_bShift;
    else if (nVirtKey == static_cast<int>(VK_CONTROL))
        bDown = g_bControl;
    else if (nVirtKey == static_cast<int>(VK_MENU))
        bDown = g_bAlt;
    // As a signed short 0x8000 is -32768, so a test for a negative result works.
    return bDown ? static_cast<short>(0x8000) : 0;
}

void AfxSetModifierKeys(bool bShift, bool bControl, bool bAlt)
{
    g_bShift = bShift;
    g_bControl = bControl;
    g_bAlt = bAlt;
}

CWnd::~CWnd()
{
    // Otherwise GetCapture would return a pointer to a destroyed window.
    if (g_pCapture == this)
        g_pCapture = nullptr;
}

CWnd* CWnd::SetCapture()
{
    CWnd* pPrevious = g_pCapture;
    g_pCapture = this;
    return pPrevious;
}

CWnd* CWnd::GetCapture() { return g_pCapture; }

BOOL ReleaseCapture()
{
    g_pCapture = nullptr;
    return TRUE;
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    // Without a native window the point stays as it is, so client and screen coordinates coincide.
    if (m_pNativeWindow)
        *lpPoint = m_pNativeWindow->ClientToScreen(CPoint(lpPoint->x, lpPoint->y));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (m_pNativeWindow)
        *lpPoint = m_pNativeWindow->ScreenToClient(CPoint(lpPoint->x, lpPoint->y));
}

void CWnd::Invalidate(BOOL bErase)
{
    if (m_pNativeWindow)
        m_pNativeWindow->Invalidate(bErase != FALSE);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (m_pNativeWindow)
        *lpRect = m_pNativeWindow->GetClientRect();
    else
        *lpRect = CRect(0, 0, m_sizeDetachedClient.cx, m_sizeDetachedClient.cy);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxMessageBox(lpszText, nType, lpszCaption);
}
