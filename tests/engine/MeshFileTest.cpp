// Model files in the Wavefront OBJ format, with a colour at every vertex or at none, and in the
// compact form the model tool writes.
#include "engine/MeshFile.h"

#include "support/ScratchPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

#include <string>
#include <vector>

using engine::MeshFile;
using engine::MeshFileError;
using engine::Vec3;
using engine::Vec4;

namespace {

// The face line mixes the ways to write a corner: the part before the first slash picks the
// vertex, and -1 counts back from the last one read, here index 3. The fan keeps the first corner,
// so corners 0 1 2 3 become 0 1 2 and 0 2 3. The blank line and the carriage return must not upset
// the parser. The file's own normal points up while the expected ones point down, so normals have
// to come from the winding.
TEST(MeshFile, ReadsColouredVerticesAndSplitsPolygonsIntoFans) {
    const engine::Mesh m = MeshFile::Parse("# a coloured quad\n"
                                           "v 0 0 0 1 0 0\n"
                                           "v 1 0 0 0 1 0\n\n"
                                           "v 1 0 1 0 0 1\r\n"
                                           "v 0 0 1 1 1 1\n"
                                           "vn 0 1 0\n"
                                           "f 1/1/1 2/2/1 3//1 -1\n",
                                           "quad.obj");
    ASSERT_EQ(m.vertices.size(), 4u);
    // The third vertex ends in a carriage return, which must not spoil its last number. The file
    // gives three colour numbers and the fourth is filled in as 1.
    EXPECT_EQ(m.colors.at(2), Vec4(0, 0, 1, 1));
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // Wound counter-clockwise seen from below: the normals point down.
    for (const Vec3& n : m.normals)
        EXPECT_NEAR(n.y, -1, 1e-6);
    // Without colours there are none, not white ones.
    EXPECT_TRUE(MeshFile::Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "t.obj").colors.empty());
}

TEST(MeshFile, RefusesFaultyFilesNamingTheLine) {
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // The fragments carry the file name and, for a faulty line, its number. A file without faces
    // is known to be so only at its end, so those messages have no line number.
    const struct {
        std::string text, fragment;
    } cases[] = {
        {"v 0 0\n", "m.obj:1: a vertex is three numbers, or three and a colour of three"},
        {"v 0 0 0 1 1\n", "m.obj:1: a vertex is three numbers"},
        {"v 0 0 inf\n", "m.obj:1: 'inf' is not a finite number"},
        {"v 0 0 0 1 0 0\nv 1 0 0\n", "m.obj:2: some vertices have a colour and some do not"},
        {"v 0 0 0\nv 1 0 0 1 0 0\n", "m.obj:2: some vertices have a colour and some do not"},
        {"v 0 0 0 1.5 0 0\n", "m.obj:1: a vertex colour is from 0 to 1, not 1.5"},
        {tri + "f 1 2 4\n", "m.obj:4: face corner '4' names no vertex read so far (there are 3)"},
        {tri + "f 0 1 2\n", "m.obj:4: face corner '0' names no vertex"},
        {tri + "f 1 -4 2\n", "m.obj:4: face corner '-4' names no vertex"},
        {tri + "f 1 x 2\n", "m.obj:4: face corner 'x' names no vertex"},
        {tri + "f 1 2\n", "m.obj:4: a face needs at least three corners"},
        {tri, "m.obj: holds no faces"},
        {"", "m.obj: holds no faces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            MeshFile::Parse(c.text, "m.obj");
            // Records a failure without leaving the test, so the remaining cases still run. An
            // exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "read without complaint";
        } catch (const MeshFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(MeshFile, WritesWhatItReadsBack) {
    // 0.1 has no exact binary form, and the comparisons below are exact, so Write must give enough
    // digits to get the same float back. The face runs 3 2 1 to show that the corner order is kept
    // too.
    const engine::Mesh m = MeshFile::Parse(
        "v 0.1 0.25 -3 0.5 0.25 1\nv 1 0 0 0 0 0\nv 0 1 0 1 1 1\nf 3 2 1\n", "in.obj");
    const auto path = ScratchPath("mesh-written.obj");
    MeshFile::Write(m, path, "written by a test");
    const engine::Mesh back = MeshFile::Read(path);
    EXPECT_EQ(back.vertices, m.vertices);
    EXPECT_EQ(back.colors, m.colors);
    EXPECT_EQ(back.triangles, m.triangles);
    std::filesystem::remove(path);
}

// The compact form of a mesh: its counts and flags, then the numbers as they lie in memory.
std::string Compact(std::uint32_t flags, const std::vector<float>& positions,
                    const std::vector<float>& colours, const std::vector<std::uint32_t>& corners) {
    // Nothing is checked here and the flags are not derived from the colours, so a case can pass a
    // header that contradicts its data. Flag 1 says that colours follow the positions.
    std::string out = "CHMESH1\n";
    auto put = [&out](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    // Three floats make a vertex and three corners a triangle. The quad has 12 floats and 6
    // corners, so its header says 4 vertices and 2 triangles.
    const std::uint32_t head[3] = {std::uint32_t(positions.size() / 3),
                                   std::uint32_t(corners.size() / 3), flags};
    put(head, sizeof head);
    put(positions.data(), positions.size() * sizeof(float));
    put(colours.data(), colours.size() * sizeof(float));
    put(corners.data(), corners.size() * sizeof(std::uint32_t));
    return out;
}

// The same quad as the text in the next test. 0.1f is there so that the text parser must arrive at
// exactly the float stored here.
const std::vector<float> kQuad = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0.1f, 0, 1};
const std::vector<float> kQuadColours = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0.25f, 0.5f, 1};
const std::vector<std::uint32_t> kQuadCorners = {0, 1, 2, 0, 2, 3};

TEST(MeshFile, ReadsTheCompactFormAsTheSameMeshAsItsText) {
    const engine::Mesh text = MeshFile::Parse(
        "v 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 1 0 1 0 0 1\nv 0.1 0 1 0.25 0.5 1\nf 1 2 3 4\n", "q.obj");
    const auto path = ScratchPath("quad.mesh");
    {
        // The inner scope closes the stream, so the bytes are in the file before Read opens it.
        // Binary mode keeps the newline in the signature from being translated on platforms that
        // do so.
        std::ofstream out(path, std::ios::binary);
        out << Compact(1, kQuad, kQuadColours, kQuadCorners);
    }
    const engine::Mesh compact = MeshFile::Read(path);
    std::filesystem::remove(path);
    EXPECT_EQ(compact.vertices, text.vertices);
    EXPECT_EQ(compact.colors, text.colors);
    EXPECT_EQ(compact.triangles, text.triangles);
    // The compact bytes hold neither normals nor tangents, so both must be worked out on loading,
    // with the same result as for the text.
    EXPECT_EQ(compact.normals, text.normals);
    EXPECT_EQ(compact.tangents, text.tangents);
    EXPECT_TRUE(
        MeshFile::ParseCompact(Compact(0, kQuad, {}, kQuadCorners), "m.mesh").colors.empty());
}

TEST(MeshFile, RefusesFaultyCompactFiles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 8 bytes of signature, 12 of header, 48 of positions, 48 of colours and 24 of corners make
    // the 140 the messages speak of. Without the colour flag the same counts call for 92.
    const std::string good = Compact(1, kQuad, kQuadColours, kQuadCorners);
    // Each case breaks one rule. Corners are compared as unsigned numbers, or 0xffffffff would
    // pass for -1 and slip under the vertex count. NaN fails every ordered comparison, so the
    // colour check has to refuse what is not inside 0 to 1 instead of looking for what is outside.
    const struct {
        std::string bytes, fragment;
    } cases[] = {
        {"", "m.mesh: is not a compact mesh"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "m.mesh: is not a compact mesh"},
        {good.substr(0, 16), "m.mesh: is not a compact mesh"},
        {good.substr(0, good.size() - 1), "m.mesh: is 139 bytes, where its counts call for 140"},
        {good + "x", "m.mesh: is 141 bytes, where its counts call for 140"},
        {Compact(0, kQuad, kQuadColours, kQuadCorners),
         "m.mesh: is 140 bytes, where its counts call for 92"},
        {Compact(3, kQuad, kQuadColours, kQuadCorners), "m.mesh: unknown flags 3"},
        {Compact(1, kQuad, kQuadColours, {}), "m.mesh: holds no faces"},
        {Compact(0, {}, {}, {0, 0, 0}), "m.mesh: holds no vertices"},
        {Compact(1, kQuad, kQuadColours, {0, 1, 4}), "m.mesh: triangle 0 names vertex 4, of 4"},
        {Compact(0, kQuad, {}, {0, 1, 2, 0, 2, 0xffffffffu}),
         "m.mesh: triangle 1 names vertex 4294967295, of 4"},
        {Compact(1, kQuad, {1, 0, 0, 0, 1, 0, 0, 0, 1.5f, 0, 0, 0}, kQuadCorners),
         "m.mesh: vertex 2 has a colour outside 0 to 1"},
        {Compact(1, kQuad, {1, 0, 0, nan, 1, 0, 0, 0, 1, 0, 0, 0}, kQuadCorners),
         "m.mesh: vertex 1 has a colour outside 0 to 1"},
        {Compact(0, {0, 0, 0, 1, 0, 0, 1, std::numeric_limits<float>::infinity(), 1}, {},
                 {0, 1, 2}),
         "m.mesh: vertex 2 has a coordinate that is not finite"},
    };
    for (const auto& c : cases) {
        // The trace shows the expected message, as the input is mostly unprintable bytes.
        SCOPED_TRACE(c.fragment);
        try {
            MeshFile::ParseCompact(c.bytes, "m.mesh");
            ADD_FAILURE() << "read without complaint";
        } catch (const MeshFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

} // namespace
