/*
 * Registers the camera with the render world while it is enabled, picks the main camera from those
 * registered, and converts points between world, viewport and screen. The viewport is the middle
 * stage: world conversions pass through the camera's position, rotation and view size, screen
 * conversions through pixelRect. View size, rect and screen size are read anew on each call, so a
 * converted point holds only until one of them changes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kMinDepth = 1e-6f;

// Keeps a divisor at least 1e-6 away from zero without changing its side: -1e-9 becomes -1e-6,
// while exactly 0 becomes +1e-6.
float SafeDepth(float z) {
  if (std::fabs(z) >= kMinDepth) return z;
  return z < 0.f ? -kMinDepth : kMinDepth;
}
}  // namespace

Camera::~Camera() {
  // Leaves the render world no pointer to a destroyed camera; the null test covers destruction
  // when there is no world.
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

void Camera::OnEnable() { RenderWorld::Current().Register(*this); }

void Camera::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

// The lowest instance ID wins, so the order in which the world lists its cameras does not affect
// the result.
Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* camera : RenderWorld::Current().cameras())
    if (camera->CompareTag("MainCamera") && camera->isActiveAndEnabled() &&
        (!best || camera->GetInstanceID() < best->GetInstanceID()))
      best = camera;
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : RenderWorld::Current().cameras())
    if (camera->isActiveAndEnabled()) out.push_back(camera);
  std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

void Camera::SetFieldOfView(float degrees) {
  // Finiteness is tested first because std::clamp lets NaN through. 200 is stored as 179, NaN as
  // 60.
  fieldOfView_ = std::isfinite(degrees) ? std::clamp(degrees, 1e-5f, 179.f) : 60.f;
}

void Camera::SetNearClipPlane(float distance) { near_ = std::isfinite(distance) ? std::max(distance, 1e-5f) : 0.3f; }

// The lower bound follows the near plane as it is now: with near at 5, a distance of 1 is stored
// as 5.01.
void Camera::SetFarClipPlane(float distance) { far_ = std::isfinite(distance) ? std::max(distance, near_ + 1e-2f) : 1000.f; }

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  const Rect px = pixelRect();
  // A rect covering the left half of a 1920 x 1080 screen gives 960 / 1080, about 0.89; a rect of
  // no height gives 1.
  return px.height > 0.f ? px.width / px.height : 1.f;
}

void Camera::SetAspect(float aspect) {
  // Written as a negated comparison so that NaN is refused too; a refused value leaves the earlier
  // aspect in force.
  if (!(aspect > 0.f) || !std::isfinite(aspect)) return;
  aspect_ = aspect;
  aspectSet_ = true;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return Rect(rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The scale flips z, so a point 5 units ahead has view z -5. The transform's own scale is left
  // out, so a scaled object does not distort the view.
  return Matrix4x4::Scale(Vector3(1.f, 1.f, -1.f)) *
         Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic_) {
    const float h = orthographicSize_, w = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
  }
  return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

// Conversions work in the camera's own frame (x right, y up, z forward) rather than through the
// matrices: the same arithmetic both ways, so a round trip returns the point it started from.

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (position - transform()->position());
  float x, y;
  if (orthographic_) {
    x = local.x / (orthographicSize_ * aspect());
    y = local.y / orthographicSize_;
  } else {
    // t is half the view height at distance 1. At 60 degrees it is about 0.577, so a point 10
    // ahead and 5.77 up gets y = 1, the top edge.
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float z = SafeDepth(local.z);
    x = local.x / (z * t * aspect());
    y = local.y / (z * t);
  }
  // Maps -1..1 to 0..1. The z returned is the true depth, not the one adjusted for the division.
  return {(x + 1.f) * 0.5f, (y + 1.f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  const float x = position.x * 2.f - 1.f, y = position.y * 2.f - 1.f, z = position.z;
  Vector3 local;
  if (orthographic_) {
    local = {x * orthographicSize_ * aspect(), y * orthographicSize_, z};
  } else {
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    // The view widens with depth, so z must be the wanted distance: at z = 0 every viewport point
    // gives the camera's own position.
    local = {x * z * t * aspect(), y * z * t, z};
  }
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  const Rect px = pixelRect();
  return {px.x + position.x * px.width, px.y + position.y * px.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  const Rect px = pixelRect();
  // A rect without width or height gives 0 on that axis instead of dividing by zero.
  return {px.width != 0.f ? (position.x - px.x) / px.width : 0.f, px.height != 0.f ? (position.y - px.y) / px.height : 0.f,
          position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const { return ViewportToScreenPoint(WorldToViewportPoint(position)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 position) const { return ViewportToWorldPoint(ScreenToViewportPoint(position)); }

Ray Camera::ViewportPointToRay(Vector3 position) const {
  const Vector3 onNear = ViewportToWorldPoint(Vector3(position.x, position.y, near_));
  // Orthographic rays all run parallel to forward; perspective rays spread out from the camera's
  // position through the point on the near plane.
  if (orthographic_) return Ray(onNear, transform()->forward());
  return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

}  // namespace engine
