#pragma once
// Turns another object at a fixed rate about its own axes.
#include "engine/Component.h"

namespace engine {
class Registry;
}
#include "engine/GameObject.h"

class TrailerTurntable : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> transformToRotate; // the object turned
    engine::Vec3 rotationSpeed{0, 0, 0};               // degrees per second about x, y and z

    void OnUpdate() override;
};
