#include "fur/WavefrontObj.h"

#include "engine/PersistentStore.h"
#include "fur/FurFileError.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace FurFactory {

using engine::Vec3;
using engine::Vec4;

namespace {

bool ParseFloat(const std::string& token, float& out) {
    char* end = nullptr;
    out = std::strtof(token.c_str(), &end);
    return !token.empty() && end == token.c_str() + token.size() && std::isfinite(out);
}

// The vertex index of a face corner ("7", "7/2", "7//3", "-1"), zero-based; -1 when it is
// not a whole number.
long long CornerIndex(const std::string& token, std::size_t vertexCount) {
    const std::string first = token.substr(0, token.find('/'));
    long long value = 0;
    const char* end = first.data() + first.size();
    auto [at, ec] = std::from_chars(first.data(), end, value);
    if (ec != std::errc() || at != end || value == 0)
        return -1;
    return value > 0 ? value - 1 : static_cast<long long>(vertexCount) + value;
}

void AddFrames(engine::Mesh& mesh) {
    mesh.normals.assign(mesh.vertices.size(), Vec3(0));
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // The cross product's length is twice the area: larger faces weigh more.
        const Vec3 n =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        for (int i : {a, b, c})
            mesh.normals[i] += n;
    }
    mesh.tangents.clear();
    for (Vec3& n : mesh.normals) {
        const float length = glm::length(n);
        n = length > 0 ? n / length : Vec3(0, 1, 0);
        // Without texture coordinates any direction across the surface serves as tangent.
        const Vec3 across = std::abs(n.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        mesh.tangents.push_back(Vec4(glm::normalize(glm::cross(across, n)), 1));
    }
}

} // namespace

engine::Mesh WavefrontObj::Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        throw FurFileError(path.string() + ": cannot be read");
    engine::Mesh mesh;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& problem) {
        throw FurFileError(path.string() + ":" + std::to_string(number) + ": " + problem);
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            Vec3 p;
            std::string token;
            for (int axis = 0; axis < 3; ++axis)
                if (!(words >> token) || !ParseFloat(token, p[axis]))
                    fail("a vertex needs three finite numbers");
            mesh.vertices.push_back(p);
        } else if (kind == "f") {
            std::vector<int> corners;
            std::string token;
            while (words >> token) {
                const long long i = CornerIndex(token, mesh.vertices.size());
                if (i < 0 || i >= static_cast<long long>(mesh.vertices.size()))
                    fail("face corner '" + token + "' names no vertex read so far (there are " +
                         std::to_string(mesh.vertices.size()) + ")");
                corners.push_back(static_cast<int>(i));
            }
            if (corners.size() < 3)
                fail("a face needs at least three corners");
            for (std::size_t k = 1; k + 1 < corners.size(); ++k)
                mesh.triangles.insert(mesh.triangles.end(),
                                      {corners[0], corners[k], corners[k + 1]});
        }
    }
    if (in.bad())
        throw FurFileError(path.string() + ": reading failed");
    if (mesh.triangles.empty())
        throw FurFileError(path.string() + ": holds no faces");
    AddFrames(mesh);
    return mesh;
}

void WavefrontObj::Write(const engine::Mesh& mesh, const std::filesystem::path& path,
                         const std::string& comment) {
    std::ostringstream out;
    out << "# " << comment << "\n";
    char number[32];
    for (const Vec3& v : mesh.vertices) {
        out << "v";
        for (int axis = 0; axis < 3; ++axis) {
            std::snprintf(number, sizeof number, "%.9g", v[axis]); // enough to read back exactly
            out << ' ' << number;
        }
        out << "\n";
    }
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        out << "f " << mesh.triangles[t] + 1 << ' ' << mesh.triangles[t + 1] + 1 << ' '
            << mesh.triangles[t + 2] + 1 << "\n";
    const std::string text = out.str();
    try {
        engine::PersistentStore::WriteFile(
            path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const engine::StoreError& e) {
        throw FurFileError(e.what());
    }
}

} // namespace FurFactory
