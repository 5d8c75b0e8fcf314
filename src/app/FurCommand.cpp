/*
 * Turns the arguments of the fur tool into one run: a stroke file and a mesh are read, painted
 * together by FurTool::Paint, and the result is written out and summed up on stdout. Wrong usage
 * returns before a file is opened, and a FurFileError from reading, painting or writing ends in
 * the single catch.
 */
#include "app/FurCommand.h"

#include "app/CommandError.h"

#include "fur/FurFileError.h"
#include "fur/FurTool.h"
#include "fur/WavefrontObj.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: chimera fur MESH.obj STROKES.json OUT.obj";

int Error(int status, const std::string& message) {
    return CommandError("fur", status, message);
}

} // namespace

int RunFurCommand(int argc, char** argv) {
    if (argc >= 1 && (std::string_view(argv[0]) == "--help" || std::string_view(argv[0]) == "-h")) {
        std::cout << kUsage << "\n";
        return 0;
    }
    if (argc != 3)
        return Error(2, std::string("takes a mesh, a stroke file and an output file; ") + kUsage);
    const std::string mesh = argv[0], strokes = argv[1], out = argv[2];
    try {
        // The strokes are read before the mesh, so when both files are bad the error names the
        // stroke file.
        const FurFactory::StrokeFile file = FurFactory::StrokeFile::Read(strokes);
        const FurFactory::FurToolResult result =
            FurFactory::FurTool::Paint(FurFactory::WavefrontObj::Read(mesh), file);
        FurFactory::WavefrontObj::Write(result.furMesh, out,
                                        "chimera fur: " + std::to_string(result.hairs) +
                                            " hair cards from " + mesh + " and " + strokes);
        std::printf("fur: %zu hairs, %zu strokes painted, written to %s\n", result.hairs,
                    file.strokes.size(), out.c_str());
        // Left-out hairs are reported but are no failure: the status stays 0.
        if (result.skippedHairs)
            std::printf("fur: %zu hairs left out: their triangles do not fit the mesh\n",
                        result.skippedHairs);
        return 0;
    } catch (const FurFactory::FurFileError& e) {
        return Error(1, e.what());
    }
}
