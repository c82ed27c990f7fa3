/*
 * Sends each message to the installed sink, or to a static default that prints to standard error
 * while the pointer is null. AfxMessageBox and AfxMessageNotify fill in a missing caption from the
 * application name, then call the sink's Show or Notify. The installed pointer is only borrowed,
 * so a sink must be taken out before it is destroyed.
 */
#include "msgbox.h"

#include <cstdio>
#include <cstdlib>

namespace {

class CStderrSink : public CMessageSink {
public:
    int Show(const CString& text, const CString&, UINT nType) override
    {
        std::fprintf(stderr, "%s\n", static_cast<LPCTSTR>(text));
        // The low four bits hold the button set; icon flags above them must not disturb the
        // comparison.
        if ((nType & 0x0F) == MB_YESNO)
            return IDNO;
        // Nobody to ask whether to save: nothing is saved and nothing is thrown away.
        if ((nType & 0x0F) == MB_YESNOCANCEL)
            return IDCANCEL;
        return IDOK;
    }
};

CStderrSink g_defaultSink;
CMessageSink* g_pSink = nullptr;
CString g_appName("vantrel");

} // namespace

CMessageSink* AfxSetMessageSink(CMessageSink* pSink)
{
    CMessageSink* prev = g_pSink;
    g_pSink = pSink;
    return prev;
}

CMessageSink* AfxGetMessageSink() { return g_pSink ? g_pSink : &g_defaultSink; }

void AfxSetAppName(const CString& name) { g_appName = name; }
CString AfxGetAppName() { return g_appName; }

int AfxMessageBox(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCaption)
{
    CString caption = lpszCaption ? CString(lpszCaption) : AfxGetAppName();
    return AfxGetMessageSink()->Show(CString(lpszText), caption, nType);
}

void AfxMessageNotify(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCaption)
{
    CString caption = lpszCaption ? CString(lpszCaption) : AfxGetAppName();
    AfxGetMessageSink()->Notify(CString(lpszText), caption, nType);
}

void AfxAssertFailed(const char* expr, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expr, file, line);
    std::fflush(stderr);
    std::abort();
}
