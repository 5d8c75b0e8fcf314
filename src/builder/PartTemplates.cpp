#include "builder/PartTemplates.h"

#include "creature/BodyPart.h"
#include "engine/Engine.h"

namespace PartTemplates {

std::optional<BodyPartType> TypeOf(engine::Engine& engine, const engine::TemplateRef& part) {
    if (!part)
        return std::nullopt;
    // Built inside a batch that is then abandoned: the fields are set as authored, but no
    // component is ever created, so nothing reaches the scene, physics or the log.
    const std::size_t first = engine.objectCount();
    engine.BeginBuild();
    std::optional<BodyPartType> type;
    try {
        const engine::GameObject* root = part->Instantiate(engine);
        if (const BodyPart* bodyPart = root->GetComponent<BodyPart>())
            type = bodyPart->bodyPartType;
    } catch (const std::exception&) {
        type = std::nullopt;
    }
    engine.AbortBuild(first);
    return type;
}

} // namespace PartTemplates
