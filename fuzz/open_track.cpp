// Any bytes as a track file: open, save, reopen. Whatever the file holds, nothing may crash or
// misbehave, a file opens exactly when it has the 144 bytes of the points (else with one
// message), the save writes the point block with every word at most one from the word read
// (the encoding truncates), and the reopened points are exactly the decoded words saved.
//
// Only the file's way in and out is under test here. The points a file can hold are a small
// part of what the points target rebuilds, draws and saves; replacing files on disk has tests
// of its own. So the files live in memory and nothing is rebuilt or drawn.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "trackformat.h"
#include "fuzz_support.h"
#include "msgbox.h"

namespace {

short Word(const std::vector<unsigned char>& bytes, size_t i)
{
    return static_cast<short>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CMemoryFile in;
    static CMemoryFile out;
    in.Fill(data, size);

    CMessageRecorder messages;
    CVantrelDoc doc;
    const BOOL opened = doc.OnOpenDocument(in.Path().c_str());
    FUZZ_CHECK(opened == (size >= static_cast<size_t>(trackfile::kPointBlockBytes)));
    FUZZ_CHECK(messages.m_entries.size() == (opened ? 0u : 1u));
    if (!opened)
        return 0;

    Store(doc, out);
    const std::vector<unsigned char> saved = out.Bytes();
    FUZZ_CHECK(saved.size() == static_cast<size_t>(trackfile::kPointBlockBytes));
    const std::vector<unsigned char> read(data, data + trackfile::kPointBlockBytes);
    for (size_t i = 0; i < 3 * trackfile::kPointCount; i++)
        FUZZ_CHECK(std::abs(Word(saved, i) - Word(read, i)) <= 1);

    CVantrelDoc reopened;
    Load(reopened, out);
    for (int i = 0; i < trackfile::kPointCount; i++) {
        const CSplinePoint& p = *reopened.m_pSplinePoints[i];
        FUZZ_CHECK(SameBits(p.m_fX, trackfile::DecodeX(Word(saved, 3 * static_cast<size_t>(i)))));
        FUZZ_CHECK(SameBits(p.m_fY, trackfile::DecodeY(Word(saved, 3 * static_cast<size_t>(i) + 1))));
        FUZZ_CHECK(SameBits(p.m_fZ, trackfile::DecodeZ(Word(saved, 3 * static_cast<size_t>(i) + 2))));
    }
    return 0;
}
