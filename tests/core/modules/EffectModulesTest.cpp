/*
 * Tests effect modules, small components with one activation call, and the containers, sequences
 * and registries that fire them. A recording module appends its label to a list owned by the
 * fixture, and listeners write to the same list, so firing order and repetition can be compared.
 * Components that read their fields on waking are created on inactive objects, configured and then
 * woken. Simulated time drives delays, cooldowns and tweens, while the remaining modules are
 * activated and checked at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clients/haptics/HapticPlayer.h"
#include "core/base/UtilityRoutines.h"
#include "core/feedback/HapticManager.h"
#include "core/feedback/TweenController.h"
#include "core/modules/ActivateSequenceUnit.h"
#include "core/modules/CustomEffectsController.h"
#include "core/modules/EffectModuleCustomEffectCaller.h"
#include "core/modules/EffectModuleMaterialPropertyLerpColor.h"
#include "core/modules/EffectModulePlayAnimation.h"
#include "core/modules/EffectModulePlayHaptic.h"
#include "core/modules/EffectModuleSetActive.h"
#include "core/modules/EffectModuleSetParticleEmission.h"
#include "core/modules/EffectModuleTweenCreator.h"
#include "core/modules/EffectModulesContainer.h"
#include "core/modules/SequenceEffectModule.h"
#include "core/modules/SetActiveSequence.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

// Recorder objects are created by the engine and hold no link to the fixture, so they reach the
// current test's list through this pointer. Null means that nothing is recorded.
std::vector<std::string>* gRecord = nullptr;

class Recorder : public EffectModule {
 public:
  std::string label;
  void ActivateModule() override {
    if (gRecord) gRecord->push_back(label);
  }
};

class ModulesTest : public ::testing::Test {
 protected:
  ModulesTest() { gRecord = &record; }
  // A destructor's body runs before the members are destroyed, so the pointer is already null
  // while the engine is torn down.
  ~ModulesTest() override { gRecord = nullptr; }

  std::vector<std::string> record;  // written by modules and listeners, so before the engine
  Engine engine;
  UtilityRoutines* host = GameObject::Create("host")->AddComponent<UtilityRoutines>();

  Ref<EffectModule> Module(const std::string& label) {
    auto* m = GameObject::Create(label)->AddComponent<Recorder>();
    m->label = label;
    return Ref<EffectModule>(m);
  }
  template <class T>
  T* Asleep(const char* name) {
    // Deactivating the object before adding the component holds back its wake-up code until Wake
    // is called, leaving time to fill in its fields.
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  static void Wake(Component* c) { c->gameObject()->SetActive(true); }
};

TEST_F(ModulesTest, DelayedContainerFiresModulesThenListenersAfterHalfASecond) {
  for (const bool oneTime : {true, false}) {
    record.clear();
    EffectModulesContainer container;
    container.modules = {Module("a"), Module("b")};
    container.delayedCall = true;
    // The operator's result is discarded: the expression itself adds the listener to the
    // container.
    container + [this] { record.push_back("listener"); };
    const float start = Time::time();
    container.Activate(oneTime);
    engine.Simulate(0.45);
    EXPECT_TRUE(record.empty());
    engine.Simulate(0.1);
    EXPECT_EQ(record, (std::vector<std::string>{"a", "b", "listener"}));
    EXPECT_GE(Time::time() - start, 0.5f);
    container.ActivateIgnoreDelay(false);
    // The first activation leaves three entries. After a one-time call the listener is gone, so
    // the second adds two modules and makes 5; otherwise it adds all three and makes 6.
    EXPECT_EQ(record.size(), oneTime ? 5u : 6u) << "oneTime " << oneTime;
  }
}

TEST_F(ModulesTest, DelayedActivationOfAContainerThatIsGoneIsDropped) {
  auto container = std::make_unique<EffectModulesContainer>();
  // The module lives on its own object and survives the container, so an empty record means that
  // the delayed call itself was dropped.
  container->modules = {Module("a")};
  container->delayedCall = true;
  container->Activate(true);
  container.reset();  // the owner went away before the delay ended
  engine.Simulate(1.0);
  EXPECT_TRUE(record.empty());
}

TEST_F(ModulesTest, ColourLerpRestartsFromItsStartAndHonoursItsCooldown) {
  auto material = Material::Create("m");
  material->SetColor("_Tint", Color(0.f, 0.f, 0.f, 1.f));
  auto* lerp = Asleep<EffectModuleMaterialPropertyLerpColor>("flash");
  auto* first = GameObject::Create("r1")->AddComponent<MeshRenderer>();
  auto* second = GameObject::Create("r2")->AddComponent<MeshRenderer>();
  first->SetSharedMaterial(material);
  second->SetSharedMaterial(material);
  lerp->rends = {Ref<Renderer>(first), Ref<Renderer>(second)};
  lerp->targetPropName = "_Tint";
  lerp->targetColor = Color(1.f, 0.f, 0.f, 1.f);
  lerp->effectDuration = 1.f;
  lerp->isCooldownActive = true;
  Wake(lerp);
  // On waking, the first renderer is taken out of the list as the main target. The remaining one
  // must still follow it.
  EXPECT_EQ(lerp->targetRenderer.get(), first);
  EXPECT_EQ(lerp->rends.size(), 1u);

  lerp->ActivateModule();
  engine.Simulate(0.2);
  const float redAt02 = second->ResolvedColor(0, "_Tint").r;
  EXPECT_GT(redAt02, 0.1f);
  EXPECT_FLOAT_EQ(first->ResolvedColor(0, "_Tint").r, redAt02);
  lerp->ActivateModule();  // 0.2 s after: in the cooldown, ignored
  engine.Simulate(0.2);
  // A restart at the ignored call would bring the red value back to what it was after 0.2 s; a
  // higher value shows the first run continued.
  EXPECT_GT(second->ResolvedColor(0, "_Tint").r, redAt02);
  // Now 0.4 s after the first call. An accepted activation sets the start colour at once, before
  // time advances.
  lerp->ActivateModule();  // past the cooldown: from the start colour again
  EXPECT_FLOAT_EQ(second->ResolvedColor(0, "_Tint").r, 0.f);
  engine.Simulate(1.5);
  EXPECT_GT(second->ResolvedColor(0, "_Tint").r, 0.95f);
  // The lerp works through per-renderer values, so other users of the same material keep their
  // colour.
  EXPECT_EQ(material->GetColor("_Tint"), Color(0.f, 0.f, 0.f, 1.f));  // the shared material is untouched
}

TEST_F(ModulesTest, SetActiveClosesThenOpens) {
  GameObject* both = GameObject::Create("both");
  GameObject* closed = GameObject::Create("closed");
  auto* m = GameObject::Create("m")->AddComponent<EffectModuleSetActive>();
  m->objectsToClose = {Ref<GameObject>(both), Ref<GameObject>(closed)};
  // Listing one object on both sides reveals the order: opening first and closing second would
  // leave it inactive.
  m->objectsToOpen = {Ref<GameObject>(both)};
  m->ActivateModule();
  EXPECT_TRUE(both->activeSelf());
  EXPECT_FALSE(closed->activeSelf());
}

TEST_F(ModulesTest, SetActiveSequenceSwitchesOffOnEnableAndAgainAfterTheDelay) {
  GameObject* light = GameObject::Create("light");
  GameObject* sign = GameObject::Create("sign");
  auto* seq = Asleep<SetActiveSequence>("seq");
  ActivateSequenceUnit on;
  // The empty reference must be skipped without stopping the rest of the unit.
  on.affectedObjects = {Ref<GameObject>(light), Ref<GameObject>()};
  on.activateDelay = 0.5f;
  ActivateSequenceUnit off;
  off.affectedObjects = {Ref<GameObject>(sign)};
  off.deactivate = true;
  seq->activateSequenceUnits = {on, off};
  Wake(seq);
  // Waking switches off the objects of both units, even the sign, whose own unit is meant to
  // deactivate.
  EXPECT_FALSE(light->activeSelf());
  EXPECT_FALSE(sign->activeSelf());
  // Switched on by hand so that the unit's later switch-off can be seen. It falls due between 0.6
  // and 1.1 s.
  sign->SetActive(true);
  engine.Simulate(0.6);
  EXPECT_TRUE(light->activeSelf());
  EXPECT_TRUE(sign->activeSelf());
  engine.Simulate(0.5);
  EXPECT_FALSE(sign->activeSelf());
  seq->gameObject()->SetActive(false);
  EXPECT_FALSE(light->activeSelf());
}

TEST_F(ModulesTest, ModuleSequenceUsesRealOrScaledSeconds) {
  for (const bool unscaled : {false, true}) {
    record.clear();
    auto* seq = Asleep<SequenceEffectModule>("seq");
    EffectModuleSequenceUnit unit;
    unit.affectedModules = {Module("x")};
    unit.activateDelay = 0.5f;
    seq->sequenceModuleUnits = {unit};
    seq->useUnscaledTime = unscaled;
    Time::SetTimeScale(0.5f);
    Wake(seq);
    engine.Simulate(0.6);  // real seconds: 0.3 scaled
    EXPECT_EQ(record.size(), unscaled ? 1u : 0u) << "unscaled " << unscaled;
    // 1.1 real seconds are now 0.55 scaled ones, so the scaled sequence fires as well. The
    // unscaled one must not fire twice.
    engine.Simulate(0.5);
    EXPECT_EQ(record.size(), 1u);
    // The time scale is global, so it is reset before other work depends on it.
    Time::SetTimeScale(1.f);
  }
}

TEST_F(ModulesTest, AnimationWithoutAnimatorLogsAnError) {
  testing_support::LogCapture log;
  auto* m = GameObject::Create("anim")->AddComponent<EffectModulePlayAnimation>();
  // The hash is ready as soon as the component exists, taken from its default state name.
  EXPECT_EQ(m->animStateHash, Animator::StringToHash("TEST_STATE"));
  m->ActivateModule();
  EXPECT_TRUE(log.Contains("Animator is null"));
  EXPECT_EQ(log.Count(LogSeverity::Error), 1);
}

TEST_F(ModulesTest, ParticleBurstCountIsWrittenBackBeforeTheSwitch) {
  auto* ps = GameObject::Create("ps")->AddComponent<ParticleSystem>();
  ps->emission().SetBursts({ParticleSystem::Burst{}, ParticleSystem::Burst{}});
  auto* m = GameObject::Create("m")->AddComponent<EffectModuleSetParticleEmission>();
  m->ps = Ref<ParticleSystem>(ps);
  m->setParticleEmissionCount = true;
  // Index 1 picks the second burst. The first keeps its default count of 30, showing that a single
  // burst was changed.
  m->particleEmissionBurstIndex = 1;
  m->particleEmissionBurstCount = 4;
  m->ActivateModule();
  EXPECT_EQ(ps->emission().GetBurst(1).count, 4);
  EXPECT_EQ(ps->emission().GetBurst(0).count, 30);
  EXPECT_FALSE(ps->emission().enabled);
}

TEST_F(ModulesTest, HapticModulePlaysItsKindThroughTheManager) {
  clients::HapticPlayer::Use(nullptr);
  // Cleared before the manager is created, so it starts without preferences stored by earlier
  // runs.
  PlayerPrefs::DeleteAll();
  GameObject::Create("haptics")->AddComponent<HapticManager>();
  auto* m = GameObject::Create("m")->AddComponent<EffectModulePlayHaptic>();
  m->hapticType = clients::HapticTypes::MediumImpact;
  m->ActivateModule();
  ASSERT_EQ(clients::HapticPlayer::Current().played().size(), 1u);
  EXPECT_EQ(clients::HapticPlayer::Current().played()[0].type, clients::HapticTypes::MediumImpact);
}

TEST_F(ModulesTest, PresetsPlayByTypeAndKeepTheirListeners) {
  auto* registry = Asleep<CustomEffectsController>("effects");
  EffectPreset early;
  early.effects->modules = {Module("early")};
  EffectPreset late;
  late.effects->modules = {Module("late")};
  registry->effectPresets.clear();
  registry->effectPresets.push_back(std::move(early));
  registry->effectPresets.push_back(std::move(late));
  Wake(registry);
  // Attached after waking, to the registry's own preset. The listener being heard below shows that
  // playback uses this container and not an earlier copy.
  registry->effectPresets[1].effects.value() + [this] { record.push_back("listener"); };
  auto* caller = GameObject::Create("caller")->AddComponent<EffectModuleCustomEffectCaller>();
  caller->effectTypes = {EffectPresetType::Test, EffectPresetType::Test};
  caller->ActivateModule();
  // Both presets keep the default type, so they compete for it and the later one wins. The
  // listener appearing twice shows that playing a preset does not remove it.
  EXPECT_EQ(record, (std::vector<std::string>{"late", "listener", "late", "listener"}));
}

TEST_F(ModulesTest, TweenGroupLabelsItsSlotsAndPlaysTheirInstructions) {
  GameObject* tpl = GameObject::Create("tpl");
  auto* scale = tpl->AddComponent<TweenAnimation>();
  scale->animationType = TweenAnimationType::Scale;
  scale->target = Ref<Component>(tpl->transform());
  scale->endValueV3 = {2.f, 2.f, 2.f};
  scale->duration = 0.2f;
  auto* controller = Asleep<TweenController>("tweens");
  controller->tweenTypeContainers = {{TweenTemplateType::BumpBig, {Ref<TweenAnimation>(scale)}}};
  // The controller has to be awake before ChangeTypes, which looks up the templates registered for
  // the group's type.
  Wake(controller);

  auto* creator = GameObject::Create("creator")->AddComponent<EffectModuleTweenCreator>();
  ModuleTweenGroup group;
  group.tweenType = TweenTemplateType::BumpBig;
  group.ChangeTypes();
  // One slot is made for the template's single animation, labelled with the type of component it
  // targets.
  ASSERT_EQ(group.tweenContainers.size(), 1u);
  EXPECT_EQ(group.tweenContainers[0]->compType, "Transform");
  GameObject* coin = GameObject::Create("coin");
  group.tweenContainers[0]->inst.targetComponent = Ref<Component>(coin->transform());
  group.tweenContainers[0]->inst.customMultiplier = 1.5f;
  group.tweenContainers.push_back(std::nullopt);  // an absent slot is skipped, not counted
  creator->tweenGroups = {group};
  creator->ActivateModule();
  engine.Simulate(0.3);
  // The template's end value is scaled by the slot's multiplier, 2 * 1.5 = 3, and applied to the
  // coin instead of the template's own target.
  EXPECT_EQ(coin->transform()->localScale(), Vector3(3.f, 3.f, 3.f));
}

}  // namespace
