#pragma once
// File > Print Plan...: the plan sheets of the active track in a print preview of their own,
// printed from there on the session's printer, with the paper and orientation of Print Setup
// and the limits of Options > Limits....

class CMDIFrameWnd;

// Rebuilds the active track, shows the preview over the main window and returns when it is
// closed. Nothing happens without an active track.
void PrintPlan(CMDIFrameWnd* pMainFrame);

// Whether there is a track to print a plan of.
bool CanPrintPlan(const CMDIFrameWnd* pMainFrame);
