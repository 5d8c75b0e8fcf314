// The fur tool's files and the `chimera fur` command.
#include "fur/FurTool.h"
#include "fur/FurFileError.h"
#include "fur/StrokeFile.h"
#include "fur/WavefrontObj.h"

#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using FurFactory::FurFileError;

namespace {

// The error a read throws, or "" when it reads.
template <class F> std::string ErrorOf(F read) {
    // Only FurFileError is turned into text. Any other exception leaves this helper and fails the
    // test, so a fault reported with the wrong type is noticed.
    try {
        read();
    } catch (const FurFileError& e) {
        return e.what();
    }
    return "";
}

// The face mixes the ways OBJ can name a corner: with texture and normal, with normal only,
// counted back from the latest vertex, and plain. With four vertices read, -2 means the third, so
// the corners become 0, 3, 2, 1 counted from zero.
const char* const kQuad = "# a unit quad, facing up\n"
                          "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
                          "vt 0 0\nvn 0 1 0\n"
                          "f 1/1/1 4//1 -2 2\n";

TEST(WavefrontObj, ReadsPolygonsAsFansWithAFrameAtEveryVertex) {
    TempDir dir;
    WriteText(dir / "quad.obj", kQuad);
    const engine::Mesh m = FurFactory::WavefrontObj::Read(dir / "quad.obj");
    ASSERT_EQ(m.vertices.size(), 4u);
    // The fan starts at the first corner: 0, 3, 2, 1 splits into (0, 3, 2) and (0, 2, 1). This
    // winding faces +y, in line with the normal in the file.
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 3, 2, 0, 2, 1}));
    ASSERT_EQ(m.normals.size(), 4u);
    ASSERT_EQ(m.tangents.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.normals[i].y, 1, 1e-6f);
        // The single texture point in the quad fixes no tangent direction, so the test asks only
        // for a unit vector at right angles to the normal.
        EXPECT_NEAR(glm::dot(engine::Vec3(m.tangents[i]), m.normals[i]), 0, 1e-6f);
        EXPECT_NEAR(glm::length(engine::Vec3(m.tangents[i])), 1, 1e-6f);
    }
}

TEST(WavefrontObj, RefusesFaultyFilesNamingTheLine) {
    TempDir dir;
    // Each expected text follows directly on the file name, so it starts with a colon and, where
    // one line is at fault, its number. Corners count from 1, which rules out 0; with three
    // vertices -3 is the first, so -4 falls before the list. A file without faces has no single
    // line to blame and gets no number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"v 0 0\n", ":1: a vertex is three numbers, or three and a colour of three"},
        {"v 0 0 nan\n", ":1: 'nan' is not a finite number"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", ":4: face corner '4' names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", ":4: face corner '0' names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 -4 2\n", ":4: face corner '-4' names no vertex"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", ":3: a face needs at least three corners"},
        {"v 0 0 0\nf 1 x 1\n", ":2: face corner 'x' names no vertex"},
        {"v 0 0 0\n", ": holds no faces"},
    };
    for (const auto& [text, want] : cases) {
        WriteText(dir / "bad.obj", text);
        const std::string error = ErrorOf([&] { FurFactory::WavefrontObj::Read(dir / "bad.obj"); });
        EXPECT_NE(error.find("bad.obj" + want), std::string::npos) << error;
    }
    // A missing file is reported with the same exception type as a faulty one, so callers need
    // only one handler.
    EXPECT_NE(ErrorOf([&] {
                  FurFactory::WavefrontObj::Read(dir / "none.obj");
              }).find("none.obj: there is no such file"),
              std::string::npos);
}

TEST(StrokeFile, RefusesFaultyFilesNamingTheField) {
    TempDir dir;
    // A valid stroke to put ahead of a bad one, which shows that the index in the message counts
    // strokes from zero: the second is strokes[1].
    const std::string stroke =
        R"({"paint": "length", "pos": [0, 0, 0], "strength": 1, "radius": 1})";
    // Two sizes of overflow are told apart: 1e400 does not fit a double and already fails as JSON,
    // while 1e300 parses but is too large for a float and is refused at its field. Unknown fields
    // are errors too, at the top level and inside nested objects, so a misspelt setting cannot
    // pass unnoticed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "is not JSON"},
        {R"({"length": 1e400, "strokes": []})", "is not JSON"},
        {"[]", "needs an object"},
        {"{}", "strokes: needs a list of strokes"},
        {R"({"strokes": [], "colour": 1})", "colour: unknown field"},
        {R"({"strokes": [], "hairsPerTriangle": 0})", "hairsPerTriangle: needs a whole number"},
        {R"({"strokes": [], "hairsPerTriangle": 2.5})", "hairsPerTriangle: needs a whole number"},
        {R"({"strokes": [], "length": -1})", "length: needs a number of at least 0"},
        {R"({"strokes": [], "animal": {"position": [0, 0]}})", "animal.position: needs three"},
        {R"({"strokes": [], "animal": {"turn": 1}})", "animal.turn: unknown field"},
        {R"({"strokes": [)" + stroke + R"(, {"paint": "comb"}]})",
         "strokes[1].paint: needs \"direction\", \"length\" or \"lift\""},
        {R"({"strokes": [{"paint": "lift", "strength": 1, "radius": 1}]})",
         "strokes[0].pos: is missing"},
        {R"({"strokes": [{"paint": "lift", "pos": [0, 0, "x"], "strength": 1, "radius": 1}]})",
         "strokes[0].pos[2]: needs a number"},
        {R"({"strokes": [{"paint": "lift", "pos": [0, 0, 0], "strength": 1, "radius": -1}]})",
         "strokes[0].radius: needs a number of at least 0"},
        {R"({"strokes": [{"paint": "lift", "pos": [0, 0, 0], "strength": 1e300, "radius": 1}]})",
         "strokes[0].strength: needs a finite number"},
        {R"({"strokes": [{"paint": "direction", "pos": [0, 0, 0], "strength": 1, "radius": 1,
              "replace": true}]})",
         "strokes[0].replace: is for length and lift strokes only"},
    };
    for (const auto& [text, want] : cases) {
        WriteText(dir / "bad.json", text);
        const std::string error = ErrorOf([&] { FurFactory::StrokeFile::Read(dir / "bad.json"); });
        // The wanted text must come right after the file name, so the path to the field is checked
        // from its start.
        EXPECT_NE(error.find("bad.json: " + want), std::string::npos) << text << "\n" << error;
    }
}

TEST(FurTool, PaintsTheStrokesInOrder) {
    TempDir dir;
    WriteText(dir / "quad.obj", kQuad);
    // The animal stands at y = 5 and the strokes are placed in that moved space. The length
    // strokes sit over the middle of the quad, about 0.71 from its corners and so within radius 2.
    // The lift stroke at the origin would touch a corner of the unmoved quad, but is 5 away from
    // the moved one. Width 0 folds the cards into lines, so their corners can be compared without
    // a sideways offset.
    WriteText(dir / "s.json", R"({"hairsPerTriangle": 3, "length": 2, "width": 0,
        "animal": {"position": [0, 5, 0]},
        "strokes": [{"paint": "length", "pos": [0.5, 5, 0.5], "strength": 0.5, "radius": 2},
                    {"paint": "length", "pos": [0.5, 5, 0.5], "strength": 0.5, "radius": 2},
                    {"paint": "lift", "pos": [0, 0, 0], "strength": 1, "radius": 1}]})");
    const auto result = FurFactory::FurTool::Paint(FurFactory::WavefrontObj::Read(dir / "quad.obj"),
                                                   FurFactory::StrokeFile::Read(dir / "s.json"));
    // Two triangles with 3 hairs each make 6 hairs. A card has 4 vertices and 6 indices, hence 24
    // and 36. Hairs without any direction still count and are not reported as skipped.
    EXPECT_EQ(result.hairs, 6u);
    EXPECT_EQ(result.skippedHairs, 0u);
    ASSERT_EQ(result.furMesh.vertices.size(), 24u);
    EXPECT_EQ(result.furMesh.triangles.size(), 36u);
    // Blue holds the length, which the two strokes of 0.5 bring to 1. The other channels stay 0
    // because nothing combed or lifted the mesh.
    for (const engine::Vec4& c : result.paintedMesh.colors)
        EXPECT_EQ(c, engine::Vec4(0, 0, 1, 0)) << "the lift stroke missed the moved animal";
    // Full length but no lift or comb: no direction, so every hair stays at its root.
    for (int h = 0; h < 6; ++h)
        EXPECT_EQ(result.furMesh.vertices[4 * h + 2], result.furMesh.vertices[4 * h]);
}

TEST(FurTool, RefusesAMeshThatWouldGrowMoreHairsThanItCanHold) {
    engine::Mesh big;
    big.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // This mesh does not come from the OBJ reader, so it has to bring the normals and tangents
    // that the reader would supply.
    big.normals.assign(3, {0, 1, 0});
    big.tangents.assign(3, {1, 0, 0, 1});
    const std::size_t perTriangle = FurFactory::StrokeFile::kMaxHairsPerTriangle;
    // The smallest number of triangles that goes over the limit: division rounds down, so one more
    // always exceeds it. With a limit of 1000 and 256 hairs each, 1000 / 256 + 1 = 4 triangles
    // would ask for 1024.
    const std::size_t triangles = FurFactory::FurTool::kMostHairs / perTriangle + 1;
    // The triangles all reuse the same three vertices; only their number matters for the limit,
    // and the mesh stays small.
    for (std::size_t t = 0; t < triangles; ++t)
        big.triangles.insert(big.triangles.end(), {0, 1, 2});
    FurFactory::StrokeFile file;
    file.hairsPerTriangle = static_cast<int>(perTriangle);
    const std::string error = ErrorOf([&] { FurFactory::FurTool::Paint(big, file); });
    // The 256 is written out here, so a change to kMaxHairsPerTriangle needs a change to this text
    // as well.
    EXPECT_NE(error.find(std::to_string(triangles) + " triangles with hairsPerTriangle 256"),
              std::string::npos)
        << error;

    file.hairsPerTriangle = 1; // the same mesh with fewer hairs is painted
    EXPECT_EQ(FurFactory::FurTool::Paint(big, file).hairs, triangles);
}

// What one run of the command left behind: its exit status, or -1 if it did not exit normally, and
// the text of both output streams.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the built program through the shell and waits for it. The arguments are pasted in as they
// are, so callers must quote their paths. Both streams go to files in the test's folder, which the
// next run overwrites; the texts are therefore read into the result before returning.
Outcome ChimeraFur(const TempDir& dir, const std::string& args) {
    const std::string cmd = Quote(std::filesystem::path(CHIMERA_BIN_DIR) / "chimera") + " fur " +
                            args + " >" + Quote(dir / "stdout") + " 2>" + Quote(dir / "stderr");
    // The value is a wait status, not the exit code: on Linux an exit with 2 comes back as 512, so
    // it has to be unpacked with the macros below.
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(dir / "stdout"),
            ReadText(dir / "stderr")};
}

TEST(FurCommand, WritesTheHairCardsAsObjAndKeepsOldOutputOnErrors) {
    TempDir dir;
    WriteText(dir / "quad.obj", kQuad);
    WriteText(dir / "s.json",
              R"({"hairsPerTriangle": 2, "strokes": [
                  {"paint": "length", "pos": [0.5, 0, 0.5], "strength": 1, "radius": 2},
                  {"paint": "lift", "pos": [0.5, 0, 0.5], "strength": 1, "radius": 2}]})");
    const std::string files = Quote(dir / "quad.obj") + " " + Quote(dir / "s.json") + " ";
    Outcome ok = ChimeraFur(dir, files + Quote(dir / "fur.obj"));
    // Stops the test on failure, since everything after it reads the file this run should have
    // written.
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ok.out.find("4 hairs, 2 strokes painted"), std::string::npos) << ok.out;
    // Reading the output back shows that the command writes OBJ its own reader accepts. Two
    // triangles with 2 hairs each give 4 cards, hence 16 vertices and 24 indices.
    const engine::Mesh fur = FurFactory::WavefrontObj::Read(dir / "fur.obj");
    EXPECT_EQ(fur.vertices.size(), 16u);
    EXPECT_EQ(fur.triangles.size(), 24u);
    // The stroke file sets no length, so a tip at y = 1 above a root at y = 0 also pins the
    // default length to 1.
    EXPECT_FLOAT_EQ(fur.vertices[2].y, 1); // full length along the normal

    WriteText(dir / "bad.json", R"({"strokes": [{"paint": "lift"}]})");
    // Taken after the good run, so that each failing run below can be checked against output that
    // already exists.
    const std::string before = ReadText(dir / "fur.obj");
    struct Case {
        std::string args;
        int status;
        std::string error;
    };
    // Status 1 stands for a fault in a file, 2 for a wrong command line, here a missing output
    // path. The stroke file given as a mesh fails only for having no faces: the reader passes over
    // lines it does not know. The last file fault is an output folder that does not exist.
    for (const Case& c : {
             Case{Quote(dir / "quad.obj") + " " + Quote(dir / "bad.json") + " " +
                      Quote(dir / "fur.obj"),
                  1, "bad.json: strokes[0].pos: is missing"},
             Case{Quote(dir / "s.json") + " " + Quote(dir / "s.json") + " " +
                      Quote(dir / "fur.obj"),
                  1, "s.json: holds no faces"},
             Case{files + Quote(dir / "no-such-folder" / "fur.obj"), 1, "fur.obj"},
             Case{files, 2, "usage: chimera fur MESH.obj STROKES.json OUT.obj"},
         }) {
        Outcome bad = ChimeraFur(dir, c.args);
        EXPECT_EQ(bad.status, c.status) << c.args;
        EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
        // An error is exactly one line ending in a newline, without a trace or a second message.
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
        EXPECT_EQ(ReadText(dir / "fur.obj"), before);
    }
}

} // namespace
