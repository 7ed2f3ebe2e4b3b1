/*
 * Gives shapes to scene objects from the "render/visuals" content, in two ways. Visuals() does its
 * setup once per engine context and hooks decorators onto templates, which call Apply on the
 * instances; PlaceVisuals applies entries directly to named scene objects and the ground. Apply
 * resolves an entry's child path, adds the mesh with AddVisual and, where asked, limbs with
 * AddLimbs. These paths share one VisualsState, held by shared pointer so that the decorators keep
 * it alive. Added children carry fixed names, by which a second pass recognises and skips them.
 */
#include "game/scenes/VisualsRecipe.h"

#include <nlohmann/json.hpp>

#include <map>
#include <cstdio>
#include <memory>

#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/puppet/Puppet.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBossLimbController.h"
#include "game/levels/LevelScript.h"
#include "game/scenes/RoadStrip.h"
#include "game/track/PowerUpHex.h"

using namespace engine;
using nlohmann::json;

namespace quiver {

namespace {

constexpr const char* kVisualName = "~Visual";
constexpr const char* kLimbName = "~Limb";

// One visual as read from content. `child` is a path below the decorated object, empty for the
// object itself; offset, rotation and scale are local to the target. An entry may have a mesh,
// limbs or both.
struct VisualEntry {
  std::string mesh;
  Color color = Color::white();
  std::string child;
  Vector3 scale = Vector3::one();
  Vector3 offset = Vector3::zero();
  Vector3 rotation = Vector3::zero();
  bool limbs = false;
  std::shared_ptr<Material> material;  // one per visual, shared by every object it decorates
};

// What the decorators share for the engine's life: the meshes parsed once from content (kept across
// every reload of the game scene) and the limb shapes made so far.
struct VisualsState {
  MeshLibrary library;
  std::map<std::string, std::shared_ptr<Mesh>> limbMeshes;
  std::shared_ptr<Material> limbMaterial;
};

VisualEntry ReadEntry(const json& j, const std::string& owner) {
  VisualEntry entry;
  entry.mesh = JsonRead::Get(j, "mesh", "");
  entry.color = JsonRead::GetColor(j, "color", entry.color);
  entry.child = JsonRead::Get(j, "child", "");
  // A single number scales all axes alike: 2 gives (2, 2, 2). Anything else is read as a vector,
  // with (1, 1, 1) as the fallback.
  if (auto it = j.find("scale"); it != j.end() && it->is_number())
    entry.scale = Vector3::one() * it->get<float>();
  else
    entry.scale = JsonRead::GetVector3(j, "scale", entry.scale);
  entry.offset = JsonRead::GetVector3(j, "offset", entry.offset);
  entry.rotation = JsonRead::GetVector3(j, "rotation", entry.rotation);
  entry.limbs = JsonRead::Get(j, "limbs", false);
  if (entry.mesh.empty() && !entry.limbs)
    Log::Warning("VisualsRecipe: the visual of '" + owner + "' names no \"mesh\"");
  entry.material = Material::Create(owner + (entry.mesh.empty() ? "" : " " + entry.mesh));
  entry.material->SetMainColor(entry.color);
  return entry;
}

std::vector<VisualEntry> ReadEntries(const json& j, const std::string& owner) {
  std::vector<VisualEntry> entries;
  if (j.is_object()) {
    entries.push_back(ReadEntry(j, owner));
  } else if (j.is_array()) {
    for (const json& e : j) {
      if (e.is_object()) entries.push_back(ReadEntry(e, owner));
      else Log::Warning("VisualsRecipe: a visual of '" + owner + "' is not an object; skipped");
    }
  } else {
    Log::Warning("VisualsRecipe: the visual of '" + owner + "' is neither an object nor a list; skipped");
  }
  return entries;
}

// A trailing '*' makes the segment a prefix: "Arm*" matches "Arm" and "ArmLeft", and "*" alone
// matches every name. Elsewhere in a segment the star is an ordinary character.
bool Matches(const std::string& name, std::string_view segment) {
  if (!segment.empty() && segment.back() == '*') return name.starts_with(segment.substr(0, segment.size() - 1));
  return name == segment;
}

// The objects at `path` below `root` (root itself for an empty path).
std::vector<GameObject*> Resolve(GameObject& root, const std::string& path) {
  // Holds all matches at the current depth. Each segment replaces them with their matching direct
  // children, so "Body/Arm*" gives every such arm under every child called Body. Once nothing
  // matches, the set stays empty and the caller decorates nothing.
  std::vector<GameObject*> at{&root};
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view segment(path.data() + start, end - start);
    start = end + 1;
    if (segment.empty()) continue;
    std::vector<GameObject*> next;
    for (GameObject* go : at)
      for (int i = 0; i < go->transform()->childCount(); ++i) {
        GameObject* child = go->transform()->GetChild(i)->gameObject();
        if (Matches(child->name(), segment)) next.push_back(child);
      }
    at = std::move(next);
  }
  return at;
}

bool HasChildNamed(const GameObject& go, const char* name) {
  for (int i = 0; i < go.transform()->childCount(); ++i)
    if (go.transform()->GetChild(i)->gameObject()->name() == name) return true;
  return false;
}

// Lets the game's own colouring reach a renderer made here where its slot is still empty.
void BindToGame(GameObject& target, Renderer* renderer) {
  // A slot that is already filled keeps its renderer, so the first visual bound to a hex wins.
  if (auto* hex = target.GetComponentInParent<PowerUpHex>(true); hex && !hex->rend) hex->rend = Ref<Renderer>(renderer);
}

MeshRenderer* AddVisual(GameObject& target, const VisualEntry& entry, VisualsState& state) {
  if (entry.mesh.empty()) return nullptr;
  // An object with a renderer but no mesh filter is completed in place. No child is made, so the
  // entry's scale, offset and rotation have no effect here.
  if (auto* own = target.GetComponent<MeshRenderer>(); own && !target.GetComponent<MeshFilter>()) {
    target.AddComponent<MeshFilter>()->SetSharedMesh(state.library.Get(entry.mesh));
    // A material the object brought along is kept, and is given the entry's colour only if it has
    // none set.
    if (!own->sharedMaterial()) own->SetSharedMaterial(entry.material);
    else if (!own->sharedMaterial()->HasProperty("_Color")) own->sharedMaterial()->SetMainColor(entry.color);
    return own;
  }
  // Because of these tests only the first entry with a mesh takes effect on a target; several
  // meshes for one object need different child paths.
  if (target.GetComponent<MeshFilter>() || HasChildNamed(target, kVisualName)) return nullptr;  // decorated already
  GameObject* visual = GameObject::Create(kVisualName, target.transform());
  visual->SetLayer(target.layer());
  Transform* t = visual->transform();
  t->SetLocalPosition(entry.offset);
  t->SetLocalEulerAngles(entry.rotation);
  t->SetLocalScale(entry.scale);
  visual->AddComponent<MeshFilter>()->SetSharedMesh(state.library.Get(entry.mesh));
  auto* renderer = visual->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(entry.material);
  BindToGame(target, renderer);
  return renderer;
}

// Returns the collider's shape as a mesh and reports through `centre` and `euler` how to place it.
// Both are set before the cache lookup, since colliders of the same shape can differ in centre and
// direction.
std::shared_ptr<Mesh> LimbMesh(VisualsState& state, const Collider& collider, Vector3& centre, Vector3& euler) {
  char key[96];
  MeshBuilder builder;
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    centre = capsule->center();
    // The capsule mesh stands along y, so direction 0 (x) is turned 90 degrees about z and
    // direction 2 (z) 90 degrees about x.
    euler = capsule->direction() == 0 ? Vector3(0.f, 0.f, 90.f) : capsule->direction() == 2 ? Vector3(90.f, 0.f, 0.f) : Vector3::zero();
    std::snprintf(key, sizeof key, "capsule %.3f %.3f", capsule->radius(), capsule->height());
    if (auto it = state.limbMeshes.find(key); it != state.limbMeshes.end()) return it->second;
    builder.AddCapsule(capsule->radius(), capsule->height(), {}, Color::white(), 12, 3);
  } else if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    centre = box->center();
    euler = Vector3::zero();
    const Vector3 s = box->size();
    // The key rounds sizes to three decimals: 0.2 by 0.5 by 0.1 becomes "box 0.200 0.500 0.100".
    // Boxes that round alike share a mesh.
    std::snprintf(key, sizeof key, "box %.3f %.3f %.3f", s.x, s.y, s.z);
    if (auto it = state.limbMeshes.find(key); it != state.limbMeshes.end()) return it->second;
    builder.AddBox({Vector3::zero(), Quaternion::identity(), s});
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    centre = sphere->center();
    euler = Vector3::zero();
    std::snprintf(key, sizeof key, "sphere %.3f", sphere->radius());
    if (auto it = state.limbMeshes.find(key); it != state.limbMeshes.end()) return it->second;
    // The sphere is given by its full size, hence twice the radius: 0.25 gives 0.5 on each axis.
    builder.AddSphere({Vector3::zero(), Quaternion::identity(), Vector3::one() * (2.f * sphere->radius())}, Color::white(), 12, 6);
  } else {
    return nullptr;
  }
  auto mesh = builder.BuildMesh(std::string("Limb ") + key);
  state.limbMeshes.emplace(key, mesh);
  return mesh;
}

// A limb under every muscle of every puppet below `root`, shaped as the muscle's collider.
void AddLimbs(GameObject& root, VisualsState& state) {
  for (Puppet* puppet : root.GetComponentsInChildren<Puppet>(true)) {
    auto* enemy = puppet->gameObject()->GetComponentInParent<EnemyBase>(true);
    auto* limbBoss = puppet->gameObject()->GetComponentInParent<EnemyBossLimbController>(true);
    for (const Muscle& m : puppet->muscles) {
      Collider* collider = m.collider.get();
      // The name test keeps a repeated pass from adding a second limb to the same collider.
      if (!collider || HasChildNamed(*collider->gameObject(), kLimbName)) continue;
      Vector3 centre, euler;
      std::shared_ptr<Mesh> mesh = LimbMesh(state, *collider, centre, euler);
      if (!mesh) continue;
      GameObject* limb = GameObject::Create(kLimbName, collider->transform());
      limb->SetLayer(collider->gameObject()->layer());
      limb->transform()->SetLocalPosition(centre);
      limb->transform()->SetLocalEulerAngles(euler);
      limb->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
      auto* renderer = limb->AddComponent<MeshRenderer>();
      renderer->SetSharedMaterial(state.limbMaterial);
      if (enemy) {
        // The first limb fills an empty main slot and the later ones go to the extra list. If the
        // slot is already filled, all limbs become extras.
        if (!enemy->rend) enemy->rend = Ref<Renderer>(renderer);
        else enemy->extraRenderersForColorChange.emplace_back(renderer);
      }
      // Limbs are also listed under their muscle's index, so that the boss can reach the renderers
      // of one muscle.
      if (limbBoss)
        for (MuscleIndexToRenderers& entry : limbBoss->muscleToRends)
          if (entry.mIndex == m.index) entry.rends.emplace_back(renderer);
    }
  }
}

void Apply(GameObject& root, const std::vector<VisualEntry>& entries, VisualsState& state) {
  for (const VisualEntry& entry : entries) {
    for (GameObject* target : Resolve(root, entry.child)) {
      AddVisual(*target, entry, state);
      if (entry.limbs) AddLimbs(*target, state);
    }
  }
}

// The engine context's visuals: made at the engine's first game scene, when the decorators of every
// template named in content are added, so each instance is decorated as it is built.
struct EngineVisuals {
  std::shared_ptr<VisualsState> state;
  std::vector<std::string> decorated;  // template names
};

void DecorateRoad(const json& road, EngineVisuals& visuals) {
  const std::string name = JsonRead::Get(road, "template", "Level");
  auto material = Material::Create("Road");
  material->SetMainColor(JsonRead::GetColor(road, "color", Color(0.35f, 0.36f, 0.4f, 1.f)));
  const float width = JsonRead::Get(road, "width", 6.f);
  // The lambda outlives this call, so it holds the material and width by value; every road built
  // from the template shares that one material.
  Templates::Decorate(name, [material, width](GameObject& root) {
    // On the level object itself: the level clears every child of it when it lays the pieces out.
    auto* script = root.GetComponent<LevelScript>();
    if (!script || root.GetComponent<RoadStrip>()) return;
    root.AddComponent<MeshFilter>();
    root.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    auto* strip = root.AddComponent<RoadStrip>();
    strip->level = Ref<LevelScript>(script);
    strip->width = width;
  });
  visuals.decorated.push_back(name);
}

EngineVisuals* Visuals() {
  EngineContext& context = EngineContext::Require("VisualsRecipe");
  // Returning the stored visuals here keeps the decorators from being added twice. Further down
  // the result can be null, when the context does not take the new ones, so callers must check it.
  if (EngineVisuals* visuals = context.services().Find<EngineVisuals>()) return visuals;
  const json& content = Resources::LoadObject("render/visuals");
  JsonRead::AssetScope scope("render/visuals");
  if (!content.is_object() || content.empty()) Log::Warning("VisualsRecipe: no visuals content; objects are drawn without shapes");
  auto made = std::make_unique<EngineVisuals>();
  made->state = std::make_shared<VisualsState>();
  made->state->library = MeshLibrary::Load("render/meshes");
  made->state->limbMaterial = Material::Create("Limb");
  made->state->limbMaterial->SetMainColor(JsonRead::GetColor(content, "limbColor", Color(0.9f, 0.3f, 0.25f, 1.f)));
  const json& templates = JsonRead::Section(content, "templates");
  for (auto it = templates.begin(); it != templates.end(); ++it) {
    // Entries are read once here, so all instances of a template share the same materials. The
    // decorator is a joint owner and can run long after this function returns.
    auto entries = std::make_shared<const std::vector<VisualEntry>>(ReadEntries(it.value(), it.key()));
    Templates::Decorate(it.key(), [entries, state = made->state](GameObject& root) { Apply(root, *entries, *state); });
    made->decorated.push_back(it.key());
  }
  if (auto it = content.find("road"); it != content.end() && it->is_object()) DecorateRoad(*it, *made);
  EngineVisuals* visuals = context.services().Add(std::move(made));
  if (!visuals) Log::Warning("VisualsRecipe: the engine keeps no visuals now; objects are drawn without shapes");
  return visuals;
}

}  // namespace

void PrepareVisuals() { Visuals(); }

void PlaceVisuals() {
  EngineVisuals* visuals = Visuals();
  if (!visuals) return;
  for (const std::string& name : visuals->decorated)
    if (!Templates::Has(name)) Log::Warning("VisualsRecipe: no template '" + name + "' to give a visual");

  const json& content = Resources::LoadObject("render/visuals");
  JsonRead::AssetScope scope("render/visuals");
  // The scene-wide objects are one of a name each, placed by the other recipes.
  const json& objects = JsonRead::Section(content, "objects");
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    GameObject* go = World::Current().Find(it.key());
    if (!go) {
      Log::Warning("VisualsRecipe: no object '" + it.key() + "' in the scene to give a visual");
      continue;
    }
    // These entries are read anew on each call, so their materials are not carried over from one
    // call to the next as those of the templates are.
    Apply(*go, ReadEntries(it.value(), it.key()), *visuals->state);
  }
  if (auto it = content.find("ground"); it != content.end() && it->is_object()) {
    // A bare holder: it has no renderer of its own, so the shape of an entry without a child path
    // goes on a child, where the entry's offset and scale apply.
    GameObject* ground = GameObject::Create("~Ground");
    Apply(*ground, ReadEntries(*it, "Ground"), *visuals->state);
  }
}

std::vector<std::string> TemplatesWithVisuals() {
  std::vector<std::string> names;
  // Only looks the visuals up, without preparing them, so the list is empty if none exist yet.
  if (EngineVisuals* visuals = EngineContext::Find<EngineVisuals>())
    for (const std::string& name : visuals->decorated)
      if (Templates::Has(name)) names.push_back(name);
  return names;
}

}  // namespace quiver
