#include "vantrelDoc.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "trackformat.h"
#include "translate.h"

IMPLEMENT_DYNCREATE(CVantrelDoc, CDocument)

namespace {

// One finished edit of the points, kept as the whole set before and after.
class CPointsStep : public CUndoStep {
public:
    CPointsStep(CVantrelDoc* pDoc, const CTrackPoints& before, const CTrackPoints& after)
        : m_pDoc(pDoc), m_before(before), m_after(after)
    {
    }
    void Undo() override { m_pDoc->SetPoints(m_before); }
    void Redo() override { m_pDoc->SetPoints(m_after); }

private:
    CVantrelDoc* m_pDoc; // the history that holds the step belongs to this document
    CTrackPoints m_before;
    CTrackPoints m_after;
};

// The word that decodes to v exactly, when there is one; else the word a save writes. The
// save's encoding truncates after rounding to single precision, so for some words it gives
// back the word below the one that was read.
short RecoveryWord(float v, short (*encode)(float), float (*decode)(short))
{
    const short w = encode(v);
    for (int candidate : {int{w}, w + 1, w - 1}) {
        if (candidate < -32768 || candidate > 32767)
            continue;
        const float back = decode(static_cast<short>(candidate));
        if (std::memcmp(&back, &v, sizeof v) == 0)
            return static_cast<short>(candidate);
    }
    return w;
}

// After the words of a recovery copy: this mark, then the 72 coordinates as the exact bits of
// their floats, little-endian, then zeros up to a whole number of vertex records, so that the
// copy still has the length of a track file. A plain track file (or an older copy) has no mark.
constexpr char kExactMark[8] = {'V', 'N', 'T', 'R', 'X', 'A', 'C', 'T'};
constexpr std::size_t kExactBytes = 10 * 4 * trackfile::kVertexRecordBytes;
static_assert(kExactBytes >= sizeof kExactMark + 72 * 4);

} // namespace

CVantrelDoc::CVantrelDoc()
{
    for (auto& p : m_pSplinePoints)
        p = nullptr;
}

CVantrelDoc::~CVantrelDoc()
{
    // The state goes first, while the points it may look at are still there.
    m_pState.reset();
    for (auto& p : m_pSplinePoints) {
        delete p;
        p = nullptr;
    }
    m_aPathPoints.RemoveAll();
    m_aEdgeVertices.RemoveAll();
}

BOOL CVantrelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;

    m_nSizeZ = 400;
    m_nSizeY = 400;
    m_nSizeX = 400;

    for (int i = 0; i < 24; i++) {
        // The draws go z, y, x: one seed gives one track, and saved tracks and tests rely on that order.
        int r1 = crt::rand();
        float z = static_cast<float>(static_cast<float>(r1 * m_nSizeZ) / 32767.0);
        int r2 = crt::rand();
        float y = static_cast<float>(static_cast<float>((r2 * m_nSizeY) / 32767) / 2.0);
        int r3 = crt::rand();
        float x = static_cast<float>(static_cast<float>(r3 * m_nSizeX) / 32767.0);
        // A fresh document has only nulls here; a reused one must not leak.
        delete m_pSplinePoints[i];
        m_pSplinePoints[i] = new CSplinePoint(x, y, z);
    }
    return TRUE;
}

void CVantrelDoc::Serialize(CArchive& ar)
{
    using namespace trackfile;
    if (ar.IsStoring()) {
        UpdateAllViews(nullptr, 0, nullptr);
        for (int i = 0; i < 24; i++) {
            const CSplinePoint* p = m_pSplinePoints[i];
            short X = EncodeX(p->m_fX);
            short Y = EncodeY(p->m_fY);
            short Z = EncodeZ(p->m_fZ);
            ar << X << Y << Z;
        }
        for (int j = 0; j < 4 * m_nSamples; j++) {
            const VERTEX& v = m_aEdgeVertices[j];
            short X = EncodeX(v.x);
            short Y = EncodeY(v.y);
            short Z = EncodeZ(v.z);
            // The padding word is always 0 so that the same track gives the same bytes.
            ar << X << Y << Z << static_cast<short>(0);
        }
    } else {
        m_nSizeX = 400;
        m_nSizeY = 400;
        m_nSizeZ = 400;
        for (int i = 0; i < 24; i++) {
            delete m_pSplinePoints[i];
            m_pSplinePoints[i] = new CSplinePoint(0, 0, 0);
            short X, Y, Z;
            ar >> X >> Y >> Z;
            m_pSplinePoints[i]->m_fX = DecodeX(X);
            m_pSplinePoints[i]->m_fY = DecodeY(Y);
            m_pSplinePoints[i]->m_fZ = DecodeZ(Z);
        }
        UpdateAllViews(nullptr, 0, nullptr);
    }
}

CString CVantrelDoc::PointsOutOfFile() const
{
    CString list;
    int nCount = 0;
    for (int i = 0; i < 24; i++) {
        const CSplinePoint* p = m_pSplinePoints[i];
        if (p == nullptr || trackfile::Fits(VERTEX{p->m_fX, p->m_fY, p->m_fZ}))
            continue;
        CString number;
        number.Format("%d", i);
        list += nCount == 0 ? "" : ", ";
        list += number;
        nCount++;
    }
    if (nCount == 0)
        return CString();
    CString text;
    text.Format(nCount == 1 ? AfxTranslate("CVantrelDoc", "Point %s lies outside what a track file can hold (x and z "
                                                          "from %g to %g, y from %g to %g); move it nearer the working "
                                                          "volume.")
                            : AfxTranslate("CVantrelDoc", "Points %s lie outside what a track file can hold (x and z "
                                                          "from %g to %g, y from %g to %g); move them nearer the "
                                                          "working volume."),
                static_cast<LPCTSTR>(list), static_cast<double>(trackfile::DecodeX(-32768)),
                static_cast<double>(trackfile::DecodeX(32767)), static_cast<double>(trackfile::DecodeY(32767)),
                static_cast<double>(trackfile::DecodeY(-32768)));
    return text;
}

BOOL CVantrelDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The file would hold other points than these: refused, never changed in silence.
    CommitPendingEdits();
    if (const CString reason = PointsOutOfFile(); !reason.IsEmpty()) {
        m_strLastReason = reason;
        m_strLastError.Format(AfxTranslate("CDocument", "Cannot save \"%s\": %s"), lpszPathName, static_cast<LPCTSTR>(reason));
        AfxMessageBox(m_strLastError, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!CDocument::OnSaveDocument(lpszPathName))
        return FALSE;
    if (m_pState)
        m_pState->OnDocumentSaved(lpszPathName);
    // Only once the file is in place: a failing save shows its error and nothing else.
    CString str;
    str.Format("Num : %d", m_nSamples);
    AfxMessageBox(str, MB_OK, "");
    UpdateAllViews(nullptr, 0, nullptr);
    return TRUE;
}

CTrackPoints CVantrelDoc::GetPoints() const
{
    CTrackPoints points{};
    for (int i = 0; i < 24; i++)
        if (const CSplinePoint* p = m_pSplinePoints[i])
            points[static_cast<std::size_t>(i)] = VERTEX{p->m_fX, p->m_fY, p->m_fZ};
    return points;
}

void CVantrelDoc::SetPoints(const CTrackPoints& points)
{
    for (int i = 0; i < 24; i++) {
        const VERTEX& v = points[static_cast<std::size_t>(i)];
        if (m_pSplinePoints[i] == nullptr)
            m_pSplinePoints[i] = new CSplinePoint(v.x, v.y, v.z);
        m_pSplinePoints[i]->m_fX = v.x;
        m_pSplinePoints[i]->m_fY = v.y;
        m_pSplinePoints[i]->m_fZ = v.z;
    }
}

void CVantrelDoc::AddPointsStep(const CTrackPoints& before)
{
    AddUndoStep(std::make_unique<CPointsStep>(this, before, GetPoints()));
}

void CVantrelDoc::ReplacePointsStep(const CTrackPoints& before)
{
    ReplaceLastUndoStep(std::make_unique<CPointsStep>(this, before, GetPoints()));
}

BOOL CVantrelDoc::WriteRecoveryFile(LPCTSTR lpszPathName, CFileException* pError) const
{
    using namespace trackfile;
    CSaveFile out;
    if (!out.Open(lpszPathName, pError))
        return FALSE;
    try {
        CArchive ar(&out.GetFile(), CArchive::store);
        for (const VERTEX& v : GetPoints())
            ar << RecoveryWord(v.x, EncodeX, DecodeX) << RecoveryWord(v.y, EncodeY, DecodeY)
               << RecoveryWord(v.z, EncodeZ, DecodeZ);
        // The words alone may be up to a unit's thirtieth off; the floats give every point back.
        for (std::size_t i = 0; i < sizeof kExactMark; i += 2)
            ar << static_cast<WORD>(static_cast<unsigned char>(kExactMark[i]) |
                                    static_cast<unsigned char>(kExactMark[i + 1]) << 8);
        for (const VERTEX& v : GetPoints())
            for (float f : {v.x, v.y, v.z}) {
                const auto bits = std::bit_cast<std::uint32_t>(f);
                ar << static_cast<WORD>(bits & 0xFFFF) << static_cast<WORD>(bits >> 16);
            }
        for (std::size_t i = sizeof kExactMark + 72 * 4; i < kExactBytes; i += 2)
            ar << static_cast<short>(0);
        ar.Close();
    } catch (const CFileException& e) {
        out.Cancel();
        if (pError)
            *pError = e;
        return FALSE;
    }
    return out.Commit(pError);
}

BOOL CVantrelDoc::ReadRecoveryFile(LPCTSTR lpszPathName)
{
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeRead))
        return FALSE;
    std::vector<unsigned char> bytes(trackfile::kPointBlockBytes + kExactBytes + 1);
    std::size_t nRead = 0;
    try {
        while (nRead < bytes.size()) {
            const UINT n = file.Read(bytes.data() + nRead, static_cast<UINT>(bytes.size() - nRead));
            if (n == 0)
                break;
            nRead += n;
        }
    } catch (const CFileException&) {
        return FALSE;
    }
    if (nRead < static_cast<std::size_t>(trackfile::kPointBlockBytes))
        return FALSE;
    // An older copy, or a plain track file: the words are all there is.
    const unsigned char* pExact = bytes.data() + trackfile::kPointBlockBytes;
    if (nRead != trackfile::kPointBlockBytes + kExactBytes || std::memcmp(pExact, kExactMark, sizeof kExactMark) != 0)
        return TRUE;
    CTrackPoints points{};
    const unsigned char* p = pExact + sizeof kExactMark;
    for (VERTEX& v : points)
        for (float* pf : {&v.x, &v.y, &v.z}) {
            const std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                       std::uint32_t{p[3]} << 24;
            *pf = std::bit_cast<float>(bits);
            p += 4;
        }
    SetPoints(points);
    UpdateAllViews(nullptr, 0, nullptr);
    return TRUE;
}

void CVantrelDoc::AssertValid() const { CDocument::AssertValid(); }

void CVantrelDoc::Dump(CDumpContext& dc) const { CDocument::Dump(dc); }
