/*
 * Places tracing images in a view's plane and keeps them in a small text file beside the track. A
 * placement is a complex factor and offset, worked out from two point pairs or a plain scale.
 * Store writes what ToText makes; Restore reads it back through FromText, which fills in paths,
 * placements and opacities only, and then loads the pictures through the installed loader. A
 * picture that fails to load keeps its settings and carries the reason in its error.
 */
#include "referenceimage.h"

#include <cerrno>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "savefile.h"

namespace fs = std::filesystem;

namespace {

// The file is a few lines; anything much longer is not ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr const char* kSection = "[reference]";
constexpr const char* kViewNames[2] = {"front", "top"};

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Drops the carriage return too, so lines ended the Windows way read the same.
std::string Trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string FolderOf(const std::string& trackPath) { return fs::path(trackPath).parent_path().string(); }

} // namespace

// Subtracting the two equations u = k p + c removes c and leaves k. Pixels (0, 0) and (10, 0) put
// on units (100, 50) and (100, 70) give k = 20i / 10 = 2i and c = 100 + 50i, so m_dA = 0, m_dB =
// 2, m_dX = 100, m_dY = 50: a quarter turn at two units a pixel.
std::optional<CReferencePlacement> CReferencePlacement::FromTwoPoints(const Pair& first, const Pair& second)
{
    if (!AllFinite({first.px, first.py, first.ux, first.uy, second.px, second.py, second.ux, second.uy}))
        return std::nullopt;
    // As complex numbers, with the image's rows turned upward like the units: u = k p + c.
    using C = std::complex<double>;
    const C p1(first.px, -first.py), p2(second.px, -second.py);
    const C u1(first.ux, first.uy), u2(second.ux, second.uy);
    // Equal pixels would divide by zero; equal places would give a scale of zero.
    if (p1 == p2 || u1 == u2)
        return std::nullopt;
    const C k = (u2 - u1) / (p2 - p1);
    const C c = u1 - k * p1;
    CReferencePlacement placement{k.real(), k.imag(), c.real(), c.imag()};
    if (!placement.IsValid())
        return std::nullopt;
    return placement;
}

std::optional<CReferencePlacement> CReferencePlacement::FromScale(double dUnitsPerPixel, double x, double y)
{
    CReferencePlacement placement{dUnitsPerPixel, 0, x, y};
    // Written as a negated test so that NaN is refused as well.
    if (!(dUnitsPerPixel > 0) || !placement.IsValid())
        return std::nullopt;
    return placement;
}

double CReferencePlacement::Scale() const { return std::hypot(m_dA, m_dB); }

void CReferencePlacement::ToUnits(double px, double py, double& ux, double& uy) const
{
    // The product k p + c written out, with p = px - i py; this must stay in step with
    // FromTwoPoints.
    ux = m_dA * px + m_dB * py + m_dX;
    uy = m_dB * px - m_dA * py + m_dY;
}

bool CReferencePlacement::IsValid() const
{
    const double s = Scale();
    // The scale is tested too, because it can overflow to infinity while both factors are finite.
    // The bounds keep an image from shrinking to nothing or growing without measure.
    return AllFinite({m_dA, m_dB, m_dX, m_dY, s}) && s > 1e-9 && s < 1e9;
}

CReferenceImage* CReferenceImages::ForView(int nView)
{
    return nView == front || nView == top ? &m_images[static_cast<std::size_t>(nView)] : nullptr;
}

const CReferenceImage* CReferenceImages::ForView(int nView) const
{
    return nView == front || nView == top ? &m_images[static_cast<std::size_t>(nView)] : nullptr;
}

// The image is taken over even when its file can't be read, so its path, placement and error stay
// available. An empty path clears the view and counts as success.
bool CReferenceImages::SetImage(int nView, CReferenceImage image)
{
    CReferenceImage* pImage = ForView(nView);
    if (pImage == nullptr)
        return false;
    *pImage = std::move(image);
    pImage->m_nOpacity = std::clamp(pImage->m_nOpacity, 0, 100);
    LoadImage(*pImage);
    return !pImage->IsSet() || pImage->m_pBitmap != nullptr;
}

void CReferenceImages::LoadImage(CReferenceImage& image) const
{
    // The old result goes first, so that an image without a path ends with neither pixels nor an
    // error.
    image.m_pBitmap.reset();
    image.m_strError.clear();
    if (!image.IsSet())
        return;
    // Decoded into a new bitmap that is attached only on success: whoever still shares the old one
    // keeps it unchanged, and a half-read picture is never kept.
    auto pBitmap = std::make_shared<CBitmap>();
    if (s_pfnLoader == nullptr)
        image.m_strError = "no image reader";
    else if (s_pfnLoader(image.m_strPath, *pBitmap, image.m_strError))
        image.m_pBitmap = std::move(pBitmap);
    else if (image.m_strError.empty())
        image.m_strError = "not a picture that can be read";
}

std::string CReferenceImages::FilePath(const std::string& trackPath) { return trackPath + ".reference"; }

std::string CReferenceImages::ToText(const std::string& trackPath) const
{
    std::ostringstream out;
    out << kSection << "\nshown=" << (m_bShown ? 1 : 0) << "\nprint=" << (m_bPrint ? 1 : 0) << "\n";
    const fs::path folder = FolderOf(trackPath);
    for (std::size_t i = 0; i < m_images.size(); i++) {
        const CReferenceImage& image = m_images[i];
        if (!image.IsSet())
            continue;
        // Relative where the image lies in the track's folder or below, so that the two
        // travel together.
        std::string path = image.m_strPath;
        // Worked out from the path text alone, without touching the disk. For a track in /a/b, the
        // image /a/b/img/x.png becomes img/x.png, while /a/c.png would become ../c.png and so
        // keeps its full path. The result is empty when the two share no root.
        const fs::path relative = fs::path(path).lexically_normal().lexically_relative(folder.lexically_normal());
        if (!folder.empty() && !relative.empty() && *relative.begin() != "..")
            path = relative.generic_string();
        // Seventeen significant digits bring each double back exactly. A number takes at most 24
        // characters, so four with their spaces fit with room to spare.
        char placement[160];
        std::snprintf(placement, sizeof placement, "%.17g %.17g %.17g %.17g", image.m_placement.m_dA,
                      image.m_placement.m_dB, image.m_placement.m_dX, image.m_placement.m_dY);
        out << "\n[" << kViewNames[i] << "]\nimage=" << path << "\nplacement=" << placement
            << "\nopacity=" << image.m_nOpacity << "\n";
    }
    return out.str();
}

bool CReferenceImages::FromText(const std::string& text, const std::string& trackPath)
{
    // Everything is read into a separate object and moved over at the end, so a refusal at any
    // line leaves the present images untouched. No bitmap is loaded here; the caller does that.
    CReferenceImages read;
    std::istringstream in(text);
    std::string line;
    bool bHeader = false;
    CReferenceImage* pImage = nullptr;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty())
            continue;
        if (!bHeader) {
            if (line != kSection)
                return false;
            bHeader = true;
            continue;
        }
        // Keys from here on belong to this view; those before the first view heading are the
        // general switches.
        if (line == "[front]" || line == "[top]") {
            pImage = read.ForView(line == "[front]" ? front : top);
            continue;
        }
        const auto eq = line.find('=');
        // Also refuses a heading of an unknown view, since that has no equals sign.
        if (eq == std::string::npos)
            return false;
        const std::string key = Trimmed(line.substr(0, eq));
        const std::string value = Trimmed(line.substr(eq + 1));
        if (pImage == nullptr) {
            if (key == "shown")
                read.m_bShown = value != "0";
            else if (key == "print")
                read.m_bPrint = value == "1";
            continue; // unknown keys are left for later versions
        }
        if (key == "image") {
            if (value.empty() || value.find('\0') != std::string::npos)
                return false;
            fs::path path(value);
            // Undoes the shortening in ToText, against the folder the track lies in now, so images
            // moved along with the track are found.
            if (path.is_relative())
                path = fs::path(FolderOf(trackPath)) / path;
            pImage->m_strPath = path.lexically_normal().string();
        } else if (key == "placement") {
            CReferencePlacement p;
            std::istringstream numbers(value);
            if (!(numbers >> p.m_dA >> p.m_dB >> p.m_dX >> p.m_dY) || !p.IsValid())
                return false;
            pImage->m_placement = p;
        } else if (key == "opacity") {
            char* pEnd = nullptr;
            const long n = std::strtol(value.c_str(), &pEnd, 10);
            // No digits at all, or anything after them, refuses the whole text.
            if (pEnd == value.c_str() || *pEnd != '\0')
                return false;
            // Clamped while still a long, so a huge number can't be cut to a wrong int.
            pImage->m_nOpacity = static_cast<int>(std::clamp(n, 0L, 100L));
        }
    }
    if (!bHeader)
        return false;
    *this = std::move(read);
    return true;
}

bool CReferenceImages::Store(const std::string& trackPath, std::string& error) const
{
    const std::string path = FilePath(trackPath);
    if (IsEmpty()) {
        std::error_code ec;
        // remove returns false without an error when there was no file, which is just as good:
        // nothing is kept.
        if (fs::remove(path, ec) || !ec)
            return true;
        error = ec.message();
        return false;
    }
    const std::string text = ToText(trackPath);
    CSaveFile out;
    CFileException e;
    if (!out.Open(path.c_str(), &e, TRUE)) {
        error = static_cast<LPCTSTR>(e.GetErrorMessage());
        return false;
    }
    try {
        // A failed write is thrown, unlike Open and Commit, which return false and fill e; all
        // three end as a reason in error.
        out.GetFile().Write(text.data(), static_cast<UINT>(text.size()));
    } catch (const CFileException& thrown) {
        out.Cancel();
        error = static_cast<LPCTSTR>(thrown.GetErrorMessage());
        return false;
    }
    if (!out.Commit(&e)) {
        error = static_cast<LPCTSTR>(e.GetErrorMessage());
        return false;
    }
    return true;
}

void CReferenceImages::Restore(const std::string& trackPath, std::vector<std::string>& problems)
{
    const std::string path = FilePath(trackPath);
    std::error_code ec;
    if (!fs::exists(path, ec))
        return;
    std::ifstream in(path, std::ios::binary);
    // One byte more than allowed, so a file of exactly 65536 bytes passes and a longer one is
    // noticed without reading all of it.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // FromText comes last because it is the one that changes this object; a directory or an
    // overlong file is turned down before it.
    if (!fs::is_regular_file(path, ec) || text.size() > kMaxFileBytes || !FromText(text, trackPath)) {
        problems.push_back("The reference images kept in \"" + path + "\" could not be read.");
        return;
    }
    for (std::size_t i = 0; i < m_images.size(); i++) {
        CReferenceImage& image = m_images[i];
        // Each image is loaded on its own, so one missing picture adds a line to problems without
        // holding back the other.
        LoadImage(image);
        if (image.IsSet() && image.m_pBitmap == nullptr)
            problems.push_back(std::string("The reference image of the ") + (i == 0 ? "Front" : "Top") + " view, \"" +
                               image.m_strPath + "\", could not be read: " + image.m_strError + ".");
    }
}
