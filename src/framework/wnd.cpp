#include "wnd.h"

#include "msgbox.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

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
