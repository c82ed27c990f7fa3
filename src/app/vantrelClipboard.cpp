/*
 * Turns a track into clipboard data and clipboard data back into points. Copy commits pending
 * edits first, then offers the track as file bytes, text and a picture. Paste tries the text,
 * falls back to the bytes, clamps the points and applies them through the view's edit gesture.
 * Whether Paste is offered comes from one shared cache, which a change of the clipboard empties
 * and the next question fills again.
 */
#include "vantrelClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryFile>

#include <charconv>
#include <cmath>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include "afx.h"
#include "frame.h"
#include "trackformat.h"
#include "trackpicture.h"
#include "translate.h"
#include "vantrelView.h"
#include "winapp.h"

namespace vantrel::clipboard {

namespace {

// What the clipboard offers Paste, worked out once per change of the clipboard: the check
// runs at every idle update, and asking another program for its text each time is slow.
class CPasteCache {
public:
    static CPasteCache& Get()
    {
        static CPasteCache s_cache;
        return s_cache;
    }

    bool CanPaste()
    {
        Connect();
        if (!m_bKnown) {
            m_bCanPaste = Inspect();
            m_bKnown = true;
        }
        return m_bCanPaste;
    }

    void Forget() { m_bKnown = false; }

private:
    void Connect()
    {
        QClipboard* pClipboard = QGuiApplication::clipboard();
        // The cache hooks a clipboard object once; without this test each idle check would add
        // another connection, and one change would run the handler many times over.
        if (pClipboard == m_pConnected)
            return;
        m_bKnown = false;
        m_pConnected = pClipboard;
        if (pClipboard != nullptr)
            QObject::connect(pClipboard, &QClipboard::dataChanged, pClipboard, [] {
                // Forgetting comes before the update, because the update handler asks CanPaste and
                // would otherwise be given the answer for the old contents.
                Get().Forget();
                // The toolbar's button follows the clipboard at once, as the menu item does
                // when it opens: both ask the one update handler.
                if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
                    pFrame->UpdateCmdUI();
            });
    }

    static bool Inspect()
    {
        const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
        if (pData == nullptr)
            return false;
        // The format's name is enough here, so a track offered as bytes is accepted without
        // fetching its text; plain text has to parse in full.
        return pData->hasFormat(kTrackMimeType) || (pData->hasText() && ParsePointsText(pData->text()));
    }

    QClipboard* m_pConnected = nullptr;
    // While this is false, m_bCanPaste means nothing.
    bool m_bKnown = false;
    bool m_bCanPaste = false;
};

// The whole token must be one finite number. "+1.5" gives 1.5; "+-1.5" keeps its plus and is
// refused, "1.5m" is refused for the letter left over, "1e99" for overflowing a float, and "inf"
// by the finite test, since from_chars itself accepts it.
std::optional<float> ParseNumber(std::string_view token)
{
    // from_chars takes no plus sign; people write one.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-')
        token.remove_prefix(1);
    float value = 0;
    const auto [pEnd, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || pEnd != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The carriage return counts as a blank so that text with CR LF line ends parses too; the line
// feed is absent because the lines are already split at it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

QByteArray TrackFileBytes(CVantrelDoc& doc)
{
    // Through the document's own Serialize, as a save writes, into memory.
    const int fd = ::memfd_create("vantrel-copy", MFD_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    CFile file;
    file.Attach(fd, "clipboard");
    QByteArray bytes;
    try {
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        // Closing the archive writes out what it still buffers, so the size must be measured after
        // this.
        ar.Close();
        const off_t nSize = ::lseek(fd, 0, SEEK_END);
        if (nSize > 0 && ::lseek(fd, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<qsizetype>(nSize));
            qsizetype nRead = 0;
            // A read may return fewer bytes than asked for, so it repeats until the array is full
            // or a read gives nothing; the truncation below then drops the unfilled tail.
            while (nRead < bytes.size()) {
                const UINT n = file.Read(bytes.data() + nRead, static_cast<UINT>(bytes.size() - nRead));
                if (n == 0)
                    break;
                nRead += n;
            }
            bytes.truncate(nRead);
        }
    } catch (const CException&) {
        // A save that fails part way yields an empty array, not the first part of a track.
        bytes.clear();
    }
    file.Abort();
    return bytes;
}

QString PointsText(const CTrackPoints& points)
{
    std::string text;
    for (const VERTEX& v : points) {
        const float values[] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; i++) {
            char buffer[32];
            const auto [pEnd, ec] = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
            // The shortest form of a float fits well within 32 characters. The point (1, 2.5, -3)
            // becomes the line "1 2.5 -3".
            text.append(buffer, ec == std::errc() ? pEnd : buffer);
            text += i == 2 ? '\n' : ' ';
        }
    }
    return QString::fromStdString(text);
}

std::optional<CTrackPoints> ParsePointsText(const QString& text)
{
    const std::string s = text.toStdString();
    CTrackPoints points{};
    std::size_t nLine = 0;
    std::size_t nPos = 0;
    bool bBlankSince = false; // a blank line after some points: only more blanks may follow
    // The end position itself is still visited, so text ending in a line feed yields one last
    // empty line, which counts as blank. Empty text makes one pass and then fails the count of
    // points at the end.
    while (nPos <= s.size()) {
        std::size_t nEnd = s.find('\n', nPos);
        if (nEnd == std::string::npos)
            nEnd = s.size();
        const std::string_view line(s.data() + nPos, nEnd - nPos);
        nPos = nEnd + 1;
        std::vector<std::string_view> tokens;
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && IsBlank(line[i]))
                i++;
            std::size_t j = i;
            while (j < line.size() && !IsBlank(line[j]))
                j++;
            if (j > i)
                tokens.push_back(line.substr(i, j - i));
            i = j;
        }
        if (tokens.empty()) {
            // Blank lines before the first point leave this false, so they are skipped; after a
            // point it turns true, and a further line with words is refused.
            bBlankSince = nLine > 0;
            continue;
        }
        // The count is tested before the store below, so a surplus line is refused and cannot
        // write past the array.
        if (bBlankSince || tokens.size() != 3 || nLine >= points.size())
            return std::nullopt;
        const auto x = ParseNumber(tokens[0]);
        const auto y = ParseNumber(tokens[1]);
        const auto z = ParseNumber(tokens[2]);
        if (!x || !y || !z)
            return std::nullopt;
        points[nLine++] = VERTEX{*x, *y, *z};
    }
    // Too few points are refused as well; a partial track is not returned.
    if (nLine != points.size())
        return std::nullopt;
    return points;
}

std::optional<CTrackPoints> ParseTrackBytes(const QByteArray& bytes, CString& rReason)
{
    // Through a file, so that the bytes meet exactly the checks of Open.
    QTemporaryFile file;
    // The flush matters because the document opens the file by name, and bytes still in this
    // object's buffer would be missing from what it reads. The temporary file is removed when this
    // function returns.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        rReason = AfxTranslate("CClipboard", "The clipboard's track could not be read.");
        return std::nullopt;
    }
    CVantrelDoc doc;
    CMessageRecorder quiet; // Open's message is ours to word
    if (!doc.OnOpenDocument(file.fileName().toLocal8Bit().constData())) {
        rReason = doc.GetLastErrorReason();
        return std::nullopt;
    }
    return doc.GetPoints();
}

QMimeData* MakeMimeData(CSplinesView& view)
{
    auto* pData = new QMimeData;
    CVantrelDoc* pDoc = view.GetDocument();
    pData->setData(kTrackMimeType, TrackFileBytes(*pDoc));
    pData->setText(PointsText(pDoc->GetPoints()));
    CRect rc;
    view.GetClientRect(&rc);
    // Each side falls back on its own: a client area 0 wide and 300 high gives a picture of 400 by
    // 300.
    const QSize size(rc.Width() > 0 ? rc.Width() : 400, rc.Height() > 0 ? rc.Height() : 400);
    const auto copy = CDetachedTrack::CopyOf(view);
    const QImage image = picture::PaintImage(*copy->view, size);
    // Without a picture the clipboard still gets the bytes and the text.
    if (!image.isNull())
        pData->setImageData(image);
    return pData;
}

bool CanPaste() { return CPasteCache::Get().CanPaste(); }

void Copy(CSplinesView& view)
{
    // A drag in progress is part of the track the user sees.
    view.GetDocument()->CommitPendingEdits();
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(MakeMimeData(view));
}

BOOL Paste(CSplinesView& view)
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    if (pData == nullptr)
        return FALSE;
    std::optional<CTrackPoints> points;
    if (pData->hasText())
        points = ParsePointsText(pData->text());
    // Reached with text that is not a list of points as well as with no text, so unrelated text
    // beside a track's bytes does not prevent the paste.
    if (!points && pData->hasFormat(kTrackMimeType)) {
        CString reason;
        points = ParseTrackBytes(pData->data(kTrackMimeType), reason);
        if (!points) {
            CString message;
            message.Format(AfxTranslate("CClipboard", "Cannot paste the track: %s"), static_cast<LPCTSTR>(reason));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    // Text that holds no points, with no track bytes beside it, ends here without a message.
    if (!points)
        return FALSE;
    // Text may hold any float: a point goes no further than the file can hold.
    for (VERTEX& v : *points)
        v = trackfile::Clamp(v);
    // One edit; the same track again is none.
    CEditGesture* pEdit = view.GetEdit();
    // Nothing has been changed up to here, so a view without an edit gesture keeps its track as it
    // was.
    if (pEdit == nullptr)
        return FALSE;
    pEdit->Begin(&view);
    pEdit->UpdateAll(*points);
    pEdit->Commit();
    return TRUE;
}

} // namespace vantrel::clipboard
