#include "document.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "msgbox.h"
#include "view.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views normally go first; any left over must not point at a dead document.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetPathName(LPCTSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    std::string s = m_strPathName.str();
    size_t slash = s.find_last_of('/');
    SetTitle(slash == std::string::npos ? s.c_str() : s.c_str() + slash + 1);
}

void CDocument::AddView(CView* pView)
{
    ASSERT(pView != nullptr && pView->m_pDocument == nullptr);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it != m_viewList.end()) {
        m_viewList.erase(it);
        pView->m_pDocument = nullptr;
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy: an update must not be confused by a view list that changes under it.
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views)
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CException& e, BOOL bSaving)
{
    const auto* pArchive = dynamic_cast<const CArchiveException*>(&e);
    if (pArchive && pArchive->m_cause == CArchiveException::endOfFile) {
        m_strLastError = e.GetErrorMessage();
    } else {
        m_strLastError.Format("Cannot %s \"%s\": %s", bSaving ? "save" : "open", lpszPathName,
                              static_cast<LPCTSTR>(e.GetErrorMessage()));
    }
    AfxMessageBox(m_strLastError, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    m_strLastError.Empty();
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead, &fe)) {
        ReportSaveLoadException(lpszPathName, fe, FALSE);
        return FALSE;
    }
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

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

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    m_strLastError.Empty();
    const std::string target = ResolveTarget(lpszPathName);

    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        ReportSaveLoadException(lpszPathName, CFileException(CFileException::isDirectory, EISDIR), TRUE);
        return FALSE;
    }

    std::string tmpl = DirName(target) + "/." + BaseName(target) + ".XXXXXX";
    std::vector<char> tmpName(tmpl.begin(), tmpl.end());
    tmpName.push_back('\0');
    int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0) {
        ReportSaveLoadException(lpszPathName, CFileException::FromErrno(errno), TRUE);
        return FALSE;
    }
    ::fchmod(fd, NewFileMode(target));

    CFile file;
    file.Attach(fd, tmpName.data());
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Close();
        file.Flush();
        file.Close();
        if (::rename(tmpName.data(), target.c_str()) != 0)
            throw CFileException::FromErrno(errno);
    } catch (const CException& e) {
        file.Abort();
        ::unlink(tmpName.data());
        ReportSaveLoadException(lpszPathName, e, TRUE);
        return FALSE;
    }

    // Make the rename itself durable.
    int dirfd = ::open(DirName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
