#pragma once
// What both fuzz targets share: one offscreen GUI application for the process, a check that
// stops the run on a broken promise, files in memory and the document's save and load
// through them, and the invariants every repaint must leave behind.

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "vantrelDoc.h"

// A failed check aborts, so libFuzzer keeps the input as a crash and the corpus replay test
// fails with the message.
#define FUZZ_CHECK(cond)                                                                              \
    do {                                                                                              \
        if (!(cond)) {                                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);              \
            std::abort();                                                                             \
        }                                                                                             \
    } while (0)

// A file in memory, opened by name like any other (through /proc/self/fd).
class CMemoryFile {
public:
    CMemoryFile() : m_fd(::memfd_create("vantrel-fuzz", MFD_CLOEXEC)) { FUZZ_CHECK(m_fd >= 0); }
    ~CMemoryFile() { ::close(m_fd); }
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;

    std::string Path() const { return "/proc/self/fd/" + std::to_string(m_fd); }
    int Handle() const { return m_fd; }

    void Fill(const uint8_t* data, size_t size)
    {
        Rewind();
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size - done);
            FUZZ_CHECK(n > 0);
            done += static_cast<size_t>(n);
        }
        ::lseek(m_fd, 0, SEEK_SET);
    }
    void Rewind()
    {
        FUZZ_CHECK(::ftruncate(m_fd, 0) == 0);
        ::lseek(m_fd, 0, SEEK_SET);
    }
    std::vector<unsigned char> Bytes() const
    {
        std::vector<unsigned char> bytes(static_cast<size_t>(::lseek(m_fd, 0, SEEK_END)));
        FUZZ_CHECK(::pread(m_fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
        return bytes;
    }

private:
    int m_fd;
};

// Serialize through an archive on the memory file, as a save or an open does on disk.
inline void Store(CVantrelDoc& doc, CMemoryFile& file)
{
    file.Rewind();
    CFile f;
    f.Attach(::dup(file.Handle()), "out");
    CArchive ar(&f, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
    f.Close();
}

inline void Load(CVantrelDoc& doc, const CMemoryFile& file)
{
    CFile f;
    f.Attach(::dup(file.Handle()), "out");
    ::lseek(f.GetHandle(), 0, SEEK_SET);
    CArchive ar(&f, CArchive::load);
    doc.Serialize(ar);
    ar.Close();
}

// Text needs fonts, and fonts need a GUI application; the offscreen platform keeps it off any
// display. Made on the first input and kept for the process, as creating one per input would
// cost more than the input itself.
inline void EnsureGuiApp()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        // Qt's start-up chatter (no runtime folder and the like) would drown the fuzzer's log.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "qt: %s\n", qPrintable(msg));
        });
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "vantrel-fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// The promises of a repaint: n path points, 4n corners.
inline void CheckGeometry(const CVantrelDoc& doc)
{
    FUZZ_CHECK(doc.m_nSamples >= 0);
    FUZZ_CHECK(doc.m_aPathPoints.GetSize() == doc.m_nSamples);
    FUZZ_CHECK(doc.m_aEdgeVertices.GetSize() == 4 * doc.m_nSamples);
}
