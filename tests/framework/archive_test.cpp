/*
 * Checks how words travel between an archive and a file: the byte layout on disk, what happens at
 * the end of the data, and how far loading moves the file. An open or attached CFile goes to a
 * CArchive that either stores or loads, and the stream operators move one short at a time. The
 * last test drops the archive and checks the cause and message that a failed open leaves in a
 * CFileException.
 */
#include <gtest/gtest.h>

#include "archive.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <unistd.h>

TEST(CArchiveTest, StoresLittleEndianSignedWordsAndReadsThemBack)
{
    TempDir dir;
    const std::string path = dir / "words";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeWrite | CFile::modeCreate));
        CArchive ar(&f, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        ar << static_cast<short>(-6000) << static_cast<short>(-1) << static_cast<short>(0x1234);
        for (int i = 0; i < 5000; i++) // more than one buffer
            ar << static_cast<short>(i);
        // The archive is closed before its file, so words still in its buffer can go out while the
        // file is open. The bytes are read back only after both.
        ar.Close();
        f.Close();
    }
    auto bytes = TempDir::Read(path);
    ASSERT_EQ(bytes.size(), 6u + 10000u);
    // -6000 is 0xE890 in sixteen bits, so the low byte 0x90 comes first and 0xE8 second.
    EXPECT_EQ(bytes[0], 0x90);
    EXPECT_EQ(bytes[1], 0xE8);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[4], 0x34);
    EXPECT_EQ(bytes[5], 0x12);

    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    short a, b, c;
    ar >> a >> b >> c;
    EXPECT_EQ(a, -6000);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 0x1234);
    for (int i = 0; i < 5000; i++) {
        short v;
        ar >> v;
        ASSERT_EQ(v, i);
    }
    short v;
    try {
        ar >> v;
        FAIL() << "read past the end";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.GetErrorMessage(), "Unexpected file format.");
    }
}

TEST(CArchiveTest, OddTrailingByteIsEndOfFile)
{
    TempDir dir;
    const std::string path = dir / "odd";
    // Bytes 1 and 0 make the word 1; the 7 is only half a word, so the second read must throw.
    TempDir::Write(path, {1, 0, 7});
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    short v;
    ar >> v;
    EXPECT_EQ(v, 1);
    EXPECT_THROW(ar >> v, CArchiveException);
}

TEST(CArchiveTest, LoadingReadsOnlyWhatIsAskedFrom)
{
    // An endless device (which Open refuses, so it is attached): reading it whole would
    // never end.
    const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    CFile f;
    f.Attach(fd, "/dev/zero");
    CArchive ar(&f, CArchive::load);
    short v = 1;
    for (int i = 0; i < 72; i++)
        ar >> v;
    EXPECT_EQ(v, 0);
}

TEST(CArchiveTest, LoadingDoesNotReadAhead)
{
    TempDir dir;
    const std::string path = dir / "big";
    TempDir::Write(path, std::vector<unsigned char>(100000, 1));
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    short v;
    for (int i = 0; i < 72; i++)
        ar >> v;
    // 72 words of two bytes are 144. The descriptor's own offset shows what was really taken from
    // the 100000 bytes.
    EXPECT_EQ(::lseek(f.GetHandle(), 0, SEEK_CUR), 144);
}

TEST(CFileTest, OpenReportsWhy)
{
    TempDir dir;
    CFileException e;
    CFile f;
    EXPECT_FALSE(f.Open((dir / "missing").c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.GetErrorMessage(), "The file does not exist.");
    // With its folder missing too, the folder is what the user has to fix.
    EXPECT_FALSE(f.Open((dir / "nowhere/deeper/missing").c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::folderNotFound);
    // The folder named is the direct parent of the requested file, although its own parent is
    // missing as well.
    EXPECT_EQ(e.GetErrorMessage().str(), "The folder " + (dir / "nowhere/deeper") + " does not exist.");
    EXPECT_FALSE(f.Open(dir.path().c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::isDirectory);
}
