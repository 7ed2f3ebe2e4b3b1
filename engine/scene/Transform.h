#pragma once
// Position, rotation and scale of a GameObject, local to its parent, and the hierarchy.
// World values are derived from the parent chain on every read (no stale caches).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
 public:
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position) { localPosition_ = position; Moved(); }
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation) { localRotation_ = Quaternion::Normalize(rotation); Moved(); }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale) { localScale_ = scale; Moved(); }
  // World scale, ignoring skew.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
  void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::up(), up)); }
  void SetRight(const Vector3& right) { SetRotation(Quaternion::FromToRotation(Vector3::right(), right)); }

  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world pose is kept, else the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null (and a log line) when out of range
  // Child by name, or by a path "a/b/c" of names below this transform.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  void DetachChildren();

  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale
  Vector3 InverseTransformVector(const Vector3& vector) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Set by any pose change; cleared by whoever reads it.
  bool hasChanged = false;

  // When this transform or one of its parents last changed its pose or parent, on a count that
  // only grows (0: never). A cache of a world value keeps the stamp it was built at.
  uint64_t poseStamp() const {
    uint64_t stamp = poseStamp_;
    for (const Transform* p = parent_; p; p = p->parent_) stamp = p->poseStamp_ > stamp ? p->poseStamp_ : stamp;
    return stamp;
  }

 private:
  friend class GameObject;
  friend class World;
  void RemoveChild(Transform* child);
  void Moved() {
    hasChanged = true;
    poseStamp_ = ++poseCount_;
  }

  inline static uint64_t poseCount_ = 0;  // main thread only, like the scene
  uint64_t poseStamp_ = 0;

  Vector3 localPosition_;
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
