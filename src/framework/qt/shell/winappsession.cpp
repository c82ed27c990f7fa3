#include "winapp.h"

#include <QSessionManager>

#include "recovery.h"
#include "winappinternal.h"

// The desktop session's end.

void winapp_detail::OnCommitDataRequest(QSessionManager& manager)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    const bool bMayAsk = manager.allowsInteraction();
    const BOOL bEnd = pApp->OnEndSession(bMayAsk);
    if (bMayAsk)
        manager.release();
    if (!bEnd)
        manager.cancel();
}

BOOL CWinApp::OnEndSession(BOOL bMayAsk)
{
    if (!bMayAsk) {
        // Nobody to ask: whatever is unsaved is left where the next start finds it.
        if (m_pRecovery)
            m_pRecovery->WriteForEnd();
        return TRUE;
    }
    return SaveAllModified();
}
