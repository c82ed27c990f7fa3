// Saving against what the file system puts in the way: permissions of the file and of its
// folder, a size limit, leftovers of a crashed save, and targets that are not regular files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "document.h"
#include "file_size_limit.h"
#include "msgbox.h"
#include "temp_dir.h"

namespace {

class CWordsDoc : public CDocument {
public:
    std::vector<short> m_words;
    void Serialize(CArchive& ar) override
    {
        for (short w : m_words)
            ar << w;
    }
};

// Root ignores permission bits. To see what a user sees, a check runs in a child process
// that gives up root first, as nobody, who then owns the test's files.
constexpr uid_t kNobody = 65534;

void GiveToUser(const std::string& path)
{
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

// Runs check in a child as a normal user; true when it passed there.
bool AsUser(const std::function<void()>& check)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            _exit(90);
        check();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

const std::vector<unsigned char> kOld = {4, 3, 2, 1, 0, 9};

// A file holding kOld in a folder of its own, both the user's, with the modes given; the
// test's folder stays open to the user. Returns the file's path.
std::string UsersFileIn(const TempDir& dir, mode_t fileMode, mode_t folderMode)
{
    const std::string folder = dir / "f";
    const std::string path = folder + "/track.bin";
    std::filesystem::create_directory(folder);
    TempDir::Write(path, kOld);
    ::chmod(dir.path().c_str(), 0755);
    GiveToUser(folder);
    GiveToUser(path);
    ::chmod(path.c_str(), fileMode);
    ::chmod(folder.c_str(), folderMode);
    return path;
}

} // namespace

// A rename needs only the folder's permission: the file's own decides whether it may be
// replaced. A writable file in a folder that refuses the temporary file is written in place.
TEST(SaveFileTest, TheFileItselfDecidesWhetherItMayBeSaved)
{
    struct Case {
        const char* name;
        mode_t file;
        mode_t folder;
        bool saved;
        bool sameInode; // written in place rather than replaced
    } cases[] = {
        {"read-only file", 0444, 0755, false, true},
        {"read-only file in a read-only folder", 0444, 0555, false, true},
        {"writable file in a read-only folder", 0644, 0555, true, true},
        {"writable file", 0644, 0755, true, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = UsersFileIn(dir, c.file, c.folder);
        const std::string folder = dir / "f";
        const ino_t inode = StatOf(path).st_ino;

        EXPECT_TRUE(AsUser([&] {
            CWordsDoc doc;
            doc.m_words = {1, -2};
            doc.SetModifiedFlag(TRUE);
            CMessageRecorder rec;
            EXPECT_EQ(doc.OnSaveDocument(path.c_str()), c.saved ? TRUE : FALSE);
            EXPECT_EQ(doc.IsModified(), c.saved ? FALSE : TRUE);
            if (c.saved) {
                EXPECT_TRUE(rec.m_entries.empty());
            } else {
                ASSERT_EQ(rec.m_entries.size(), 1u);
                EXPECT_EQ(rec.m_entries[0].text, "Cannot save \"" + path + "\": Permission denied.");
            }
        })) << c.name;
        const std::vector<unsigned char> saved = {1, 0, 0xFE, 0xFF};
        EXPECT_EQ(TempDir::Read(path), c.saved ? saved : kOld) << c.name;
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.file) << c.name;
        EXPECT_EQ(StatOf(path).st_ino == inode, c.sameInode) << c.name;
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(ListOf(folder), std::vector<std::string>{"track.bin"}) << c.name;
    }
}

// In place, the space is reserved before the first byte changes: a size limit fails the
// save and leaves the old file whole, as the replacing save does.
TEST(SaveFileTest, ASizeLimitFailsTheSaveAndKeepsTheFileInEitherWay)
{
    for (mode_t folderMode : {mode_t{0755}, mode_t{0555}}) {
        TempDir dir;
        const std::string path = UsersFileIn(dir, 0644, folderMode);
        const std::string folder = dir / "f";

        EXPECT_TRUE(AsUser([&] {
            CWordsDoc doc;
            doc.m_words.assign(5000, 7);
            doc.SetModifiedFlag(TRUE);
            CMessageRecorder rec;
            BOOL saved;
            {
                CFileSizeLimit limit(4096);
                saved = doc.OnSaveDocument(path.c_str());
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(doc.IsModified());
            ASSERT_EQ(rec.m_entries.size(), 1u);
            EXPECT_EQ(rec.m_entries[0].text,
                      "Cannot save \"" + path + "\": The file is larger than this session may write.");
        })) << std::oct << folderMode;
        EXPECT_EQ(TempDir::Read(path), kOld);
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(ListOf(folder), std::vector<std::string>{"track.bin"});
    }
}

// What a crash during a save leaves beside the track goes at its next save; a file that a
// save in progress holds, someone else's name and anything not quite our pattern stay.
TEST(SaveFileTest, ASaveRemovesTheLeftoversOfCrashedSavesOfTheSameFile)
{
    TempDir dir;
    const std::string path = dir / "track.bin";
    const std::string prefix = ".track.bin.vantrel-save-";
    const std::vector<std::string> stay = {
        prefix + "Held01",         // a save in progress
        prefix + "Ab12",           // not a name mkostemp makes
        ".other.bin.vantrel-save-Zq81xY",
        ".track.bin.Kp0a2B",       // not ours
    };
    for (const auto& name : stay)
        TempDir::Write(dir / name, {1});
    TempDir::Write(dir / (prefix + "Zq81xY"), {1, 2});
    ASSERT_EQ(::symlink("track.bin", (dir / (prefix + "Link00")).c_str()), 0);
    const int held = ::open((dir / (prefix + "Held01")).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    CWordsDoc doc;
    doc.m_words = {3};
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    ::close(held);

    std::vector<std::string> expected = stay;
    expected.push_back("track.bin");
    expected.push_back(prefix + "Link00"); // a link is never one of ours
    EXPECT_EQ(Sorted(dir.List()), Sorted(expected));
    EXPECT_EQ(TempDir::Read(path), (std::vector<unsigned char>{3, 0}));
}

// A name of the longest length still leaves room for the temporary file's; one byte more
// is too long, and is told so.
TEST(SaveFileTest, TheLongestNameCanBeSaved)
{
    TempDir dir;
    const std::string longest = dir / (std::string(253, 'n') + "\xC3\xA9"); // 255 bytes
    const std::string tooLong = dir / (std::string(254, 'n') + "\xC3\xA9");
    CWordsDoc doc;
    doc.m_words = {1};
    CMessageRecorder rec;
    EXPECT_TRUE(doc.OnSaveDocument(longest.c_str()));
    EXPECT_FALSE(doc.OnSaveDocument(tooLong.c_str()));
    ASSERT_EQ(rec.m_entries.size(), 1u);
    EXPECT_EQ(rec.m_entries[0].text, "Cannot save \"" + tooLong + "\": The file name is too long.");
    EXPECT_EQ(dir.List().size(), 1u);
}

// Where a save may go into devices (the command-line tool's outputs), a pipe or a link to one
// is written into, never replaced; one that nobody reads is refused at once rather than
// waited on.
TEST(SaveFileTest, PipesAreWrittenIntoNotReplaced)
{
    TempDir dir;
    const std::string fifo = dir / "pipe";
    const std::string link = dir / "link";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    for (const std::string& target : {fifo, link}) {
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        CWordsDoc doc;
        doc.SetSaveIntoDevices(TRUE);
        doc.m_words = {0x102, 0x304};
        doc.SetModifiedFlag(TRUE);
        CMessageRecorder rec;
        EXPECT_TRUE(doc.OnSaveDocument(target.c_str())) << target;
        EXPECT_FALSE(doc.IsModified());
        unsigned char buf[16];
        EXPECT_EQ(::read(reader, buf, sizeof buf), 4) << target;
        EXPECT_EQ(std::vector<unsigned char>(buf, buf + 4), (std::vector<unsigned char>{2, 1, 4, 3}));
        ::close(reader);
    }
    CWordsDoc doc;
    doc.SetSaveIntoDevices(TRUE);
    doc.m_words = {1};
    doc.SetModifiedFlag(TRUE);
    CMessageRecorder rec;
    EXPECT_FALSE(doc.OnSaveDocument(fifo.c_str()));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(rec.m_entries.size(), 1u);
    EXPECT_EQ(rec.m_entries[0].text, "Cannot save \"" + fifo + "\": Nothing is reading from the pipe.");
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    EXPECT_EQ(Sorted(dir.List()), (std::vector<std::string>{"link", "pipe"}));
}

// /dev/stdout and its kin name a descriptor of our own: the bytes go into it, even where it
// could not be opened again by name (a socket).
TEST(SaveFileTest, DescriptorsNamedByPathAreWrittenInto)
{
    int pipeFds[2];
    int sockets[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    const std::pair<int, int> ends[] = {{pipeFds[1], pipeFds[0]}, {sockets[0], sockets[1]}};
    for (const auto& [write, read] : ends) {
        for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
            const std::string name = prefix + std::to_string(write);
            CWordsDoc doc;
        doc.SetSaveIntoDevices(TRUE);
            doc.m_words = {0x4241};
            CMessageRecorder rec;
            EXPECT_TRUE(doc.OnSaveDocument(name.c_str())) << name;
            char buf[8] = {};
            EXPECT_EQ(::read(read, buf, sizeof buf), 2) << name;
            EXPECT_EQ(std::string(buf), "AB") << name;
        }
    }
    for (int fd : {pipeFds[0], pipeFds[1], sockets[0], sockets[1]})
        ::close(fd);
}

// A device stays a device: the bytes go into it.
TEST(SaveFileTest, DevicesAreWrittenIntoNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    TempDir dir;
    const std::string null = dir / "null";
    const std::string link = dir / "link";
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ::chmod(null.c_str(), 0666);
    ASSERT_EQ(::symlink(null.c_str(), link.c_str()), 0);
    for (const std::string& target : {null, link}) {
        CWordsDoc doc;
        doc.SetSaveIntoDevices(TRUE);
        doc.m_words.assign(3000, 1);
        CMessageRecorder rec;
        EXPECT_TRUE(doc.OnSaveDocument(target.c_str())) << target;
        EXPECT_TRUE(rec.m_entries.empty());
    }
    // A document's own file must be a regular file: the save is refused and the mark stays.
    CWordsDoc doc;
    doc.m_words = {1};
    doc.SetModifiedFlag(TRUE);
    CMessageRecorder rec;
    EXPECT_FALSE(doc.OnSaveDocument(link.c_str()));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(rec.m_entries.size(), 1u);
    EXPECT_EQ(rec.m_entries[0].text, "Cannot save \"" + link + "\": It is not a regular file.");

    const struct stat st = StatOf(null);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_EQ(st.st_mode & 0777, 0666u);
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    EXPECT_EQ(Sorted(dir.List()), (std::vector<std::string>{"link", "null"}));
}

// Root passes every permission check: a file that nobody may write is still kept from its
// saves, unless the user says Yes to the question or the save is forced (a --force).
TEST(SaveFileTest, AFileNobodyMayWriteIsReplacedByRootOnlyWhenAskedOrForced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the file's own permission refuses everyone else (see above)";
    struct Case {
        const char* name;
        mode_t mode;
        int answer;  // to the question, when it comes
        bool forced; // SetReplaceReadOnly
        bool asked;
        bool saved;
    } cases[] = {
        {"444, No", 0444, IDNO, false, true, false},
        {"400, a sink that cannot ask", 0400, IDOK, false, true, false},
        {"444, Yes", 0444, IDYES, false, true, true},
        {"444, forced", 0444, IDNO, true, false, true},
        {"644: nothing to ask", 0644, IDNO, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "track.bin";
        TempDir::Write(path, kOld);
        ::chmod(path.c_str(), c.mode);
        CWordsDoc doc;
        doc.m_words = {1, -2};
        doc.SetModifiedFlag(TRUE);
        doc.SetReplaceReadOnly(c.forced);
        CMessageRecorder rec;
        rec.m_nAnswer = c.answer;
        EXPECT_EQ(doc.OnSaveDocument(path.c_str()), c.saved ? TRUE : FALSE);
        EXPECT_EQ(doc.IsModified(), c.saved ? FALSE : TRUE);
        ASSERT_EQ(rec.m_entries.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(rec.m_entries[0].text, "\"" + path + "\" is read-only.\n\nReplace it all the same?");
        }
        if (!c.saved) {
            EXPECT_EQ(doc.GetLastErrorReason(), "The file is read-only.");
        }
        const std::vector<unsigned char> saved = {1, 0, 0xFE, 0xFF};
        EXPECT_EQ(TempDir::Read(path), c.saved ? saved : kOld);
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode);
        EXPECT_EQ(dir.List(), std::vector<std::string>{"track.bin"});
    }
}

// Root saving a user's file leaves it the user's, who can then save it again.
TEST(SaveFileTest, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    TempDir dir;
    const std::string path = UsersFileIn(dir, 0640, 0755);
    ::chmod((dir / "f").c_str(), 0755);
    CWordsDoc doc;
    doc.m_words = {7};
    CMessageRecorder rec;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(TempDir::Read(path), (std::vector<unsigned char>{7, 0}));
    EXPECT_TRUE(AsUser([&] {
        CWordsDoc again;
        again.m_words = {8};
        CMessageRecorder quiet;
        EXPECT_TRUE(again.OnSaveDocument(path.c_str()));
    }));
    EXPECT_EQ(TempDir::Read(path), (std::vector<unsigned char>{8, 0}));
}

// A link is followed only when the saver or root made it, and not one that another user
// planted in a folder others may write (the kernel's protected_symlinks rule, kept whatever
// the machine's setting): root's save never lands through another user's link.
TEST(SaveFileTest, LinksThatAnotherUserPlantedAreNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of two users need root";
    const std::string refused =
        "The path leads through a symbolic link of another user, or one in a folder others may write; it is not "
        "followed.";
    struct Case {
        const char* name;
        mode_t folderMode;  // the folder holding the link, kNobody's or (sticky) root's
        bool usersFolder;   // the folder is kNobody's
        uid_t linkOwner;
        bool dangling;      // the link points to a name that does not exist yet
        bool asUser;        // kNobody saves; else root
        bool followed;
    } cases[] = {
        {"another user's link in their folder", 0755, true, kNobody, false, false, false},
        {"another user's dangling link", 0755, true, kNobody, true, false, false},
        {"another user's link in a sticky shared folder", 01777, false, kNobody, false, false, false},
        {"root's own link in a user's folder", 0755, true, 0, false, false, true},
        {"root's own link in a sticky shared folder", 01777, false, 0, false, false, true},
        {"the user's own link in a sticky shared folder", 01777, false, kNobody, false, true, true},
        {"root's link in a sticky shared folder of root's, for the user", 01777, false, 0, false, true, true},
        {"a link of a third user in a shared folder, for the user", 0777, false, kNobody + 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string folder = dir / "shared";
        const std::string victimFolder = dir / "victim";
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(victimFolder);
        ::chmod(folder.c_str(), c.folderMode);
        if (c.usersFolder)
            GiveToUser(folder);
        // The target: root's own 0600 file, or the user's when the user saves.
        const std::string victim = victimFolder + (c.dangling ? "/new.bin" : "/secret.bin");
        if (!c.dangling) {
            TempDir::Write(victim, kOld);
            ::chmod(victim.c_str(), 0600);
            if (c.asUser)
                GiveToUser(victim);
        }
        if (c.asUser)
            GiveToUser(victimFolder);
        const std::string link = folder + "/out.bin";
        ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const auto save = [&] {
            CWordsDoc doc;
            doc.m_words = {5};
            CMessageRecorder rec;
            EXPECT_EQ(doc.OnSaveDocument(link.c_str()), c.followed ? TRUE : FALSE);
            if (!c.followed) {
                ASSERT_EQ(rec.m_entries.size(), 1u);
                EXPECT_EQ(rec.m_entries[0].text, "Cannot save \"" + link + "\": " + refused);
            }
        };
        if (c.asUser)
            EXPECT_TRUE(AsUser(save));
        else
            save();
        EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
        const std::vector<unsigned char> saved = {5, 0};
        if (c.dangling) {
            EXPECT_EQ(std::filesystem::exists(victim), c.followed);
        } else {
            EXPECT_EQ(TempDir::Read(victim), c.followed ? saved : kOld);
        }
    }

    // A link to a folder on the way counts as much as one at the end.
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string users = dir / "users";
    std::filesystem::create_directory(users);
    std::filesystem::create_directory(dir / "roots");
    GiveToUser(users);
    ASSERT_EQ(::symlink((dir / "roots").c_str(), (users + "/d").c_str()), 0);
    GiveToUser(users + "/d");
    CWordsDoc doc;
    doc.m_words = {5};
    CMessageRecorder rec;
    EXPECT_FALSE(doc.OnSaveDocument((users + "/d/out.bin").c_str()));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "roots"));
}
