#pragma once
// The frame of a 3-D preview window: a document window whose title says what it shows.

#include "ChildFrm.h"

class CPreviewFrame : public CChildFrame {
    DECLARE_DYNCREATE(CPreviewFrame)
public:
    static constexpr const char* kTitleSuffix = " - 3D Preview";

    CPreviewFrame() = default;
    ~CPreviewFrame() override = default;

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
};

// Window > New 3D Preview: a preview window on the active document, as New Window makes a
// track window. Null when there is no active document or the window could not be made.
CFrameWnd* VantrelOpenPreview(CMDIFrameWnd* pMainFrame);
