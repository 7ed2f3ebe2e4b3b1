#pragma once
// The view. Conversions follow the usual engine conventions:
//   viewport: (0, 0) bottom left to (1, 1) top right of the camera's rect;
//   screen: pixels, (0, 0) bottom left, the viewport scaled by the camera's pixel rect;
//   the z of a viewport or screen point is the distance in world units in front of the camera
//   (along its forward axis), as given to and returned by the conversions.
// Points behind the camera project mirrored (as the projection does); a point exactly in the
// camera's plane is treated as a hair in front of it, so no conversion divides by zero.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
 public:
  ~Camera() override;

  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  // The first (in creation order) enabled camera on an active object tagged "MainCamera"; null if none.
  static Camera* main();
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  // Vertical, degrees; clamped to [1e-5, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance);  // at least 1e-5 (1e-2 in front of far is kept)
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance);
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view height in world units, for orthographic cameras.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width / height: from the screen and the camera rect unless set; ResetAspect returns to that.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspectSet_ = false; }
  // The part of the screen drawn into, normalised (default the whole screen).
  Rect rect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 WorldToScreenPoint(Vector3 position) const;
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  // From the near plane through the point; the direction is unit length.
  Ray ViewportPointToRay(Vector3 position) const;
  Ray ScreenPointToRay(Vector3 position) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.f;
  float aspect_ = 1.f;
  bool aspectSet_ = false;
  Rect rect_{0.f, 0.f, 1.f, 1.f};
  float depth_ = 0.f;
  Color backgroundColor_{0.192f, 0.302f, 0.475f, 0.f};
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  int cullingMask_ = -1;
};

}  // namespace engine
