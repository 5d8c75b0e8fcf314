/*
 * Enters the body into physics on creation, takes it out on destruction, and turns impulses into
 * velocity.
 */
#include "engine/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

#include <stdexcept>
#include <string>

namespace engine {

void Rigidbody::AddForce(const Vec3& impulse) {
    // Written as a negation so that a NaN mass is refused too.
    if (!(mass > 0))
        throw std::invalid_argument("Rigidbody on '" + gameObject().name +
                                    "': mass must be positive, not " + std::to_string(mass));
    velocity += impulse / mass;
}

void Rigidbody::OnCreate() {
    engine().physics().Add(*this);
}

void Rigidbody::OnDestroy() {
    engine().physics().Remove(*this);
}

} // namespace engine
