#pragma once
// A fur tool's stroke file (JSON): how the hairs are placed and sized, where the animal
// stands, and the brush strokes in the order they are painted.
//   {"hairsPerTriangle": 4, "length": 0.3, "width": 0.02,
//    "animal": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "strokes": [{"paint": "length", "pos": [0, 1, 0], "strength": 0.5, "radius": 0.4,
//                 "replace": true},
//                {"paint": "direction", "pos": [0.1, 1, 0], "strength": 1, "radius": 0.4}]}
// Everything but "strokes" may be left out; "replace" is for length and lift only.
#include "engine/Math.h"

#include <filesystem>
#include <vector>

namespace FurFactory {

struct Stroke {
    enum class Paint { Direction, Length, Lift };
    Paint paint = Paint::Length;
    engine::Vec3 pos{0, 0, 0};
    float strength = 0;
    float radius = 0;
    bool replace = false;
};

struct StrokeFile {
    int hairsPerTriangle = 1;
    float length = 1;
    float width = 0.1f;
    engine::Vec3 animalPosition{0, 0, 0};
    engine::Vec3 animalRotation{0, 0, 0}; // Euler angles in degrees
    engine::Vec3 animalScale{1, 1, 1};
    std::vector<Stroke> strokes;

    static constexpr int kMaxHairsPerTriangle = 256;

    // Throws FurFileError naming the file, the field and what is wrong.
    static StrokeFile Read(const std::filesystem::path& path);
};

} // namespace FurFactory
