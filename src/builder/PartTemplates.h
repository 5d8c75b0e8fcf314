#pragma once
// What a body-part template makes, read without placing it: the inventory filter and the
// first-part rule ask it of items that are not in the scene.
#include "creature/BodyPartType.h"
#include "engine/Template.h"

#include <optional>

namespace engine {
class Engine;
}

namespace PartTemplates {

// The bodyPartType of the BodyPart on the template's root; none without a template or a
// BodyPart there, or when the template cannot be built.
std::optional<BodyPartType> TypeOf(engine::Engine& engine, const engine::TemplateRef& part);

} // namespace PartTemplates
