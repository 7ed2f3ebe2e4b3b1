/*
 * Each test builds a small scene, ticks an engine that runs on a virtual clock, and reads back
 * what was recorded through the static RenderRecorder calls. The figures describe the latest tick,
 * so scene changes have to come before the tick whose record is checked. The trail test also
 * depends on ticks for its points, while the line and bounds tests query their renderer directly
 * without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRecorder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class RecorderTest : public ::testing::Test {
 protected:
  Engine engine{std::make_unique<VirtualClock>(0.1)};
  // Declared after the engine, so it is created once the engine exists and is released before the
  // engine goes.
  std::shared_ptr<Material> mat = Material::Create("Ground");

  MeshRenderer* MakeRenderer(const char* name) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(mat);
    return r;
  }
};

TEST_F(RecorderTest, CountsWhatTheFrameWouldShow) {
  MakeRenderer("A");
  MeshRenderer* hidden = MakeRenderer("B");
  MeshRenderer* noShadow = MakeRenderer("C");
  GameObject::Create("Empty")->AddComponent<MeshRenderer>();  // no material: nothing to draw
  noShadow->SetShadowCastingMode(ShadowCastingMode::Off);
  hidden->SetEnabled(false);
  GameObject::Create("Sun")->AddComponent<Light>();
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->emission().rateOverTime = 0.f;
  ps->Emit(12);
  RenderSettings::SetFog(true);

  engine.Tick();
  const RenderFrame& f = RenderRecorder::lastFrame();
  // A and C count: B is disabled and Empty has no material. C casts no shadow, which leaves A as
  // the single caster.
  EXPECT_EQ(f.visibleRenderers, 2);
  EXPECT_EQ(f.shadowCasters, 1);
  EXPECT_EQ(f.lights, 1);
  EXPECT_EQ(f.particles, 12);
  EXPECT_EQ(f.playingParticleSystems, 1);
  EXPECT_TRUE(f.fog);

  // B joins A and C to make 3, while deactivating the particle system's object takes its 12 live
  // particles out of the record.
  hidden->SetEnabled(true);
  ps->gameObject()->SetActive(false);
  engine.Tick();
  EXPECT_EQ(RenderRecorder::lastFrame().visibleRenderers, 3);
  EXPECT_EQ(RenderRecorder::lastFrame().particles, 0);
  // One frame per tick. Exactly 2 also means that the static count must not carry over from an
  // earlier test.
  EXPECT_EQ(RenderRecorder::framesRecorded(), 2);
}

TEST_F(RecorderTest, DestroyedRendererLeavesTheRecord) {
  MeshRenderer* a = MakeRenderer("A");
  MakeRenderer("B");
  Object::Destroy(a->gameObject());
  // Destroy waits for the end of the frame, so the second tick gives a record made wholly without
  // A.
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(RenderRecorder::lastFrame().visibleRenderers, 1);
}

TEST_F(RecorderTest, LogsASummaryAtTheChosenInterval) {
  testing_support::LogCapture log;
  MakeRenderer("A");
  RenderRecorder::SetLogInterval(5);
  engine.StepFrames(10);
  int lines = 0;
  // Each comparison adds 0 or 1. Ten frames at an interval of 5 give two matching lines.
  for (const auto& line : log.lines) lines += line.text.find("1 renderers") != std::string::npos;
  EXPECT_EQ(lines, 2);
}

TEST_F(RecorderTest, TrailRecordsItsPathAndForgetsOldPoints) {
  auto* trail = GameObject::Create("Arrow")->AddComponent<TrailRenderer>();
  trail->SetSharedMaterial(mat);
  trail->SetTime(0.35f);
  for (int i = 0; i < 3; ++i) {
    trail->transform()->Translate(Vector3(0.f, 0.f, 1.f));
    engine.Tick();
  }
  EXPECT_EQ(trail->positionCount(), 3);
  EXPECT_EQ(trail->GetPosition(2), Vector3(0.f, 0.f, 3.f));
  engine.StepFrames(5);  // standing still: nothing new, old points age out
  // Five still frames at the clock's 0.1 step span 0.5, longer than the trail time of 0.35, yet
  // one point is expected to stay rather than none.
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  trail->SetEmitting(false);
  trail->transform()->Translate(Vector3(0.f, 0.f, 1.f));
  engine.Tick();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RecorderTest, LinePositionsOutsideTheLineAreRefused) {
  auto* line = GameObject::Create("String")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(1, Vector3(0.f, 1.f, 0.f));
  testing_support::LogCapture log;
  // With three positions the valid indices are 0 to 2, so 3 is the first one outside. The refusal
  // must neither grow the line nor disturb its points.
  line->SetPosition(3, Vector3(9.f, 9.f, 9.f));
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(1), Vector3(0.f, 1.f, 0.f));
}

TEST_F(RecorderTest, BoundsFollowTheTransform) {
  MeshRenderer* r = MakeRenderer("Box");
  r->transform()->SetPosition(Vector3(1.f, 2.f, 3.f));
  r->transform()->SetLocalScale(Vector3(2.f, 2.f, 2.f));
  const Bounds b = r->bounds();
  EXPECT_EQ(b.center, Vector3(1.f, 2.f, 3.f));
  // With no mesh assigned, the size equals the scale, as for a box of side 1.
  EXPECT_EQ(b.size(), Vector3(2.f, 2.f, 2.f));
}

}  // namespace
