// Opening and saving track files when the disk, the folder or the file is against us.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "crt.h"
#include "file_size_limit.h"
#include "temp_dir.h"
#include "vantrelDoc.h"

namespace {

// Root ignores permission bits. To see what a user sees, the check runs in a child process
// that gives up root first; the child's exit code carries the verdict.
constexpr int kNobody = 65534;

// The group goes first, because a process that has given up the root user may no longer change its
// group. If either call fails, the code 90 makes the test fail instead of letting it run on as
// root.
void DropRootIfAny()
{
    if (::geteuid() == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            _exit(90);
    }
}

// Equal seeds give equal points and so equal files, which lets a test compare a save with a second
// document made from the same seed.
std::unique_ptr<CVantrelDoc> NewTrack(unsigned seed)
{
    crt::srand(seed);
    auto doc = std::make_unique<CVantrelDoc>();
    doc->OnNewDocument();
    return doc;
}

// Each test starts with a good track from seed 1 at target, its bytes kept in old. Tests that save
// over it use other seeds, so a changed file can be told from an untouched one.
class TrackFaultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The child processes run as nobody and must reach the folder.
        ::chmod(dir.path().c_str(), 0777);
        target = dir / "track.trk";
        auto doc = NewTrack(1);
        CMessageRecorder rec;
        ASSERT_TRUE(doc->OnSaveDocument(target.c_str()));
        old = TempDir::Read(target);
    }
    void ExpectOldFileIntactAndNoLeftovers(const std::vector<std::string>& expectedNames)
    {
        EXPECT_EQ(TempDir::Read(target), old);
        auto names = dir.List();
        // A directory listing has no fixed order, so the names are sorted here and callers pass
        // theirs sorted. A temporary file left behind shows up as an extra name.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expectedNames);
    }
    TempDir dir;
    std::string target;
    std::vector<unsigned char> old;
};

} // namespace

// Mode 0555 stops the child from creating a file beside the target, while 0666 still lets it write
// to the target itself. The save can then only succeed by overwriting the existing file.
TEST_F(TrackFaultsTest, SaveIntoAReadOnlyFolderWritesTheFileInPlace)
{
    ::chmod(target.c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    // The statement runs in a child process, so giving up root there leaves this process as it
    // was. Only the file on disk and the exit code come back: 0 means the save succeeded and
    // showed one message, the sample count.
    EXPECT_EXIT(
        {
            DropRootIfAny();
            auto doc = NewTrack(2);
            CMessageRecorder rec;
            bool saved = doc->OnSaveDocument(target.c_str());
            bool told = rec.m_entries.size() == 1 && rec.m_entries[0].text.str().rfind("Num : ", 0) == 0;
            _exit(saved && told ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    ::chmod(dir.path().c_str(), 0777);
    // The same seed saved the normal way gives the reference for the file the child wrote. The
    // folder must be writable again by now, as same.trk is a new file in it.
    auto doc = NewTrack(2);
    CMessageRecorder rec;
    ASSERT_TRUE(doc->OnSaveDocument((dir / "same.trk").c_str()));
    EXPECT_EQ(TempDir::Read(target), TempDir::Read(dir / "same.trk"));
    EXPECT_NE(TempDir::Read(target), old);
}

// The sample count shows once the file is in place, with no temporary file beside it; a
// save that fails shows its error and nothing else.
TEST_F(TrackFaultsTest, TheSampleCountShowsOnlyOnceTheFileIsInPlace)
{
    // A message sink that records the folder and the target at the moment a message is shown,
    // since looking after the save returned could not tell which came first. The texts add up over
    // several messages, while the names and bytes are those of the latest.
    class CFolderWatch : public CMessageSink {
    public:
        CFolderWatch(const TempDir& dir, const std::string& target) : m_dir(dir), m_target(target) {}
        ~CFolderWatch() override { AfxSetMessageSink(m_pPrevious); }
        int Show(const CString& text, const CString&, UINT) override
        {
            m_texts.push_back(text.str());
            m_names = m_dir.List();
            m_bytes = TempDir::Read(m_target);
            return IDOK;
        }
        const TempDir& m_dir;
        std::string m_target;
        std::vector<std::string> m_texts;
        std::vector<std::string> m_names;
        std::vector<unsigned char> m_bytes;
        // Installs the watch as the sink while it is being constructed and keeps the one it
        // replaces for the destructor to put back. Being declared last, it runs when the other
        // members are ready for a call to Show.
        CMessageSink* m_pPrevious = AfxSetMessageSink(this);
    };
    auto doc = NewTrack(5);
    {
        CFolderWatch watch(dir, target);
        ASSERT_TRUE(doc->OnSaveDocument(target.c_str()));
        ASSERT_EQ(watch.m_texts, std::vector<std::string>{"Num : 0"});
        // The target alone in the folder, already with its final bytes, means the temporary file
        // was gone before the count appeared.
        EXPECT_EQ(watch.m_names, std::vector<std::string>{"track.trk"});
        EXPECT_NE(watch.m_bytes, old);
        EXPECT_EQ(watch.m_bytes, TempDir::Read(target));
    }
    std::filesystem::create_directory(dir / "sub");
    CFolderWatch watch(dir, target);
    EXPECT_FALSE(doc->OnSaveDocument((dir / "sub").c_str()));
    ASSERT_EQ(watch.m_texts.size(), 1u);
    EXPECT_EQ(watch.m_texts[0], "Cannot save \"" + (dir / "sub") + "\": It is a folder, not a file.");
}

TEST_F(TrackFaultsTest, SaveFailuresKeepThePreviousFile)
{
    std::filesystem::create_directory(dir / "sub");
    struct Case {
        const char* name;
        std::string path;
        std::string reason;
    } cases[] = {
        {"missing folder", dir / "missing/track.trk", "The folder " + (dir / "missing") + " does not exist."},
        {"target is a folder", dir / "sub", "folder"},
    };
    auto doc = NewTrack(3);
    for (const auto& c : cases) {
        CMessageRecorder rec;
        EXPECT_FALSE(doc->OnSaveDocument(c.path.c_str())) << c.name;
        ASSERT_EQ(rec.m_entries.size(), 1u) << c.name;
        EXPECT_NE(rec.m_entries[0].text.str().find(c.reason), std::string::npos) << rec.m_entries[0].text.str();
    }
    ExpectOldFileIntactAndNoLeftovers({"sub", "track.trk"});
}

TEST_F(TrackFaultsTest, ASizeLimitFailsAndKeepsTheFile)
{
    // A file-size limit below the track's size.
    auto doc = NewTrack(4);
    // 500 samples of four 8-byte vertex records make 16000 bytes, with the 144 of the points
    // 16144, well over the limit of 4096. A track without samples would fit below it.
    for (int s = 0; s < 500; s++) {
        for (int k = 0; k < 4; k++)
            doc->m_aEdgeVertices.Add(VERTEX{1, 2, 3});
        doc->m_aPathPoints.Add(VERTEX{1, 2, 3});
    }
    doc->m_nSamples = 500;
    CMessageRecorder rec;
    bool ok;
    {
        CFileSizeLimit limit(4096);
        ok = doc->OnSaveDocument(target.c_str());
    }
    EXPECT_FALSE(ok);
    // Only the failure is told: the sample count box belongs to a save that is done.
    ASSERT_EQ(rec.m_entries.size(), 1u);
    EXPECT_EQ(rec.m_entries[0].text,
              "Cannot save \"" + target + "\": The file is larger than this session may write.");
    ExpectOldFileIntactAndNoLeftovers({"track.trk"});
}

TEST_F(TrackFaultsTest, OpenHandlesEveryKindOfBadInput)
{
    TempDir::Write(dir / "empty", {});
    TempDir::Write(dir / "143", std::vector<unsigned char>(143, 0x11));
    TempDir::Write(dir / "144", std::vector<unsigned char>(144, 0x11));
    // The point block is 24 points of three 16-bit words, 144 bytes. The file "143" falls one byte
    // short of it, while this one carries two samples of 32 bytes and 3 stray bytes, and must
    // still open.
    TempDir::Write(dir / "odd", std::vector<unsigned char>(144 + 32 * 2 + 3, 0x11));
    {
        // 2 GB of nothing: only the point block may be read.
        int fd = ::open((dir / "sparse").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // The LL suffix matters: 2 * 1024 * 1024 * 1024 is 2^31, one more than a 32-bit int can
        // hold.
        ASSERT_EQ(::ftruncate(fd, 2LL * 1024 * 1024 * 1024), 0);
        ::close(fd);
    }
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::string name;
        bool ok;
        const char* message;
    } cases[] = {
        {"empty", false, "Unexpected file format."},
        {"143", false, "Unexpected file format."},
        {"144", true, ""},
        {"odd", true, ""},
        {"sparse", true, ""},
        {"folder", false, "folder"},
        {"missing", false, "does not exist"},
    };
    for (const auto& c : cases) {
        CVantrelDoc doc;
        CMessageRecorder rec;
        EXPECT_EQ(doc.OnOpenDocument((dir / c.name).c_str()), c.ok ? TRUE : FALSE) << c.name;
        if (c.ok) {
            // A successful open shows nothing, unlike a save, which reports its count. A failed
            // open shows exactly one message.
            EXPECT_TRUE(rec.m_entries.empty()) << c.name;
            for (auto* p : doc.m_pSplinePoints)
                ASSERT_NE(p, nullptr);
        } else {
            ASSERT_EQ(rec.m_entries.size(), 1u) << c.name;
            EXPECT_NE(rec.m_entries[0].text.str().find(c.message), std::string::npos) << rec.m_entries[0].text.str();
        }
    }
    // Words 0x1111 decode the same in every point.
    CVantrelDoc doc;
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnOpenDocument((dir / "144").c_str()));
    // 0x1111 is 4369, so x is 4369 / 30 + 200 = 345.63 and y is -(4369 * 1.5 / 30) = -218.45.
    // Checking the first and the last point covers both ends of the block.
    EXPECT_FLOAT_EQ(doc.m_pSplinePoints[0]->m_fX, static_cast<float>(0x1111 / 30.0 + 200.0));
    EXPECT_FLOAT_EQ(doc.m_pSplinePoints[23]->m_fY, static_cast<float>(-(0x1111 * 1.5 / 30.0)));
}

TEST_F(TrackFaultsTest, OpenWithoutReadPermissionIsRefused)
{
    ::chmod(target.c_str(), 0200);
    // Root could read the file in spite of mode 0200, so the open runs in a child without root.
    // Exit code 0 needs both the refusal and a single message giving the reason.
    EXPECT_EXIT(
        {
            DropRootIfAny();
            CVantrelDoc doc;
            CMessageRecorder rec;
            bool opened = doc.OnOpenDocument(target.c_str());
            bool told = rec.m_entries.size() == 1 &&
                        rec.m_entries[0].text.str().find("Permission denied") != std::string::npos;
            _exit(!opened && told ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
