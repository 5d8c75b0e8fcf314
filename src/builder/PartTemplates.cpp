#include "builder/PartTemplates.h"

#include "creature/BodyPart.h"
#include "engine/Engine.h"
#include "engine/LoadGuard.h"

namespace PartTemplates {

std::optional<BodyPartType> TypeOf(engine::Engine& engine, const engine::TemplateRef& part) {
    if (!part)
        return std::nullopt;
    // Built under a guard that is never committed: the fields are set as authored, but no
    // component is ever created, so nothing reaches the scene, physics or the log.
    engine::LoadGuard guard(engine, "the part type of a template");
    std::optional<BodyPartType> type;
    try {
        const engine::GameObject* root = part->Instantiate(engine);
        if (const BodyPart* bodyPart = root ? root->GetComponent<BodyPart>() : nullptr)
            type = bodyPart->bodyPartType;
    } catch (const std::exception&) {
        type = std::nullopt;
    }
    return type;
}

} // namespace PartTemplates
