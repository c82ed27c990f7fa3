/*
 * Keeps a list of file paths, newest first, capped at a fixed size. ReadList replaces the list
 * from the settings, Add and Remove change it in memory only, and WriteList has to run for a
 * change to last. GetMenuText turns an entry into a menu label, shortening long paths.
 */
#include "recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>

#include "resources.h"

namespace {

// Longer names are shortened in the menu, keeping their first folder and their end.
constexpr int kMaxDisplayLength = 40;

// The last part is kept whole, so a long file name can still exceed the limit.
// "/home/user/projects/drawings/2024/plans/house.bmp" (49 characters) becomes
// "/home/.../drawings/2024/plans/house.bmp" (39), as adding "/projects" would make 48.
QString ShortenPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.absolutePath() == QDir::currentPath())
        return info.fileName();
    if (path.length() <= kMaxDisplayLength)
        return path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return path;
    const QString head = QLatin1Char('/') + parts.first() + QStringLiteral("/...");
    QString tail = QLatin1Char('/') + parts.last();
    for (qsizetype i = parts.size() - 2; i > 0; i--) {
        const QString longer = QLatin1Char('/') + parts[i] + tail;
        if (head.length() + longer.length() > kMaxDisplayLength)
            break;
        tail = longer;
    }
    return head + tail;
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(std::max(nSize, 0))
{
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString path(lpszPathName);
    if (path.IsEmpty() || m_nSize == 0)
        return;
    // Taking out the old entry first keeps a reopened file from appearing twice or pushing another
    // one out.
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    if (GetCount() > m_nSize)
        m_files.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_files.erase(m_files.begin() + nIndex);
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(AfxToQString(m_strSection));
    for (int i = 1; i <= m_nSize; i++) {
        CString entry;
        entry.Format(m_strEntryFormat, i);
        const QString value = settings.value(AfxToQString(entry)).toString();
        // A gap ends the list, as a list written by WriteList never has one.
        if (value.isEmpty())
            break;
        m_files.push_back(AfxFromQString(value));
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(AfxToQString(m_strSection));
    for (int i = 1; i <= m_nSize; i++) {
        CString entry;
        entry.Format(m_strEntryFormat, i);
        // Numbers past the count are removed, or ReadList would bring dropped files back: with
        // size 4 and two files, 3 and 4 go.
        if (i <= GetCount())
            settings.setValue(AfxToQString(entry), AfxToQString(m_files[static_cast<std::size_t>(i - 1)]));
        else
            settings.remove(AfxToQString(entry));
    }
    settings.endGroup();
}

// nIndex must be below GetCount(), as operator[] does not check it. Entry 0 named "R&D.bmp" gives
// "&1 R&&D.bmp".
CString CRecentFileList::GetMenuText(int nIndex) const
{
    QString name = ShortenPath(AfxToQString((*this)[nIndex]));
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The name goes in last, so a "%1" inside it is not taken for a placeholder.
    return AfxFromQString(QStringLiteral("&%1 %2").arg(nIndex + 1).arg(name));
}
