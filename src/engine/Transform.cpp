/*
 * Keeps only local poses and derives world ones on demand by walking up the parent chain, so a
 * moved parent shows in its children at once. World setters go the other way, undoing the parent's
 * part and storing the rest locally. SetParent keeps both ends of the link, parent_ and the
 * parent's children_, in step.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace engine {

GameObject* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

Mat4 Transform::localToWorldMatrix() const {
    // Translation, rotation and scale composed in place: the same matrix as the product of
    // the three, without two general multiplications at every level of the chain.
    Mat4 local = glm::mat4_cast(localRotation);
    // Scaling the rotation's columns applies the scale first, along the object's own axes, then
    // the rotation.
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = Vec4(localPosition, 1);
    return parent_ ? parent_->transform().localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1));
}

// Needs a parent, as does its inverse below; position() and SetPosition() check before calling.
Vec3 Transform::ParentSpaceToWorld(const Vec3& p) const {
    return parent_->transform().TransformPoint(p);
}

Vec3 Transform::WorldToParentSpace(const Vec3& p) const {
    return parent_->transform().InverseTransformPoint(p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation = parent_ ? glm::inverse(parent_->transform().rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->transform().lossyScale() * localScale : localScale;
}

void Transform::SetLossyScale(const Vec3& world) {
    const Vec3 parentScale = parent_ ? parent_->transform().lossyScale() : Vec3(1);
    // Under a parent scale of 2, a world scale of 6 is stored as 3.
    for (int i = 0; i < 3; ++i)
        localScale[i] = parentScale[i] != 0 ? world[i] / parentScale[i] : world[i];
}

void Transform::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_)
        return;
    // A loop in the chain would make the recursive world lookups endless. Checked before anything
    // changes, so a throw leaves the hierarchy as it was.
    for (GameObject* p = newParent; p; p = p->transform().parent_)
        if (p == &owner_)
            throw std::logic_error("cannot put '" + owner_.name + "' under '" + newParent->name +
                                   "', which hangs below it");
    // Read while the old parent is still linked; afterwards these would give the pose under the
    // new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    }
    parent_ = newParent;
    if (parent_)
        parent_->transform().children_.push_back(&owner_);
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        SetLossyScale(worldScale);
    }
    // Comes last, when the links and the pose are final.
    owner_.OnHierarchyChanged();
}

// A turn multiplied on the right acts about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vec3& eulerDegrees, bool selfSpace) {
    const Quat turn = Euler(eulerDegrees);
    if (selfSpace)
        localRotation = localRotation * turn;
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, bool selfSpace) {
    // The axis may have any length but zero, which has no direction to normalize.
    const Quat turn = AngleAxis(degrees, glm::normalize(axis));
    if (selfSpace)
        localRotation = localRotation * turn;
    else
        SetRotation(turn * rotation());
}

} // namespace engine
