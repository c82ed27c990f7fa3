#include "savefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string DirName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the bytes must land: a symbolic link is saved through, not replaced by a file.
std::string ResolveTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(path.c_str(), buf))
            return buf;
    }
    return path;
}

// A replaced file keeps its permissions; a new one gets the usual ones.
mode_t NewFileMode(const std::string& target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

BOOL CSaveFile::Open(LPCTSTR lpszPathName, CFileException* pError)
{
    Cancel();
    m_strTarget = ResolveTarget(lpszPathName);
    struct stat st;
    if (::stat(m_strTarget.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (pError)
            *pError = CFileException(CFileException::isDirectory, EISDIR);
        return FALSE;
    }
    std::string tmpl = DirName(m_strTarget) + "/." + BaseName(m_strTarget) + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        if (pError)
            *pError = CFileException::FromErrno(errno, m_strTarget.c_str());
        return FALSE;
    }
    ::fchmod(fd, NewFileMode(m_strTarget));
    m_strTemp = name.data();
    m_file.Attach(fd, m_strTemp.c_str());
    return TRUE;
}

BOOL CSaveFile::Commit(CFileException* pError)
{
    try {
        m_file.Flush();
        m_file.Close();
        if (::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
            throw CFileException::FromErrno(errno);
    } catch (const CFileException& e) {
        if (pError)
            *pError = e;
        Cancel();
        return FALSE;
    }
    m_strTemp.clear();
    // Make the rename itself durable.
    int dirfd = ::open(DirName(m_strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    return TRUE;
}

void CSaveFile::Cancel()
{
    m_file.Abort();
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}
