/*
 * Exercises a document's life around its views and its file: updates, saving and opening. A small
 * document type supplies Serialize, which the save and open calls reach through an archive. A
 * message recorder, created before each call under test, collects what the user would be told, so
 * a success must leave it empty and a failure must leave one entry. The file tests work in a
 * temporary folder and also check what remains there, since a failed save may neither harm the old
 * file nor leave another behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "document.h"
#include "file_size_limit.h"
#include "msgbox.h"
#include "temp_dir.h"
#include "view.h"

namespace {

// Stores its words; loading needs exactly 72 of them (144 bytes). A test can act while
// the words are being written.
class CWordsDoc : public CDocument {
public:
    std::vector<short> m_words;
    // Called at the start of storing, when the save is already under way; empty means nothing
    // extra happens.
    std::function<void()> m_whileStoring;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            if (m_whileStoring)
                m_whileStoring();
            for (short w : m_words)
                ar << w;
        } else {
            // Sized before reading, because the loop fills existing elements. A file that is too
            // short makes the archive throw out of this loop; bytes after the 72nd word are not
            // looked at.
            m_words.assign(72, 0);
            for (auto& w : m_words)
                ar >> w;
        }
    }
};

class CCountingView : public CView {
public:
    int m_nUpdates = 0;
    void OnUpdate(CView*, LPARAM, CObject*) override { m_nUpdates++; }
    void OnDraw(CDC*) override {}
};

} // namespace

TEST(CDocumentTest, UpdateAllViewsSkipsTheSenderAndViewsDetachOnDestruction)
{
    CWordsDoc doc;
    auto* a = new CCountingView;
    auto* b = new CCountingView;
    doc.AddView(a);
    doc.AddView(b);
    EXPECT_EQ(a->GetDocument(), &doc);
    // The view passed in is the one that made the change, so it is left out; nullptr leaves nobody
    // out.
    doc.UpdateAllViews(a);
    EXPECT_EQ(a->m_nUpdates, 0);
    EXPECT_EQ(b->m_nUpdates, 1);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(a->m_nUpdates, 1);
    EXPECT_EQ(b->m_nUpdates, 2);
    // Deleting a view must take it off the document's list, or the next update would call a dead
    // object.
    delete a;
    EXPECT_EQ(doc.GetViews().size(), 1u);
    delete b;
    EXPECT_TRUE(doc.GetViews().empty());
}

TEST(CDocumentTest, SaveReplacesTheFileAtomicallyAndKeepsItsMode)
{
    TempDir dir;
    const std::string path = dir / "track.bin";
    TempDir::Write(path, {9, 9, 9});
    ::chmod(path.c_str(), 0640);
    CWordsDoc doc;
    doc.m_words = {1, -2};
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // 1 is stored as 01 00, and -2, which is 0xFFFE, as FE FF.
    EXPECT_EQ(TempDir::Read(path), (std::vector<unsigned char>{1, 0, 0xFE, 0xFF}));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mode set before the save must survive, even though the contents are replaced as a whole.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Only the document's file may remain, with no temporary file beside it.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"track.bin"});
    EXPECT_TRUE(rec.m_entries.empty());
}

TEST(CDocumentTest, SaveThroughASymlinkWritesItsTarget)
{
    TempDir dir;
    const std::string real = dir / "real.bin";
    const std::string link = dir / "link.bin";
    TempDir::Write(real, {1});
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    CWordsDoc doc;
    doc.m_words = {5};
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnSaveDocument(link.c_str()));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the regular file behind it.
    // The link must still be there after the save, not replaced by a file.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(TempDir::Read(real), (std::vector<unsigned char>{5, 0}));
}

TEST(CDocumentTest, FailedSavesReportAndKeepTheOldFile)
{
    TempDir dir;
    const std::string path = dir / "keep.bin";
    const std::vector<unsigned char> old = {4, 3, 2, 1};
    TempDir::Write(path, old);
    CWordsDoc doc;
    // 200000 bytes when stored, far above the limit of 1000 set below, so that save fails while
    // writing.
    doc.m_words.assign(100000, 7);

    struct Case {
        const char* name;
        std::string target;
        std::string reason;
    };
    std::filesystem::create_directory(dir / "afolder");
    // Each link names the other, so resolving either one never ends at a file.
    ASSERT_EQ(::symlink("loop2", (dir / "loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", (dir / "loop2").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "unread").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("unread", (dir / "to-pipe").c_str()), 0);
    // A name of 256 letters is one byte longer than the 255 that common Linux file systems accept.
    std::vector<Case> cases = {
        {"target is a folder", dir / "afolder", "folder"},
        {"folder does not exist", dir / "nowhere/x.bin", "The folder " + (dir / "nowhere") + " does not exist."},
        {"loop of links", dir / "loop1", "The path has too many symbolic links, or a loop of them."},
        {"name too long", dir / std::string(256, 'n'), "The file name is too long."},
        // A document's file is a regular file: one written into a pipe would be gone.
        {"pipe", dir / "unread", "It is not a regular file."},
        {"link to a pipe", dir / "to-pipe", "It is not a regular file."},
    };
    for (const auto& c : cases) {
        CMessageRecorder rec;
        EXPECT_FALSE(doc.OnSaveDocument(c.target.c_str())) << c.name;
        ASSERT_EQ(rec.m_entries.size(), 1u) << c.name;
        EXPECT_NE(rec.m_entries[0].text.str().find(c.reason), std::string::npos) << rec.m_entries[0].text.str();
        EXPECT_NE(rec.m_entries[0].text.str().find(c.target), std::string::npos) << c.name;
    }

    // A file-size limit is not a full disk, and must not be called one.
    {
        CMessageRecorder rec;
        bool saved;
        {
            // The limit sits in an inner block that ends before the checks, so it covers the save
            // alone.
            CFileSizeLimit limit(1000);
            saved = doc.OnSaveDocument(path.c_str());
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(rec.m_entries.size(), 1u);
        EXPECT_EQ(rec.m_entries[0].text, "Cannot save \"" + path + "\": The file is larger than this session may write.");
    }
    // Checked after every failure above: the four old bytes are intact.
    EXPECT_EQ(TempDir::Read(path), old);
    auto names = dir.List();
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"afolder", "keep.bin", "loop1", "loop2", "to-pipe", "unread"}));
}

// The last step can fail too: here the file turns into a folder while the save writes.
// The save then reports it and the document stays modified.
TEST(CDocumentTest, AFailedRenameKeepsTheDocumentModified)
{
    TempDir dir;
    const std::string path = dir / "track.bin";
    TempDir::Write(path, {1, 0});
    CWordsDoc doc;
    doc.m_words = {2};
    doc.SetModifiedFlag(TRUE);
    // Runs inside Serialize, so the target is still a regular file when the save begins and a
    // folder by the time the new file should take its place.
    doc.m_whileStoring = [&] {
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        TempDir::Write(path + "/inside", {0});
    };
    CMessageRecorder rec;
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    // Clearing the flag before the rename has succeeded would let the user close the document and
    // lose the change.
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(rec.m_entries.size(), 1u);
    EXPECT_EQ(rec.m_entries[0].text, "Cannot save \"" + path + "\": It is a folder, not a file.");
    // The one name left is the new folder; the failed save has left nothing next to it.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"track.bin"});
}

TEST(CDocumentTest, OpenFailuresAreReportedClearly)
{
    TempDir dir;
    // Loading takes 72 words of two bytes, 144 in all. With 143 the last word has only one byte,
    // which is reported as an unexpected format; with 144 the load just succeeds.
    TempDir::Write(dir / "short", std::vector<unsigned char>(143, 0));
    TempDir::Write(dir / "exact", std::vector<unsigned char>(144, 0));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", (dir / "to-pipe").c_str()), 0);
    ASSERT_EQ(::symlink("loop2", (dir / "loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", (dir / "loop2").c_str()), 0);
    struct Case {
        std::string path;
        bool ok;
        const char* message;
    } cases[] = {
        {dir / "missing", false, "The file does not exist."},
        {dir.path().string(), false, "It is a folder, not a file."},
        {dir / "short", false, "Unexpected file format."},
        {dir / "exact", true, ""},
        // Opened without blocking: a pipe with no writer would hang the open for ever.
        {dir / "pipe", false, "It is not a regular file."},
        {dir / "to-pipe", false, "It is not a regular file."},
        {"/dev/zero", false, "It is not a regular file."},
        {dir / "loop1", false, "The path has too many symbolic links, or a loop of them."},
        {dir / std::string(256, 'n'), false, "The file name is too long."},
    };
    for (const auto& c : cases) {
        // A new document for each case, so the last error checked below can only come from this
        // open.
        CWordsDoc doc;
        CMessageRecorder rec;
        EXPECT_EQ(doc.OnOpenDocument(c.path.c_str()), c.ok ? TRUE : FALSE) << c.path;
        if (c.ok) {
            EXPECT_TRUE(rec.m_entries.empty());
        } else {
            ASSERT_EQ(rec.m_entries.size(), 1u);
            EXPECT_EQ(rec.m_entries[0].text, "Cannot open \"" + c.path + "\": " + c.message);
            // The document keeps the whole message as shown, and separately the reason without the
            // path in front of it.
            EXPECT_EQ(doc.GetLastError(), rec.m_entries[0].text);
            EXPECT_EQ(doc.GetLastErrorReason(), c.message);
        }
    }
}
