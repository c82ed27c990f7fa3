#pragma once
// CFile over a POSIX descriptor, the exceptions of file and archive, and CArchive: a buffered
// stream of signed 16-bit little-endian values.

#include <vector>

#include "afxdefs.h"
#include "cstring.h"

class CException {
public:
    virtual ~CException() = default;
    // A sentence for the user, without the file name.
    virtual CString GetErrorMessage() const = 0;
};

class CFileException : public CException {
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, accessDenied, diskFull, isDirectory, endOfFile,
        folderNotFound, // the folder the file should be in is missing; m_strFileName names it
        fileTooLarge,   // past the size this process may write (EFBIG), which is not a full disk
        tooManyLinks,   // a loop of symbolic links, or too many of them (ELOOP)
        nameTooLong,    // ENAMETOOLONG
        notRegularFile, // a device, a pipe or a socket where a file is read
        noReader,       // a named pipe that nobody reads
        readOnly,       // no write permission for anyone, which only a forced save overrides
        foreignLink,    // a symbolic link on the way that another user could have planted
    };

    CFileException(Cause cause = none, int nOsError = 0, LPCTSTR lpszFileName = nullptr)
        : m_cause(cause), m_lOsError(nOsError), m_strFileName(lpszFileName ? lpszFileName : "")
    {
    }
    static CFileException FromErrno(int err);
    // As FromErrno for a failure on the file lpszPathName: a missing file whose folder is
    // missing too is reported as the missing folder, which is what the user has to fix.
    static CFileException FromErrno(int err, LPCTSTR lpszPathName);
    CString GetErrorMessage() const override;

    Cause m_cause;
    int m_lOsError; // errno, 0 if none
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum Cause { none, generic, badIndex, endOfFile };

    explicit CArchiveException(Cause cause = none) : m_cause(cause) {}
    CString GetErrorMessage() const override;

    Cause m_cause;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
    };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens a regular file; a folder is refused with isDirectory, anything else that is not a
    // regular file (a device, a named pipe) with notRegularFile. The open never blocks, so a
    // named pipe with no writer cannot hold it. Returns FALSE and fills pError on failure.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Takes over an open descriptor.
    void Attach(int fd, LPCTSTR lpszFileName);
    int Detach();

    // Reads up to nCount bytes; returns the number read, 0 at the end. Throws CFileException.
    UINT Read(void* lpBuf, UINT nCount);
    // Writes all nCount bytes or throws CFileException (a short write is a full disk).
    void Write(const void* lpBuf, UINT nCount);
    // Pushes written data to the disk; throws CFileException.
    void Flush();
    // Closes the file; throws CFileException when the system reports a deferred write error.
    void Close();
    void Abort(); // closes without throwing

    bool IsOpen() const { return m_hFile >= 0; }
    int GetHandle() const { return m_hFile; }
    const CString& GetFilePath() const { return m_strFileName; }

private:
    int m_hFile = -1;
    CString m_strFileName;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* pFile, UINT nMode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_nMode == store; }
    bool IsLoading() const { return m_nMode == load; }

    CArchive& operator<<(short w);
    CArchive& operator<<(WORD w) { return *this << static_cast<short>(w); }
    // Throws CArchiveException(endOfFile) when fewer than two bytes are left.
    CArchive& operator>>(short& w);
    CArchive& operator>>(WORD& w);

    // Writes out what is buffered (storing); throws CFileException.
    void Flush();
    // Flushes when storing; the file itself stays open.
    void Close();
    void Abort();

    CFile* GetFile() const { return m_pFile; }

private:
    void FillBuffer();

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buf;
    size_t m_nPos = 0;  // next byte to read or write
    size_t m_nLen = 0;  // bytes valid in the buffer (loading)
    bool m_bEof = false;
    bool m_bClosed = false;
};
