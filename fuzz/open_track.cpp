// Any bytes as a track file: open, repaint in every mode with both switches, save, reopen.
// Whatever the file holds, nothing may crash or misbehave, every file of at least 144 bytes
// opens, the save succeeds with the length the format gives, and the reopened points are
// exactly the decoded words that were saved.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "trackformat.h"
#include "fuzz_support.h"
#include "msgbox.h"
#include "qtdc.h"
#include "vantrelView.h"

namespace {

// One scratch folder for the process; every input reuses its two file names.
const std::string& ScratchDir()
{
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-fuzz-XXXXXX";
        FUZZ_CHECK(::mkdtemp(tmpl.data()) != nullptr);
        return tmpl;
    }();
    return dir;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd >= 0);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    unsigned char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    ::close(fd);
    return bytes;
}

short Word(const std::vector<unsigned char>& bytes, size_t i)
{
    return static_cast<short>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureGuiApp();
    const std::string in = ScratchDir() + "/in.trk";
    const std::string out = ScratchDir() + "/out.trk";
    WriteFile(in, data, size);

    CMessageRecorder messages;
    CVantrelDoc doc; // before its view, which leaves the document as it goes
    CSplinesView view;
    doc.AddView(&view);
    const BOOL opened = doc.OnOpenDocument(in.c_str());
    FUZZ_CHECK(opened == (size >= static_cast<size_t>(trackfile::kPointBlockBytes)));
    if (!opened) {
        FUZZ_CHECK(messages.m_entries.size() == 1);
        return 0;
    }
    view.OnInitialUpdate();
    view.SetDetachedClientSize(CSize(800, 600));

    CQtMemoryDC window;
    CBitmap client;
    client.CreateCompatibleBitmap(&window, 800, 600);
    window.SelectObject(&client);

    // Through the commands, as the user switches: the mode changes write the handles back
    // into the points, which is part of what a save then holds.
    void (CSplinesView::*const modes[])() = {&CSplinesView::OnViewFrontView, &CSplinesView::OnViewTopView,
                                             &CSplinesView::OnView3dView};
    void (CSplinesView::*const paths[])() = {&CSplinesView::OnViewBezierPath, &CSplinesView::OnViewBezier};
    void (CSplinesView::*const tunnels[])() = {&CSplinesView::OnViewTunnel, &CSplinesView::OnViewNoTunnel};
    for (auto mode : modes)
        for (auto path : paths)
            for (auto tunnel : tunnels) {
                (view.*mode)();
                (view.*path)();
                (view.*tunnel)();
                view.OnEraseBkgnd(&window);
                view.OnDraw(&window);
                CheckGeometry(doc);
            }
    view.OnOptionsAnisotropic();
    view.OnDraw(&window);
    CheckGeometry(doc);

    FUZZ_CHECK(doc.OnSaveDocument(out.c_str()));
    const std::vector<unsigned char> saved = ReadFile(out);
    FUZZ_CHECK(saved.size() == static_cast<size_t>(trackfile::kPointBlockBytes) + 32u * static_cast<size_t>(doc.m_nSamples));

    CVantrelDoc reopened;
    FUZZ_CHECK(reopened.OnOpenDocument(out.c_str()));
    for (int i = 0; i < trackfile::kPointCount; i++) {
        const CSplinePoint& p = *reopened.m_pSplinePoints[i];
        FUZZ_CHECK(SameBits(p.m_fX, trackfile::DecodeX(Word(saved, 3 * static_cast<size_t>(i)))));
        FUZZ_CHECK(SameBits(p.m_fY, trackfile::DecodeY(Word(saved, 3 * static_cast<size_t>(i) + 1))));
        FUZZ_CHECK(SameBits(p.m_fZ, trackfile::DecodeZ(Word(saved, 3 * static_cast<size_t>(i) + 2))));
    }
    return 0;
}
