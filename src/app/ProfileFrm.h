#pragma once
// The frame of a profile window: a document window whose title says what it shows.

#include "ChildFrm.h"

class CProfileFrame : public CChildFrame {
    DECLARE_DYNCREATE(CProfileFrame)
public:
    static constexpr const char* kTitleSuffix = " - Profile";

    CProfileFrame() = default;
    ~CProfileFrame() override = default;

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
};

// Window > New Profile: a profile window on the active document. Null when there is no
// active document or the window could not be made.
CFrameWnd* VantrelOpenProfile(CMDIFrameWnd* pMainFrame);
