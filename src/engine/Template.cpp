#include "engine/Template.h"

#include "engine/Engine.h"

namespace engine {

GameObject* Template::Instantiate(Engine& engine, GameObject* parent) const {
    return Instantiate(engine, position, rotation, parent);
}

GameObject* Template::Instantiate(Engine& engine, const Vec3& worldPosition,
                                  const Quat& worldRotation, GameObject* parent) const {
    // Components are created once the whole copy is built, placed and parented.
    const std::size_t first = engine.objectCount();
    engine.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = build_(engine);
        root->name = name_;
        root->transform().localPosition = worldPosition;
        root->transform().localRotation = worldRotation;
        if (parent)
            root->transform().SetParent(parent, true);
    } catch (...) {
        engine.AbortBuild(first); // no half copy stays behind
        throw;
    }
    engine.EndBuild();
    return root;
}

} // namespace engine
