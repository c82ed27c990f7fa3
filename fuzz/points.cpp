// Any 24 points that a file or a drag can give, put straight into the document: the rebuild,
// the drawing in each mode and the save must get through without a fault, leave n path points
// and 4n corners and write 144 + 32n bytes; the tunnel pass must agree with the pair-by-pair
// reference.
//
// Input: 72 floats (x, y, z of points 0 to 23, native byte order); missing bytes are zero. A
// value no file can give is folded into what one can, or with bit 7 of the option byte into
// what a drag can (Reachable). That byte, if present, also picks the client size (bits 0-1),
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

// A word of a file decodes to at most 1638.4 from the centre. A drag puts whole units where
// the pointer is: 400 units across the view, so a pointer at the far side of a 16384-pixel
// desktop over a view 100 pixels wide gives 65536. Anything else is folded into those
// reaches. Values beyond any of them (1e35 and the like) took tens of seconds an input and
// tried nothing a designer can meet. Most of the floats a fuzzer makes lie beyond the file's
// reach; folded into a drag's they made tracks of up to 49,152 samples, tens of milliseconds
// an input under the sanitizers, so the drag's reach is asked for by a bit of its own.
constexpr float kFileReach = 1640.0f;
constexpr double kDragReach = 65536.0;
// The reference tests every pair of samples; past this many it would take most of the run.
constexpr int kReferenceSamples = 1500;

float Reachable(float v, bool bDragReach)
{
    if (std::fabs(v) <= kFileReach)
        return v;
    if (!std::isfinite(v))
        return 0.0f;
    const double reach = bDragReach ? kDragReach : static_cast<double>(kFileReach);
    return static_cast<float>(std::trunc(std::fmod(static_cast<double>(v), reach)));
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
        v = Reachable(v, (options & 128) != 0);

    CMessageRecorder messages;
    CVantrelDoc doc;
    for (int i = 0; i < 24; i++)
        doc.m_pSplinePoints[i] = new CSplinePoint(f[3 * i], f[3 * i + 1], f[3 * i + 2]);
    CSplinesView view;
    doc.AddView(&view);
    view.OnInitialUpdate();
    const CSize sizes[] = {CSize(400, 400), CSize(800, 600), CSize(1, 1), CSize(0, 0)};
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
