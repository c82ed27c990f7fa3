// The crash-recovery copy of a track: its 24 points as a track file followed by their exact
// floats, written without a word to the user and without touching the document, and read
// back bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "trackformat.h"
#include "crt.h"
#include "temp_dir.h"
#include "vantrelDoc.h"

namespace {

class CCountingView : public CView {
public:
    int m_nUpdates = 0;
    void OnUpdate(CView*, LPARAM, CObject*) override { m_nUpdates++; }
    void OnDraw(CDC*) override {}
};

TEST(RecoveryFile, HoldsThePointsAsASavedTrackDoesAndTouchesNothingElse)
{
    TempDir dir;
    crt::srand(7);
    CVantrelDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CCountingView view;
    doc.AddView(&view);
    doc.SetModifiedFlag(TRUE);
    CMessageRecorder rec;

    const std::string recovery = dir / "1.trk";
    TempDir::Write(recovery, std::vector<unsigned char>(500, 0xAB)); // an older copy
    CFileException error;
    ASSERT_TRUE(doc.WriteRecoveryFile(recovery.c_str(), &error));
    EXPECT_TRUE(rec.m_entries.empty());
    EXPECT_EQ(view.m_nUpdates, 0);
    EXPECT_TRUE(doc.IsModified());

    // It starts with the same bytes as a save of a track that has no samples yet, and has
    // the length of a track file with samples.
    const std::string saved = dir / "saved.trk";
    ASSERT_TRUE(doc.OnSaveDocument(saved.c_str()));
    const std::vector<unsigned char> copy = TempDir::Read(recovery), file = TempDir::Read(saved);
    ASSERT_EQ(file.size(), 144u);
    ASSERT_GT(copy.size(), 144u);
    EXPECT_EQ((copy.size() - 144) % 32, 0u);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), copy.begin()));

    // It opens as any track file does, to within a word.
    CVantrelDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(recovery.c_str()));
    const CTrackPoints a = reopened.GetPoints();
    const CTrackPoints b = doc.GetPoints();
    for (std::size_t i = 0; i < a.size(); i++)
        EXPECT_NEAR(a[i].x, b[i].x, 1.0 / 30) << i;
    doc.RemoveView(&view);
}

// A never-saved track's points lie between the words of the file: only the copy's own floats
// bring them back. An older copy, words alone, still reads.
TEST(RecoveryFile, ReadBackGivesEveryPointBitForBitAndOlderCopiesStillRead)
{
    TempDir dir;
    crt::srand(11);
    CVantrelDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTrackPoints dragged = doc.GetPoints();
    dragged[5].x += 0.0123f; // as a Front-view drag leaves them
    dragged[5].y -= 7.77f;
    doc.SetPoints(dragged);
    const std::string copy = dir / "1-Vantre1.trk";
    ASSERT_TRUE(doc.WriteRecoveryFile(copy.c_str(), nullptr));

    CVantrelDoc back;
    ASSERT_TRUE(back.OnOpenDocument(copy.c_str()));
    CCountingView view;
    back.AddView(&view);
    ASSERT_TRUE(back.ReadRecoveryFile(copy.c_str()));
    const CTrackPoints a = doc.GetPoints(), b = back.GetPoints();
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof a), 0);
    EXPECT_GT(view.m_nUpdates, 0); // the views catch up with the exact points
    back.RemoveView(&view);

    // The first 144 bytes alone: what copies held before.
    std::vector<unsigned char> words = TempDir::Read(copy);
    words.resize(144);
    const std::string older = dir / "2-Vantre2.trk";
    TempDir::Write(older, words);
    CVantrelDoc fromOlder;
    ASSERT_TRUE(fromOlder.OnOpenDocument(older.c_str()));
    const CTrackPoints before = fromOlder.GetPoints();
    EXPECT_TRUE(fromOlder.ReadRecoveryFile(older.c_str()));
    const CTrackPoints after = fromOlder.GetPoints();
    EXPECT_EQ(std::memcmp(before.data(), after.data(), sizeof before), 0);
    EXPECT_FALSE(fromOlder.ReadRecoveryFile((dir / "missing.trk").c_str()));
}

TEST(RecoveryFile, GivesBackATrackOpenedFromAFileBitForBit)
{
    using namespace trackfile;
    // Words that a save does not write back as they were read: decoding rounds to single
    // precision, and encoding truncates what is a hair below the word.
    std::vector<short> words;
    for (int w = -6000; w <= 6000 && words.size() < 72; w++) {
        const short s = static_cast<short>(w);
        if (EncodeX(DecodeX(s)) != s)
            words.push_back(s);
    }
    ASSERT_EQ(words.size(), 72u);
    std::vector<unsigned char> bytes;
    for (short w : words) {
        bytes.push_back(static_cast<unsigned char>(w & 0xFF));
        bytes.push_back(static_cast<unsigned char>((w >> 8) & 0xFF));
    }
    TempDir dir;
    TempDir::Write(dir / "odd.trk", bytes);
    CVantrelDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument((dir / "odd.trk").c_str()));

    ASSERT_TRUE(doc.WriteRecoveryFile((dir / "copy.trk").c_str(), nullptr));
    std::vector<unsigned char> copied = TempDir::Read(dir / "copy.trk");
    copied.resize(bytes.size());
    EXPECT_EQ(copied, bytes);
    CVantrelDoc again;
    ASSERT_TRUE(again.OnOpenDocument((dir / "copy.trk").c_str()));
    const CTrackPoints a = doc.GetPoints(), b = again.GetPoints();
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof a), 0);
}

TEST(RecoveryFile, AFailedWriteSaysWhyAndLeavesNothingBehind)
{
    TempDir dir;
    crt::srand(8);
    CVantrelDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::filesystem::create_directory(dir / "folder");
    CMessageRecorder rec;
    const std::pair<std::string, CFileException::Cause> cases[] = {
        {dir / "missing/1.trk", CFileException::folderNotFound},
        {dir / "folder", CFileException::isDirectory},
    };
    for (const auto& [path, cause] : cases) {
        SCOPED_TRACE(path);
        CFileException error;
        EXPECT_FALSE(doc.WriteRecoveryFile(path.c_str(), &error));
        EXPECT_EQ(error.m_cause, cause);
    }
    EXPECT_EQ(dir.List(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(rec.m_entries.empty());
}

} // namespace
