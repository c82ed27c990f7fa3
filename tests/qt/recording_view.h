/*
 * Lets a test check both which messages a view was sent and what they did, since each override
 * writes its entry and then hands the same arguments to CSplinesView. Printing, drawing and
 * erasing go to one list, left-button and move messages to another, so order can be compared
 * within a list but not between the two.
 */
#pragma once
// A track view that notes the framework calls it receives, in order, and then does what the
// track view does.

#include <string>
#include <vector>

#include "vantrelView.h"

class CRecordingView : public CSplinesView {
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // Noted before the base class runs, so a call that the base makes in turn stands after
        // this one in the list.
        m_calls.push_back("prepare");
        return CSplinesView::OnPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_calls.push_back("begin");
        CSplinesView::OnBeginPrinting(pDC, pInfo);
    }
    void OnDraw(CDC* pDC) override
    {
        m_calls.push_back("draw");
        CSplinesView::OnDraw(pDC);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_calls.push_back("end");
        CSplinesView::OnEndPrinting(pDC, pInfo);
    }
    BOOL OnEraseBkgnd(CDC* pDC) override
    {
        m_calls.push_back("erase");
        return CSplinesView::OnEraseBkgnd(pDC);
    }
    void OnLButtonDown(UINT nFlags, CPoint point) override
    {
        m_mouse.push_back(Note("down", nFlags, point));
        CSplinesView::OnLButtonDown(nFlags, point);
    }
    void OnMouseMove(UINT nFlags, CPoint point) override
    {
        m_mouse.push_back(Note("move", nFlags, point));
        CSplinesView::OnMouseMove(nFlags, point);
    }
    void OnLButtonUp(UINT nFlags, CPoint point) override
    {
        m_mouse.push_back(Note("up", nFlags, point));
        CSplinesView::OnLButtonUp(nFlags, point);
    }

    // Looks in m_calls only: mouse messages are not counted, and a name that was not recorded
    // gives 0.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : m_calls)
            n += c == call;
        return n;
    }

    std::vector<std::string> m_calls;
    std::vector<std::string> m_mouse;

private:
    // "down 100,100 L": the message, its client position and whether the left button is down.
    static std::string Note(const char* what, UINT nFlags, CPoint point)
    {
        return std::string(what) + " " + std::to_string(point.x) + "," + std::to_string(point.y) +
               ((nFlags & 1) ? " L" : "");
    }
};
