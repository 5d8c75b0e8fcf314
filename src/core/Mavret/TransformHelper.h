#pragma once
// Conversions between scene transforms and their saved records, and re-centring a parent.
#include "engine/Math.h"
#include "save/Mavret/SerializedTransform.h"
#include "save/Mavret/SerializedVector2.h"

#include <memory>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Mavret {

class TransformHelper {
  public:
    // World position, world rotation and local scale of `_transform`.
    static std::shared_ptr<SerializedTransform> Serialize(const engine::Transform& _transform);
    static std::shared_ptr<SerializedVector3> ToSerializedVector3(const engine::Vec3& _v3);
    static std::shared_ptr<SerializedQuaternion> ToSerializedQuaternion(const engine::Quat& _q);
    static std::shared_ptr<SerializedVector2> ToSerializedVector2(const engine::Vec3& _v3);
    static engine::Vec3 ToRealVector3(const SerializedVector3& _sv);
    // Taken as stored, without normalising.
    static engine::Quat ToRealQuaternion(const SerializedQuaternion& _sq);
    static engine::Vec2 ToRealVector2(const SerializedVector2& _sv);
    // Moves `aParent` to the mean of its direct children's world positions; they stay put.
    static void CenterOnChildred(engine::GameObject& aParent);
};

} // namespace Mavret
