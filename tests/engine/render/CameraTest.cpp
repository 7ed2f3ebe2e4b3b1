/*
 * Checks the camera's conversions between world, screen and viewport space, and how the main
 * camera and the aspect ratio are chosen. The fixture runs each projection test twice, with a
 * perspective and an orthographic camera on the same tilted object. Round trips are compared
 * within a tolerance, because the conversions run in floating point. The plain tests below start
 * their own engine and build cameras to suit.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::TestWithParam<bool> {
 protected:
  Engine engine;
  Camera* camera = nullptr;

  // The camera is moved and turned off the axes, so a conversion that ignored position or rotation
  // would miss the expected points.
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    auto* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition(Vector3(2.f, 8.f, -12.f));
    object->transform()->SetEulerAngles(Vector3(25.f, 10.f, 0.f));
    camera = object->AddComponent<Camera>();
    camera->SetOrthographic(GetParam());
  }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_P(CameraTest, WorldScreenWorldRoundTrip) {
  for (const Vector3 p : {Vector3(0.f, 0.f, 0.f), Vector3(3.f, 1.f, 20.f), Vector3(-4.f, 6.f, 5.f), Vector3(0.f, 0.f, 100.f)}) {
    const Vector3 screen = camera->WorldToScreenPoint(p);
    ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f);
    const Vector3 viewport = camera->WorldToViewportPoint(p);
    // This tolerance is in pixels, hence looser than the world-unit ones around it.
    ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
    ExpectNear(camera->ViewportToWorldPoint(viewport), p, 2e-3f);
  }
}

TEST_P(CameraTest, PointAheadLandsInTheMiddleAtItsDistance) {
  const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * 7.f;
  ExpectNear(camera->WorldToViewportPoint(ahead), Vector3(0.5f, 0.5f, 7.f), 1e-4f);
  // The middle of the 1080 by 1920 screen is (540, 960); z stays 7, the distance along the
  // camera's forward axis and not a pixel value.
  ExpectNear(camera->WorldToScreenPoint(ahead), Vector3(540.f, 960.f, 7.f), 1e-2f);
}

TEST_P(CameraTest, ScreenPointToRayPassesThroughTheWorldPointUnderIt) {
  const Vector3 target(3.f, 1.f, 20.f);
  const Vector3 screen = camera->WorldToScreenPoint(target);
  // The depth is replaced by 0, so the ray must be found from x and y alone.
  const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.f));

  EXPECT_NEAR(ray.direction().magnitude(), 1.f, 1e-5f);
  const Vector3 toTarget = target - ray.origin();
  // With a unit direction, the dot product is the distance along the ray to the point nearest the
  // target. If that point is the target itself, the ray passes through it; a positive distance
  // rules out a ray pointing away.
  const float along = Vector3::Dot(toTarget, ray.direction());
  EXPECT_GT(along, 0.f);
  ExpectNear(ray.GetPoint(along), target, 2e-3f);
  // The ray starts on the near plane.
  const float depth = Vector3::Dot(ray.origin() - camera->transform()->position(), camera->transform()->forward());
  EXPECT_NEAR(depth, camera->nearClipPlane(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Projection, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraMain, FirstEnabledTaggedCameraOnAnActiveObject) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  // Created before the tagged cameras, so picking merely the oldest camera would return the wrong
  // one.
  auto* untagged = GameObject::Create("Side")->AddComponent<Camera>();
  auto make = [](const char* name) {
    auto* o = GameObject::Create(name);
    o->SetTag("MainCamera");
    return o->AddComponent<Camera>();
  };
  Camera* first = make("First");
  Camera* second = make("Second");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabling the first camera again gives it back its place, while the second still sits on an
  // inactive object.
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCamerasCount(), 2);  // untagged and first
  (void)untagged;
}

TEST(CameraAspect, FollowsTheScreenUntilSet) {
  Engine engine;
  auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
  Screen::SetResolution(1000, 2000);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  Screen::SetResolution(2000, 1000);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
  camera->SetAspect(1.5f);
  // The aspect set by hand, 1.5, outlives this resize; after the reset the ratio comes from the
  // screen again, 500 / 500 = 1.
  Screen::SetResolution(500, 500);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 1.f);
}

}  // namespace
