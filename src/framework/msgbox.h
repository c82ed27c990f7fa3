#pragma once
// Every message box of the program goes through one sink: a modal dialog in the editor,
// standard output or error in the command-line tool, a recorder in tests.

#include <deque>
#include <vector>

#include "afxdefs.h"
#include "cstring.h"

class CMessageSink {
public:
    virtual ~CMessageSink() = default;
    // Shows the text and returns the button the user chose (IDOK, IDYES, ...).
    virtual int Show(const CString& text, const CString& caption, UINT nType) = 0;
    // Shows a text that asks nothing, without waiting for it to be read: the program goes
    // on (timers, signals, other documents) while it is up. The default shows it as Show.
    virtual void Notify(const CString& text, const CString& caption, UINT nType) { Show(text, caption, nType); }
};

// Installs a sink and returns the one it replaces. Null restores the default sink, which
// writes the text to standard error and answers IDOK.
CMessageSink* AfxSetMessageSink(CMessageSink* pSink);
CMessageSink* AfxGetMessageSink();

// The application's name, used as the caption when none is given.
void AfxSetAppName(const CString& name);
CString AfxGetAppName();

// A box without a caption gets the application's name as its caption.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, LPCTSTR lpszCaption = nullptr);
// A box with only OK that nothing waits for (CMessageSink::Notify).
void AfxMessageNotify(LPCTSTR lpszText, UINT nType = MB_OK, LPCTSTR lpszCaption = nullptr);

// Records every message; installed for its lifetime.
class CMessageRecorder : public CMessageSink {
public:
    struct Entry {
        CString text;
        CString caption;
        UINT type;
    };

    CMessageRecorder() : m_pPrevious(AfxSetMessageSink(this)) {}
    ~CMessageRecorder() override { AfxSetMessageSink(m_pPrevious); }

    int Show(const CString& text, const CString& caption, UINT nType) override
    {
        m_entries.push_back({text, caption, nType});
        if (!m_answers.empty()) {
            const int nAnswer = m_answers.front();
            m_answers.pop_front();
            return nAnswer;
        }
        return m_nAnswer;
    }

    std::vector<Entry> m_entries;
    // The answers to give, in turn; once they are used up, m_nAnswer.
    std::deque<int> m_answers;
    int m_nAnswer = IDOK;

private:
    CMessageSink* m_pPrevious;
};
