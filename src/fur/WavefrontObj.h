#pragma once
// Meshes in the Wavefront OBJ text format, as far as the fur tool needs them: positions and
// faces in, positions and triangles out.
#include "engine/Mesh.h"

#include <filesystem>
#include <string>

namespace FurFactory {

class WavefrontObj {
  public:
    // Reads the positions ("v") and faces ("f", polygons split into fans) of a file; other
    // lines are passed over. Normals are the area-weighted means of the faces around each
    // vertex, tangents any direction across them, and there are no colours. Throws
    // FurFileError naming the file and line of the first fault.
    static engine::Mesh Read(const std::filesystem::path& path);
    // Writes the positions and triangles, after a comment line; the old file stays whole
    // when the write fails (FurFileError).
    static void Write(const engine::Mesh& mesh, const std::filesystem::path& path,
                      const std::string& comment);
};

} // namespace FurFactory
