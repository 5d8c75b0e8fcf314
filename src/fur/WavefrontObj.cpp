/*
 * Wraps the engine's mesh file reader and writer for the fur tool, passing their errors on as
 * FurFileError with the message unchanged.
 */
#include "fur/WavefrontObj.h"

#include "engine/MeshFile.h"
#include "fur/FurFileError.h"

namespace FurFactory {

engine::Mesh WavefrontObj::Read(const std::filesystem::path& path) {
    try {
        engine::Mesh mesh = engine::MeshFile::Read(path);
        mesh.colors.clear(); // the fur tool paints its own
        return mesh;
    } catch (const engine::MeshFileError& e) {
        throw FurFileError(e.what());
    }
}

void WavefrontObj::Write(const engine::Mesh& mesh, const std::filesystem::path& path,
                         const std::string& comment) {
    // Only positions and triangles are copied, so normals, tangents and colours never reach the
    // writer.
    engine::Mesh plain;
    plain.vertices = mesh.vertices;
    plain.triangles = mesh.triangles;
    try {
        engine::MeshFile::Write(plain, path, comment);
    } catch (const engine::MeshFileError& e) {
        throw FurFileError(e.what());
    }
}

} // namespace FurFactory
