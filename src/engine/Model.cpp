#include "engine/Model.h"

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

} // namespace engine
