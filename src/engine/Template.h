#pragma once
// An authored scene object (with children and components) that is copied into the scene.
// Made from a data document by the content loader, or from a function in code and tests.
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class GameObject;

class Template {
  public:
    // `build` makes the object tree as authored (root at its own position and rotation).
    Template(std::string name, std::function<GameObject*(Engine&)> build)
        : name_(std::move(name)), build_(std::move(build)) {}

    // The root object's name, which copies keep.
    const std::string& name() const { return name_; }
    // Where the template's root stands as authored.
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    std::string path; // the document it came from; empty when made in code

    // A copy at the template's own pose, under `parent` (keeping that pose) if given. All or
    // nothing: when the build or a component's OnCreate throws, no part of the copy stays
    // and a LoadError names the template and the cause.
    GameObject* Instantiate(Engine& engine, GameObject* parent = nullptr) const;
    // A copy at a world pose, under `parent` (keeping that pose) if given.
    GameObject* Instantiate(Engine& engine, const Vec3& worldPosition, const Quat& worldRotation,
                            GameObject* parent = nullptr) const;

  private:
    std::string name_;
    std::function<GameObject*(Engine&)> build_;
};

using TemplateRef = std::shared_ptr<const Template>;

} // namespace engine
