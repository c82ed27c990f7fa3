#pragma once
// The frame of a further kind of window on a track (a 3-D preview, a profile): a document
// window whose title says what its view shows.

#include "ChildFrm.h"

class CTrackWindowFrame : public CChildFrame {
    DECLARE_DYNCREATE(CTrackWindowFrame)
public:
    CTrackWindowFrame() = default;
    ~CTrackWindowFrame() override = default;

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
};

// A window of view class pViewClass (a CTrackWindowView) on the active document, as New Window
// makes a track window; strName says what it is when it cannot be made. Null when there is
// no active document or the window could not be made.
CFrameWnd* VantrelOpenTrackWindow(CMDIFrameWnd* pMainFrame, const CRuntimeClass* pViewClass, const char* strName);

// Window > New 3D Preview and Window > New Profile.
CFrameWnd* VantrelOpenPreview(CMDIFrameWnd* pMainFrame);
CFrameWnd* VantrelOpenProfile(CMDIFrameWnd* pMainFrame);
