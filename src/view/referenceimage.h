#pragma once
// Pictures to trace over: an image under the Front view and one under the Top view of a
// track, each placed in the view's plane, with an opacity. They belong to the track's state
// and are kept beside the track in a small text file of their own (NAME.trk.reference), so
// the track file itself never changes for them. Decoding an image is the business of the
// layer that knows an image library; it installs its loader here.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dc.h"

// Where an image lies in a view's plane: a turn, a scale and a move taking its pixels (y
// downward) to working-volume units (x, and y or z upward), the picture's units.
struct CReferencePlacement {
    // units x = m_dA * px + m_dB * py + m_dX, units up = m_dB * px - m_dA * py + m_dY.
    double m_dA = 1;
    double m_dB = 0;
    double m_dX = 0;
    double m_dY = 0;

    // The placement putting image pixel pixelN on units unitsN, both points exactly; none
    // when the two pixels or the two places coincide or a number is not finite.
    struct Pair {
        double px, py; // a place on the image, in its pixels
        double ux, uy; // where it lies, in units (x, and y or z)
    };
    static std::optional<CReferencePlacement> FromTwoPoints(const Pair& first, const Pair& second);
    // Unturned, dUnitsPerPixel units a pixel, the image's top-left corner at (x, y) in units;
    // none unless the scale is positive and every number finite.
    static std::optional<CReferencePlacement> FromScale(double dUnitsPerPixel, double x, double y);

    double Scale() const; // units per pixel
    void ToUnits(double px, double py, double& ux, double& uy) const;
    bool IsValid() const;
    bool operator==(const CReferencePlacement&) const = default;
};

// The image of one view.
struct CReferenceImage {
    std::string m_strPath; // absolute; empty: none
    CReferencePlacement m_placement;
    int m_nOpacity = 50; // per cent
    // What the loader made of the file: the pixels, or why there are none.
    std::shared_ptr<const CBitmap> m_pBitmap;
    std::string m_strError;

    bool IsSet() const { return !m_strPath.empty(); }
};

class CReferenceImages {
public:
    enum View { front = 0, top = 1 };

    // Reads an image file into a bitmap, or says why it cannot ("not a picture", ...).
    using Loader = bool (*)(const std::string& path, CBitmap& bitmap, std::string& error);
    static void SetLoader(Loader pfn) { s_pfnLoader = pfn; }

    // Front for the Front view (n_mView 0), Top for the Top view (1); none for the 3D view.
    CReferenceImage* ForView(int nView);
    const CReferenceImage* ForView(int nView) const;
    bool IsEmpty() const { return !m_images[0].IsSet() && !m_images[1].IsSet(); }

    // Shown under the views (View > Reference Image); in prints too when asked.
    bool m_bShown = true;
    bool m_bPrint = false;

    // Gives a view its image (or none with an empty path) and reads it through the loader;
    // FALSE, with the reason in the image's error, when it could not be read.
    bool SetImage(int nView, CReferenceImage image);

    // The file beside a track that keeps them.
    static std::string FilePath(const std::string& trackPath);
    // Their text for the track at trackPath: image paths relative to its folder where they
    // lie within it. And back: FALSE for text that is not theirs, leaving them as they were.
    std::string ToText(const std::string& trackPath) const;
    bool FromText(const std::string& text, const std::string& trackPath);

    // Keeps them beside the track at trackPath: its file written, or removed when there is
    // nothing to keep. FALSE, with the reason, when that failed.
    bool Store(const std::string& trackPath, std::string& error) const;
    // Takes those kept beside the track at trackPath, if any, and reads their images. Each
    // thing that went wrong (the file itself, an image missing or unreadable) is one line
    // of problems; the rest is taken all the same.
    void Restore(const std::string& trackPath, std::vector<std::string>& problems);

private:
    void LoadImage(CReferenceImage& image) const;

    std::array<CReferenceImage, 2> m_images;
    static inline Loader s_pfnLoader = nullptr;
};
