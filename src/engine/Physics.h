#pragma once
// Box colliders on layers, ray casts against a layer mask, bodies with gravity and impulses.
// Bullet does the work behind this interface. Scene objects move freely between frames
// (tweens, parenting), so every cast and step first copies the colliders' poses into Bullet.
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/Ref.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace engine {

class BoxCollider;
class Engine;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Ref<BoxCollider> collider;
    Ref<GameObject> gameObject; // the collider's object
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0}; // unit, pointing out of the box's face
    float distance = 0;   // from the ray's origin along its direction
};

class Physics {
  public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    // Advances the bodies by `seconds` of scaled time and writes their poses to the scene.
    void Step(float seconds);

    // The nearest collider within maxDistance whose layer bit is in layerMask; a ray that
    // starts inside a box does not hit it. Throws std::invalid_argument for a non-finite
    // origin, a zero or non-finite direction or a NaN distance, and std::out_of_range when a
    // collider's object has a layer outside 0..31.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    }

    // Called by the components when they are created and destroyed.
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

  private:
    class World;
    std::unique_ptr<World> world_;
};

} // namespace engine
