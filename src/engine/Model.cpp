#include "engine/Model.h"

#include "engine/MeshFile.h"

#include <limits>

namespace engine {

void Model::Measure() {
    lo = Vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (const Vec3& v : mesh.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    if (mesh.vertices.empty())
        lo = hi = Vec3(0);
}

std::vector<Vec3> Model::Normals() const {
    if (mesh.normals.size() == mesh.vertices.size())
        return mesh.normals;
    // A mesh made in code may hold any index: only one of its own vertices takes part.
    for (int i : mesh.triangles)
        if (i < 0 || std::size_t(i) >= mesh.vertices.size())
            return std::vector<Vec3>(mesh.vertices.size(), Vec3(0, 1, 0));
    return MeshFile::Normals(mesh);
}

} // namespace engine
