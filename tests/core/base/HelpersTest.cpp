/*
 * Tests small helpers: bit flags, random picks and list differences, the point where a ray meets a
 * horizontal plane, and deferred destruction of a scene object. The flag and ray checks are
 * table-driven. The shuffling and sampling tests seed the generator first, then assert sizes and
 * membership, or counts within wide bounds. The destruction test needs an Engine, because the
 * object goes away only when a frame ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/FlagsHelper.h"
#include "core/base/ListExtensions.h"
#include "core/base/RayUtils.h"
#include "core/base/SafeDestroyGeneric.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"

using namespace engine;
using namespace quiver;

namespace {

enum class Flags : int32_t { None = 0, A = 1, B = 2, C = 4, D = 8, E = 16 };

// Plain integers let a row hold combined bits and -1, which have no enumerator of their own.
struct FlagCase {
  int32_t flags;
  int32_t flag;
  bool isSet;
};

class FlagsIsSet : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagsIsSet, AnySharedBitCounts) {
  const FlagCase c = GetParam();
  EXPECT_EQ(FlagsHelper::IsSet(static_cast<Flags>(c.flags), static_cast<Flags>(c.flag)), c.isSet);
}

// 30 is 2 + 4 + 8 + 16, so bit 1 is clear. 30 & 3 leaves 2, and that one shared bit is enough.
// Flag 0 shares no bit with anything and reads as not set, even against 0. -1 has all bits on, so
// 16 is found.
INSTANTIATE_TEST_SUITE_P(Cases, FlagsIsSet,
                         ::testing::Values(FlagCase{30, 2, true}, FlagCase{30, 1, false}, FlagCase{30, 0, false},
                                           FlagCase{30, 3, true}, FlagCase{0, 0, false}, FlagCase{-1, 16, true}));

TEST(FlagsHelperTest, SetAndUnsetWorkOnTheBits) {
  Flags f = Flags::None;
  FlagsHelper::Set(f, Flags::B);
  FlagsHelper::Set(f, Flags::D);
  EXPECT_EQ(static_cast<int32_t>(f), 10);
  FlagsHelper::Unset(f, Flags::B);
  EXPECT_EQ(f, Flags::D);
  FlagsHelper::Unset(f, Flags::A);  // not set: unchanged
  EXPECT_EQ(f, Flags::D);
}

TEST(ListExtensionsTest, ShuffleLeavesShortListsAndSwapsTwoAboutHalfTheTime) {
  Random::InitState(7);
  std::vector<int> empty;
  ListExtensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{5};
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});

  // A fair swap gives about 1000 of 2000 with a standard deviation near 22, so both bounds lie
  // more than six deviations out.
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> two{1, 2};
    ListExtensions::Shuffle(two);
    if (two[0] == 2) ++swapped;
  }
  EXPECT_GT(swapped, 850);
  EXPECT_LT(swapped, 1150);
}

TEST(ListExtensionsTest, RandomElementsAreDistinctAndCappedAtTheListLength) {
  Random::InitState(11);
  const std::vector<std::string> list{"a", "b", "c"};
  // Asking for 10 of 3 yields all 3. Sorting removes the random order, so equality then shows that
  // no element was lost or repeated.
  std::vector<std::string> all = ListExtensions::GetRandomElements(list, 10);
  ASSERT_EQ(all.size(), 3u);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, list);
  EXPECT_TRUE(ListExtensions::GetRandomElements(list, 0).empty());
  EXPECT_TRUE(ListExtensions::GetRandomElements(list, -2).empty());
  EXPECT_EQ(ListExtensions::GetRandomElements(list, 2).size(), 2u);

  const auto repeated = ListExtensions::GetRandomElementsWithRepeat(list, 7);
  EXPECT_EQ(repeated.size(), 7u);
  for (const auto& s : repeated) EXPECT_NE(std::find(list.begin(), list.end(), s), list.end());
  EXPECT_TRUE(ListExtensions::GetRandomElementsWithRepeat(list, -1).empty());
}

TEST(ListExtensionsTest, RandomOrderVariesOverDraws) {
  Random::InitState(3);
  const std::vector<int> list{1, 2, 3};
  // In a fair order 1 comes first in about 100 of 300 draws; the bounds leave wide room, yet an
  // order that never changes gives 0 or 300 and fails.
  int firstIsOne = 0;
  for (int i = 0; i < 300; ++i)
    if (ListExtensions::GetRandomElements(list, 3)[0] == 1) ++firstIsOne;
  EXPECT_GT(firstIsOne, 60);
  EXPECT_LT(firstIsOne, 140);
}

TEST(ListExtensionsTest, DifferenceKeepsOrderAndDuplicates) {
  // One 2 in the second list removes both 2s from the first: matching is by value, not one for
  // one.
  EXPECT_EQ(ListExtensions::GetDifference(std::vector<int>{1, 2, 2, 3}, std::vector<int>{2}), (std::vector<int>{1, 3}));
  EXPECT_EQ(ListExtensions::GetDifference(std::vector<int>{3, 1, 3}, std::vector<int>{}), (std::vector<int>{3, 1, 3}));
}

TEST(ListExtensionsTest, SingleRandomElementOfAnEmptyListIsADefaultValue) {
  EXPECT_EQ(ListExtensions::GetSingleRandomElement(std::vector<int>{}), 0);
  EXPECT_EQ(ListExtensions::GetSingleRandomElement(std::vector<int>{9}), 9);
}

struct RayCase {
  Vector3 origin;
  Vector3 direction;
  float planeY;
  Vector3 expected;
};

class RayPlane : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayPlane, MeetsTheHorizontalPlane) {
  const RayCase c = GetParam();
  const Vector3 p = RayUtils::GetRayPlaneIntersectionPoint(Ray(c.origin, c.direction), c.planeY);
  EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
}

// The point is origin + t * direction with t = (planeY - origin.y) / direction.y. First row: t =
// (0 - 10) / -1 = 10, giving (10, 0, 0). Third row: t = (0 - 2) / 1 = -2, so z is -2 and a
// negative t is still answered.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayPlane,
    ::testing::Values(RayCase{{0, 10, 0}, {1, -1, 0}, 0.f, {10, 0, 0}},   // down onto the plane
                      RayCase{{3, 5, 2}, {1, 0, 0}, 0.f, {0, 0, 0}},      // parallel: zero
                      RayCase{{0, 2, 0}, {0, 1, 1}, 0.f, {0, 0, -2}},     // plane behind the origin
                      RayCase{{1, 0, 1}, {0, 1, 0}, 4.f, {1, 4, 1}}));

TEST(SafeDestroyTest, DestroysTheWholeObjectAtTheEndOfTheFrameAndAnswersNone) {
  Engine engine;
  GameObject* go = GameObject::Create("victim");
  Ref<SafeDestroyGeneric> component(go->AddComponent<SafeDestroyGeneric>());
  Ref<GameObject> goRef(go);

  // The call returns an empty reference; assigning it back clears the caller's own copy at once,
  // while the object lives on to the end of the frame.
  component = SafeDestroyGeneric::SafeDestroySceneObject(component);
  EXPECT_FALSE(component);
  EXPECT_TRUE(goRef);  // deferred
  engine.Tick();
  EXPECT_FALSE(goRef);

  Ref<SafeDestroyGeneric> none;
  EXPECT_FALSE(SafeDestroyGeneric::SafeDestroySceneObject(none));  // nothing to do
}

}  // namespace
