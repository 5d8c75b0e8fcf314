#include "engine/MeshFile.h"

#include "engine/PersistentStore.h"
#include "engine/WholeFile.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace engine {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Up to `most` words of [at, end) into `words`, split at spaces, tabs and carriage returns;
// the count of every word on the line, so that a line with too many is told apart.
std::size_t Words(const char* at, const char* end, std::string_view* words, std::size_t most) {
    std::size_t count = 0;
    for (;;) {
        while (at != end && Blank(*at))
            ++at;
        if (at == end)
            return count;
        const char* start = at;
        while (at != end && !Blank(*at))
            ++at;
        if (count < most)
            words[count] = std::string_view(start, std::size_t(at - start));
        ++count;
    }
}

// A plain decimal of at most 15 digits ("-0.036", "12", "0.5"), as the model tool writes
// them, read from `at` up to the next blank or `end`: exact in a double before the one
// division, so the result does not depend on the C library. Where the word ends, or nullptr
// when it is anything else (which goes to strtof).
const char* PlainDecimal(const char* at, const char* end, float& out) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = at != end && *at == '-';
    at += negative;
    // Unsigned, so that a long run of digits wraps (and is refused below) rather than overflows.
    std::uint64_t mantissa = 0;
    const char* const first = at;
    for (; at != end && unsigned(*at - '0') <= 9; ++at)
        mantissa = mantissa * 10 + unsigned(*at - '0');
    std::ptrdiff_t digits = at - first, decimals = 0;
    if (at != end && *at == '.') {
        const char* const point = ++at;
        for (; at != end && unsigned(*at - '0') <= 9; ++at)
            mantissa = mantissa * 10 + unsigned(*at - '0');
        decimals = at - point;
        digits += decimals;
    }
    if (digits == 0 || digits > 15 || (at != end && !Blank(*at)))
        return nullptr;
    const double value = double(mantissa) / kTens[decimals];
    out = static_cast<float>(negative ? -value : value);
    return at;
}

bool ParsePlainDecimal(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    return PlainDecimal(word.data(), end, out) == end;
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

// The numbers of a vertex line after its "v" when all are plain decimals, as the model tool
// writes them: how many were read into `values` (3, or 6 with a colour from 0 to 1), or 0 when
// the line needs the general reader, which also names what is wrong.
int QuickVertex(const char* at, const char* end, float* values) {
    int count = 0;
    for (;;) {
        while (at != end && Blank(*at))
            ++at;
        if (at == end)
            break;
        if (count == 6 || !(at = PlainDecimal(at, end, values[count++])))
            return 0;
    }
    if (count == 6)
        for (int k = 3; k < 6; ++k)
            if (values[k] < 0 || values[k] > 1)
                return 0;
    return count == 3 || count == 6 ? count : 0;
}

// The corners of a face line after its "f" when all are positive indices of vertices read so
// far, without slashes; false when the line needs the general reader.
bool QuickFace(const char* at, const char* end, std::size_t vertexCount,
               std::vector<int>& corners) {
    corners.clear();
    for (;;) {
        while (at != end && Blank(*at))
            ++at;
        if (at == end)
            return corners.size() >= 3;
        std::size_t value = 0;
        const char* const start = at;
        for (; at != end && unsigned(*at - '0') <= 9; ++at)
            value = value * 10 + unsigned(*at - '0');
        if (at == start || at - start > 9 || (at != end && !Blank(*at)))
            return false;
        if (value == 0 || value > vertexCount)
            return false;
        corners.push_back(static_cast<int>(value - 1));
    }
}

// A vertex line in any form that QuickVertex passes over: its numbers into `values`, and how
// many (3 or 6); a fault goes to `fail`, which throws.
template <class Fail>
int GeneralVertex(const char* line, const char* end, std::vector<std::string_view>& words,
                  float* values, const Fail& fail) {
    const std::size_t count = Words(line, end, words.data(), 7);
    if (count != 4 && count != 7)
        fail("a vertex is three numbers, or three and a colour of three");
    for (std::size_t k = 1; k < count; ++k)
        if (!ParseFloat(words[k], values[k - 1]))
            fail("'" + std::string(words[k]) + "' is not a finite number");
    for (std::size_t k = 3; k + 1 < count; ++k)
        if (values[k] < 0 || values[k] > 1)
            fail("a vertex colour is from 0 to 1, not " + std::string(words[k + 1]));
    return int(count) - 1;
}

// A face line in any form that QuickFace passes over ("7/2", "7//3", "-1"), into `corners`.
template <class Fail>
void GeneralFace(const char* line, const char* end, std::size_t vertexCount,
                 std::vector<std::string_view>& words, std::vector<int>& corners,
                 const Fail& fail) {
    std::size_t count = Words(line, end, words.data(), words.size());
    if (count > words.size()) {
        words.resize(count);
        count = Words(line, end, words.data(), words.size());
    }
    corners.clear();
    for (std::size_t k = 1; k < count; ++k) {
        const long long i = CornerIndex(words[k], vertexCount);
        if (i < 0 || i >= static_cast<long long>(vertexCount))
            fail("face corner '" + std::string(words[k]) +
                 "' names no vertex read so far (there are " + std::to_string(vertexCount) + ")");
        corners.push_back(static_cast<int>(i));
    }
    if (corners.size() < 3)
        fail("a face needs at least three corners");
}

} // namespace

Mesh MeshFile::Read(const std::filesystem::path& path) {
    std::string bytes;
    if (std::optional<FileFault> fault = WholeFile::Read(path, kLargestFile, bytes))
        throw MeshFileError(path.string() + ": " + fault->Describe());
    return FromBytes(bytes, path.string(), Frames::Now);
}

Mesh MeshFile::FromBytes(std::string_view bytes, const std::string& name, Frames frames) {
    if (std::filesystem::path(name).extension() == ".mesh")
        return ParseCompact(bytes, name, frames);
    return Parse(bytes, name, frames);
}

std::vector<Vec3> MeshFile::Normals(const Mesh& mesh) {
    // Through plain pointers: every index was checked when the mesh was read.
    const Vec3* vertices = mesh.vertices.data();
    const int* corner = mesh.triangles.data();
    const int* const last = corner + mesh.triangles.size() / 3 * 3;
    std::vector<Vec3> sums(mesh.vertices.size(), Vec3(0));
    Vec3* normals = sums.data();
    for (; corner != last; corner += 3) {
        const int a = corner[0], b = corner[1], c = corner[2];
        // The cross product's length is twice the area: larger faces weigh more.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : sums) {
        const float length = glm::length(n);
        n = length > 0 ? n / length : Vec3(0, 1, 0);
    }
    return sums;
}

void MeshFile::AddFrames(Mesh& mesh) {
    mesh.normals = Normals(mesh);
    mesh.tangents.resize(mesh.normals.size());
    Vec4* tangent = mesh.tangents.data();
    for (const Vec3& n : mesh.normals) {
        // Without texture coordinates any direction across the surface serves as tangent.
        const Vec3 across = std::abs(n.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        *tangent++ = Vec4(glm::normalize(glm::cross(across, n)), 1);
    }
}

Mesh MeshFile::Parse(std::string_view text, const std::string& name, Frames frames) {
    Mesh mesh;
    int number = 0;
    auto fail = [&](const std::string& problem) {
        throw MeshFileError(name + ":" + std::to_string(number) + ": " + problem);
    };
    std::vector<int> corners;
    // A vertex line has at most seven words; a face line any number.
    std::vector<std::string_view> words(8);
    const char* at = text.data();
    const char* const stop = at + text.size();
    while (at < stop) {
        const char* end = static_cast<const char*>(std::memchr(at, '\n', std::size_t(stop - at)));
        if (!end)
            end = stop;
        const char* line = at;
        at = end + 1;
        ++number;
        while (line != end && Blank(*line))
            ++line;
        const bool keyword =
            line != end && (*line == 'v' || *line == 'f') && (line + 1 == end || Blank(line[1]));
        if (!keyword)
            continue; // comments, blank lines and the kinds of line passed over
        if (line[0] == 'v') {
            float values[6];
            int count = QuickVertex(line + 1, end, values);
            if (count == 0)
                count = GeneralVertex(line, end, words, values, fail);
            if (mesh.vertices.size() == kMostVertices)
                fail("more than " + std::to_string(kMostVertices) + " vertices");
            const bool coloured = count == 6;
            if (!mesh.vertices.empty() && coloured != !mesh.colors.empty())
                fail("some vertices have a colour and some do not");
            if (coloured)
                mesh.colors.emplace_back(values[3], values[4], values[5], 1);
            mesh.vertices.emplace_back(values[0], values[1], values[2]);
        } else {
            if (!QuickFace(line + 1, end, mesh.vertices.size(), corners))
                GeneralFace(line, end, mesh.vertices.size(), words, corners, fail);
            for (std::size_t k = 1; k + 1 < corners.size(); ++k)
                mesh.triangles.insert(mesh.triangles.end(),
                                      {corners[0], corners[k], corners[k + 1]});
        }
    }
    if (mesh.triangles.empty())
        throw MeshFileError(name + ": holds no faces");
    if (frames == Frames::Now)
        AddFrames(mesh);
    return mesh;
}

Mesh MeshFile::ParseCompact(std::string_view bytes, const std::string& name, Frames frames) {
    static_assert(std::endian::native == std::endian::little, "the compact form is little-endian");
    static_assert(sizeof(Vec3) == 12 && sizeof(int) == 4, "its numbers are copied as they lie");
    auto fail = [&](const std::string& problem) { throw MeshFileError(name + ": " + problem); };
    static constexpr std::string_view kMagic = "CHMESH1\n";
    static constexpr std::size_t kHeader = kMagic.size() + 3 * sizeof(std::uint32_t);
    if (bytes.size() < kHeader || bytes.substr(0, kMagic.size()) != kMagic)
        fail("is not a compact mesh (it starts with no CHMESH1 header)");
    std::uint32_t head[3];
    std::memcpy(head, bytes.data() + kMagic.size(), sizeof head);
    const std::uint64_t vertices = head[0], triangles = head[1];
    const bool coloured = head[2] & 1;
    if (head[2] > 1)
        fail("unknown flags " + std::to_string(head[2]));
    if (vertices > kMostVertices)
        fail("more than " + std::to_string(kMostVertices) + " vertices");
    if (vertices == 0)
        fail("holds no vertices");
    if (triangles == 0)
        fail("holds no faces");
    const std::uint64_t expected = kHeader + 12 * vertices * (coloured ? 2 : 1) + 12 * triangles;
    if (bytes.size() != expected)
        fail("is " + std::to_string(bytes.size()) + " bytes, where its counts call for " +
             std::to_string(expected));
    Mesh mesh;
    mesh.vertices.resize(vertices);
    const char* at = bytes.data() + kHeader;
    std::memcpy(mesh.vertices.data(), at, 12 * vertices);
    at += 12 * vertices;
    for (std::size_t v = 0; v < vertices; ++v)
        for (int axis = 0; axis < 3; ++axis)
            if (!std::isfinite(mesh.vertices[v][axis]))
                fail("vertex " + std::to_string(v) + " has a coordinate that is not finite");
    if (coloured) {
        mesh.colors.reserve(vertices);
        for (std::size_t v = 0; v < vertices; ++v, at += 12) {
            Vec3 c;
            std::memcpy(&c, at, 12);
            // Written so that NaN fails too.
            if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1))
                fail("vertex " + std::to_string(v) + " has a colour outside 0 to 1");
            mesh.colors.emplace_back(c, 1);
        }
    }
    mesh.triangles.resize(3 * triangles);
    std::memcpy(mesh.triangles.data(), at, 12 * triangles);
    for (std::size_t k = 0; k < mesh.triangles.size(); ++k)
        if (static_cast<std::uint32_t>(mesh.triangles[k]) >= vertices)
            fail("triangle " + std::to_string(k / 3) + " names vertex " +
                 std::to_string(static_cast<std::uint32_t>(mesh.triangles[k])) + ", of " +
                 std::to_string(vertices));
    if (frames == Frames::Now)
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
