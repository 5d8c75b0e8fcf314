#pragma once
// Meshes in the Wavefront OBJ text format: positions ("v x y z", or "v x y z r g b" with a
// colour from 0 to 1 per vertex), faces ("f", polygons split into fans; texture and normal
// indices after a slash are passed over) and comments; other lines are passed over. Normals
// are the area-weighted means of the faces around each vertex, tangents any direction across
// them.
//
// Or the same mesh in the compact form that tools/make_models.py writes for the game's own
// models (NAME.mesh), taken without parsing text: the 8 bytes "CHMESH1\n"; the vertex count,
// the triangle count and flags (1: every vertex has a colour), each a 32-bit unsigned integer;
// the positions (x, y, z) and, when flagged, the colours (r, g, b), as 32-bit floats; the
// triangles' corners as 32-bit vertex indices from 0. Every number is little-endian.
#include "engine/Mesh.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A mesh file that cannot be read or used: "FILE:LINE: problem" or "FILE: problem".
class MeshFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class MeshFile {
  public:
    // The most vertices a file may hold: more is a damaged file, not a model of this game.
    static constexpr std::size_t kMostVertices = 1 << 20;
    static constexpr std::uintmax_t kLargestFile = std::uintmax_t(64) << 20;

    // Whether a reader makes the normals and tangents at once, or leaves them to AddFrames
    // (a model that may never be drawn).
    enum class Frames { Now, Later };

    // Throws MeshFileError naming the file (and line) of the first fault. A file ending in
    // .mesh is read in the compact form, any other as OBJ text.
    static Mesh Read(const std::filesystem::path& path);
    // The same from a file's bytes; `name` is what messages call it, and its ending the form.
    static Mesh FromBytes(std::string_view bytes, const std::string& name, Frames frames);
    static Mesh ParseCompact(std::string_view bytes, const std::string& name,
                             Frames frames = Frames::Now);
    // The same from text already read; `name` is what messages call it.
    static Mesh Parse(std::string_view text, const std::string& name, Frames frames = Frames::Now);
    // Normals as the area-weighted means of the faces around each vertex; every index of the
    // mesh must name one of its vertices.
    static std::vector<Vec3> Normals(const Mesh& mesh);
    // Sets the normals and a tangent across each.
    static void AddFrames(Mesh& mesh);
    // Writes the positions (with their colours when every vertex has one) and triangles,
    // after a comment line; the old file stays whole when the write fails (MeshFileError).
    static void Write(const Mesh& mesh, const std::filesystem::path& path,
                      const std::string& comment);
};

} // namespace engine
