#pragma once
// Position, rotation and scale of a scene object, local to its parent.
#include "engine/Math.h"

#include <vector>

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return owner_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;

    // Re-parents; with keepWorldPose the object stays where it is in the world.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);

    // A root object's pose is its local one: no matrices (tweens move many roots each frame).
    Vec3 position() const { return parent_ ? ParentSpaceToWorld(localPosition) : localPosition; }
    void SetPosition(const Vec3& world) {
        localPosition = parent_ ? WorldToParentSpace(world) : world;
    }
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation); }
    // Product of the scales up the parent chain (exact without rotated, skewed parents).
    Vec3 lossyScale() const;
    // Sets localScale so lossyScale() is `world`; axes the parents zero take `world` as is.
    void SetLossyScale(const Vec3& world);

    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // Turns by Euler angles in degrees about the object's own axes (selfSpace) or the world's.
    void Rotate(const Vec3& eulerDegrees, bool selfSpace = true);
    // Turns by `degrees` about `axis`, given in the object's own or the world's frame.
    void Rotate(const Vec3& axis, float degrees, bool selfSpace);

  private:
    Vec3 ParentSpaceToWorld(const Vec3& p) const;
    Vec3 WorldToParentSpace(const Vec3& p) const;
    friend class GameObject;
    friend class Engine;
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

} // namespace engine
