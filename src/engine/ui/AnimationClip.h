#pragma once
// A short authored animation: tracks that move, scale, tint or fade objects below the
// animator's object over time. Values are relative to how the object stood when the clip
// took hold of it: a position track adds an offset, scale and colour tracks multiply, an
// alpha track multiplies the colour's alpha. So one clip fits any object it is put on.
//   {"kind": "AnimationClip", "duration": 1.5, "hold": true,
//    "tracks": [{"target": "Announcer", "property": "Alpha", "ease": "InOut",
//                "keys": [{"time": 0, "value": [0]}, {"time": 0.3, "value": [1]}]}]}
#include "engine/Asset.h"
#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Registry;
struct AssetProblem;

enum class ClipProperty { Position, Scale, Color, Alpha };
enum class ClipEase { Linear, In, Out, InOut };

struct ClipKey {
    float time = 0;
    std::vector<float> value; // 3 numbers for a position or scale, 4 for a colour, 1 for alpha
};

struct ClipTrack {
    // A path of child names below the animator's object ("Hand/Cards"); empty: that object.
    std::string target;
    ClipProperty property = ClipProperty::Position;
    ClipEase ease = ClipEase::Linear; // between each key and the next
    std::vector<ClipKey> keys;        // in time order

    // The value at `time`, eased between the keys around it, held before the first and after
    // the last; unused coordinates are 0 (1 for an alpha).
    Vec4 Sample(float time) const;
    // How many numbers a key of this property holds.
    static std::size_t Width(ClipProperty p);
};

struct AnimationClip : Asset {
    float duration = 1;
    bool loop = false; // starts again at the end, until another clip replaces it
    bool hold = false; // keeps its last values when it ends; else the objects go back
    std::vector<ClipTrack> tracks;

    static void Register(Registry& r);
    static std::optional<AssetProblem> Check(const AnimationClip& clip);
};

// The eased fraction of a step, for t from 0 to 1.
float ApplyEase(ClipEase ease, float t);

} // namespace engine
