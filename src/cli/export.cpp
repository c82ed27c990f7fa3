// `export`: the track body as an OBJ or glTF mesh, the format by the output's extension.

#include <cctype>

#include "cli.h"
#include "trackexport.h"
#include "trackmesh.h"
#include "translate.h"
#include "vantrelDoc.h"

#ifndef VANTREL_VERSION
// Stands in when the build sets no version; the text handed to ExportGltf then reads "vantrel-cli
// 0".
#define VANTREL_VERSION "0"
#endif

namespace vantrel::cli {

namespace {

// The output's extension, in lower case, with its dot; empty when it has none.
std::string Extension(const std::string& path)
{
    // The last dot counts only after the last slash: "out/track.OBJ" gives ".obj", while
    // "a.b/track" gives nothing, as its dot belongs to the directory.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

int CmdExport(const std::vector<std::string>& argv)
{
    Args args = Parse("export", argv, {{"--no-tunnel", false}, {"--force", false}});
    ExpectPositional("export", args, 2,
                     "an input and an output file: export IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel]");
    const std::string& output = args.positional[1];
    const std::string ext = Extension(output);
    // Checked before the input is opened, so a wrong output name is refused with status 2 whatever
    // the input holds.
    if (ext != ".obj" && ext != ".glb" && ext != ".gltf")
        throw UsageError(Format(AfxTranslate("vantrel-cli", "export: cannot tell the format of '%1' (.obj, .glb or .gltf)"), {output}));
    CVantrelDoc doc;
    // Tunnels are on unless --no-tunnel is given. The rebuild has to come before the triangles are
    // asked for, since they are taken from the track body.
    OpenAndRebuild(doc, args.positional[0], !args.Has("--no-tunnel"));
    // A scene without a mesh is refused by some readers: better no file than one they choke on.
    if (mesh::TrackTriangles(doc).empty())
        throw CommandError(
            Format(AfxTranslate("vantrel-cli", "%1: the track has no body to export (all its points in one place?)"), {args.positional[0]}));
    // Serves as a byte buffer for all three formats. The .glb form is binary and may hold zero
    // bytes, so its size is passed along below rather than found from a terminator.
    std::string mesh;
    if (ext == ".obj")
        mesh = mesh::ExportObj(doc);
    else if (!mesh::ExportGltf(doc, ext == ".glb", std::string(kProgram) + " " + VANTREL_VERSION, mesh))
        throw CommandError(Format(AfxTranslate("vantrel-cli", "%1: the glTF asset could not be made"), {output}));
    // Reached only with the whole mesh in memory, so a track without a body or a failed glTF
    // leaves a file already at the output untouched. Without --force a read-only one is not
    // replaced.
    WriteOutput(output, mesh.data(), mesh.size(), args.Has("--force"));
    return kExitOk;
}

} // namespace

const Command kExportCommand = {
    "export", "IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel] [--force]", "write the track body as a mesh",
    "Usage: vantrel-cli export IN OUT.obj|OUT.glb|OUT.gltf [--no-tunnel] [--force]\n"
    "\n"
    "Writes the track body (road surface and both sides down to the feet, closed\n"
    "around the loop, with normals) as a mesh, in the format of OUT's extension:\n"
    "  .obj   Wavefront OBJ\n"
    "  .glb   binary glTF 2.0\n"
    "  .gltf  glTF 2.0 as JSON, the buffer embedded as a data URI\n"
    "The glTF mesh has two primitives, the road and the sides, each with its own\n"
    "material; y is up and one unit is one unit of the working volume.\n"
    "A track with no body (no surface at all, e.g. all its points in one place)\n"
    "writes nothing: export says so and exits with status 1. --force replaces OUT\n"
    "even when it is read-only.\n",
    CmdExport};

} // namespace vantrel::cli
