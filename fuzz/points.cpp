// Any 24 points, NaN and infinities included, put straight into the document: the rebuild
// and the drawing of every mode must get through without a fault and leave n path points
// and 4n corners; the tunnel pass must agree with the pair-by-pair reference.
//
// Input: 72 floats (x, y, z of points 0 to 23, native byte order); missing bytes are zero.
// One more byte, if present, picks the client size and the mapping mode.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "msgbox.h"
#include "qtdc.h"
#include "vantrelView.h"

namespace {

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

    CQtMemoryDC window;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&window, std::max(1, static_cast<int>(client.cx)), std::max(1, static_cast<int>(client.cy)));
    window.SelectObject(&bitmap);

    // The tunnel pass against the reference: the same corners, bit for bit. The reference
    // tests every pair, so only tracks of a sane length take part.
    view.m_bTunnel = false;
    view.RebuildTrack();
    CheckGeometry(doc);
    const int n = doc.m_nSamples;
    if (n <= 4000) {
        const CArray<VERTEX, VERTEX>& E = doc.m_aEdgeVertices;
        const std::vector<VERTEX> untouched(E.GetData(), E.GetData() + E.GetSize());
        view.ClearTunnels(n);
        const std::vector<VERTEX> fast(E.GetData(), E.GetData() + E.GetSize());
        if (!untouched.empty())
            std::memcpy(doc.m_aEdgeVertices.GetData(), untouched.data(), untouched.size() * sizeof(VERTEX));
        view.ClearTunnelsPairwise(n);
        FUZZ_CHECK(SameVertices(doc.m_aEdgeVertices, fast));
    }

    // The modes set directly: the commands would round the points through the handles, and
    // the wild values are what is under test here.
    for (int mode = 0; mode < 3; mode++)
        for (bool path : {true, false})
            for (bool tunnel : {true, false}) {
                view.n_mView = mode;
                view.m_bBezierPath = path;
                view.m_bTunnel = tunnel;
                view.OnDraw(&window);
                CheckGeometry(doc);
                view.OnEraseBkgnd(&window);
            }
    FUZZ_CHECK(messages.m_entries.empty());
    return 0;
}
