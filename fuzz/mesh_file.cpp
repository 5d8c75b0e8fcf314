// Feeds arbitrary bytes to the model reader, as OBJ text and as the compact form. What it
// accepts must hold only triangles of its own vertices, with a normal, a tangent and (when it
// has colours) a colour from 0 to 1 for each vertex; what it refuses must say why.
#include "engine/MeshFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(const engine::Mesh& m) {
    const std::size_t n = m.vertices.size();
    if (m.triangles.empty() || m.triangles.size() % 3 || m.normals.size() != n ||
        m.tangents.size() != n || (!m.colors.empty() && m.colors.size() != n))
        std::abort();
    for (int corner : m.triangles)
        if (corner < 0 || std::size_t(corner) >= n)
            std::abort();
    for (const engine::Vec4& c : m.colors)
        if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool compact : {false, true}) {
        try {
            Check(compact ? engine::MeshFile::ParseCompact(bytes, "fuzz.mesh")
                          : engine::MeshFile::Parse(bytes, "fuzz.obj"));
        } catch (const engine::MeshFileError& e) {
            if (*e.what() == '\0')
                std::abort();
        }
    }
    return 0;
}
