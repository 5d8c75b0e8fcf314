/*
 * Turns an animal's mesh and a stroke file into painted hair cards. The hair count is checked
 * first, then hairs are rooted on a copy of the mesh, built into cards and painted stroke by
 * stroke in file order. A temporary engine holds the animal's pose and the fur component, and both
 * end with the call.
 */
#include "fur/FurTool.h"

#include "engine/Engine.h"
#include "fur/Fur.h"
#include "fur/FurFileError.h"
#include "fur/HairPlacer.h"
#include "fur/Painter.h"

#include <algorithm>
#include <string>

namespace FurFactory {

FurToolResult FurTool::Paint(const engine::Mesh& animal, const StrokeFile& file) {
    // A negative count becomes 0 here, as the cast would otherwise turn it into a huge one.
    const std::size_t hairs =
        animal.triangleCount() * static_cast<std::size_t>(std::max(file.hairsPerTriangle, 0));
    // Tested before any hair is made: 100,000 triangles with 20 hairs each just pass, with 21 they
    // do not.
    if (hairs > kMostHairs)
        throw FurFileError("the mesh's " + std::to_string(animal.triangleCount()) +
                           " triangles with hairsPerTriangle " +
                           std::to_string(file.hairsPerTriangle) + " make " +
                           std::to_string(hairs) + " hairs, more than " +
                           std::to_string(kMostHairs) + ": use fewer hairs per triangle");
    engine::Engine e;
    engine::GameObject* model = e.CreateObject("Animal");
    model->transform().localPosition = file.animalPosition;
    model->transform().localRotation = engine::Euler(file.animalRotation);
    model->transform().localScale = file.animalScale;
    Fur& fur = *e.CreateObject("Fur")->AddComponent<Fur>();
    fur.AnimalModel = model;
    fur.Length = file.length;
    fur.Width = file.width;

    FurToolResult result;
    result.paintedMesh = animal;
    engine::Mesh& skin = result.paintedMesh;
    // Place fills the roots in fur that SetHairs and the strokes work from, so it comes first.
    HairPlacer::Place(skin, file.hairsPerTriangle, fur, result.furMesh);
    // Which hairs are skipped depends on the meshes alone, not on the strokes.
    result.skippedHairs = Painter::SetHairs(result.furMesh, skin, fur, 0);
    // The brush position is static and would otherwise carry over from an earlier call.
    Painter::_storedPos = {0, 0, 0}; // every run starts from the same brush position
    const engine::Mat4 at = model->transform().localToWorldMatrix();
    for (const Stroke& s : file.strokes) {
        switch (s.paint) {
        case Stroke::Paint::Direction:
            Painter::PaintDirection(at, s.pos, skin, result.furMesh, fur, s.strength, s.radius);
            break;
        case Stroke::Paint::Length:
            Painter::PaintLength(at, s.pos, skin, result.furMesh, fur, s.strength, s.radius,
                                 s.replace);
            break;
        case Stroke::Paint::Lift:
            Painter::PaintLift(at, s.pos, skin, result.furMesh, fur, s.strength, s.radius,
                               s.replace);
            break;
        }
    }
    // Can be less than the count tested above, because Place passes over triangles whose indices
    // lie outside the mesh.
    result.hairs = fur.FurBaryCentrics.size();
    return result;
}

} // namespace FurFactory
