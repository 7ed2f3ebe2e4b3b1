/*
 * Derives world poses from the stored local ones by walking up the parent chain, and turns
 * world-space writes back into local values through the parent's inverse. The world setters end in
 * the local setters, which mark the transform as moved, so poseStamp notices these writes.
 * Reparenting relinks both sides of the hierarchy first and then tells the world, which updates
 * scene and active state. The order of root objects is not kept here but asked from the world.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& rotation) {
  // Solves parent * local = world for local, so the parent's inverse has to stand on the left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetLocalPosition(position);
  SetLocalRotation(rotation);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  // Scale, then rotate, then move; InverseTransformPoint undoes these in reverse order. With local
  // position (1,0,0), scale 2 and no rotation, the point (3,0,0) becomes (7,0,0) and comes back as
  // (3,0,0).
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, point) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(point) : point;
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  // A zero scale has flattened the axis and its coordinate cannot be recovered; 0 keeps infinities
  // and NaN out of the result.
  auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf is true for the transform itself, so parenting to itself is refused too. A cycle
  // would make the walks up the parent chain endless.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Transform: cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'");
    return;
  }
  if (parent && !parent->IsAlive()) return;
  if (!gameObject()->world().CanReparent(*gameObject(), parent ? parent->gameObject() : nullptr)) return;
  // Read before relinking, since world values come from the parent chain that is about to change.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (parent_) {
      // World scale is kept per axis: a world scale of 6 under a parent of scale 2 is stored as 3.
      // The field is written directly because Moved() follows below.
      const Vector3 ps = parent_->lossyScale();
      auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    } else {
      localScale_ = worldScale;
    }
  }
  // Needed even when the local pose is kept, as the world pose changes with the parent.
  Moved();
  // Comes last because it may run OnEnable or OnDisable handlers, which should find the hierarchy
  // complete.
  gameObject()->world().OnReparented(*gameObject());
}

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform: child index " + std::to_string(index) + " out of range on '" + name() + "'");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // On a miss the loop goes on, as a later sibling of the same name may hold the rest of the
    // path.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject()->world().RootIndex(*gameObject());
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// The index counts places after this transform has been taken out: moving A in [A, B, C] to index
// 1 gives [B, A, C]. Values out of range are clamped to the ends, and a root stays where it is.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The size is one too many once this transform is taken out; the clamp in SetSiblingIndex turns
  // it into the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::DetachChildren() {
  // Walks a copy, because SetParent removes each child from children_.
  auto children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 dir = worldPosition - position();
  // Less than 1e-6 units apart there is no usable direction, so the rotation is kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the pivot, then the object itself by the same q, so it keeps the same
  // side toward the pivot. Half a turn about the y axis through the origin takes (1,0,0) to
  // (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

}  // namespace engine
