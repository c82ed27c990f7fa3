#pragma once
// CSaveFile: writes a file so that it is either replaced whole or not at all. The data goes
// to a temporary file beside the target, which Commit flushes and renames into place; a
// failure or a Cancel removes the temporary file and leaves the old one untouched.
//
// Only a regular file (or a new name) is replaced that way:
// - A file that may not be written itself (mode 444) is refused, although the folder would
//   let a rename replace it. A file that nobody may write is refused for root too, unless
//   the save is forced.
// - A replaced file keeps its owner and group; where they cannot be given to the new file
//   (a user saving another's file), it is written in place.
// - A symbolic link is followed only when it is the user's own or root's, and not one in a
//   folder that others may write which neither the user nor the folder's owner made (the
//   kernel's protected_symlinks rule, whatever the machine's setting). Any other link on the
//   way refuses the save (foreignLink).
// - A device, a named pipe or a link to one is written directly, never replaced, so
//   /dev/stdout, /dev/null and pipes work as outputs. A pipe that nobody reads is refused
//   rather than waited on. A name of one of our own descriptors (/dev/stdout, /dev/fd/N) is
//   written into even when it is a regular file, except as a document's own file.
// - A writable file in a folder that refuses the temporary file is written in place: the
//   data is kept in memory until Commit, which reserves the space first, so a full disk or
//   a size limit is found before the first byte changes (where the file system can reserve
//   space). A crash, a kill or a power cut during that last write can still leave the file
//   part new, part old.
//
// Temporary files are named ".NAME.vantrel-save-XXXXXX" and locked while written; a
// successful replace removes those of the same target that no live writer holds, which
// is what a crash during an earlier save leaves.

#include <string>

#include "archive.h"

class CSaveFile {
public:
    enum Mode {
        replace, // a temporary file renamed onto the target
        inPlace, // the target itself, rewritten at Commit
        direct,  // a device or pipe, written as it goes
    };

    CSaveFile() = default;
    ~CSaveFile() { Cancel(); }
    CSaveFile(const CSaveFile&) = delete;
    CSaveFile& operator=(const CSaveFile&) = delete;

    // Prepares the write; FALSE with the reason in pError when it is impossible (the
    // target is a folder or may not be written, the folder is missing or not writable).
    // With bFilesOnly a device or a pipe is refused too (notRegularFile); bForce replaces a
    // file without write permission where the user may still replace it (root).
    BOOL Open(LPCTSTR lpszPathName, CFileException* pError, BOOL bFilesOnly = FALSE, BOOL bForce = FALSE);
    CFile& GetFile() { return m_file; }
    Mode GetMode() const { return m_mode; }
    // Writes everything out and puts it in place.
    BOOL Commit(CFileException* pError);
    void Cancel();

private:
    // The start of the names of our temporary files for target, in its folder.
    static std::string TempPrefix(const std::string& target);
    BOOL CommitInPlace();
    void RemoveStaleTemps() const;

    CFile m_file;       // the temporary file, the memory copy (inPlace) or the device
    int m_hTarget = -1; // the target itself (inPlace)
    Mode m_mode = replace;
    std::string m_strTarget;
    std::string m_strTemp;
};
