#pragma once
// What the source files of the frame classes share (frame.cpp, framemenus.cpp, the mdi*.cpp
// files), and nothing outside them needs.

#include <QAction>
#include <QMenu>

#include "afxdefs.h"

class CFrameWnd;

namespace frame_detail {

// What a menu action carries besides its command id (its data): the resource's flags, and
// whether the framework made it (recent files, window list) rather than the resource.
inline constexpr const char* kFlagsProperty = "afxFlags";
inline constexpr const char* kDynamicProperty = "afxDynamic";

// The part of a native frame window that knows its frame.
class CFrameWidget {
public:
    virtual ~CFrameWidget() = default;
    CFrameWnd* m_pFrame = nullptr;
};

inline bool IsDynamic(const QAction* pAction) { return pAction->property(kDynamicProperty).toBool(); }

// Takes out the framework-made items of a popup whose ids lie in [nFirst, nLast]. They go
// later: one of them may be the sender of the command being carried out.
void RemoveDynamicItems(QMenu* pPopup, UINT nFirst, UINT nLast);

// Puts the prompt of the item under the pointer of pMenu on pFrame's status bar, disabled
// items included, and the idle message back once the menus are closed. Qt highlights only
// enabled items and tells the status bar of nothing else, and a menu that no menu bar opened
// (a window's system menu) keeps its items' prompts to itself.
void InstallMenuPrompts(QMenu* pMenu, CFrameWnd* pFrame);

} // namespace frame_detail
