#include "engine/Template.h"

#include "engine/Engine.h"
#include "engine/LoadGuard.h"

#include <stdexcept>

namespace engine {

GameObject* Template::Instantiate(Engine& engine, GameObject* parent) const {
    return Instantiate(engine, position, rotation, parent);
}

GameObject* Template::Instantiate(Engine& engine, const Vec3& worldPosition,
                                  const Quat& worldRotation, GameObject* parent) const {
    // Components are created once the whole copy is built, placed and parented.
    LoadGuard guard(engine, "template '" + name_ + "'" + (path.empty() ? "" : " (" + path + ")"));
    GameObject* root = guard.Build([&] {
        GameObject* made = build_(engine);
        if (!made)
            throw std::logic_error("its build made no object");
        made->name = name_;
        made->transform().localPosition = worldPosition;
        made->transform().localRotation = worldRotation;
        if (parent)
            made->transform().SetParent(parent, true);
        return made;
    });
    Ref<GameObject> copy = root;
    guard.Commit();
    if (!copy) // destroyed at once by one of its own components
        throw LoadError("template '" + name_ + "': the copy was destroyed while it was created");
    return root;
}

} // namespace engine
