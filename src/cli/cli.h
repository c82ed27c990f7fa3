#pragma once
// vantrel-cli: the commands and their shared plumbing.

#include <memory>
#include <string>
#include <vector>

class CVantrelDoc;
class CSplinesView;

namespace vantrel::cli {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

int Run(int argc, char** argv);

// A document with one fresh Front view, as the editor makes them.
struct Track {
    Track();
    ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    CVantrelDoc* doc;
    CSplinesView* view;
};

// Geometry of the last rebuild, for reports.
struct TrackInfo {
    float points[24][3];
    int segmentSamples[12];
    int samples;
    double length;
    float bboxMin[3];
    float bboxMax[3];
    int raisedSections;
    int tunnelPlaces;
};

// The track body of the last rebuild.
TrackInfo Describe(Track& track);
std::string InfoText(const std::string& file, const TrackInfo& info);
std::string InfoJson(const std::string& file, const TrackInfo& info);

// A number as JSON writes it (null when not finite), to nine significant digits; a string
// quoted and escaped.
std::string JsonNumber(double v);
std::string JsonString(const std::string& s);

// The track body of the last rebuild as a Wavefront OBJ mesh.
std::string ExportObj(const CVantrelDoc& doc);
// The same surfaces as a glTF 2.0 asset, binary (.glb) or JSON with the buffer embedded
// (.gltf). False when the library could not write it.
bool ExportGltf(const CVantrelDoc& doc, bool binary, const std::string& generator, std::string& out);

struct RenderOptions {
    int view = 0; // 0 front, 1 top, 2 3d
    bool centreLine = false;
    bool tunnel = true;
    int width = 400;
    int height = 400;
    bool anisotropic = false;
};
// Paints the track as a view of that client size does, erase included, into PNG bytes.
bool RenderPng(Track& track, const RenderOptions& options, std::vector<unsigned char>& png);

} // namespace vantrel::cli
