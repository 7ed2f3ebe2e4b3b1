/*
 * Builds the game scene's HUD, cover, camera rig and feedback services in code, taking tuning from
 * "flow/scene" with the values written here as fallbacks. PlaceFlow runs first and hands each
 * created object to the manager that will use it. LayOutHud follows once other recipes have added
 * their parts, and ConfigureStateMachine then fills the state machine before it wakes. Managers
 * that need references follow one pattern: the object is made inactive, its component is added and
 * filled, and only then is it activated. Breaking that order would let a manager wake with empty
 * fields.
 */
#include "game/scenes/FlowRecipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/camera/CameraManager.h"
#include "core/camera/GenericFollower.h"
#include "core/feedback/CameraShakeManager.h"
#include "core/feedback/CameraShaker.h"
#include "core/feedback/HapticManager.h"
#include "core/sound/SoundModule.h"
#include "core/ui/CanvasMessageText.h"
#include "core/ui/InputController.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutApplier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyAmountSubscriberText.h"
#include "game/hud/BackgroundManager.h"
#include "game/hud/InterlevelProgressBar.h"
#include "game/hud/UIManager.h"
#include "game/states/GameStatesController.h"

using namespace engine;

namespace quiver {
namespace {

// PlaceLevelBar names the nodes from this count, Node0 to Node4, so a layout that addresses them
// by name has to keep step with it.
constexpr int kLevelBarNodes = 5;
// Each picture needs its own sprite: 3 asks for theme_0, theme_1 and theme_2.
constexpr int kThemePictures = 3;
// Used both to register the message template and to tell CanvasMessageText which one to copy, so
// the two names can't drift apart.
constexpr const char* kMessageBlock = "MessageBlock";
constexpr int kMessagesOrder = 300;  // above the panels and popups, under the cover (500)

// A camera point: world pose when `parent` is none, else a local pose under it (it moves along).
Ref<Transform> CameraPoint(const nlohmann::json& camera, const char* key, const char* name, Transform* parent,
                           Vector3 position, Vector3 euler) {
  // `position` and `euler` are the fallbacks for whatever the section under `key` leaves out.
  const nlohmann::json& point = JsonRead::Section(camera, key);
  // The local setters below serve both cases, because without a parent a local pose is the same as
  // a world pose.
  Transform* t = GameObject::Create(name, parent)->transform();
  t->SetLocalPosition(JsonRead::GetVector3(point, "position", position));
  t->SetLocalEulerAngles(JsonRead::GetVector3(point, "euler", euler));
  return Ref<Transform>(t);
}

// Makes a hidden panel under the canvas and stores it in the manager's field that `field` points
// to. The returned pointer lets the caller fill the panel while it is still inactive. `field` is
// written without a check, so it must not be null.
GameObject* Panel(const char* name, Transform* canvas, Ref<GameObject>* field) {
  GameObject* panel = GameObject::Create(name, canvas);
  panel->AddComponent<RectTransform>();
  panel->SetActive(false);
  *field = Ref<GameObject>(panel);
  return panel;
}

// Adds the RectTransform before anything else, so callers can add graphics to the object or fetch
// the RectTransform from it straight away, as PlaceHud does for MoneyCollector.
GameObject* UiObject(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  return go;
}

// Returns the component rather than the object, since callers go on to take its transform or its
// object for the fields they fill.
Image* MakeImage(const char* name, Transform* parent, const char* sprite = "") {
  auto* image = UiObject(name, parent)->AddComponent<Image>();
  image->SetSprite(sprite);
  return image;
}

// Returns a Ref so that the label can go straight into a manager's list or field.
Ref<Text> MakeText(const char* name, Transform* parent, const char* text = "") {
  auto* label = UiObject(name, parent)->AddComponent<Text>();
  label->SetText(text);
  return Ref<Text>(label);
}

// The Image shares the button's object, while the label is a child named "Text". Every button has
// that same child name, so a label is told apart by its parent.
Ref<Button> MakeButton(const char* name, Transform* parent, const char* label) {
  GameObject* go = UiObject(name, parent);
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  MakeText("Text", go->transform(), label);
  return Ref<Button>(button);
}

// The row of level nodes under the merge screen's level label, with the boss and bonus icons and
// the current and next theme pictures at its ends.
void PlaceLevelBar(Transform* parent, UIManager& ui) {
  // Kept inactive until the end of the function, so InterlevelProgressBar wakes with its nodes,
  // icons and pictures in place.
  GameObject* barObject = UiObject("LevelBar", parent);
  barObject->SetActive(false);
  auto* bar = barObject->AddComponent<InterlevelProgressBar>();
  GameObject* nodes = UiObject("Nodes", barObject->transform());
  // Nodes are appended in the order of their names, so Node3 is also bar->nodes[3].
  for (int i = 0; i < kLevelBarNodes; ++i) {
    const std::string name = "Node" + std::to_string(i);
    Image* node = MakeImage(name.c_str(), nodes->transform(), "level_node");
    // Each node carries its own boss marker, hidden from the start; it is not kept in a field of
    // the bar, only as a child of the node.
    MakeImage("Marker", node->transform(), "level_node_boss")->gameObject()->SetActive(false);
    bar->nodes.emplace_back(node);
  }
  bar->bossIcon = Ref<Transform>(MakeImage("BossIcon", barObject->transform(), "boss_icon")->transform());
  bar->bonusIcon = Ref<Transform>(MakeImage("BonusIcon", barObject->transform(), "bonus_icon")->transform());
  // The two theme references are bare rectangles without an image: they give places at the bar's
  // ends, and the pictures made below are separate objects.
  bar->currentThemeReference = Ref<Transform>(UiObject("CurrentTheme", barObject->transform())->transform());
  bar->nextThemeReference = Ref<Transform>(UiObject("NextTheme", barObject->transform())->transform());
  for (int i = 0; i < kThemePictures; ++i) {
    const std::string name = "Theme" + std::to_string(i);
    // For i = 2 this makes the object "Theme2" with the sprite "theme_2".
    const std::string sprite = "theme_" + std::to_string(i);
    bar->themeImages.emplace_back(MakeImage(name.c_str(), barObject->transform(), sprite.c_str())->transform());
  }
  GameObject* fresh = MakeText("NewTheme", barObject->transform(), "NEW")->gameObject();
  fresh->SetActive(false);
  bar->newThemeIcon = Ref<GameObject>(fresh);
  // The front label is the one on the BeforeGameUI panel, so PlaceHud must add it before calling
  // this function. With an empty list the bar's levelText simply stays unset.
  if (!ui.levelTexts.empty() && ui.levelTexts.front()) bar->levelText = Ref<GameObject>(ui.levelTexts.front()->gameObject());
  // Placed under `parent` beside the bar, not inside it, so switching the bar off does not take
  // this label with it.
  GameObject* boss = MakeText("BossLevelText", parent, "BOSS LEVEL")->gameObject();
  boss->SetActive(false);
  bar->bossLevelText = Ref<GameObject>(boss);
  barObject->SetActive(true);
}

// Short messages to the player ("Network Not Found!", "Ad not loaded!", "Watch Failed"): a pill near
// the top third, over every panel and popup, under the cover.
void PlaceMessages(Transform* canvas) {
  // The lambda runs for each copy made from the template. It applies the layout itself because
  // copies made after LayOutHud has run would not be reached by that pass.
  Templates::Register(kMessageBlock, [](GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Image>();
    MakeText("Label", root.transform());
    LayoutApplier::Apply(root);
  });
  GameObject* layer = UiObject("Messages", canvas);
  auto* order = layer->AddComponent<Canvas>();
  // A nested canvas needs this to sort by its own order of 300 instead of following the HUD canvas
  // it sits in.
  order->SetOverrideSorting(true);
  order->SetSortingOrder(kMessagesOrder);
  // Inactive until both the template name and the anchor label are set on CanvasMessageText.
  layer->SetActive(false);
  auto* messages = layer->AddComponent<CanvasMessageText>();
  messages->messageTemplate = kMessageBlock;
  // Where the copies appear; the placed label itself shows nothing.
  Ref<Text> anchor = MakeText("MessageText", layer->transform());
  // Only the Text component is switched off; the object stays active, so its transform can still
  // serve as a position.
  anchor->SetEnabled(false);
  messages->messageText = anchor;
  layer->SetActive(true);
}

// Creates the HUD canvas, then UIManager with its panels and labels, then the messages and the
// cover. Later siblings draw over earlier ones, so the order of the Panel calls also decides which
// panel lies on top.
void PlaceHud() {
  GameObject* canvasObject = GameObject::Create("HUD");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>()->SetReferenceResolution(CanvasScaler::kReferenceResolution);
  Transform* canvas = canvasObject->transform();

  GameObject* uiObject = GameObject::Create("UIManager");
  // Stays inactive while the panels, labels and buttons below are stored in its fields; it is
  // activated after the last button is set.
  uiObject->SetActive(false);
  auto* ui = uiObject->AddComponent<UIManager>();
  GameObject* before = Panel("BeforeGameUI", canvas, &ui->beforeGameUI);
  Panel("InGameUI", canvas, &ui->inGameUI);
  Panel("EndGameUI", canvas, &ui->endGameUI);
  GameObject* common = Panel("CommonInGameUI", canvas, &ui->commonIngameUI);
  GameObject* bar = Panel("MergeProgressBar", canvas, &ui->mergeProgressBar);
  // The coin total with its icon at the top right.
  GameObject* currency = Panel("CurrencyPanel", canvas, &ui->currencyPanel);
  MakeImage("CoinIcon", currency->transform(), "coin");
  Ref<Text> coins = MakeText("CoinText", currency->transform());
  // The subscriber sits on the very label it holds in countText, so it lives and is hidden
  // together with the coin panel.
  coins->gameObject()->AddComponent<MoneyAmountSubscriberText>()->countText = coins;
  GameObject* win = Panel("WinUI", canvas, &ui->winUI);
  Panel("BigWinUI", canvas, &ui->bigWinUI);
  GameObject* noAdWin = Panel("NoAdWinUI", canvas, &ui->noAdWinUI);
  GameObject* fail = Panel("FailUI", canvas, &ui->failUI);

  // The order of these two matters: the first entry becomes the level label that PlaceLevelBar
  // links to the bar, the second belongs to the panel shown during the run.
  ui->levelTexts.push_back(MakeText("LevelText", before->transform()));
  ui->levelTexts.push_back(MakeText("LevelText", common->transform()));
  PlaceLevelBar(before->transform(), *ui);
  GameObject* backdrop = UiObject("ProgressBarBackground", bar->transform());
  backdrop->AddComponent<Image>();
  ui->progressBarBackground = Ref<CanvasGroup>(backdrop->AddComponent<CanvasGroup>());
  // The backdrop is active inside its panel but fully transparent, so showing the panel does not
  // reveal it until the alpha is raised.
  ui->progressBarBackground->SetAlpha(0.f);
  ui->numberLevelTexts.push_back(MakeText("LevelNumber", bar->transform()));
  ui->numberNextLevelTexts.push_back(MakeText("NextLevelNumber", bar->transform()));
  // A direct child of the canvas rather than of the coin panel, so it keeps a usable position even
  // while that panel is hidden.
  ui->moneyCollector = Ref<RectTransform>(UiObject("MoneyCollector", canvas)->GetComponent<RectTransform>());
  GameObject* best = MakeText("NewHexScoreText", canvas, "NEW BEST!")->gameObject();
  best->SetActive(false);
  ui->newHexScoreText = Ref<GameObject>(best);
  ui->commonInGameLevelText = Ref<GameObject>(MakeText("RunLevelLabel", common->transform())->gameObject());
  GameObject* bossLabel = MakeText("RunBossLabel", common->transform(), "BOSS LEVEL")->gameObject();
  bossLabel->SetActive(false);
  ui->commonInGameBossLevelText = Ref<GameObject>(bossLabel);

  // The buttons a player presses to leave a level; the autoplay finds them by these names.
  ui->winToBeforeButton = MakeButton("WinContinueButton", win->transform(), "Continue");
  // The first level's win panel has no multiplier; its continue button leaves the level too.
  Ref<Button> noAdContinue = MakeButton("NoAdWinContinueButton", noAdWin->transform(), "Continue");
  // The state machine is looked up at the moment of the press because it does not exist yet when
  // the HUD is built. A press without one does nothing.
  noAdContinue->onClick.Add(noAdContinue.get(), [] {
    if (GameStates* states = GameStates::I()) states->WinToMerge();
  });
  ui->restartButton = MakeButton("RestartButton", common->transform(), "Restart");
  ui->failContinueButton = MakeButton("FailContinueButton", fail->transform(), "Continue");
  uiObject->SetActive(true);
  PlaceMessages(canvas);

  // The full-screen cover above every panel.
  GameObject* coverObject = GameObject::Create("Cover");
  // The cover is a root object with its own canvas, not a child of the HUD. That is why LayOutHud
  // has to find it by a second name.
  coverObject->AddComponent<RectTransform>();
  coverObject->AddComponent<Canvas>()->SetSortingOrder(500);
  // Opaque black from the first frame, so the scene stays covered until BackgroundManager's canvas
  // group is faded.
  coverObject->AddComponent<Image>()->SetColor(Color(0.f, 0.f, 0.f, 1.f));
  auto* cover = coverObject->AddComponent<CanvasGroup>();
  GameObject* backgroundObject = GameObject::Create("BackgroundManager");
  backgroundObject->SetActive(false);
  backgroundObject->AddComponent<BackgroundManager>()->backgroundCanvasGroup = Ref<CanvasGroup>(cover);
  backgroundObject->SetActive(true);
}

// "Normal", "Fixed", "Late", "LateFixed", "All", or a list of them; a bad name keeps the fallback.
FollowerUpdateTypes UpdateTypeFrom(const nlohmann::json& section, FollowerUpdateTypes fallback) {
  const auto it = section.find("updateType");
  if (it == section.end()) return fallback;
  // A single name is wrapped into a list, so "Late" and ["Late"] go through the same loop.
  const nlohmann::json names = it->is_array() ? *it : nlohmann::json::array({*it});
  // Names are combined as bits: ["Normal", "Late"] sets both. An empty list leaves 0, which is
  // returned as it is and not replaced by the fallback.
  int32_t flags = 0;
  for (const nlohmann::json& name : names) {
    // The type is checked first because get would throw on a number or an object; such an entry
    // matches no name and ends in the warning.
    const std::string text = name.is_string() ? name.get<std::string>() : "";
    if (text == "Normal") flags |= static_cast<int32_t>(FollowerUpdateTypes::Normal);
    else if (text == "Fixed") flags |= static_cast<int32_t>(FollowerUpdateTypes::Fixed);
    else if (text == "Late") flags |= static_cast<int32_t>(FollowerUpdateTypes::Late);
    else if (text == "LateFixed") flags |= static_cast<int32_t>(FollowerUpdateTypes::LateFixed);
    else if (text == "All") flags |= static_cast<int32_t>(FollowerUpdateTypes::All);
    else {
      Log::Warning("FlowRecipe: camera updateType " + name.dump() + " is no update point; the default is kept");
      // One bad name discards the flags gathered so far: ["Late", "Sometimes"] gives the fallback,
      // not Late.
      return fallback;
    }
  }
  return static_cast<FollowerUpdateTypes>(flags);
}

// The presence of the object is what turns the constraint on: "x": {} enables it with the default
// movement and lerp. A missing key, or a value that is not an object, leaves both outputs
// untouched.
void ReadAxis(const nlohmann::json& follower, const char* key, bool& enabled, AxisConstraintSettings& axis) {
  const auto it = follower.find(key);
  if (it == follower.end() || !it->is_object()) return;
  enabled = true;
  axis.constraintMovement = JsonRead::Get(*it, "constraintMovement", axis.constraintMovement);
  axis.lerpMlp = JsonRead::Get(*it, "lerpMlp", axis.lerpMlp);
}

// Builds an inactive follower, fills it and activates it before returning. Each value falls back
// to the component's own default, except the update point, which falls back to Late. No target is
// set here.
GenericFollower* MakeFollower(const char* name, const nlohmann::json& section) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  auto* follower = go->AddComponent<GenericFollower>();
  follower->updateType = UpdateTypeFrom(section, FollowerUpdateTypes::Late);
  follower->smoothFollow = JsonRead::Get(section, "smoothFollow", follower->smoothFollow);
  follower->moveLerpSpeed = JsonRead::Get(section, "moveLerpSpeed", follower->moveLerpSpeed);
  follower->rotateLerpSpeed = JsonRead::Get(section, "rotateLerpSpeed", follower->rotateLerpSpeed);
  follower->dontFollowRotation = JsonRead::Get(section, "dontFollowRotation", follower->dontFollowRotation);
  ReadAxis(section, "x", follower->xConstraintsEnabled, follower->xConstraints);
  ReadAxis(section, "y", follower->yConstraintsEnabled, follower->yConstraints);
  ReadAxis(section, "z", follower->zConstraintsEnabled, follower->zConstraints);
  go->SetActive(true);
  return follower;
}

// Makes two followers, then CamParent with CamChild inside it and the camera inside that. The rig
// component sits on a separate object and reaches these through the references set here.
void PlaceCameraRig(const nlohmann::json& camera) {
  // The followers first: at a shared update point they move before the rig reads them, so the
  // camera is never a frame behind what it follows.
  GenericFollower* base = MakeFollower("CameraBaseFollower", JsonRead::Section(camera, "baseFollower"));
  GenericFollower* look = MakeFollower("CameraLookFollower", JsonRead::Section(camera, "lookFollower"));

  const nlohmann::json& settings = JsonRead::Section(camera, "rig");
  GameObject* rigObject = GameObject::Create("CameraManager");
  // The rig must not wake before its camera, parent, child and both followers are assigned.
  rigObject->SetActive(false);
  auto* rig = rigObject->AddComponent<CameraManager>();
  GameObject* parent = GameObject::Create("CamParent");
  GameObject* child = GameObject::Create("CamChild", parent->transform());
  // The camera sits in the looking child, so a shake moves it off the child's pose, not the rig's.
  GameObject* view = GameObject::Create("MainCamera", child->transform());
  view->SetTag("MainCamera");
  auto* cam = view->AddComponent<Camera>();
  // The field of view has a fallback of its own, 60, while the far plane keeps whatever the new
  // camera already has.
  cam->SetFieldOfView(JsonRead::Get(camera, "fieldOfView", 60.f));
  cam->SetFarClipPlane(JsonRead::Get(camera, "farClipPlane", cam->farClipPlane()));
  view->AddComponent<CameraShaker>();
  rig->globalCam = Ref<Camera>(cam);
  rig->camParent = Ref<Transform>(parent->transform());
  rig->camChild = Ref<Transform>(child->transform());
  rig->cameraBaseFollower = Ref<GenericFollower>(base);
  rig->cameraLookFollower = Ref<GenericFollower>(look);
  // Same fallback as in MakeFollower, so by default the rig and its followers share the Late point
  // and rely on the creation order above.
  rig->updateType = UpdateTypeFrom(settings, FollowerUpdateTypes::Late);
  rig->smoothFollow = JsonRead::Get(settings, "smoothFollow", rig->smoothFollow);
  rig->moveSpeed = JsonRead::Get(settings, "moveSpeed", rig->moveSpeed);
  rig->rotateSpeed = JsonRead::Get(settings, "rotateSpeed", rig->rotateSpeed);
  rig->zoomValue = JsonRead::Get(settings, "zoomValue", rig->zoomValue);
  rig->lookAtValueX = JsonRead::Get(settings, "lookAtValueX", rig->lookAtValueX);
  rig->lookAtValueY = JsonRead::Get(settings, "lookAtValueY", rig->lookAtValueY);
  rig->lookAtValueZ = JsonRead::Get(settings, "lookAtValueZ", rig->lookAtValueZ);
  rigObject->SetActive(true);
}

// The shake presets by type name; an unknown type is skipped with a warning.
std::vector<CameraShakePreset> ShakePresets(const nlohmann::json& camera) {
  // The names accepted in content; matching is exact, including upper and lower case.
  static const std::pair<const char*, CameraShakeType> kTypes[] = {
      {"Normal", CameraShakeType::Normal}, {"Light", CameraShakeType::Light}, {"Hard", CameraShakeType::Hard},
      {"Nuke", CameraShakeType::Nuke}, {"Firecrackers", CameraShakeType::Firecrackers}};
  std::vector<CameraShakePreset> presets;
  const auto it = camera.find("shakes");
  // With no list the result is empty, and the shake manager is then created without presets.
  if (it == camera.end() || !it->is_array()) return presets;
  for (const nlohmann::json& entry : *it) {
    const std::string type = JsonRead::Get(entry, "type", "");
    const auto known = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return type == t.first; });
    if (known == std::end(kTypes)) {
      Log::Warning("FlowRecipe: camera shake type \"" + type + "\" is unknown; skipped");
      continue;
    }
    CameraShakePreset preset;
    preset.cameraShakeType = known->second;
    preset.magnitude = JsonRead::Get(entry, "magnitude", preset.magnitude);
    preset.roughness = JsonRead::Get(entry, "roughness", preset.roughness);
    preset.fadeIn = JsonRead::Get(entry, "fadeIn", preset.fadeIn);
    preset.fadeOut = JsonRead::Get(entry, "fadeOut", preset.fadeOut);
    // Either key switches the custom influences on for both. With only posInfluence given,
    // rotInfluence takes the shaker's default value.
    if (entry.contains("posInfluence") || entry.contains("rotInfluence")) {
      preset.showInfluenceSettings = true;
      preset.posInfluence = JsonRead::GetVector3(entry, "posInfluence", CameraShaker::DefaultPosInfluence());
      preset.rotInfluence = JsonRead::GetVector3(entry, "rotInfluence", CameraShaker::DefaultRotInfluence());
    }
    presets.push_back(preset);
  }
  return presets;
}

// Creates each service only when no instance exists, so repeated builds of the scene don't
// duplicate one that is still alive. If a shake manager is already present it keeps its own
// presets, and the ones passed in are dropped.
void PlaceFeedback(std::vector<CameraShakePreset> shakePresets) {
  // The first-finger relay the board, the run and the HUD listen to.
  if (!InputController::I()) GameObject::Create("InputController")->AddComponent<InputController>();
  if (!SoundModule::Instance) GameObject::Create("SoundModule")->AddComponent<SoundModule>();
  if (!HapticManager::I()) GameObject::Create("HapticManager")->AddComponent<HapticManager>();
  if (!CameraShakeManager::I()) {
    GameObject* shakes = GameObject::Create("CameraShakeManager");
    shakes->SetActive(false);  // the presets are in place before it maps them
    shakes->AddComponent<CameraShakeManager>()->cameraShakePresets = std::move(shakePresets);
    shakes->SetActive(true);
  }
}

}  // namespace

void PlaceFlow() {
  // Must stay in scope for the whole function, because `camera` refers into it.
  const nlohmann::json& settings = Resources::LoadObject("flow/scene");
  JsonRead::AssetScope scope("flow/scene");
  const nlohmann::json& camera = JsonRead::Section(settings, "camera");
  PlaceHud();
  PlaceCameraRig(camera);
  PlaceFeedback(ShakePresets(camera));
}

// Finds the two roots by the names PlaceHud gave them. Renaming one there without changing it here
// skips its layout without any message. Parts added to the HUD after this call are not laid out by
// it.
void LayOutHud() {
  for (const char* name : {"HUD", "Cover"})
    if (GameObject* canvas = World::Current().Find(name)) LayoutApplier::Apply(*canvas);
}

// Reads "flow/scene" a second time, now for the fields of `states`. The object holding `states`
// should still be inactive, so that it wakes with its cameras, light and colours set. `player`
// must already exist, as four of the camera points become its children.
void ConfigureStateMachine(GameStatesController& states, Transform* player) {
  const nlohmann::json& settings = Resources::LoadObject("flow/scene");
  JsonRead::AssetScope scope("flow/scene");
  const nlohmann::json& camera = JsonRead::Section(settings, "camera");
  // The merge and collect views look at the board; the others ride with the player.
  states.camMergeTarget = CameraPoint(camera, "mergeTarget", "CamMergeTarget", nullptr, {0, 14, -9}, {55, 0, 0});
  states.camCollect = CameraPoint(camera, "collect", "CamCollect", nullptr, {0, 9, -6}, {40, 0, 0});
  // An offset from the player: with an unrotated, unscaled player at z = 100, the fallback puts
  // this point at height 6 and z = 92, and it keeps that distance as the player runs.
  states.camRunner = CameraPoint(camera, "runner", "CamRunner", player, {0, 6, -8}, {22, 0, 0});
  states.camFPS = CameraPoint(camera, "fps", "CamFPS", player, {0, 3.2f, -3}, {8, 0, 0});
  states.chestCamera = CameraPoint(camera, "chest", "ChestCamera", player, {0, 5, -6}, {25, 0, 0});
  states.climaxCamera = CameraPoint(camera, "climax", "ClimaxCamera", player, {3, 4, -5}, {15, -20, 0});

  const nlohmann::json& light = JsonRead::Section(settings, "light");
  GameObject* lightObject = GameObject::Create("DirectionalLight");
  auto* sun = lightObject->AddComponent<Light>();
  sun->SetType(LightType::Directional);
  states.light = Ref<Light>(sun);
  states.lightTransform = Ref<Transform>(lightObject->transform());
  // Angles in content are in degrees; they are turned into rotations once here, so the state
  // machine can use them directly.
  states.lightMergeRot = Quaternion::Euler(JsonRead::GetVector3(light, "mergeEuler", {50, -30, 0}));
  states.lightRunnerRot = Quaternion::Euler(JsonRead::GetVector3(light, "runnerEuler", {45, -20, 0}));
  states.lightFPSRot = Quaternion::Euler(JsonRead::GetVector3(light, "fpsEuler", {35, -10, 0}));
  states.lightMergeIntensity = JsonRead::Get(light, "mergeIntensity", states.lightMergeIntensity);
  states.lightRunnerIntensity = JsonRead::Get(light, "runnerIntensity", states.lightRunnerIntensity);
  states.lightFPSIntensity = JsonRead::Get(light, "fpsIntensity", states.lightFPSIntensity);
  // The light starts with the merge rotation and intensity, because the merge phase comes first.
  // The runner and FPS values are only stored.
  lightObject->transform()->SetRotation(states.lightMergeRot);
  sun->SetIntensity(states.lightMergeIntensity);

  GameObject* ground = GameObject::Create("GroundGradient");
  // The renderer is only handed over here; neither of the two ground colours read below is applied
  // to it yet.
  states.groundGradientRenderer = Ref<SpriteRenderer>(ground->AddComponent<SpriteRenderer>());
  states.groundMergeColor = JsonRead::GetColor(settings, "groundMergeColor", states.groundMergeColor);
  states.groundRunnerColor = JsonRead::GetColor(settings, "groundRunnerColor", states.groundRunnerColor);

  const nlohmann::json& fog = JsonRead::Section(settings, "fog");
  // Linear fog grows evenly between the two distances: with 40 and 160, something 100 away is half
  // fogged.
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(JsonRead::Get(fog, "start", 40.f));
  RenderSettings::SetFogEndDistance(JsonRead::Get(fog, "end", 160.f));
  states.interstitialWaitTimeout = JsonRead::Get(settings, "interstitialWaitTimeout", states.interstitialWaitTimeout);
}

}  // namespace quiver
