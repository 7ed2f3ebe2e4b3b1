/*
 * Checks where a renderer's values come from and how far a change reaches. Two renderers share the
 * same pair of materials, so a change to a shared material shows in both, while a private instance
 * or a property block affects just its own renderer. The later tests cover how materials store and
 * copy values, and the static screen and fog state that begins anew with an engine.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  // Declared first, so the engine is built before the materials and destroyed after them.
  Engine engine;
  std::shared_ptr<Material> body = Material::Create("EnemyBody");
  std::shared_ptr<Material> eyes = Material::Create("EnemyEyes");

  MeshRenderer* MakeRenderer(const char* name) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({body, eyes});
    return r;
  }
};

TEST_F(MaterialTest, InstanceIsPrivateWhileSharedChangesReachEveryoneElse) {
  body->SetColor("_Color", Color::red());
  MeshRenderer* a = MakeRenderer("A");
  MeshRenderer* b = MakeRenderer("B");

  // Asking for the material puts a private copy in slot 0, and from then on the shared getter
  // returns that copy too.
  std::shared_ptr<Material> own = a->material();
  EXPECT_EQ(own->name(), "EnemyBody (Instance)");
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(own->GetColor("_Color"), Color::red());

  own->SetColor("_Color", Color::green());
  body->SetColor("_Color", Color::blue());
  EXPECT_EQ(a->sharedMaterial()->GetColor("_Color"), Color::green());
  EXPECT_EQ(b->sharedMaterial()->GetColor("_Color"), Color::blue());
  EXPECT_EQ(a->sharedMaterials()[1], eyes);  // only slot 0 was copied

  // Assigning the shared list again drops the private copy, so the colour resolves to the blue set
  // on the shared body, not the copy's green.
  a->SetSharedMaterials({body, eyes});
  EXPECT_FALSE(a->HasOwnMaterial(0));
  EXPECT_EQ(a->ResolvedColor(0, "_Color"), Color::blue());
}

TEST_F(MaterialTest, PropertyBlockPerMaterialIndexLeavesMaterialsAlone) {
  body->SetFloat("_Outline", 0.f);
  eyes->SetFloat("_Outline", 0.f);
  MeshRenderer* enemy = MakeRenderer("Enemy");
  MeshRenderer* other = MakeRenderer("Other");

  MaterialPropertyBlock block;
  enemy->GetPropertyBlock(block, 1);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat("_Outline", 1.f);
  block.SetColor("_EmissionColor", Color::white());
  enemy->SetPropertyBlock(block, 1);

  EXPECT_FLOAT_EQ(enemy->ResolvedFloat(1, "_Outline"), 1.f);
  EXPECT_FLOAT_EQ(enemy->ResolvedFloat(0, "_Outline"), 0.f);
  EXPECT_FLOAT_EQ(other->ResolvedFloat(1, "_Outline"), 0.f);
  EXPECT_FLOAT_EQ(eyes->GetFloat("_Outline"), 0.f);
  EXPECT_FALSE(eyes->HasProperty("_EmissionColor"));

  MaterialPropertyBlock readBack;
  // A value put in beforehand shows that reading a block replaces its contents instead of adding
  // to them.
  readBack.SetFloat("stale", 3.f);
  enemy->GetPropertyBlock(readBack, 1);
  EXPECT_FALSE(readBack.HasProperty("stale"));
  EXPECT_TRUE(readBack.HasColor("_EmissionColor"));

  // A whole-renderer block sits under the index block.
  MaterialPropertyBlock whole;
  whole.SetFloat("_Outline", 0.5f);
  enemy->SetPropertyBlock(whole);
  // Slot 0 has no block of its own and takes 0.5 from the whole renderer, while slot 1 keeps its
  // own 1.
  EXPECT_FLOAT_EQ(enemy->ResolvedFloat(0, "_Outline"), 0.5f);
  EXPECT_FLOAT_EQ(enemy->ResolvedFloat(1, "_Outline"), 1.f);
}

TEST_F(MaterialTest, BlockForAMissingSlotIsRefused) {
  MeshRenderer* enemy = MakeRenderer("Enemy");
  testing_support::LogCapture log;
  MaterialPropertyBlock block;
  block.SetFloat("_Outline", 1.f);
  // The renderer has two materials, so 0 and 1 are the valid indices. A refused index costs one
  // warning and stores nothing; -1 is no shorthand for the whole renderer.
  enemy->SetPropertyBlock(block, 2);
  enemy->SetPropertyBlock(block, -1);
  EXPECT_EQ(log.Count(LogSeverity::Warning), 2);
  EXPECT_FALSE(enemy->HasPropertyBlock());
}

TEST_F(MaterialTest, ValueKindsAndCopies) {
  auto sky = Material::Create("Sky", "Skybox/Gradient");
  sky->SetVector("_UpVector", Vector4(0.f, 1.f, 0.f, 0.f));
  sky->SetFloat("_Exponent", 2.f);
  sky->EnableKeyword("_SUN");
  // Vectors and colours read as each other, component by component: x, y, z, w become r, g, b, a.
  EXPECT_EQ(sky->GetColor("_UpVector"), Color(0.f, 1.f, 0.f, 0.f));
  sky->SetColor("_Exponent", Color::red());  // a name holds one value: the colour replaces the float
  EXPECT_FLOAT_EQ(sky->GetFloat("_Exponent"), 1.f);

  Material theme("Theme");
  theme.SetFloat("_Intensity", 3.f);
  // Copying merges: the source's values and keywords come over, while the target keeps its name
  // and the properties the source lacks.
  theme.CopyPropertiesFromMaterial(*sky);
  EXPECT_EQ(theme.name(), "Theme");
  EXPECT_TRUE(theme.IsKeywordEnabled("_SUN"));
  EXPECT_FLOAT_EQ(theme.GetFloat("_Intensity"), 3.f);
  EXPECT_EQ(theme.GetVector("_UpVector"), Vector4(0.f, 1.f, 0.f, 0.f));
}

TEST(RenderState, ScreenAndSettingsStartFreshWithEachEngine) {
  {
    // The scope ends this engine before the second one starts, so the changed resolution and fog
    // have a chance to leak.
    Engine first;
    Screen::SetResolution(640, 480);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogDensity(-2.f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.f);
  }
  Engine second;
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_FALSE(RenderSettings::fog());
}

TEST(RenderState, SafeAreaStaysOnTheScreen) {
  Engine engine;
  testing_support::LogCapture log;
  Screen::SetResolution(1000, 2000);
  EXPECT_EQ(Screen::safeArea(), Rect(0.f, 0.f, 1000.f, 2000.f));  // followed the resize
  Screen::SetSafeArea(Rect(0.f, 100.f, 1000.f, 1850.f));
  EXPECT_EQ(Screen::safeArea(), Rect(0.f, 100.f, 1000.f, 1850.f));
  // The area is cut to the screen edge by edge: x from -50..1150 to 0..1000, y from 100..2600 to
  // 100..2000, which leaves a height of 1900.
  Screen::SetSafeArea(Rect(-50.f, 100.f, 1200.f, 2500.f));
  EXPECT_EQ(Screen::safeArea(), Rect(0.f, 100.f, 1000.f, 1900.f));
  // A size of zero is raised to one pixel. The safe area that began at y = 100 is then pushed to
  // the top edge at 1, with no height left.
  Screen::SetResolution(0, 0);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::safeArea(), Rect(0.f, 1.f, 1.f, 0.f));
  EXPECT_GE(log.Count(LogSeverity::Warning), 2);
}

}  // namespace
