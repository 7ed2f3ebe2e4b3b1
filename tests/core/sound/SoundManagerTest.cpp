/*
 * Checks how the sound manager turns a key into a playing clip and how players return to their
 * pools. A ticket ties a key to a sound object and may ask for a dedicated pool; other requests,
 * and those with a variation ID, borrow a player from the shared custom pool. A player goes back
 * when its clip or duration ends, when it is stopped, or when it has nothing to play. Start must
 * run first in a test, since the pools come into being there. Results are read from the backend's
 * play records and the pools' busy and created counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pools/ObjectPoolModule.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundPlayerPool.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;
using Mode = SoundPlayer::variationMode;
using Key = SoundManager::Sounds;

namespace {

// Clip names are the object's name plus the variation index, so a play record shows which
// variation ran: MakeObject("Hop", 3) gives Hop0, Hop1 and Hop2.
std::shared_ptr<SoundObject> MakeObject(const std::string& name, int variations, float length = 0.25f) {
  auto object = std::make_shared<SoundObject>();
  object->Name = name;
  for (int i = 0; i < variations; ++i)
    object->clip.push_back({name + std::to_string(i), AudioClip::Create(name + std::to_string(i), length), 1.f, 1.f});
  object->OnValidate();
  return object;
}

class SoundManagerTest : public testing_support::EngineFixture {
 protected:
  testing_support::LogCapture log;
  AudioListener* listener = nullptr;
  SoundManager* manager = nullptr;

  void SetUp() override {
    // A fixed seed gives the same random picks on each run, so the checks on random variations
    // cannot fail by chance.
    Random::InitState(7);
    // Registered under the name that Start hands to the manager as its default player; the pools
    // make their players from it.
    Templates::Register("SoundPlayer", [](GameObject& root) {
      root.AddComponent<AudioSource>();
      root.AddComponent<SoundPlayer>();
    });
    listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
  }

  static SoundManager::SoundObjectTicket Ticket(Key key, std::shared_ptr<SoundObject> object, bool pooled,
                                                Mode mode = Mode::none) {
    SoundManager::SoundObjectTicket t;
    t.key = key;
    t.soundObject = std::move(object);
    t.isPooled = pooled;
    t.poolVariationMode = mode;
    return t;
  }
  // The manager first, then the registry, whose start-up makes the sound pools.
  void Start(std::vector<SoundManager::SoundObjectTicket> tickets, Pool::poolType customType = Pool::poolType::Static,
             int customAmount = 30) {
    GameObject* go = GameObject::Create("SoundManager");
    // Tickets and pool settings must be in place before activation, as the manager reads them when
    // it starts.
    go->SetActive(false);
    manager = go->AddComponent<SoundManager>();
    manager->defaultSoundPlayer = "SoundPlayer";
    manager->soundObjectTickets = std::move(tickets);
    manager->customPlayerPoolType = customType;
    manager->customPlayerPoolAmount = customAmount;
    go->SetActive(true);
    GameObject::Create("Pools")->AddComponent<ObjectPoolModule>();
  }
  static std::vector<std::string> PlayedClips() {
    std::vector<std::string> out;
    for (const PlayRecord& r : AudioBackend::Played()) out.push_back(r.clip);
    return out;
  }
  // The player most recently handed out by the custom pool, or null if there is none. It can
  // already be back in the pool: the empty-sound test reads it here as inactive.
  SoundPlayer* LastCustomPlayer() const {
    GameObject* go = manager->customPlayerPool->GetSpawnInstance();
    return go ? go->GetComponent<SoundPlayer>() : nullptr;
  }
};

TEST_F(SoundManagerTest, TheRegistryStartUpMakesTheDedicatedAndCustomPools) {
  Start({Ticket(Key::Jump, MakeObject("Jump", 2), true), Ticket(Key::Land, MakeObject("Land", 1), false),
         Ticket(Key::Jump, MakeObject("Other", 1), true)});
  EXPECT_EQ(manager->soundPlayerTemplate(), "SoundPlayer");
  // Three tickets give one dedicated pool: Land does not ask for one, and the second Jump ticket
  // is dropped as a duplicate.
  ASSERT_EQ(manager->soundPools.size(), 1u);
  EXPECT_EQ(manager->GetSoundObject(Key::Jump)->Name, "Jump");  // the first ticket of a key wins
  EXPECT_TRUE(log.Contains("the first one wins"));
  EXPECT_EQ(manager->GetSoundObject(Key::Crack), nullptr);  // no empty object set in the editor
  ASSERT_TRUE(manager->customPlayerPool);
  EXPECT_EQ(manager->customPlayerPool->totalCreated, 30);  // static: all made at once
  EXPECT_EQ(manager->soundPools[Key::Jump]->totalCreated, 0);  // dynamic: on demand
  // Idle players are inactive and carry no sound until they are borrowed.
  for (const auto& go : manager->customPlayerPool->instances) {
    EXPECT_TRUE(go->GetComponent<SoundPlayer>()->isEmpty);
    EXPECT_FALSE(go->activeSelf());
  }
}

TEST_F(SoundManagerTest, OrderedVariationsRunAcrossAllPlayersOfADedicatedPool) {
  Start({Ticket(Key::Hop, MakeObject("Hop", 3), true, Mode::ordered)});
  for (int i = 0; i < 4; ++i) manager->PlaySound(Key::Hop);  // four players at once
  // The index is advanced before playing and starts at 0, so the run is 1, 2, then 3 wrapping to
  // 0, then 1. No frame passes between the calls, so four different players take part. With an
  // index per player, each would have played Hop1.
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Hop1", "Hop2", "Hop0", "Hop1"}));
  EXPECT_EQ(manager->soundPools[Key::Hop]->totalCreated, 4);
}

TEST_F(SoundManagerTest, ASingleVariationAlwaysPlaysItsOnlyVariation) {
  // With one variation, the no-repeat mode has no other to choose, so it must accept the repeat
  // instead of searching on.
  for (Mode mode : {Mode::none, Mode::ordered, Mode::random, Mode::randomNoRepeat}) {
    AudioBackend::ClearPlayed();
    Start({Ticket(Key::Fail, MakeObject("Fail", 1), true, mode)});
    for (int i = 0; i < 3; ++i) manager->PlaySound(Key::Fail);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>(3, "Fail0"))) << static_cast<int>(mode);
    // Both objects go at once because no frame runs between rounds; a deferred destroy would leave
    // the old manager and pools alive while the next round starts.
    Object::DestroyImmediate(manager->gameObject());
    Object::DestroyImmediate(Object::FindObjectOfType<ObjectPoolModule>()->gameObject());
  }
}

TEST_F(SoundManagerTest, NoRepeatNeverPlaysTheSameVariationTwiceInARow) {
  Start({Ticket(Key::Crystal, MakeObject("Crystal", 3), true, Mode::randomNoRepeat)});
  // No frame runs between the plays, so the clips overlap on different players. The rule must
  // therefore hold through the pool's shared last index and not through a player's own memory.
  for (int i = 0; i < 300; ++i) manager->PlaySound(Key::Crystal);
  const std::vector<std::string> clips = PlayedClips();
  ASSERT_EQ(clips.size(), 300u);
  for (size_t i = 1; i < clips.size(); ++i) ASSERT_NE(clips[i], clips[i - 1]) << "at play " << i;
  EXPECT_NE(clips.front(), "Crystal0");  // the shared last index starts at 0
  for (const char* name : {"Crystal0", "Crystal1", "Crystal2"})
    EXPECT_NE(std::count(clips.begin(), clips.end(), name), 0) << name;
}

TEST_F(SoundManagerTest, AnIdPlaysThatVariationThroughACustomPlayer) {
  Start({Ticket(Key::Prize, MakeObject("Prize", 3), true, Mode::ordered)});
  // A given ID goes past the dedicated pool even though the key has one: that pool has still
  // created nothing, and its ordered sequence is not disturbed.
  manager->PlaySound(Key::Prize, 2);
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Prize2"}));
  SoundPlayer* player = LastCustomPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isCustomPlayer);
  EXPECT_EQ(manager->soundPools[Key::Prize]->totalCreated, 0);
  // A negative ID without a dedicated pool: a random variation on a custom player.
  manager->PlayFromCustomPool(Key::Prize, -1);
  EXPECT_EQ(LastCustomPlayer()->defaultVariationMode, Mode::random);
}

TEST_F(SoundManagerTest, AnIdPastTheVariationsPlaysNothingAndSaysSo) {
  Start({Ticket(Key::Prize, MakeObject("Prize", 2), false)});
  manager->PlaySound(Key::Prize, 5);
  EXPECT_TRUE(AudioBackend::Played().empty());
  EXPECT_TRUE(log.Contains("has no variation 5"));
  // The player was borrowed before the bad ID was noticed. It has to be returned, or each such
  // call would use up one of the custom pool's players.
  engine.StepFrames(2);
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 0u);  // back in the pool
}

TEST_F(SoundManagerTest, KeysWithoutSoundsPlayNothing) {
  Start({});
  manager->PlaySound(Key::Missile);
  manager->PlaySound(Key::Missile, Vector3(1, 2, 3));
  EXPECT_TRUE(AudioBackend::Played().empty());
  // An unknown key is turned down without leaving a player borrowed.
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 0u);
}

TEST_F(SoundManagerTest, APlayerReturnsToItsPoolWhenItsClipEnds) {
  Start({Ticket(Key::Jump, MakeObject("Jump", 1, 0.25f), true)});
  manager->PlaySound(Key::Jump);
  auto pool = manager->soundPools[Key::Jump];
  GameObject* go = pool->GetSpawnInstance();
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), listener->transform());  // under the listener, at its place
  EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
  // The clip lasts 0.25 s, so the player is still busy at 0.2 s and back in its pool at 0.3 s.
  engine.Simulate(0.2);
  EXPECT_EQ(pool->busyInstances.size(), 1u);
  engine.Simulate(0.1);
  EXPECT_EQ(pool->busyInstances.size(), 0u);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->GetComponent<SoundPlayer>()->soundObject->Name, "Jump");  // the pool's sound again

  // A position places the player at that world point instead of at the listener.
  manager->PlaySound(Key::Jump, Vector3(4, 0, 0));
  EXPECT_EQ(pool->GetSpawnInstance()->transform()->position(), Vector3(4, 0, 0));
  EXPECT_EQ(pool->totalCreated, 1);  // the returned player was used again
}

TEST_F(SoundManagerTest, AnEmptySoundReturnsItsPlayerAtOnce) {
  Start({Ticket(Key::Open, std::make_shared<SoundObject>(), true)});
  // The call names the custom pool outright, so the dedicated pool that this ticket asks for is
  // not used. With no clip to wait for, the player is returned within the call, before a frame
  // runs.
  manager->PlayFromCustomPool(Key::Open);
  EXPECT_TRUE(AudioBackend::Played().empty());
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 0u);
  EXPECT_FALSE(LastCustomPlayer()->gameObject()->activeSelf());
}

TEST_F(SoundManagerTest, ALoopPlaysUntilStoppedAndReturnsTheNextFrame) {
  Start({Ticket(Key::BarLoop, MakeObject("BarLoop", 1, 0.1f), false)});
  SoundPlayerHandle loop = manager->PlayLooped(Key::BarLoop);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->isLooped());
  engine.Simulate(1.0);  // ten times its clip
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 1u);
  loop.Stop();
  // Stop ends the sound but leaves the return to the player's next update, so the pool still
  // counts it as busy here. The handle turns false once the player is back.
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 1u);
  engine.StepFrames(1);
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 0u);
  EXPECT_FALSE(loop);
}

TEST_F(SoundManagerTest, AStaleLoopHandleCannotStopThePlayersNextSound) {
  Start({Ticket(Key::BarLoop, MakeObject("BarLoop", 1, 0.1f), false),
         Ticket(Key::SaberSwipeLoop, MakeObject("Saber", 1, 0.1f), false)},
        Pool::poolType::Static, 1);  // one custom player: the next user gets the same one
  // A handle is valid for one loan and not for the lifetime of the player. Both loops run on the
  // same pooled player here, so a handle that compared players alone would still look valid after
  // the second loan.
  SoundPlayerHandle first = manager->PlayLooped(Key::BarLoop);
  first.Stop();
  engine.StepFrames(1);
  SoundPlayerHandle second = manager->PlayLooped(Key::SaberSwipeLoop);
  ASSERT_TRUE(second);
  first.Stop();  // the old owner again
  // A stopped player returns on the next frame, so a wrongly accepted stop would show up within
  // these two.
  engine.StepFrames(2);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->audioSource->isPlaying());
  EXPECT_EQ(second->currentPreset.name, "Saber0");
}

TEST_F(SoundManagerTest, PlayForDurationStretchesToItsEasesAndFadesInAndOut) {
  Start({Ticket(Key::Progress, MakeObject("Progress", 2, 0.3f), false)});
  // One second is asked for, but the eases need 0.5 + 0.8 = 1.3 s, so the play lasts 1.3 s. The
  // ease-out begins at 1.3 - 0.8 = 0.5 s, just as the ease-in ends. The ID 1 picks the second
  // variation.
  SoundPlayerHandle player = manager->PlayForDuration(Key::Progress, 1.f, 0.5f, 0.8f, 1, Mode::none);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->currentPreset.name, "Progress1");
  EXPECT_TRUE(player->isLooped());  // mode none loops its variation
  EXPECT_FLOAT_EQ(player->audioSource->volume(), 0.f);
  // Halfway through the 0.5 s ease-in, so the volume should be near the middle.
  engine.Simulate(0.25);
  const float rising = player->audioSource->volume();
  EXPECT_GT(rising, 0.3f);
  EXPECT_LT(rising, 0.7f);
  engine.Simulate(0.3);  // 0.55 s: eased in, and the ease-out has just begun
  EXPECT_GT(player->audioSource->volume(), 0.9f);
  // 0.4 s into the 0.8 s ease-out, about half the volume is gone.
  engine.Simulate(0.35);  // 0.9 s
  EXPECT_LT(player->audioSource->volume(), 0.6f);
  engine.Simulate(0.33);  // 1.23 s: still playing
  ASSERT_TRUE(player);
  engine.Simulate(0.1);  // 1.33 s: the 1.3 s are over
  EXPECT_FALSE(player);
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 0u);
}

TEST_F(SoundManagerTest, PlayForDurationPicksANewVariationWhenOneEnds) {
  Start({Ticket(Key::FootStep, MakeObject("Step", 3, 0.2f), false)});
  manager->PlayForDuration(Key::FootStep, 1.f, 0.f, 0.f, -1, Mode::none);  // negative ID: random mode
  engine.Simulate(1.1);
  // One second holds about five clips of 0.2 s. The bound is four, which leaves room for the
  // frames lost between one clip's end and the next start.
  EXPECT_GE(AudioBackend::Played().size(), 4u);
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 0u);
}

TEST_F(SoundManagerTest, APausedPlayerStaysOutOfItsPoolUntilResumed) {
  Start({Ticket(Key::Click, MakeObject("Click", 1, 0.2f), false)});
  manager->PlayFromCustomPool(Key::Click, 0);
  SoundPlayer* player = LastCustomPlayer();
  manager->PauseAll.Invoke();
  EXPECT_TRUE(player->isPaused);
  // Longer than the 0.2 s clip: a paused source does not play either, and the player must not take
  // that for the end of its sound.
  engine.Simulate(0.5);
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 1u);
  manager->UnPauseAll.Invoke();
  engine.Simulate(0.3);
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 0u);
}

struct GrowthCase {
  Pool::poolType type;
  int expectedSize;
};

class CustomPoolGrowth : public SoundManagerTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(CustomPoolGrowth, AFullCustomPoolGrowsByItsKind) {
  // The 5 s clips outlast the test, so no player comes free and the 31st request finds all 30
  // planned players busy.
  Start({Ticket(Key::Crack, MakeObject("Crack", 1, 5.f), false)}, GetParam().type, 30);
  for (int i = 0; i < 31; ++i) manager->PlayFromCustomPool(Key::Crack, 0);
  EXPECT_EQ(manager->customPlayerPool->busyInstances.size(), 31u);
  EXPECT_EQ(manager->customPlayerPool->totalCreated, GetParam().expectedSize);
  EXPECT_EQ(AudioBackend::Played().size(), 31u);
}

// The dynamic pool makes a player per request and ends at 31. The static pool begins with 30 and
// has 34 after the one request that did not fit, so it grows by more than the single player
// needed.
INSTANTIATE_TEST_SUITE_P(Kinds, CustomPoolGrowth,
                         ::testing::Values(GrowthCase{Pool::poolType::Dynamic, 31},
                                           GrowthCase{Pool::poolType::Static, 34}));

TEST_F(SoundManagerTest, DestroyingTheManagerDestroysThePooledPlayers) {
  Start({Ticket(Key::Jump, MakeObject("Jump", 1), true)});
  manager->PlaySound(Key::Jump);
  // One idle and one playing player are watched. The playing one hangs under the listener, so it
  // would not go with the manager's own hierarchy and the clean-up has to reach it through its
  // pool.
  Ref<GameObject> custom = manager->customPlayerPool->instances.front();
  Ref<GameObject> dedicated = manager->soundPools[Key::Jump]->instances.front();
  Object::Destroy(manager->gameObject());
  engine.StepFrames(2);
  EXPECT_FALSE(custom);
  EXPECT_FALSE(dedicated);
}

TEST_F(SoundManagerTest, TheEffectSwitchIsStoredAsItStands) {
  Start({});
  // Despite its name the call flips nothing: it writes the current flag, so the caller changes
  // isSfxOn first. The flag begins true, hence 1, and storing false gives 0.
  manager->ToggleMuteSFX();
  EXPECT_EQ(PlayerPrefs::GetInt("isSoundEnabled", -1), 1);
  manager->isSfxOn = false;
  manager->ToggleMuteSFX();
  EXPECT_EQ(PlayerPrefs::GetInt("isSoundEnabled", -1), 0);
}

}  // namespace
