#pragma once
// The memory context without text: pictures compared pixel by pixel leave out the labels,
// whose look depends on the fonts at hand.

#include <memory>

#include "qtdc.h"

class CTextlessDC : public CQtMemoryDC {
public:
    std::unique_ptr<CDC> CreateCompatibleDC() override { return std::make_unique<CTextlessDC>(); }

protected:
    void DeviceText(CPoint, const CString&) override {}
};
