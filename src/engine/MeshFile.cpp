#include "engine/MeshFile.h"

#include "engine/PersistentStore.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// The words of one line, split at spaces and tabs, into `words` (kept between lines so that
// reading a model does not allocate per line).
void Words(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
}

// A plain decimal of at most 15 digits ("-0.036", "12", "0.5"), as the model tool writes
// them: exact in a double before the one division, so the result does not depend on the C
// library. Anything else goes to strtof.
bool ParsePlainDecimal(std::string_view word, float& out) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = !word.empty() && word[0] == '-';
    i += negative;
    long long mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > 15)
            return false;
        mantissa = mantissa * 10 + (c - '0');
        decimals += point;
    }
    if (digits == 0)
        return false;
    const double value = double(mantissa) / kTens[decimals];
    out = static_cast<float>(negative ? -value : value);
    return true;
}

bool ParseFloat(std::string_view word, float& out) {
    if (ParsePlainDecimal(word, out))
        return true;
    const std::string token(word); // strtof needs the terminating zero
    char* end = nullptr;
    out = std::strtof(token.c_str(), &end);
    return !token.empty() && end == token.c_str() + token.size() && std::isfinite(out);
}

// The vertex index of a face corner ("7", "7/2", "7//3", "-1"), zero-based; -1 when it is
// not a whole number.
long long CornerIndex(std::string_view token, std::size_t vertexCount) {
    const std::string_view first = token.substr(0, token.find('/'));
    long long value = 0;
    const char* end = first.data() + first.size();
    auto [at, ec] = std::from_chars(first.data(), end, value);
    if (ec != std::errc() || at != end || value == 0)
        return -1;
    return value > 0 ? value - 1 : static_cast<long long>(vertexCount) + value;
}

void AddFrames(Mesh& mesh) {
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

Mesh MeshFile::Read(const std::filesystem::path& path) {
    // Opening a FIFO or a device would wait on it, or read without end.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        throw MeshFileError(path.string() + ": there is no such file");
    if (!std::filesystem::is_regular_file(status))
        throw MeshFileError(path.string() + ": is not a regular file");
    if (std::filesystem::file_size(path, ec) > kLargestFile)
        throw MeshFileError(path.string() + ": is larger than " +
                            std::to_string(kLargestFile >> 20) + " MB");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw MeshFileError(path.string() + ": cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw MeshFileError(path.string() + ": reading failed");
    return Parse(text, path.string());
}

Mesh MeshFile::Parse(std::string_view text, const std::string& name) {
    Mesh mesh;
    int number = 0;
    auto fail = [&](const std::string& problem) {
        throw MeshFileError(name + ":" + std::to_string(number) + ": " + problem);
    };
    std::vector<int> corners;
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        Words(line, words);
        if (words.empty())
            continue;
        if (words[0] == "v") {
            if (words.size() != 4 && words.size() != 7)
                fail("a vertex is three numbers, or three and a colour of three");
            if (mesh.vertices.size() == kMostVertices)
                fail("more than " + std::to_string(kMostVertices) + " vertices");
            float values[6];
            for (std::size_t k = 1; k < words.size(); ++k)
                if (!ParseFloat(words[k], values[k - 1]))
                    fail("'" + std::string(words[k]) + "' is not a finite number");
            const bool coloured = words.size() == 7;
            if (!mesh.vertices.empty() && coloured != !mesh.colors.empty())
                fail("some vertices have a colour and some do not");
            if (coloured) {
                for (int k = 3; k < 6; ++k)
                    if (values[k] < 0 || values[k] > 1)
                        fail("a vertex colour is from 0 to 1, not " + std::string(words[k + 1]));
                mesh.colors.emplace_back(values[3], values[4], values[5], 1);
            }
            mesh.vertices.emplace_back(values[0], values[1], values[2]);
        } else if (words[0] == "f") {
            corners.clear();
            for (std::size_t k = 1; k < words.size(); ++k) {
                const long long i = CornerIndex(words[k], mesh.vertices.size());
                if (i < 0 || i >= static_cast<long long>(mesh.vertices.size()))
                    fail("face corner '" + std::string(words[k]) +
                         "' names no vertex read so far (there are " +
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
    if (mesh.triangles.empty())
        throw MeshFileError(name + ": holds no faces");
    AddFrames(mesh);
    return mesh;
}

void MeshFile::Write(const Mesh& mesh, const std::filesystem::path& path,
                     const std::string& comment) {
    std::ostringstream out;
    out << "# " << comment << "\n";
    const bool coloured = mesh.colors.size() == mesh.vertices.size() && !mesh.colors.empty();
    char number[32];
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        out << "v";
        for (int axis = 0; axis < 3; ++axis) {
            std::snprintf(number, sizeof number, "%.9g", mesh.vertices[v][axis]); // reads back
            out << ' ' << number;
        }
        for (int channel = 0; coloured && channel < 3; ++channel) {
            std::snprintf(number, sizeof number, "%.9g", mesh.colors[v][channel]);
            out << ' ' << number;
        }
        out << "\n";
    }
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        out << "f " << mesh.triangles[t] + 1 << ' ' << mesh.triangles[t + 1] + 1 << ' '
            << mesh.triangles[t + 2] + 1 << "\n";
    const std::string text = out.str();
    try {
        PersistentStore::WriteFile(
            path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const StoreError& e) {
        throw MeshFileError(e.what());
    }
}

} // namespace engine
