/*
 * Wraps POSIX descriptors in CFile, packs 16-bit values through a buffer in CArchive, and turns
 * errno values into exceptions with translated sentences. When storing, values gather in m_buf
 * until it is full or the archive is flushed or closed, and then go to CFile::Write; when loading,
 * FillBuffer pulls just the missing bytes through CFile::Read. The archive borrows its CFile,
 * which must outlive it. A save closes the archive first and the file after it, because closing
 * the archive still writes to the file.
 */
#include "archive.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "translate.h"

namespace {
constexpr size_t kBufferSize = 4096;
}

// Codes without a case of their own become genericException; the errno travels along so that
// GetErrorMessage can still describe it.
CFileException CFileException::FromErrno(int err)
{
    Cause cause = genericException;
    switch (err) {
    case ENOENT: cause = fileNotFound; break;
    case ENOTDIR: cause = badPath; break;
    case ENAMETOOLONG: cause = nameTooLong; break;
    case ELOOP: cause = tooManyLinks; break;
    case EACCES:
    case EPERM:
    case EROFS: cause = accessDenied; break;
    case ENOSPC:
    case EDQUOT: cause = diskFull; break;
    case EFBIG: cause = fileTooLarge; break;
    case EISDIR: cause = isDirectory; break;
    default: break;
    }
    return CFileException(cause, err);
}

CFileException CFileException::FromErrno(int err, LPCTSTR lpszPathName)
{
    if (err == ENOENT && lpszPathName != nullptr) {
        const std::string path = lpszPathName;
        // For "maps/a.dat" the slash is at 4 and the folder is "maps"; for "/a.dat" it is at 0 and
        // the folder check is skipped.
        const std::size_t slash = path.find_last_of('/');
        // A name without a folder, or in the root, lies in a folder that exists.
        if (slash != std::string::npos && slash > 0) {
            const std::string folder = path.substr(0, slash);
            struct stat st;
            // This call may overwrite errno, so the original failure is taken from err from here
            // on.
            if (::stat(folder.c_str(), &st) != 0 && errno == ENOENT)
                return CFileException(folderNotFound, err, folder.c_str());
        }
    }
    return FromErrno(err);
}

CString CFileException::GetErrorMessage() const
{
    switch (m_cause) {
    case folderNotFound: {
        CString s;
        s.Format(AfxTranslate("CFileException", "The folder %s does not exist."), static_cast<LPCTSTR>(m_strFileName));
        return s;
    }
    case fileNotFound: return AfxTranslate("CFileException", "The file does not exist.");
    case badPath: return AfxTranslate("CFileException", "The path is not valid.");
    case accessDenied: return AfxTranslate("CFileException", "Permission denied.");
    case diskFull: return AfxTranslate("CFileException", "There is not enough space on the disk.");
    case isDirectory: return AfxTranslate("CFileException", "It is a folder, not a file.");
    case fileTooLarge: return AfxTranslate("CFileException", "The file is larger than this session may write.");
    case tooManyLinks: return AfxTranslate("CFileException", "The path has too many symbolic links, or a loop of them.");
    case nameTooLong: return AfxTranslate("CFileException", "The file name is too long.");
    case notRegularFile: return AfxTranslate("CFileException", "It is not a regular file.");
    case noReader: return AfxTranslate("CFileException", "Nothing is reading from the pipe.");
    case readOnly: return AfxTranslate("CFileException", "The file is read-only.");
    case foreignLink:
        return AfxTranslate("CFileException", "The path leads through a symbolic link of another user, or one in a "
                                              "folder others may write; it is not followed.");
    case endOfFile: return AfxTranslate("CFileException", "Unexpected end of file.");
    default: break;
    }
    // Causes without a sentence above end here; the system's own text is used when an errno was
    // recorded.
    if (m_lOsError != 0) {
        CString s;
        s.Format("%s.", std::strerror(m_lOsError));
        return s;
    }
    return AfxTranslate("CFileException", "An unexpected file error occurred.");
}

CString CArchiveException::GetErrorMessage() const
{
    if (m_cause == endOfFile)
        return AfxTranslate("CArchiveException", "Unexpected file format.");
    return AfxTranslate("CArchiveException", "An unexpected error occurred while reading or writing the file.");
}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    // O_NONBLOCK matters only while opening and is cleared once the file proves regular. O_NOCTTY
    // keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out
    // of programs started later.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // modeRead is 0 and cannot be tested as a bit, so it is what remains when neither write bit is
    // set.
    if (nOpenFlags & modeReadWrite)
        flags |= O_RDWR;
    else if (nOpenFlags & modeWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    // An existing file loses its contents here, before anything new is written.
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT | O_TRUNC;
    int fd = ::open(lpszFileName, flags, 0666);
    if (fd < 0) {
        if (pError)
            *pError = CFileException::FromErrno(errno, lpszFileName);
        return FALSE;
    }
    // Asking the descriptor rather than the path makes the answer concern the very file that was
    // opened.
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may change errno.
        int err = errno;
        ::close(fd);
        if (pError)
            *pError = CFileException::FromErrno(err);
        return FALSE;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (pError) {
            *pError = S_ISDIR(st.st_mode) ? CFileException(CFileException::isDirectory, EISDIR)
                                          : CFileException(CFileException::notRegularFile);
        }
        return FALSE;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Set only after every check has passed, so a failed Open leaves no open handle behind.
    m_hFile = fd;
    m_strFileName = lpszFileName;
    return TRUE;
}

// The descriptor is owned from here on and closed by the destructor unless Detach gives it up. Its
// file type is not checked as Open does.
void CFile::Attach(int fd, LPCTSTR lpszFileName)
{
    Abort();
    m_hFile = fd;
    m_strFileName = lpszFileName;
}

// The caller must close the returned descriptor; it is -1 when nothing was open.
int CFile::Detach()
{
    int fd = m_hFile;
    m_hFile = -1;
    return fd;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    for (;;) {
        // A read may deliver fewer bytes than asked for, so callers that need an exact count must
        // loop, as FillBuffer does. An interrupted call is simply repeated.
        ssize_t n = ::read(m_hFile, lpBuf, nCount);
        if (n >= 0)
            return static_cast<UINT>(n);
        if (errno != EINTR)
            throw CFileException::FromErrno(errno);
    }
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    const char* p = static_cast<const char*>(lpBuf);
    while (nCount > 0) {
        // The system may take only part: if 1000 of 4096 bytes are written, p moves on by 1000 and
        // the loop continues with 3096.
        ssize_t n = ::write(m_hFile, p, nCount);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException::FromErrno(errno);
        }
        // Without progress the loop would never end, so zero bytes written counts as a full disk.
        if (n == 0)
            throw CFileException(CFileException::diskFull, ENOSPC);
        p += n;
        nCount -= static_cast<UINT>(n);
    }
}

void CFile::Flush()
{
    // EINVAL and EROFS are tolerated because they mean that the descriptor does not support
    // syncing, not that data was lost.
    if (m_hFile >= 0 && ::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        throw CFileException::FromErrno(errno);
}

void CFile::Close()
{
    if (m_hFile < 0)
        return;
    int fd = m_hFile;
    // Forgotten before closing, so that after a failure the destructor does not close the same
    // number again, which may by then belong to another file.
    m_hFile = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw CFileException::FromErrno(errno);
}

void CFile::Abort()
{
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
}

CArchive::CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode), m_buf(kBufferSize) {}

CArchive::~CArchive()
{
    // An archive that was not closed explicitly is abandoned: nothing half-written is
    // flushed from a destructor that may run during an exception.
}

CArchive& CArchive::operator<<(short w)
{
    ASSERT(IsStoring());
    // Each value takes two bytes and the buffer size is even, so 2048 values fill it exactly and
    // the next one triggers the flush.
    if (m_nPos + 2 > m_buf.size())
        Flush();
    // Splitting works on the unsigned pattern: -2 becomes 0xFFFE and is stored as FE, then FF.
    auto u = static_cast<std::uint16_t>(w);
    m_buf[m_nPos++] = static_cast<BYTE>(u & 0xFF);
    m_buf[m_nPos++] = static_cast<BYTE>(u >> 8);
    return *this;
}

void CArchive::FillBuffer()
{
    // Keep a leftover odd byte at the front.
    size_t left = m_nLen - m_nPos;
    if (left > 0)
        std::memmove(m_buf.data(), m_buf.data() + m_nPos, left);
    m_nPos = 0;
    m_nLen = left;
    // No read-ahead: loading takes from the file exactly the bytes it asks for, so a huge
    // file or an endless device costs nothing beyond what Serialize reads.
    while (!m_bEof && m_nLen < 2) {
        // The read may return a single byte, so the loop asks again for the other one until the
        // end is reached.
        UINT n = m_pFile->Read(m_buf.data() + m_nLen, static_cast<UINT>(2 - m_nLen));
        if (n == 0)
            m_bEof = true;
        m_nLen += n;
    }
}

CArchive& CArchive::operator>>(short& w)
{
    ASSERT(IsLoading());
    if (m_nLen - m_nPos < 2)
        FillBuffer();
    // Still short after refilling means the end of the file, even if one odd byte is left.
    if (m_nLen - m_nPos < 2)
        throw CArchiveException(CArchiveException::endOfFile);
    // The low byte comes first: FE, FF gives 0xFFFE, which becomes -2 as a short.
    auto u = static_cast<std::uint16_t>(m_buf[m_nPos] | (m_buf[m_nPos + 1] << 8));
    m_nPos += 2;
    w = static_cast<short>(u);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    short s;
    *this >> s;
    // Restores the unsigned value, so a stored 65534 that was read as -2 comes back as 65534.
    w = static_cast<WORD>(s);
    return *this;
}

void CArchive::Flush()
{
    if (IsStoring() && m_nPos > 0) {
        m_pFile->Write(m_buf.data(), static_cast<UINT>(m_nPos));
        // Reached only if Write did not throw; after a failure the bytes still count as buffered.
        m_nPos = 0;
    }
}

// If Flush throws, the archive is not marked closed. A repeated Close does nothing.
void CArchive::Close()
{
    if (!m_bClosed && IsStoring())
        Flush();
    m_bClosed = true;
}

// Drops buffered values: a later Close sees the mark and skips the flush.
void CArchive::Abort() { m_bClosed = true; }
