// Model files in the Wavefront OBJ format, with a colour at every vertex or at none.
#include "engine/MeshFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::MeshFile;
using engine::MeshFileError;
using engine::Vec3;
using engine::Vec4;

namespace {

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
            ADD_FAILURE() << "read without complaint";
        } catch (const MeshFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(MeshFile, WritesWhatItReadsBack) {
    const engine::Mesh m = MeshFile::Parse(
        "v 0.1 0.25 -3 0.5 0.25 1\nv 1 0 0 0 0 0\nv 0 1 0 1 1 1\nf 3 2 1\n", "in.obj");
    const auto path = std::filesystem::path(::testing::TempDir()) / "chimera-mesh-written.obj";
    MeshFile::Write(m, path, "written by a test");
    const engine::Mesh back = MeshFile::Read(path);
    EXPECT_EQ(back.vertices, m.vertices);
    EXPECT_EQ(back.colors, m.colors);
    EXPECT_EQ(back.triangles, m.triangles);
    std::filesystem::remove(path);
}

} // namespace
