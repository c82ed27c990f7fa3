#pragma once
// The recent-file list: the last files opened or saved, newest first, kept in the
// application's settings and shown in the File menu in place of its placeholder item.

#include <vector>

#include "cstring.h"

class QSettings;

class CRecentFileList {
public:
    // nSize entries under [lpszSection] as lpszEntryFormat with the number 1, 2, ...
    // ("File%d"); nStart is the command id of the first entry.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    const CString& operator[](int nIndex) const { return m_files[static_cast<std::size_t>(nIndex)]; }
    UINT GetStartID() const { return m_nStart; }

    // Puts the file first; a file already in the list moves up, the oldest drops off.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

    // The menu text of entry nIndex: "&1 " and the name, shortened to the file name when it
    // is in the current folder and to its ends when it is long, with '&' doubled.
    CString GetMenuText(int nIndex) const;

private:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_files;
};
