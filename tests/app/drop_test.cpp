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
