/*
 * Runs UI, material and rigidbody tweens through a real engine to check that they reach their
 * targets, and that a tween lets go once its component is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

TEST(ComponentTweens, UiMaterialAndBodyTweensReachTheirEndValues) {
  Engine engine;
  auto* image = GameObject::Create("bar")->AddComponent<Image>();
  image->SetFillAmount(0.f);
  UiTweens::FillAmount(image, 0.75f, 0.5f).SetEase(Ease::Linear);
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  UiTweens::Fade(group, 0.f, 0.5f);

  auto* renderer = GameObject::Create("mesh")->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<Material>("body"));
  MaterialTweens::FloatTo(renderer, "_Glow", 2.f, 0.5f);

  auto* body = GameObject::Create("gate")->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  RigidbodyTweens::Move(body, Vector3(0, 0, 4), 0.5f);

  // Half of the 0.5 s duration, so the linear fill is at 0.75 * 0.5 = 0.375. The other tweens set
  // no ease, so they are checked only at the end.
  engine.Simulate(0.25);
  EXPECT_NEAR(image->fillAmount(), 0.375f, 0.02f) << "linear: halfway at half time";
  // 0.75 s in total, past every duration, so each property must rest on its end value.
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.f);
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Glow"), 2.f);
  EXPECT_NEAR(body->transform()->position().z, 4.f, 1e-3f);
}

TEST(ComponentTweens, ATweenOfADestroyedComponentNeverTouchesIt) {
  Engine engine;
  auto* image = GameObject::Create("bar")->AddComponent<Image>();
  TweenRef tween = UiTweens::FillAmount(image, 1.f, 1.f);
  Object::Destroy(image->gameObject());
  engine.StepFrames(3);  // under ASan a touch of the freed image would fail here
  // The reference outlives the tween and can still be asked about it after the target is gone.
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
