// Files dropped on the main window from a file manager, through real drag-and-drop events.

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <fstream>

#include "app_fixture.h"

namespace {

QUrl Url(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

// Drags urls over the main window and drops them there, as a file manager does; whether the
// window took the drop.
bool Drop(QWidget* pWindow, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = pWindow->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWindow, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(pWindow, &drop);
    // The files open once the drop is over.
    QTest::qWait(20);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

TEST_F(AppTest, DroppedTracksOpenEachInItsOwnWindowAndOneMessageNamesTheRest)
{
    ASSERT_TRUE(Start());
    WriteCircleTrack(m_dir / "a.trk");
    WriteCircleTrack(m_dir / "b.trk");
    // A text of a track file's length: the content tells it apart.
    std::ofstream(m_dir / "notes.txt") << std::string(144 + 8 * 4, 'x');
    std::ofstream(m_dir / "short.trk") << "too short";
    QDir().mkdir(QString::fromStdString(m_dir / "folder"));

    ASSERT_TRUE(Drop(Window(), {Url(m_dir / "a.trk"), Url(m_dir / "notes.txt"), Url(m_dir / "b.trk")}));
    ASSERT_EQ(Children().size(), 3u);
    EXPECT_EQ(Title(Children()[1]), "a.trk");
    EXPECT_EQ(Title(Children()[2]), "b.trk");
    EXPECT_EQ(Title(Main()->MDIGetActive()), "b.trk");
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    const std::string text = static_cast<LPCTSTR>(m_messages.m_entries[0].text);
    EXPECT_NE(text.find("notes.txt: not a track file"), std::string::npos) << text;
    EXPECT_EQ(text.find(".trk"), std::string::npos) << text;

    // Each kind of refusal, in one message; nothing opens.
    m_messages.m_entries.clear();
    ASSERT_TRUE(Drop(Window(), {Url(m_dir / "short.trk"), Url(m_dir / "folder"), Url(m_dir / "gone.trk"),
                                QUrl("https://example.org/c.trk")}));
    EXPECT_EQ(Children().size(), 3u);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    const std::string all = static_cast<LPCTSTR>(m_messages.m_entries[0].text);
    for (const char* psz : {"short.trk: not a track file", "folder: a folder", "gone.trk: no such file",
                            "https://example.org/c.trk: not a file on this computer"})
        EXPECT_NE(all.find(psz), std::string::npos) << psz << " in " << all;

    // What is open already comes forward instead of opening twice.
    m_messages.m_entries.clear();
    ASSERT_TRUE(Drop(Window(), {Url(m_dir / "a.trk")}));
    EXPECT_EQ(Children().size(), 3u);
    EXPECT_EQ(Title(Main()->MDIGetActive()), "a.trk");
    EXPECT_TRUE(m_messages.m_entries.empty());
}

// Whether a dropped file is a track is told by its content as Open tells it: a first word
// that reads like a UTF-16 byte-order mark makes no text of a track.
TEST_F(AppTest, TracksWhoseFirstBytesLookLikeAByteOrderMarkAreTaken)
{
    ASSERT_TRUE(Start());
    const struct {
        const char* name;
        short word; // point 0's x
    } cases[] = {{"ff-fe.trk", -257}, {"fe-ff.trk", -2}};
    for (const auto& c : cases) {
        WriteCircleTrack(m_dir / c.name);
        std::vector<unsigned char> bytes = TempDir::Read(m_dir / c.name);
        bytes[0] = static_cast<unsigned char>(c.word & 0xFF);
        bytes[1] = static_cast<unsigned char>((c.word >> 8) & 0xFF);
        TempDir::Write(m_dir / c.name, bytes);
    }
    ASSERT_TRUE(Drop(Window(), {Url(m_dir / "ff-fe.trk"), Url(m_dir / "fe-ff.trk")}));
    EXPECT_TRUE(m_messages.m_entries.empty()) << m_messages.m_entries[0].text.str();
    ASSERT_EQ(Children().size(), 3u);
    EXPECT_EQ(Title(Children()[1]), "ff-fe.trk");
    EXPECT_EQ(Title(Children()[2]), "fe-ff.trk");
}

// While print preview fills the main window, a drop is not taken and opens nothing.
TEST_F(AppTest, NothingOpensFromADropWhilePrintPreviewShows)
{
    ASSERT_TRUE(Start());
    WriteCircleTrack(m_dir / "a.trk");
    Choose("&File", "Print Pre&view");
    ASSERT_TRUE(Main()->IsPrintPreview());
    EXPECT_FALSE(Drop(Window(), {Url(m_dir / "a.trk")}));
    QTest::qWait(50);
    EXPECT_TRUE(Main()->IsPrintPreview());
    Main()->ClosePrintPreview();
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_TRUE(m_messages.m_entries.empty());
}

TEST_F(AppTest, WhatIsNotAListOfFilesIsNotTaken)
{
    ASSERT_TRUE(Start());
    QMimeData data;
    data.setText("200 200 200");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
