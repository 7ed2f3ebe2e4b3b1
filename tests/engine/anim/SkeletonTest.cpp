/*
 * Checks the path from bone data to a finished pose: a skeleton read from JSON, clips that sample
 * rotations onto it, and an Animator that fades or blends those clips. One three-bone arm serves
 * throughout, and most checks reduce a pose to the angle of its elbow. The plain tests call
 * Skeleton and AnimationClip directly; the fixture adds an engine with 0.1 s frames and a
 * controller in a temporary content folder. An animator needs its skeleton set before its pose is
 * read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

using testing_support::LogCapture;

// Counts lines, not occurrences: the comparison yields 0 or 1, so a line that holds the fragment
// twice adds one.
int CountContaining(const LogCapture& log, const std::string& fragment) {
  int n = 0;
  for (const auto& l : log.lines) n += l.text.find(fragment) != std::string::npos;
  return n;
}

std::shared_ptr<Skeleton> Arm() {
  // Bones are indexed in listed order and tests rely on it: 0 shoulder, 1 elbow, 2 hand. At rest
  // they stand at heights 1, 0.5 and 0.1.
  return Skeleton::FromJson("arm", nlohmann::json::parse(R"({ "bones": [
    { "name": "shoulder", "position": [0, 1, 0] },
    { "name": "elbow", "parent": "shoulder", "position": [0, -0.5, 0] },
    { "name": "hand", "parent": "elbow", "position": [0, -0.4, 0] } ] })"));
}

// Elbow swings 0 -> 90 -> 0 degrees about x over a 1 s loop.
std::shared_ptr<AnimationClip> Swing(bool loop) {
  // No key closes the loop. The swing back to 0 comes from blending the last key towards the first
  // across the end, so 0.75 s reads 45 degrees; without looping the last key holds at 90.
  nlohmann::json j = nlohmann::json::parse(R"({ "length": 1.0, "bones": { "elbow": { "rotation": [
    { "t": 0, "v": [0, 0, 0] }, { "t": 0.5, "v": [90, 0, 0] } ] } } })");
  j["loop"] = loop;
  return AnimationClip::FromJson("swing", j);
}

// The angle has no sign, so a bend the wrong way would read the same.
float ElbowAngle(const SkeletonPose& pose) { return Quaternion::Angle(Quaternion::identity(), pose.bones[1].rotation); }

TEST(Skeleton, KeepsItsHierarchyAndRefusesBadBones) {
  LogCapture log;
  auto s = Skeleton::FromJson("bad", nlohmann::json::parse(R"({ "bones": [
    { "name": "root" }, { "name": "child", "parent": "root" }, { "name": "orphan", "parent": "later" },
    { "name": "later", "parent": "child" }, { "name": "child", "parent": "root" }, { "parent": "root" } ] })"));
  // A parent must be listed before its child, so "orphan" falls out although "later" does appear
  // further down. The second "child" and the nameless bone go too, leaving root, child and later.
  ASSERT_EQ(s->boneCount(), 3);
  EXPECT_EQ(s->bone(s->FindBone("later")).parent, s->FindBone("child"));
  EXPECT_EQ(s->FindBone("orphan"), -1);
  EXPECT_TRUE(s->IsInSubtree(s->FindBone("later"), s->FindBone("root")));
  EXPECT_FALSE(s->IsInSubtree(s->FindBone("root"), s->FindBone("child")));
  EXPECT_EQ(CountContaining(log, "left out"), 3);
}

TEST(Skeleton, RootSpaceComposesParentRotations) {
  auto arm = Arm();
  SkeletonPose pose = arm->RestPose();
  pose.bones[1].rotation = Quaternion::Euler(90.f, 0.f, 0.f);  // the elbow bends a right angle
  std::vector<BonePose> out;
  arm->ToRootSpace(pose, out);
  // A bone's own rotation moves only what hangs below it, so the elbow stays at 1 - 0.5 = 0.5.
  EXPECT_NEAR(out[1].position.y, 0.5f, 1e-5f);
  const Vector3 expected = out[1].position + Quaternion::Euler(90.f, 0.f, 0.f) * Vector3(0, -0.4f, 0);
  EXPECT_NEAR(Vector3::Distance(out[2].position, expected), 0.f, 1e-5f);
  EXPECT_NEAR(std::fabs(out[2].position.y - 0.5f), 0.f, 1e-4f);  // the forearm lies level
}

TEST(AnimationClip, SamplesKeysWrapsLoopsAndHoldsEnds) {
  auto arm = Arm();
  struct Case {
    bool loop;
    float time;
    float degrees;
  };
  // Looping times wrap both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75, both 45 degrees.
  // Without a loop, times past the last key hold 90.
  const Case cases[] = {{true, 0.f, 0.f},   {true, 0.25f, 45.f}, {true, 0.5f, 90.f}, {true, 0.75f, 45.f},
                        {true, 1.25f, 45.f}, {true, -0.25f, 45.f}, {false, 0.75f, 90.f}, {false, 7.f, 90.f}};
  for (const Case& c : cases) {
    // Starts empty for every case, so Sample has to fill in all the bones, including those the
    // clip has no track for.
    SkeletonPose pose;
    Swing(c.loop)->Sample(*arm, c.time, pose);
    EXPECT_NEAR(ElbowAngle(pose), c.degrees, 0.05f) << "loop " << c.loop << " t " << c.time;
    EXPECT_NEAR(pose.bones[2].position.y, -0.4f, 1e-6f) << "an untracked bone keeps its rest pose";
  }
}

TEST(AnimationClip, BadKeysAreLeftOutAndABadLengthIsOneSecond) {
  LogCapture log;
  auto clip = AnimationClip::FromJson("broken", nlohmann::json::parse(R"({ "length": -2, "bones": {
    "elbow": { "rotation": [ { "t": 0, "v": [1, 2] }, { "v": [0, 0, 0] }, { "t": 0.5, "v": [10, 0, 0] } ] } } })"));
  EXPECT_FLOAT_EQ(clip->length(), 1.f);
  ASSERT_EQ(clip->tracks().size(), 1u);
  // The first key has two components instead of three and the second has no time, so only the one
  // at 0.5 remains.
  EXPECT_EQ(clip->tracks()[0].rotation.size(), 1u);
  EXPECT_GE(CountContaining(log, "left out"), 2);
}

// A controller and clips written to a content folder of the test's own.
class AnimatorPoseTest : public ::testing::Test {
 protected:
  AnimatorPoseTest() {
    root_ = std::filesystem::path(::testing::TempDir()) / ("quiver_pose_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "posetest");
    std::ofstream(root_ / "posetest" / "straight.json") << R"({ "length": 1, "bones": { "elbow": { "rotation": [ { "t": 0, "v": [0, 0, 0] } ] } } })";
    std::ofstream(root_ / "posetest" / "bent.json") << R"({ "length": 1, "bones": { "elbow": { "rotation": [ { "t": 0, "v": [80, 0, 0] } ] } } })";
    // The blend lists its motions with the higher threshold first, so the result must not depend
    // on their order.
    std::ofstream(root_ / "posetest" / "arm.json") << R"({ "defaultState": "Straight", "parameters": { "Forward": "float" },
      "states": [ { "name": "Straight", "clip": "posetest/straight" }, { "name": "Bent", "clip": "posetest/bent" },
                  { "name": "Blend", "blend": { "parameter": "Forward", "motions": [
                    { "clip": "posetest/bent", "threshold": 1 }, { "clip": "posetest/straight", "threshold": 0 } ] } } ] })";
    previous_ = Resources::ContentRoot();
    Resources::SetContentRoot(root_);
  }
  ~AnimatorPoseTest() override { Resources::SetContentRoot(previous_); }

  std::filesystem::path root_, previous_;
  Engine engine{std::make_unique<VirtualClock>(0.1)};
};

TEST_F(AnimatorPoseTest, APoseExistsAtOnceAndCrossFadesBlendIt) {
  auto* animator = GameObject::Create("a")->AddComponent<Animator>("posetest/arm");
  animator->SetSkeleton(Arm());
  // No frame has run yet: setting the skeleton alone must yield a pose, here that of the default
  // state.
  ASSERT_EQ(animator->pose().size(), 3u);
  EXPECT_NEAR(ElbowAngle(animator->pose()), 0.f, 0.05f);
  engine.Tick();
  animator->CrossFadeInFixedTime("Bent", 0.4f);
  engine.StepFrames(2);  // half of the fade
  // At 0.2 s of 0.4 s the pose lies halfway between 0 and 80 degrees.
  EXPECT_NEAR(ElbowAngle(animator->pose()), 40.f, 2.f);
  engine.StepFrames(3);
  EXPECT_NEAR(ElbowAngle(animator->pose()), 80.f, 0.05f);
}

TEST_F(AnimatorPoseTest, ABlendMixesTheMotionsAroundItsParameter) {
  auto* animator = GameObject::Create("a")->AddComponent<Animator>("posetest/arm");
  animator->SetSkeleton(Arm());
  engine.Tick();
  animator->Play("Blend");
  // Between the thresholds the angle is the parameter times 80, so 0.25 gives 20. Outside them the
  // nearest motion holds: -1 reads as 0 and 3 as 1.
  const std::pair<float, float> cases[] = {{-1.f, 0.f}, {0.f, 0.f}, {0.25f, 20.f}, {1.f, 80.f}, {3.f, 80.f}};
  for (auto [forward, degrees] : cases) {
    animator->SetFloat("Forward", forward);
    // Recomputes the pose for the new parameter without advancing time.
    animator->SamplePose();
    EXPECT_NEAR(ElbowAngle(animator->pose()), degrees, 0.1f) << "Forward " << forward;
  }
}

}  // namespace
