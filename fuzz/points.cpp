// Any 24 points that a file or a drag can give, put straight into the document: the rebuild,
// the drawing in each mode and the save must get through without a fault, leave n path points
// and 4n corners and write 144 + 32n bytes; the tunnel pass must agree with the pair-by-pair
// reference.
//
// Input: 72 floats (x, y, z of points 0 to 23, native byte order); missing bytes are zero. A
// value no file can give is folded into what one can (Reachable): every edit, a drag too, keeps
// a point within what the file holds. The option byte, if present, picks the client size (bits 0-1),
// the mapping mode (2), the view (3-4), the path (5) and the tunnel switch (6).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "msgbox.h"
#include "qtdc.h"
#include "references.h"
#include "vantrelView.h"

namespace {

// A word of a file decodes to at most 1638.4 from the centre, and every edit (a drag, a nudge,
// a typed or pasted value, a transform) keeps a point within what the file holds, so anything
// else is folded into that reach. Values beyond it (1e35, or a drag's +-60,000 before drags
// were held to the file's range) took seconds to tens of seconds an input in stacks no
// designer can make, and tried nothing new. Bit 7 of the option byte is spare.
constexpr float kFileReach = 1640.0f;
// The reference tests every pair of samples. A track inside the volume has about 460; past
// this many the reference took most of each run, and the suites hold longer tracks to it.
constexpr int kReferenceSamples = 600;

float Reachable(float v)
{
    if (std::fabs(v) <= kFileReach)
        return v;
    if (!std::isfinite(v))
        return 0.0f;
    return static_cast<float>(std::trunc(std::fmod(static_cast<double>(v), static_cast<double>(kFileReach))));
}

bool SameVertices(const CArray<VERTEX, VERTEX>& a, const std::vector<VERTEX>& b)
{
    return static_cast<size_t>(a.GetSize()) == b.size() &&
           (b.empty() || std::memcmp(a.GetData(), b.data(), b.size() * sizeof(VERTEX)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureGuiApp();
    float f[72] = {};
    std::memcpy(f, data, std::min(size, sizeof f));
    const uint8_t options = size > sizeof f ? data[sizeof f] : 0;
    for (float& v : f)
        v = Reachable(v);

    CMessageRecorder messages;
    CVantrelDoc doc;
    for (int i = 0; i < 24; i++)
        doc.m_pSplinePoints[i] = new CSplinePoint(f[3 * i], f[3 * i + 1], f[3 * i + 2]);
    CSplinesView view;
    doc.AddView(&view);
    view.OnInitialUpdate();
    const CSize sizes[] = {CSize(400, 400), CSize(600, 450), CSize(1, 1), CSize(0, 0)};
    const CSize client = sizes[options & 3];
    view.SetDetachedClientSize(client);
    if (options & 4)
        view.OnOptionsAnisotropic();

    // One window context per client size for the whole run: a bitmap made afresh for every
    // input cost a fifth of each run, and the erase fills it anew anyway.
    static CQtMemoryDC windows[4];
    static CBitmap bitmaps[4];
    CQtMemoryDC& window = windows[options & 3];
    if (bitmaps[options & 3].GetSize().cx == 0) {
        bitmaps[options & 3].CreateCompatibleBitmap(&window, std::max(1, static_cast<int>(client.cx)),
                                                    std::max(1, static_cast<int>(client.cy)));
        window.SelectObject(&bitmaps[options & 3]);
    }

    // The tunnel pass against the reference: the same corners, bit for bit.
    view.m_bTunnel = false;
    view.RebuildTrack();
    CheckGeometry(doc);
    const int n = doc.m_nSamples;
    if (n <= kReferenceSamples) {
        const CArray<VERTEX, VERTEX>& E = doc.m_aEdgeVertices;
        const std::vector<VERTEX> untouched(E.GetData(), E.GetData() + E.GetSize());
        view.ClearTunnels(n);
        const std::vector<VERTEX> fast(E.GetData(), E.GetData() + E.GetSize());
        if (!untouched.empty())
            std::memcpy(doc.m_aEdgeVertices.GetData(), untouched.data(), untouched.size() * sizeof(VERTEX));
        vantrel::reference::ClearTunnelsPairwise(doc, n);
        FUZZ_CHECK(SameVertices(doc.m_aEdgeVertices, fast));
    }

    // The view set directly: the commands would round the points through the handles, and the
    // points as given are what is under test here. The draw rebuilds the track.
    view.n_mView = (options >> 3) % 4 % 3;
    view.m_bBezierPath = (options & 32) == 0;
    view.m_bTunnel = (options & 64) == 0;
    view.OnEraseBkgnd(&window);
    view.OnDraw(&window);
    CheckGeometry(doc);

    // The save writes the body of that rebuild.
    static CMemoryFile out;
    Store(doc, out);
    FUZZ_CHECK(out.Bytes().size() == 144u + 32u * static_cast<size_t>(doc.m_nSamples));
    FUZZ_CHECK(messages.m_entries.empty());
    return 0;
}
