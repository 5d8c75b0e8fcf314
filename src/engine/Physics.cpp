#include "engine/Physics.h"

namespace engine {

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;
void Physics::Step(float) {
    (void)engine_;
}

} // namespace engine
