#pragma once
// CSaveFile: writes a file so that it is either replaced whole or not at all. The data goes
// to a temporary file beside the target, which Commit flushes and renames into place; a
// failure or a Cancel removes the temporary file and leaves the old one untouched.

#include <string>

#include "archive.h"

class CSaveFile {
public:
    CSaveFile() = default;
    ~CSaveFile() { Cancel(); }
    CSaveFile(const CSaveFile&) = delete;
    CSaveFile& operator=(const CSaveFile&) = delete;

    // Creates the temporary file; FALSE with the reason in pError when that is impossible
    // (the target is a folder, the folder is missing or not writable).
    BOOL Open(LPCTSTR lpszPathName, CFileException* pError);
    CFile& GetFile() { return m_file; }
    // Writes everything out and renames the temporary file onto the target.
    BOOL Commit(CFileException* pError);
    void Cancel();

private:
    CFile m_file;
    std::string m_strTarget;
    std::string m_strTemp;
};
