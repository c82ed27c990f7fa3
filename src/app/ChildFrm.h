/*
 * Declares an MDI child frame with no state of its own, default constructible so the framework can
 * create it dynamically.
 */
#pragma once
// The frame of a document window.

#include "resource.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
    DECLARE_MESSAGE_MAP()
public:
    CChildFrame() = default;
    ~CChildFrame() override = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
};
