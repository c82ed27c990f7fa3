#include "savefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string_view>
#include <vector>

namespace {

constexpr char kTempMark[] = ".vantrel-save-";
constexpr size_t kTempRandom = 6; // the XXXXXX of mkostemp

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

// Where the bytes must land: a symbolic link is saved through, not replaced by a file. A
// link whose target does not exist yet names the file to create.
std::string ResolveTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf))
        return buf;
    // A loop and the like are reported by the stat that follows; a link of /proc to a pipe
    // has no path, yet works as it is.
    if (errno != ENOENT || ::stat(path.c_str(), &st) == 0)
        return path;
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    if (n <= 0)
        return path;
    std::string link(buf, static_cast<size_t>(n));
    return link[0] == '/' ? link : DirName(path) + "/" + link;
}

// The descriptor that names such as /dev/stdout and /proc/self/fd/1 stand for, or -1. Writing
// to it works where opening the name again does not (a socket, a pipe of another user).
int OwnDescriptor(const std::string& path)
{
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.size() > prefix.size() && path.size() <= prefix.size() + 6 && path.starts_with(prefix) &&
            path.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            return std::atoi(path.c_str() + prefix.size());
    }
    return -1;
}

// Whether a symbolic link may be followed: it is the follower's own or root's, and it does
// not lie in a folder that others may write (sticky or not) unless the follower or that
// folder's owner made it. This is the kernel's protected_symlinks rule, kept here whatever
// the machine's setting, plus: root never follows another user's link.
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    const uid_t self = ::geteuid();
    if (link.st_uid != self && link.st_uid != 0)
        return false;
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) != 0;
    return !shared || link.st_uid == self || link.st_uid == folder.st_uid;
}

// False when a link on the way to path (any component, and the components of what the links
// point to) may not be followed. A part that does not exist ends the walk: nothing lies past it.
bool LinksMayBeFollowed(const std::string& path, int nDepth = 0)
{
    if (nDepth > 40)
        return true; // a loop: opening the path reports it
    std::string at = path.starts_with('/') ? "" : ".";
    for (size_t from = 0; from < path.size();) {
        size_t end = path.find('/', from);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(from, end - from);
        from = end + 1;
        if (part.empty() || part == ".")
            continue;
        const std::string here = at + "/" + part;
        struct stat st;
        if (::lstat(here.c_str(), &st) != 0)
            return true;
        if (!S_ISLNK(st.st_mode)) {
            at = here;
            continue;
        }
        struct stat folder;
        if (::stat(at.empty() ? "/" : at.c_str(), &folder) != 0 || !MayFollow(st, folder))
            return false;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(here.c_str(), buf, sizeof buf - 1);
        if (n <= 0)
            return true;
        const std::string link(buf, static_cast<size_t>(n));
        if (!LinksMayBeFollowed(link.starts_with('/') ? link : (at.empty() ? "/" : at + "/") + link, nDepth + 1))
            return false;
        if (::realpath(here.c_str(), buf) == nullptr)
            return true;
        at = buf;
        if (at == "/")
            at.clear();
    }
    return true;
}

// A replaced file keeps its permissions; a new one gets the usual ones.
mode_t NewFileMode(const struct stat* pOld)
{
    if (pOld)
        return pOld->st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void SetError(CFileException* pError, const CFileException& e)
{
    if (pError)
        *pError = e;
}

void WriteAllAt(int fd, const char* p, size_t n, off_t offset)
{
    while (n > 0) {
        const ssize_t done = ::pwrite(fd, p, n, offset);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException::FromErrno(errno);
        }
        if (done == 0)
            throw CFileException(CFileException::diskFull, ENOSPC);
        p += done;
        n -= static_cast<size_t>(done);
        offset += done;
    }
}

} // namespace

std::string CSaveFile::TempPrefix(const std::string& target)
{
    // The whole name must stay within NAME_MAX; a long name is cut, not at a UTF-8
    // continuation byte.
    std::string base = BaseName(target);
    const size_t room = NAME_MAX - 1 - (sizeof kTempMark - 1) - kTempRandom;
    if (base.size() > room) {
        size_t n = room;
        while (n > 0 && (static_cast<unsigned char>(base[n]) & 0xC0) == 0x80)
            n--;
        base.resize(n);
    }
    return "." + base + kTempMark;
}

BOOL CSaveFile::Open(LPCTSTR lpszPathName, CFileException* pError, BOOL bFilesOnly, BOOL bForce)
{
    Cancel();
    m_mode = replace;
    const int own = OwnDescriptor(lpszPathName);
    struct stat ownSt;
    // A standard stream is written into as it stands, a file it was sent to included (the
    // shell made that file, maybe for another user); only a document's own file is replaced.
    if (own >= 0 && ::fstat(own, &ownSt) == 0 && !S_ISDIR(ownSt.st_mode) && !(S_ISREG(ownSt.st_mode) && bFilesOnly)) {
        if (bFilesOnly) {
            SetError(pError, CFileException(CFileException::notRegularFile));
            return FALSE;
        }
        const int fd = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            SetError(pError, CFileException::FromErrno(errno));
            return FALSE;
        }
        m_file.Attach(fd, lpszPathName);
        m_mode = direct;
        return TRUE;
    }
    // Root especially: a link planted in a folder another user controls would have it write
    // over any file of the machine.
    if (!LinksMayBeFollowed(lpszPathName)) {
        SetError(pError, CFileException(CFileException::foreignLink, ELOOP));
        return FALSE;
    }
    m_strTarget = ResolveTarget(lpszPathName);
    const char* target = m_strTarget.c_str();

    struct stat st;
    const bool exists = ::stat(target, &st) == 0;
    if (!exists && errno != ENOENT) {
        SetError(pError, CFileException::FromErrno(errno, target));
        return FALSE;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        SetError(pError, CFileException(CFileException::isDirectory, EISDIR));
        return FALSE;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        if (bFilesOnly) {
            SetError(pError, CFileException(CFileException::notRegularFile));
            return FALSE;
        }
        // Without blocking: a pipe nobody reads would hold the save for ever.
        const int fd = ::open(target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            if (err == ENXIO && S_ISFIFO(st.st_mode))
                SetError(pError, CFileException(CFileException::noReader, err));
            else if (err == ENXIO)
                SetError(pError, CFileException(CFileException::notRegularFile, err));
            else
                SetError(pError, CFileException::FromErrno(err, target));
            return FALSE;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        m_file.Attach(fd, target);
        m_mode = direct;
        return TRUE;
    }
    // The folder's permission would let a rename replace a file that is not to be written.
    if (exists && ::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) {
        SetError(pError, CFileException::FromErrno(errno, target));
        return FALSE;
    }
    // Root passes that check for every file: one that nobody may write stays, unless forced.
    if (exists && (st.st_mode & 0222) == 0 && !bForce) {
        SetError(pError, CFileException(CFileException::readOnly, EACCES));
        return FALSE;
    }

    std::string tmpl = DirName(m_strTarget) + "/" + TempPrefix(m_strTarget) + "XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    // A replaced file keeps its owner and group (root saving a user's file); who may not
    // give them writes in place instead.
    struct stat tempSt;
    if (fd >= 0 && exists && ::fstat(fd, &tempSt) == 0 && (tempSt.st_uid != st.st_uid || tempSt.st_gid != st.st_gid) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        ::unlink(tmpl.c_str());
        ::close(fd);
        fd = -1;
        errno = EPERM;
    }
    if (fd >= 0) {
        // Held until the file is renamed: a save elsewhere then knows it is not a leftover.
        ::flock(fd, LOCK_EX | LOCK_NB);
        ::fchmod(fd, NewFileMode(exists ? &st : nullptr));
        m_strTemp = tmpl;
        m_file.Attach(fd, m_strTemp.c_str());
        return TRUE;
    }
    const int err = errno;
    if (!exists || (err != EACCES && err != EPERM)) {
        SetError(pError, CFileException::FromErrno(err, target));
        return FALSE;
    }
    // The folder refuses the temporary file but the file may be written: in place.
    m_hTarget = ::open(target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_hTarget < 0) {
        SetError(pError, CFileException::FromErrno(errno, target));
        return FALSE;
    }
    fd = ::memfd_create("vantrel-save", MFD_CLOEXEC);
    if (fd < 0) {
        SetError(pError, CFileException::FromErrno(errno));
        Cancel();
        return FALSE;
    }
    m_file.Attach(fd, target);
    m_mode = inPlace;
    return TRUE;
}

BOOL CSaveFile::Commit(CFileException* pError)
{
    try {
        switch (m_mode) {
        case direct:
            m_file.Flush();
            m_file.Close();
            return TRUE;
        case inPlace:
            return CommitInPlace();
        case replace:
            break;
        }
        m_file.Flush();
        // Renamed while still open and locked, so no other save takes it for a leftover.
        if (::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
            throw CFileException::FromErrno(errno);
        m_strTemp.clear();
        m_file.Close();
    } catch (const CFileException& e) {
        SetError(pError, e);
        Cancel();
        return FALSE;
    }
    // Make the rename itself durable.
    int dirfd = ::open(DirName(m_strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    RemoveStaleTemps();
    return TRUE;
}

BOOL CSaveFile::CommitInPlace()
{
    const int mem = m_file.GetHandle();
    const off_t size = ::lseek(mem, 0, SEEK_END);
    if (size < 0)
        throw CFileException::FromErrno(errno);
    // The space first: a full disk or a size limit then fails before a byte changes.
    const int err = ::posix_fallocate(m_hTarget, 0, size);
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL && err != ENOSYS)
        throw CFileException::FromErrno(err);
    std::vector<char> buf(64 * 1024);
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(mem, buf.data(), buf.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw CFileException::FromErrno(n < 0 ? errno : EIO);
        WriteAllAt(m_hTarget, buf.data(), static_cast<size_t>(n), at);
        at += n;
    }
    if (::ftruncate(m_hTarget, size) != 0 || ::fsync(m_hTarget) != 0)
        throw CFileException::FromErrno(errno);
    const int fd = m_hTarget;
    m_hTarget = -1;
    m_file.Abort();
    if (::close(fd) != 0 && errno != EINTR)
        throw CFileException::FromErrno(errno);
    return TRUE;
}

void CSaveFile::RemoveStaleTemps() const
{
    const std::string prefix = TempPrefix(m_strTarget);
    DIR* dir = ::opendir(DirName(m_strTarget).c_str());
    if (dir == nullptr)
        return;
    const int dfd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Only our own regular files, and only those no writer holds any more.
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

void CSaveFile::Cancel()
{
    m_file.Abort();
    if (m_hTarget >= 0) {
        ::close(m_hTarget);
        m_hTarget = -1;
    }
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}
