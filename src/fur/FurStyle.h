#pragma once
// How an animal's fur is made (content/fur/*.json): the hairs' count, length and width, their
// colour at the root and the tip (times the colour of the part they grow on), and the brush
// strokes that comb, lengthen and lift them, painted in order with the painter's operations.
// Stroke positions are in the animal's own space, its heart at the origin.
//   {"kind": "FurStyle", "hairsPerTriangle": 3, "length": 0.2, "width": 0.04,
//    "strokes": [{"paint": "Length", "pos": [0, 0, 0], "strength": 1, "radius": 5,
//                 "replace": true}]}
#include "engine/Asset.h"
#include "engine/Math.h"
#include "fur/StrokeFile.h"

#include <optional>
#include <vector>

namespace engine {
struct AssetProblem;
class Registry;
} // namespace engine

namespace FurFactory {

struct FurStyle : engine::Asset {
    int hairsPerTriangle = 2;
    float length = 0.2f;
    float width = 0.04f;
    engine::Vec4 rootColour{0.55f, 0.5f, 0.45f, 1};
    engine::Vec4 tipColour{1.1f, 1.05f, 1, 1};
    std::vector<Stroke> strokes;

    static constexpr int kMostHairsPerTriangle = 16;

    static void Register(engine::Registry& r);
    static std::optional<engine::AssetProblem> Check(const FurStyle& style);
};

} // namespace FurFactory
