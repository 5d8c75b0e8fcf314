#pragma once
// The fur tool without the game: roots hairs on a mesh, paints the strokes of a stroke file
// onto it in order, and gives back the shown hair cards.
#include "engine/Mesh.h"
#include "fur/StrokeFile.h"

#include <cstddef>

namespace FurFactory {

struct FurToolResult {
    engine::Mesh furMesh;     // four vertices and two triangles per hair
    engine::Mesh paintedMesh; // the animal's mesh with the painted colours
    std::size_t hairs = 0;
    std::size_t skippedHairs = 0; // hairs the last rebuild could not place
};

class FurTool {
  public:
    // Throws FurFileError when the mesh's triangles with the file's hairs per triangle would
    // make more than kMostHairs hairs.
    static FurToolResult Paint(const engine::Mesh& animal, const StrokeFile& strokes);

    // Far beyond any animal's fur; a larger count would exhaust memory before it was painted.
    static constexpr std::size_t kMostHairs = 2'000'000;
};

} // namespace FurFactory
