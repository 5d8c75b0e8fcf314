/*
 * Describes a fur style to the registry, so that it can be filled in by field name, and supplies
 * the check of its values. Check stops at the first problem and returns it with the path of the
 * field, or nothing when the style passes. The range of hairsPerTriangle is given with its field
 * instead.
 */
#include "fur/FurStyle.h"

#include "engine/Registry.h"

#include <cmath>
#include <string>

namespace FurFactory {

std::optional<engine::AssetProblem> FurStyle::Check(const FurStyle& style) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(style.length > 0 && style.length <= 10))
        return engine::AssetProblem{"length", "must lie above 0 and at most 10"};
    if (!(style.width > 0 && style.width <= 10))
        return engine::AssetProblem{"width", "must lie above 0 and at most 10"};
    for (std::size_t i = 0; i < style.strokes.size(); ++i) {
        const Stroke& s = style.strokes[i];
        // Counts from 0, so a bad radius in the third stroke is reported as strokes[2].radius.
        const std::string at = "strokes[" + std::to_string(i) + "]";
        if (!(s.radius > 0))
            return engine::AssetProblem{at + ".radius", "must be above 0"};
        // The radius is not tested here: an infinite one passes.
        if (!std::isfinite(s.strength) || !std::isfinite(s.pos.x) || !std::isfinite(s.pos.y) ||
            !std::isfinite(s.pos.z))
            return engine::AssetProblem{at, "every number must be finite"};
    }
    return std::nullopt;
}

void FurStyle::Register(engine::Registry& r) {
    r.Enum<Stroke::Paint>("FurPaint", {{"Direction", Stroke::Paint::Direction},
                                       {"Length", Stroke::Paint::Length},
                                       {"Lift", Stroke::Paint::Lift}});
    r.Record<Stroke>("FurStroke")
        .Field("paint", &Stroke::paint)
        .Field("pos", &Stroke::pos)
        .Field("strength", &Stroke::strength)
        .Field("radius", &Stroke::radius)
        .Field("replace", &Stroke::replace);
    r.Asset<FurStyle>("FurStyle")
        .Field("hairsPerTriangle", &FurStyle::hairsPerTriangle, {1, kMostHairsPerTriangle})
        .Field("length", &FurStyle::length)
        .Field("width", &FurStyle::width)
        .Field("rootColour", &FurStyle::rootColour)
        .Field("tipColour", &FurStyle::tipColour)
        .Field("strokes", &FurStyle::strokes)
        .Check(&FurStyle::Check);
}

} // namespace FurFactory
