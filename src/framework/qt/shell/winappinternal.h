#pragma once
// What the source files of CWinApp share, and nothing outside them needs.

class CMDIFrameWnd;
class QSessionManager;
class QWidget;

namespace winapp_detail {

// The main window's widget and frame, or null.
QWidget* MainWidget();
CMDIFrameWnd* MainFrame();

// The session manager asks whether the session may end.
void OnCommitDataRequest(QSessionManager& manager);

} // namespace winapp_detail
