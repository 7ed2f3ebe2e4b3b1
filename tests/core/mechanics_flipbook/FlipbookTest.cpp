/*
 * Tests two ways of playing mesh flipbooks. In the first, an animation owns a renderer per frame
 * and a routine enables one at a time at its own rate, with a state manager switching between such
 * animations. In the second, a broadcaster keeps one shared frame index and hands the current mesh
 * to its subscribed slaves. The tests control frame length through a virtual clock, so flips fall
 * at known times, and then compare visible frames, indexes and mesh names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/mechanics/FlipbookAnimation.h"
#include "core/mechanics/FlipbookBroadcaster.h"
#include "core/mechanics/FlipbookSlave.h"
#include "core/mechanics/FlipbookStateManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace quiver;

namespace {

// --- own-rate flipbook ---

class FlipbookAnimationTest : public ::testing::Test {
 protected:
  Engine engine{std::make_unique<VirtualClock>(0.01)};  // 100 frames a second

  // An animation of `frames` child renderers at `fps` (activated by the caller).
  FlipbookAnimation* Make(int frames, float fps, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Flipbook", parent ? parent->transform() : nullptr);
    for (int i = 0; i < frames; ++i)
      GameObject::Create("Frame" + std::to_string(i), go->transform())->AddComponent<MeshRenderer>();
    auto* animation = go->AddComponent<FlipbookAnimation>();  // no frames yet: starts nothing
    animation->fps = fps;
    animation->FindMeshChildiren();  // an editing aid: it sees active children only
    // This must follow the search above, because children of an inactive object would no longer be
    // found. It also makes the caller's activation a fresh start with the frames in place.
    go->SetActive(false);
    return animation;
  }
  // Lists the indexes of the enabled renderers, so a result with one element also proves that the
  // other frames are hidden.
  static std::vector<int> Visible(const FlipbookAnimation* animation) {
    std::vector<int> on;
    for (size_t i = 0; i < animation->meshes.size(); ++i)
      if (animation->meshes[i]->enabled()) on.push_back(static_cast<int>(i));
    return on;
  }
};

TEST_F(FlipbookAnimationTest, ShowsExactlyOneFrameAdvancingAtItsRate) {
  FlipbookAnimation* animation = Make(3, 10.f);
  EXPECT_EQ(Visible(animation), (std::vector<int>{0}));  // the editing aid left the first one on
  animation->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(animation->waitAmount, 0.1f);
  std::vector<int> seen;
  // Flips fall at 0.1, 0.2, 0.3 and 0.4 s. The offset moves the samples to 0.15, 0.25, 0.35 and
  // 0.45 s, clear of the flips.
  engine.Simulate(0.05);  // sample between flips
  for (int i = 0; i < 4; ++i) {
    engine.Simulate(0.1);
    ASSERT_EQ(Visible(animation).size(), 1u);
    seen.push_back(animation->index);
  }
  // With three frames the index wraps from 2 to 0. A second routine left running would skip frames
  // here.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));  // one flip per wait: a single routine runs
}

TEST_F(FlipbookAnimationTest, ReactivationRestartsFromTheFirstFrame) {
  FlipbookAnimation* animation = Make(4, 10.f);
  animation->gameObject()->SetActive(true);
  engine.Simulate(0.25);
  EXPECT_EQ(animation->index, 2);
  animation->gameObject()->SetActive(false);
  animation->gameObject()->SetActive(true);
  EXPECT_EQ(animation->index, 0);
  EXPECT_EQ(Visible(animation), (std::vector<int>{0}));
  // Deactivation has to end the old routine; if it survived, two would be advancing the same
  // index.
  EXPECT_EQ(animation->RunningRoutineCount(), 1u);
}

TEST_F(FlipbookAnimationTest, ClearingPlayingHoldsTheCurrentFrame) {
  FlipbookAnimation* animation = Make(3, 10.f);
  animation->gameObject()->SetActive(true);
  engine.Simulate(0.15);
  animation->playing = false;
  engine.Simulate(0.2);  // the wait that began while playing may still flip once
  const int held = animation->index;
  engine.Simulate(0.5);
  EXPECT_EQ(animation->index, held);
  EXPECT_EQ(Visible(animation), (std::vector<int>{held}));
}

TEST_F(FlipbookAnimationTest, TheStateManagerSwitchesAnimationsAndSetsThemTogether) {
  GameObject* root = GameObject::Create("States");
  auto* states = root->AddComponent<FlipbookStateManager>();
  FlipbookAnimation* idle = Make(3, 10.f, root);
  FlipbookAnimation* run = Make(3, 10.f, root);
  idle->gameObject()->SetActive(true);
  states->flipbookAnimations = {Ref<GameObject>(idle->gameObject()), Ref<GameObject>(run->gameObject())};
  // None of these may switch: 0 is already active, 2 is one past the last entry and -1 lies below
  // the first.
  for (int unchanged : {0, 2, -1}) {
    states->SetAnimationState(unchanged);
    EXPECT_EQ(states->activeAnimation, 0);
    EXPECT_TRUE(idle->gameObject()->activeSelf());
    EXPECT_FALSE(run->gameObject()->activeSelf());
  }
  states->SetAnimationState(1);
  EXPECT_EQ(states->activeAnimation, 1);
  EXPECT_FALSE(idle->gameObject()->activeSelf());
  EXPECT_TRUE(run->gameObject()->activeSelf());
  EXPECT_EQ(run->index, 0);

  states->SetAnimationRates(20);
  EXPECT_FLOAT_EQ(idle->fps, 20.f);
  // At 20 frames a second the wait would be 0.05 s, but the running animation keeps the 0.1 s
  // worked out when it started.
  EXPECT_FLOAT_EQ(run->waitAmount, 0.1f);  // the new rate waits for the next start
  states->StopAnimation();
  // Stopping reaches the inactive animation as well as the active one.
  EXPECT_FALSE(idle->playing);
  EXPECT_FALSE(run->playing);
  states->PlayAnimation();
  EXPECT_TRUE(run->playing);
}

// --- shared-frame broadcaster ---

class FlipbookBroadcasterTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the fixture's hold on the meshes outlasts the engine's
  // teardown.
  std::vector<std::shared_ptr<Mesh>> meshes{Mesh::Create("M0"), Mesh::Create("M1"), Mesh::Create("M2"),
                                            Mesh::Create("M3")};
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  FlipbookBroadcaster* broadcaster = nullptr;

  void SetUp() override {
    GameObject* go = GameObject::Create("Broadcaster");
    go->SetActive(false);
    broadcaster = go->AddComponent<FlipbookBroadcaster>();
    FlipbookBroadcaster::FlipbookAnimationBroadcastable animation;
    animation.frameMeshes = meshes;
    broadcaster->flipbookAnimations.push_back(animation);
    go->SetActive(true);
  }
  // No broadcaster is passed in: the slave subscribes itself when activated, so the broadcaster
  // from SetUp has to exist already.
  FlipbookSlave* MakeSlave() {
    GameObject* go = GameObject::Create("Slave");
    go->SetActive(false);
    auto* slave = go->AddComponent<FlipbookSlave>();
    slave->meshFilter = Ref<MeshFilter>(go->AddComponent<MeshFilter>());
    go->SetActive(true);
    return slave;
  }
  // One frame of `seconds` on a fresh clock length.
  void FrameOf(double seconds) {
    // The cast relies on the default engine running on a VirtualClock. The new length stays in
    // force until it is set again.
    static_cast<VirtualClock&>(engine->clock()).SetFrameLength(seconds);
    engine->Tick();
  }
};

TEST_F(FlipbookBroadcasterTest, ALongFrameAdvancesWholeFramesAndDropsTheRest) {
  EXPECT_FLOAT_EQ(broadcaster->framePeriod, 1.f / 30.f);
  // 0.15 s holds 4.5 periods of 1/30 s. The index moves by 4 and the remaining half period is
  // discarded, not carried into the next frame.
  FrameOf(0.15);
  EXPECT_EQ(broadcaster->currentFrameIndex, 4);
  EXPECT_FLOAT_EQ(broadcaster->timeCounter, 0.f);
}

TEST_F(FlipbookBroadcasterTest, SlavesFollowTheSharedIndexModuloTheirMeshes) {
  FlipbookSlave* slave = MakeSlave();
  FlipbookSlave* again = MakeSlave();
  broadcaster->SubscribeAnimation(0, again);  // a second subscription lists it once
  EXPECT_EQ(broadcaster->flipbookAnimations[0].slaves.size(), 2u);
  EXPECT_EQ(slave->meshFilter->sharedMesh(), nullptr);  // nothing until the next frame change
  std::vector<std::string> shown;
  // Starting from zero, six frames of 0.001 s add up to 0.006 s, far below the 0.033 s period, so
  // the index changes by hand alone.
  broadcaster->timeCounter = 0.f;
  for (int i = 0; i < 6; ++i) {
    broadcaster->currentFrameIndex = i;  // as the counter goes 0, 1, 2 ...
    FrameOf(0.001);                      // too short to advance by itself
    shown.push_back(slave->meshFilter->meshName());
  }
  // Four meshes are shared by modulo: index 4 gives 4 % 4 = 0, M0 again, and index 5 gives M1.
  EXPECT_EQ(shown, (std::vector<std::string>{"M0", "M1", "M2", "M3", "M0", "M1"}));
  EXPECT_EQ(again->meshFilter->meshName(), "M1");
}

TEST_F(FlipbookBroadcasterTest, TheIndexWrapsAfterItsLastValue) {
  broadcaster->currentFrameIndex = FlipbookBroadcaster::kFrameWrap - 1;
  // The small extra time keeps rounding from leaving the counter just short of a full period.
  FrameOf(1.0 / 30.0 + 1e-4);
  EXPECT_EQ(broadcaster->currentFrameIndex, 0);
  EXPECT_EQ(broadcaster->flipbookAnimations[0].currentFrame, 0);
}

TEST_F(FlipbookBroadcasterTest, DestroyedSlavesAreDroppedAtTheNextMeshChange) {
  FlipbookSlave* kept = MakeSlave();
  FlipbookSlave* gone = MakeSlave();
  // This frame gives the slaves their first mesh, so the next short frame brings no change.
  FrameOf(0.001);
  Object::Destroy(gone->gameObject());
  FrameOf(0.001);
  EXPECT_EQ(broadcaster->flipbookAnimations[0].slaves.size(), 2u);  // no change of mesh yet
  // Longer than one period, so the index moves to 1. Handing out M1 is the moment when the dead
  // entry is removed.
  FrameOf(0.04);
  ASSERT_EQ(broadcaster->flipbookAnimations[0].slaves.size(), 1u);
  EXPECT_EQ(broadcaster->flipbookAnimations[0].slaves[0].get(), kept);
  EXPECT_EQ(kept->meshFilter->meshName(), "M1");
}

}  // namespace
