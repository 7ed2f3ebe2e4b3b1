/*
 * Turns the enemy content into named templates whose recipes assemble enemies, bosses, a ballista
 * with its arrow, an eraser and groups in code. RegisterEnemyTemplates loads the content and
 * copies the needed sections into the recipes; the builders run later, each time a template is
 * instantiated. BuildPuppet makes the walking body and puppet for the puppet enemies and for the
 * ragdoll and limb bosses, while the classic enemies and the ballista are built without it. Groups
 * call the same builders directly for their members. Keys left out of the content fall back to
 * defaults.
 */
#include "game/enemies/EnemyTemplates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "core/mechanics/ScaleDown.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBalance.h"
#include "engine/puppet/PuppetRig.h"
#include "engine/puppet/WalkToTargetController.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BalistaHealth.h"
#include "game/enemies/BasicEnemy.h"
#include "game/enemies/BossWalkInput.h"
#include "game/enemies/CamArrowEnemy.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/EnemyBossLimb.h"
#include "game/enemies/EnemyBossLimbController.h"
#include "game/enemies/EnemyClassic.h"
#include "game/enemies/EnemyEraserCollider.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyWalkInput.h"
#include "game/enemies/StupidBoss.h"

using namespace engine;
using nlohmann::json;

namespace quiver {
namespace {

constexpr const char* kContent = "enemies/templates";

// Default layer numbers, which the content may replace. The recipes copy this struct, so it must
// hold its final values before they are created.
struct Layers {
  int enemy = 9;      // muscles: what arrows strike
  int character = 11;  // the walking capsule
};

// The parts of a puppet character: the walking body with its animator, and the puppet.
struct PuppetParts {
  // Plain pointers to components on objects under the root. The struct owns nothing and lives only
  // as long as the builder that asked for it.
  GameObject* character = nullptr;
  Rigidbody* body = nullptr;
  CapsuleCollider* capsule = nullptr;
  Animator* animator = nullptr;
  Puppet* puppet = nullptr;
  PuppetBalance* balance = nullptr;
  WalkToTargetController* walk = nullptr;
};

// Makes two sibling objects under the root: the character, which walks and is animated, and the
// puppet, whose muscles are built against that animator. The order matters, since the puppet needs
// the animator, and the balance and the collision pairs need the puppet. Pass kinematicBody as
// true when something other than physics moves the body.
PuppetParts BuildPuppet(GameObject& root, const json& t, const Layers& layers, bool kinematicBody) {
  PuppetParts p;
  const std::string rigName = JsonRead::Get(t, "rig", "enemies/rigs/humanoid");
  const std::shared_ptr<const PuppetRig> rig = PuppetRig::Load(rigName);
  p.character = GameObject::Create("Character", root.transform());
  p.character->SetLayer(layers.character);
  p.body = p.character->AddComponent<Rigidbody>();
  // Keeps contacts from tipping the upright capsule over.
  p.body->SetFreezeRotation(true);
  p.body->SetIsKinematic(kinematicBody);
  p.body->SetMass(JsonRead::Get(t, "bodyMass", 60.f));
  p.capsule = p.character->AddComponent<CapsuleCollider>();
  p.capsule->SetRadius(0.3f);
  p.capsule->SetHeight(1.8f);
  // Half the height of 1.8, so the capsule's bottom lies at the object's origin and the character
  // stands on its pivot.
  p.capsule->SetCenter(Vector3(0.f, 0.9f, 0.f));
  p.animator = p.character->AddComponent<Animator>(JsonRead::Get(t, "controller", "enemies/anim/humanoid"));
  // Set before the puppet is built, because Puppet::Build receives this animator.
  p.animator->SetSkeleton(rig->skeleton);
  GameObject* puppetObject = GameObject::Create("Puppet", root.transform());
  p.puppet = Puppet::Build(*puppetObject, *rig, p.animator, layers.enemy);
  // The fallback is the value the puppet already holds after Build, so a key left out changes
  // nothing. The settings below work the same way.
  p.puppet->muscleSpring = JsonRead::Get(t, "muscleSpring", p.puppet->muscleSpring);
  p.puppet->muscleDamper = JsonRead::Get(t, "muscleDamper", p.puppet->muscleDamper);
  p.puppet->pinSpring = JsonRead::Get(t, "pinSpring", p.puppet->pinSpring);
  p.balance = puppetObject->AddComponent<PuppetBalance>(p.puppet);
  // The muscles lie inside or close to the capsule; without this the two would collide and push
  // each other apart.
  for (const Muscle& m : p.puppet->muscles) Physics::IgnoreCollision(p.capsule, m.collider.get());
  p.walk = p.character->AddComponent<WalkToTargetController>();
  p.walk->body = Ref<Rigidbody>(p.body);
  p.walk->animator = Ref<Animator>(p.animator);
  p.walk->balance = Ref<PuppetBalance>(p.balance);
  p.walk->moveSpeed = JsonRead::Get(t, "moveSpeed", p.walk->moveSpeed);
  return p;
}

// Fills the fields that the puppet enemies and the ragdoll boss share. Most fallbacks are the
// component's own values, but countActive and startAnimatorInactive fall back to a fixed true and
// false, whatever the component holds.
void ApplyEnemyBase(EnemyBase& e, const json& t, const PuppetParts& p) {
  e.count = JsonRead::Get(t, "count", e.count);
  e.countActive = JsonRead::Get(t, "countActive", true);
  e.pushBackOnArrowStick = JsonRead::Get(t, "pushBackOnArrowStick", e.pushBackOnArrowStick);
  e.stickyOnDeath = JsonRead::Get(t, "stickyOnDeath", e.stickyOnDeath);
  e.kinematicWhileNotActive = JsonRead::Get(t, "kinematicWhileNotActive", e.kinematicWhileNotActive);
  e.startAnimatorInactive = JsonRead::Get(t, "startAnimatorInactive", false);
  e.walkToPlayerActive = JsonRead::Get(t, "walkToPlayerActive", e.walkToPlayerActive);
  e.pushBackToStopCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  e.enemyRb = Ref<Rigidbody>(p.body);
  e.enemyCol = Ref<CapsuleCollider>(p.capsule);
  e.animator = Ref<Animator>(p.animator);
  const int hips = p.puppet->FindMuscle(JsonRead::Get(t, "hips", "hips"));
  // The shrink component goes on the hips muscle's object. If the content names a muscle that the
  // rig lacks, none is added and scaleDownHips is not set here.
  if (p.puppet->IsValidMuscle(hips)) {
    auto* shrink = p.puppet->muscles[static_cast<size_t>(hips)].rigidbody->gameObject()->AddComponent<ScaleDown>();
    shrink->scaleCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    e.scaleDownHips = Ref<ScaleDown>(shrink);
  }
}

// T must be an EnemyBase that also has the puppet, walk and hit multiplier fields set below; it is
// used with BasicEnemy and CamArrowEnemy.
template <class T>
T* BuildPuppetEnemy(GameObject& root, const json& t, const Layers& layers) {
  // The scale sits on the root, so character and puppet, both its children, share it.
  root.transform()->SetLocalScale(Vector3::one() * JsonRead::Get(t, "scale", 1.f));
  const PuppetParts p = BuildPuppet(root, t, layers, false);
  auto* enemy = root.AddComponent<T>();
  ApplyEnemyBase(*enemy, t, p);
  enemy->ragdollPuppet = Ref<Puppet>(p.puppet);
  enemy->balancePuppet = Ref<PuppetBalance>(p.balance);
  enemy->walkController = Ref<WalkToTargetController>(p.walk);
  // The walk input sits on the character and the enemy on the root, so each gets a reference to
  // the other.
  auto* input = p.character->AddComponent<EnemyWalkInput>();
  input->controller = Ref<WalkToTargetController>(p.walk);
  input->enemy = Ref<EnemyBase>(enemy);
  enemy->enemyAI = Ref<EnemyWalkInput>(input);
  // Separate unpin and force multipliers for the whole body, head, arms and spine; those left out
  // keep the component's values.
  enemy->allUnpinMlp = JsonRead::Get(t, "allUnpinMlp", enemy->allUnpinMlp);
  enemy->allForceMlp = JsonRead::Get(t, "allForceMlp", enemy->allForceMlp);
  enemy->headUnpinMlp = JsonRead::Get(t, "headUnpinMlp", enemy->headUnpinMlp);
  enemy->headForceMlp = JsonRead::Get(t, "headForceMlp", enemy->headForceMlp);
  enemy->armUnpinMlp = JsonRead::Get(t, "armUnpinMlp", enemy->armUnpinMlp);
  enemy->armForceMlp = JsonRead::Get(t, "armForceMlp", enemy->armForceMlp);
  enemy->spineUnpinMlp = JsonRead::Get(t, "spineUnpinMlp", enemy->spineUnpinMlp);
  enemy->spineForceMlp = JsonRead::Get(t, "spineForceMlp", enemy->spineForceMlp);
  return enemy;
}

// Uses the same parts as a puppet enemy, but with a kinematic body and the walk controller
// switched off, so that only the boss component drives the movement.
StupidBoss* BuildRagdollBoss(GameObject& root, const json& t, const Layers& layers) {
  root.transform()->SetLocalScale(Vector3::one() * JsonRead::Get(t, "scale", 1.f));
  const PuppetParts p = BuildPuppet(root, t, layers, true);
  auto* boss = root.AddComponent<StupidBoss>();
  ApplyEnemyBase(*boss, t, p);
  boss->puppet = Ref<Puppet>(p.puppet);
  // The same key also set the walk controller's speed in BuildPuppet; with that controller
  // disabled, this is the copy that counts.
  boss->moveSpeed = JsonRead::Get(t, "moveSpeed", boss->moveSpeed);
  boss->forceMlp = JsonRead::Get(t, "forceMlp", boss->forceMlp);
  p.walk->SetEnabled(false);  // the boss writes its own body's pose
  if (auto it = t.find("killingMuscles"); it != t.end() && it->is_array())
    for (const auto& name : *it) {
      // Entries that are not strings get -1, like unknown names, so both are logged and skipped
      // and only valid indices reach the list.
      const int index = name.is_string() ? p.puppet->FindMuscle(name.get<std::string>()) : -1;
      if (index >= 0)
        boss->killingMuscles.push_back(index);
      else
        Log::Warning("Enemy templates: the ragdoll boss has no muscle " + name.dump() + " to be a killing muscle");
    }
  return boss;
}

// Turns the muscle names listed under a key into joint references. A missing key gives an empty
// list without a warning, while a name whose muscle is unknown or has no joint is logged and left
// out.
std::vector<Ref<ConfigurableJoint>> Joints(const Puppet& puppet, const json& t, const char* key) {
  std::vector<Ref<ConfigurableJoint>> out;
  if (auto it = t.find(key); it != t.end() && it->is_array())
    for (const auto& name : *it) {
      const int index = name.is_string() ? puppet.FindMuscle(name.get<std::string>()) : -1;
      if (index >= 0 && puppet.muscles[static_cast<size_t>(index)].joint)
        out.push_back(puppet.muscles[static_cast<size_t>(index)].joint);
      else
        Log::Warning(std::string("Enemy templates: the limb boss's \"") + key + "\" names " + name.dump() +
                     ", which is no jointed muscle");
    }
  return out;
}

// The controller sits on the root, and the puppet is built under a child that alone carries the
// scale, so the root keeps its own. The boss and its walk input go on the character. The
// controller is returned because it leads to the boss through enemyChar.
EnemyBossLimbController* BuildLimbBoss(GameObject& root, const json& t, const Layers& layers) {
  GameObject* body = GameObject::Create("Boss", root.transform());
  body->transform()->SetLocalScale(Vector3::one() * JsonRead::Get(t, "scale", 1.f));
  const PuppetParts p = BuildPuppet(*body, t, layers, false);
  auto* controller = root.AddComponent<EnemyBossLimbController>();
  auto* boss = p.character->AddComponent<EnemyBoss>();
  boss->enemyPuppet = Ref<Puppet>(p.puppet);
  boss->balancePuppet = Ref<PuppetBalance>(p.balance);
  auto* walk = p.character->AddComponent<BossWalkInput>();
  walk->controller = Ref<WalkToTargetController>(p.walk);
  walk->targetPuppet = Ref<PuppetBalance>(p.balance);
  walk->stoppingDistance = JsonRead::Get(t, "stoppingDistance", 4.f);
  boss->walkInput = Ref<BossWalkInput>(walk);
  p.walk->crawlSwitch = true;
  controller->enemyChar = Ref<EnemyBoss>(boss);
  // With no mask in the content, every bit is set, so all layers count.
  controller->disconnectLayerMask = JsonRead::Get(t, "disconnectLayerMask", ~0);
  // A limb on every muscle, with its hit points and its directly attached muscles.
  const json& health = JsonRead::Section(t, "limbs");
  // Indexed by muscle index, so a name found by FindMuscle leads straight to its limb in the
  // damage sharing below.
  std::vector<EnemyBossLimb*> limbs(p.puppet->muscles.size(), nullptr);
  for (const Muscle& m : p.puppet->muscles) {
    auto* limb = m.collider->gameObject()->AddComponent<EnemyBossLimb>();
    // Looked up by muscle name; a muscle not listed gets 100.
    limb->health = JsonRead::Get(health, m.name, 100);
    limb->immediateChildren.assign(m.children.begin(), m.children.end());
    limb->col = m.collider;
    limb->limbController = Ref<EnemyBossLimbController>(controller);
    limbs[static_cast<size_t>(m.index)] = limb;
    MuscleIndexToRenderers entry;
    entry.mIndex = m.index;
    entry.limb = Ref<EnemyBossLimb>(limb);
    controller->muscleToRends.push_back(std::move(entry));
  }
  // Runs after the loop above, because a limb may share with one that comes later in the muscle
  // order. Sharing goes one way: listing B under A adds B to A's limbs but not A to B's. Unknown
  // names are skipped without a warning.
  const json& shares = JsonRead::Section(t, "shareDamage");
  for (auto it = shares.begin(); it != shares.end(); ++it) {
    const int owner = p.puppet->FindMuscle(it.key());
    if (owner < 0 || !it.value().is_array()) continue;
    for (const auto& name : it.value()) {
      const int other = name.is_string() ? p.puppet->FindMuscle(name.get<std::string>()) : -1;
      if (other >= 0) limbs[static_cast<size_t>(owner)]->otherLimbsToHealth.emplace_back(limbs[static_cast<size_t>(other)]);
    }
  }
  controller->dieCondition = Joints(*p.puppet, t, "dieCondition");
  controller->leftLeg = Joints(*p.puppet, t, "leftLeg");
  controller->rightLeg = Joints(*p.puppet, t, "rightLeg");
  return controller;
}

// The velocity-driven enemy: the classic boss, or (isBoss false) a run enemy the player runs into.
EnemyClassic* BuildClassicEnemy(GameObject& root, const json& t, const Layers& layers) {
  // There is no puppet here: the root itself carries body, capsule and animator, so it must be on
  // the layer that arrows strike.
  root.SetLayer(layers.enemy);
  root.transform()->SetLocalScale(Vector3::one() * JsonRead::Get(t, "scale", 1.f));
  auto* rb = root.AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  rb->SetMass(JsonRead::Get(t, "bodyMass", 80.f));
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(2.f);
  // Half the height of 2, which puts the capsule's bottom at the root's origin.
  capsule->SetCenter(Vector3(0.f, 1.f, 0.f));
  auto* animator = root.AddComponent<Animator>(JsonRead::Get(t, "controller", "enemies/anim/humanoid"));
  auto* enemy = root.AddComponent<EnemyClassic>();
  // Defaults to true, so the section of an ordinary run enemy has to set it to false.
  enemy->isBoss = JsonRead::Get(t, "isBoss", true);
  enemy->count = JsonRead::Get(t, "count", enemy->count);
  enemy->countActive = JsonRead::Get(t, "countActive", true);
  enemy->isScaleDownEnemy = JsonRead::Get(t, "isScaleDownEnemy", enemy->isScaleDownEnemy);
  enemy->isDeadlyEnemy = JsonRead::Get(t, "isDeadlyEnemy", enemy->isDeadlyEnemy);
  enemy->walkToPlayerActive = JsonRead::Get(t, "walkToPlayerActive", enemy->walkToPlayerActive);
  // The mere presence of the key turns the override on, even if its value equals the default.
  enemy->overrideWalkToPlayerDistance = t.contains("walkToPlayerDistance");
  enemy->walkToPlayerDistance = JsonRead::Get(t, "walkToPlayerDistance", enemy->walkToPlayerDistance);
  // Fixed here, unlike for the puppet enemies, where the content can set it.
  enemy->startAnimatorInactive = false;
  enemy->pushBackToStopCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  enemy->enemyRb = Ref<Rigidbody>(rb);
  enemy->enemyCol = Ref<CapsuleCollider>(capsule);
  enemy->animator = Ref<Animator>(animator);
  return enemy;
}

// Builds the ballista from one hit box, a fire behaviour with its fire point, a health component
// and three loose pieces. The health component gets references to the fire behaviour and to the
// pieces.
void BuildBallista(GameObject& root, const json& t) {
  auto* hitBox = root.AddComponent<BoxCollider>();
  hitBox->SetSize(Vector3(1.2f, 1.f, 1.6f));
  hitBox->SetCenter(Vector3(0.f, 0.5f, 0.f));
  auto* fire = root.AddComponent<EnemyBalistaFireBehaviour>();
  fire->anim = Ref<Animator>(root.AddComponent<Animator>("enemies/anim/ballista"));
  fire->shootPeriod = JsonRead::Get(t, "shootPeriod", 2.f);
  fire->arrowSpeed = JsonRead::Get(t, "arrowSpeed", fire->arrowSpeed);
  fire->fireStartDistance = JsonRead::Get(t, "fireStartDistance", fire->fireStartDistance);
  // Must match the name under which the arrow is registered in RegisterEnemyTemplates; rename both
  // together.
  fire->arrowToFireSample = "Ballista_Arrow";
  GameObject* point = GameObject::Create("FirePoint", root.transform());
  // The hit box reaches to z = -0.8, half of 1.6, so the point at -0.9 lies just in front of it
  // and not inside.
  point->transform()->SetLocalPosition(Vector3(0.f, 0.8f, -0.9f));
  point->transform()->SetLocalEulerAngles(Vector3(0.f, 90.f, 0.f));  // its right axis looks back at the player
  fire->firePoint = Ref<Transform>(point->transform());
  auto* health = root.AddComponent<BalistaHealth>();
  health->startHealth = JsonRead::Get(t, "startHealth", health->startHealth);
  health->damageByCount = JsonRead::Get(t, "damageByCount", health->damageByCount);
  health->fireBehaviour = Ref<EnemyBalistaFireBehaviour>(fire);
  for (int i = 0; i < 3; ++i) {
    GameObject* piece = GameObject::Create("Piece" + std::to_string(i), root.transform());
    // Puts the pieces at x = -0.4, 0 and 0.4; at 0.3 wide they leave gaps of 0.1.
    piece->transform()->SetLocalPosition(Vector3(-0.4f + 0.4f * static_cast<float>(i), 0.5f, 0.f));
    auto* box = piece->AddComponent<BoxCollider>();
    box->SetSize(Vector3(0.3f, 0.3f, 0.6f));
    // Starts disabled, so the pieces do not collide while the ballista is whole and its single hit
    // box does the work.
    box->SetEnabled(false);
    health->onExplodePieces.emplace_back(box);
  }
}

// Registers a recipe that makes the group and builds its members under it. The recipe captures the
// JSON by value because it runs after the loading function has returned and its copy is gone.
void RegisterGroup(const std::string& name, const json& t, const json& all, const Layers& layers) {
  Templates::Register(name, [t, all, layers](GameObject& root) {
    auto* group = root.AddComponent<EnemyGroup>();
    const std::string init = JsonRead::Get(t, "initType", "ArrowsReady");
    // Any text other than the two tested names, even a misspelt one, gives ArrowsReady.
    group->initType = init == "Creation" ? EnemyGroup::InitType::Creation
                      : init == "Distance" ? EnemyGroup::InitType::Distance
                                           : EnemyGroup::InitType::ArrowsReady;
    group->activateDistance = JsonRead::Get(t, "activateDistance", group->activateDistance);
    group->runDistanceChecks = true;  // the run's distance wakes a group placed by a level piece
    const std::string member = JsonRead::Get(t, "member", "Enemy_Basic");
    // The member's values come from its own top-level section, so a group places the same enemy
    // that the single template makes.
    const json& def = JsonRead::Section(all, member);
    auto it = t.find("positions");
    // Without a list, one member stands at the group's origin. A list that is present but empty
    // gives a group with no members.
    const json positions = it != t.end() && it->is_array() ? *it : json::array({json::array({0, 0})});
    int n = 0;
    for (const auto& at : positions) {
      GameObject* go = GameObject::Create(member + "_" + std::to_string(n++), root.transform());
      // A missing or non-numeric coordinate reads as 0: [1.5, 8] gives x 1.5 and z 8, while [2]
      // gives x 2 and z 0.
      const float x = at.is_array() && at.size() > 0 && at[0].is_number() ? at[0].get<float>() : 0.f;
      const float z = at.is_array() && at.size() > 1 && at[1].is_number() ? at[1].get<float>() : 0.f;
      go->transform()->SetLocalPosition(Vector3(x, 0.f, z));
      go->transform()->SetLocalEulerAngles(Vector3(0.f, 180.f, 0.f));  // facing the coming player
      // Tested first, so a section with "classic" set is built as a classic enemy whatever its
      // name. Runner-like members need that flag here, or they would fall through to BasicEnemy.
      if (member == "Boss_Classic" || JsonRead::Get(def, "classic", false)) {
        group->enemies.emplace_back(BuildClassicEnemy(*go, def, layers));
      } else if (member == "Boss_Limb") {
        EnemyBossLimbController* c = BuildLimbBoss(*go, def, layers);
        // The limb boss goes into the group's list of bosses, and it is the boss on the character
        // that is listed, not the controller.
        group->bosses.emplace_back(c->enemyChar.get());
      } else if (member == "Boss_Ragdoll") {
        group->enemies.emplace_back(BuildRagdollBoss(*go, def, layers));
      } else if (member == "Enemy_CamArrow") {
        group->enemies.emplace_back(BuildPuppetEnemy<CamArrowEnemy>(*go, def, layers));
      } else {
        // Any other member name ends here too, as a BasicEnemy with the values of that section.
        group->enemies.emplace_back(BuildPuppetEnemy<BasicEnemy>(*go, def, layers));
      }
    }
  });
}

}  // namespace

// Registers every enemy template and returns the names in order of registration. Call it before
// anything instantiates one of them by name. Missing content only logs a warning, and the
// templates are still registered.
std::vector<std::string> RegisterEnemyTemplates() {
  const json all = Resources::LoadObject(kContent);
  JsonRead::AssetScope scope(kContent);
  if (!all.is_object() || all.empty()) Log::Warning("Enemy templates: no content \"" + std::string(kContent) + "\"; defaults");
  Layers layers;
  // Read before the recipes below are made, since each captures layers by value.
  layers.enemy = JsonRead::GetLayer(all, "enemyLayer", layers.enemy);
  layers.character = JsonRead::GetLayer(all, "characterLayer", layers.character);
  std::vector<std::string> names;
  // Registers and records in one step, so the returned list stays in line with what was
  // registered.
  auto add = [&names](const std::string& name, Templates::Recipe recipe) {
    Templates::Register(name, std::move(recipe));
    names.push_back(name);
  };
  // Each recipe keeps its own copy of its section, because all is destroyed when this function
  // returns.
  const json basic = JsonRead::Section(all, "Enemy_Basic");
  const json cam = JsonRead::Section(all, "Enemy_CamArrow");
  const json ragdoll = JsonRead::Section(all, "Boss_Ragdoll");
  const json limb = JsonRead::Section(all, "Boss_Limb");
  const json ballista = JsonRead::Section(all, "Ballista");
  add("Enemy_Basic", [basic, layers](GameObject& root) { BuildPuppetEnemy<BasicEnemy>(root, basic, layers); });
  add("Enemy_CamArrow", [cam, layers](GameObject& root) { BuildPuppetEnemy<CamArrowEnemy>(root, cam, layers); });
  add("Boss_Ragdoll", [ragdoll, layers](GameObject& root) { BuildRagdollBoss(root, ragdoll, layers); });
  add("Boss_Limb", [limb, layers](GameObject& root) { BuildLimbBoss(root, limb, layers); });
  const json classic = JsonRead::Section(all, "Boss_Classic");
  add("Boss_Classic", [classic, layers](GameObject& root) { BuildClassicEnemy(root, classic, layers); });
  // These share the builder of Boss_Classic and differ from it only through their sections.
  for (const char* name : {"Enemy_Runner", "Enemy_Brute"}) {
    const json def = JsonRead::Section(all, name);
    add(name, [def, layers](GameObject& root) { BuildClassicEnemy(root, def, layers); });
  }
  add("Ballista", [ballista](GameObject& root) { BuildBallista(root, ballista); });
  add("Ballista_Arrow", [ballista](GameObject& root) {
    root.AddComponent<EnemyProjectile>();
    auto* rb = root.AddComponent<Rigidbody>();
    // With gravity off the arrow does not drop in flight, and the trigger below reports contacts
    // without pushing what it meets.
    rb->SetUseGravity(false);
    auto* tip = root.AddComponent<SphereCollider>();
    tip->SetRadius(0.15f);
    tip->SetIsTrigger(true);
  });
  const json eraser = JsonRead::Section(all, "Enemy_Eraser");
  add("Enemy_Eraser", [eraser, layers](GameObject& root) {
    auto* e = root.AddComponent<EnemyEraserCollider>();
    // Only the exact text "SPHERE" selects the sphere; anything else gives the box.
    e->eraserShape = JsonRead::Get(eraser, "shape", "BOX") == "SPHERE" ? EnemyEraserCollider::EraserShape::SPHERE
                                                                          : EnemyEraserCollider::EraserShape::BOX;
    e->sphereRadius = JsonRead::Get(eraser, "sphereRadius", e->sphereRadius);
    // One bit for each layer: with layers 9 and 11 the default mask is 512 + 2048 = 2560.
    e->enemyMask = JsonRead::Get(eraser, "enemyMask", (1 << layers.enemy) | (1 << layers.character));
    if (auto it = eraser.find("boxSize"); it != eraser.end()) {
      // All three values are checked before they are read, since get<float>() throws on a value
      // such as a string. Without the key, the component's own size stays and nothing is logged.
      if (it->is_array() && it->size() == 3 && std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
        e->boxSize = Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
      else
        Log::Warning("Enemy templates: the eraser's \"boxSize\" is not three numbers; (1, 1, 1) is used");
    }
  });
  for (const char* group : {"EnemyGroup_Basic", "EnemyGroup_CamArrow", "EnemyGroup_ClassicBoss", "EnemyGroup_RagdollBoss",
                            "EnemyGroup_LimbBoss", "EnemyGroup_Runners", "EnemyGroup_Brute"}) {
    // RegisterGroup does its own registering, so the name is added to the list by hand. A section
    // with no keys still works: it gives an ArrowsReady group with one Enemy_Basic at its origin.
    RegisterGroup(group, JsonRead::Section(all, group), all, layers);
    names.push_back(group);
  }
  return names;
}

}  // namespace quiver
