/*
 * Converts between the engine's vector, quaternion and transform types and their serialized
 * counterparts, and can move a parent object to the middle of its children. The conversions copy
 * component by component and return new objects or values, so the results share nothing with the
 * source.
 */
#include "core/Mavret/TransformHelper.h"

#include "engine/GameObject.h"

#include <vector>

namespace Mavret {

// Position and rotation are read through the transform's accessors, while the scale is the local
// one, so a parent's scale is not included.
std::shared_ptr<SerializedTransform> TransformHelper::Serialize(const engine::Transform& t) {
    auto s = std::make_shared<SerializedTransform>();
    s->position = ToSerializedVector3(t.position());
    s->rotation = ToSerializedQuaternion(t.rotation());
    s->localScale = ToSerializedVector3(t.localScale);
    return s;
}

std::shared_ptr<SerializedVector3> TransformHelper::ToSerializedVector3(const engine::Vec3& v) {
    return std::make_shared<SerializedVector3>(SerializedVector3{v.x, v.y, v.z});
}

std::shared_ptr<SerializedQuaternion>
TransformHelper::ToSerializedQuaternion(const engine::Quat& q) {
    return std::make_shared<SerializedQuaternion>(SerializedQuaternion{q.x, q.y, q.z, q.w});
}

// Drops z, so a round trip through ToRealVector2 gives back x and y only.
std::shared_ptr<SerializedVector2> TransformHelper::ToSerializedVector2(const engine::Vec3& v) {
    return std::make_shared<SerializedVector2>(SerializedVector2{v.x, v.y});
}

engine::Vec3 TransformHelper::ToRealVector3(const SerializedVector3& s) {
    return {s.x, s.y, s.z};
}

// The record lists x, y, z, w but the constructor wants w in front: the identity, stored as 0, 0,
// 0, 1, has to be passed as 1, 0, 0, 0. Passing the fields in stored order would give a different
// rotation.
engine::Quat TransformHelper::ToRealQuaternion(const SerializedQuaternion& s) {
    return engine::Quat(s.w, s.x, s.y, s.z); // glm takes w first
}

engine::Vec2 TransformHelper::ToRealVector2(const SerializedVector2& s) {
    return {s.x, s.y};
}

// Moves the parent to the average of its direct children's positions: children at x 0 and 4 put it
// at x 2. The early return for no children also avoids dividing by zero.
void TransformHelper::CenterOnChildred(engine::GameObject& aParent) {
    const std::vector<engine::GameObject*> children = aParent.transform().children();
    if (children.empty())
        return;
    engine::Vec3 sum(0);
    for (engine::GameObject* child : children) {
        sum += child->transform().position();
        // Children are detached before the parent moves, so the move does not carry them along.
        // The loop works on the list taken at the start, which also tells the last loop whom to
        // attach again.
        child->transform().SetParent(nullptr, true);
    }
    aParent.transform().SetPosition(sum / static_cast<float>(children.size()));
    for (engine::GameObject* child : children)
        child->transform().SetParent(&aParent, true);
}

} // namespace Mavret
