/*
 * Builds the objects of the merge phase in code and registers the builders as templates under
 * names. Small builders make a piece, an arrow visual, a board column or a slot machine; the phase
 * builder calls the last two and joins the results. It goes from managers to the board, the bow
 * point, the slot machines and the canvas, because later parts are stored in fields of earlier
 * ones. The content passed at registration supplies sizes, positions and tables, and the layout is
 * applied once the whole tree stands.
 */
#include "game/merge/MergeTemplates.h"

#include "core/mechanics/AsymmetricalBump.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/mechanics/ScaleDown.h"
#include "core/mechanics/TriggerListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutApplier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/ArrowUnlockPanelRewardBehaviour.h"
#include "game/merge/ArrowUnlockRewardManager.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/merge/ColumnBulletCollector.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/GiftHolderBarBehaviour.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GiftOpenManager.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridGiftBehaviour.h"
#include "game/merge/GridMerge.h"
#include "game/merge/GridMysteryBoxBehaviour.h"
#include "game/merge/GridMysteryBoxManager.h"
#include "game/merge/LuckModifierHead.h"
#include "game/merge/LuckModifierRotor.h"
#include "game/merge/MergeController.h"
#include "game/merge/MergeGunController.h"
#include "game/merge/MergeProgressBarController.h"
#include "game/merge/MergeTutorialController.h"
#include "game/merge/ModifierChestCollectedHolder.h"
#include "game/merge/NewModifierPanel.h"
#include "game/merge/RewardedRequest.h"
#include "game/ads/SpecificSkipItConverter.h"
#include "game/economy/GenericSkipItIcon.h"
#include "game/merge/PostNewBowRewarded.h"
#include "game/merge/UnlockBaseBowManager.h"
#include "game/merge/UnlockModifierManager.h"

using namespace engine;

namespace quiver {

namespace {
// The position is in the parent's own space, so the offsets given in the builders below move with
// the parent.
GameObject* Child(GameObject& parent, const std::string& name, Vector3 local = Vector3::zero(), bool active = true) {
  GameObject* child = GameObject::Create(name, parent.transform());
  child->transform()->SetLocalPosition(local);
  child->SetActive(active);
  return child;
}

template <class T>
Ref<T> RefOf(T* t) {
  return Ref<T>(t);
}

// An object of the merge phase's canvas: laid out from content/ui/merge.json.
GameObject* Ui(GameObject& parent, const std::string& name, bool active = true) {
  GameObject* child = Child(parent, name, Vector3::zero(), active);
  child->AddComponent<RectTransform>();
  return child;
}

Image* UiImage(GameObject& parent, const std::string& name, const std::string& sprite = "", bool active = true) {
  auto* image = Ui(parent, name, active)->AddComponent<Image>();
  image->SetSprite(sprite);
  return image;
}

Text* UiText(GameObject& parent, const std::string& name, const std::string& text = "") {
  auto* label = Ui(parent, name)->AddComponent<Text>();
  label->SetText(text);
  return label;
}

// A button with its label ("Text"); grouped: under <name>Group/<name>Parent, which the board shows
// and hides as a whole.
Button* MakeButton(GameObject& parent, const std::string& name, bool grouped, const std::string& label = "") {
  GameObject* at = &parent;
  // The inner call runs first and makes the group, then the parent inside it: BuyButton ends up as
  // BuyButtonGroup/BuyButtonParent/BuyButton.
  if (grouped) at = Ui(*Ui(parent, name + "Group"), name + "Parent");
  GameObject* button = Ui(*at, name);
  button->AddComponent<Image>();
  if (!label.empty()) UiText(*button, "Text", label);
  return button->AddComponent<Button>();
}

// The types that get an icon in the new modifier panel, in the order of its icon list. The gates
// carry two more, RankDown and Grow.
constexpr ColumnModifierType kPictured[6] = {ColumnModifierType::X2,     ColumnModifierType::X3,
                                             ColumnModifierType::Fire,   ColumnModifierType::Frost,
                                             ColumnModifierType::RankUp, ColumnModifierType::Lightning};

// Sets up a piece for the board: collision, the shrink effect and two hidden feedback objects. It
// gets no renderer here; the looks of a tier are in the separate BuildVisual templates.
void BuildPiece(GameObject& root) {
  // Gates filter on this layer: their listener mask is 1 shifted by kPieceLayer, so a piece on
  // another layer would go unnoticed.
  root.SetLayer(MergeTemplates::kPieceLayer);
  auto* piece = root.AddComponent<BulletMerge>();
  auto* body = root.AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  root.AddComponent<BoxCollider>()->SetSize({0.25f, 0.25f, 0.6f});
  auto* shrink = root.AddComponent<ScaleDown>();
  shrink->scaleDur = 0.2f;
  shrink->scaleCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  piece->scaleDown = RefOf(shrink);
  piece->bulletMergeParticleHolder = RefOf(Child(root, "MergeParticles", {}, false));
  piece->bulletCanMergeObj = RefOf(Child(root, "CanMerge", {0.f, 0.5f, 0.f}, false));
}

// The tier counts from 0 while the label and the material count from 1: tier 9 shows 10 and uses
// Arrow10. Sprite names elsewhere keep the zero-based number, as in arrow_tier_9.
void BuildVisual(GameObject& root, int tier, bool isMax) {
  auto* visual = root.AddComponent<BulletMergeVisual>();
  visual->fireObj = RefOf(Child(root, "Fire", {}, false));
  visual->frostObj = RefOf(Child(root, "Frost", {}, false));
  visual->lightningObj = RefOf(Child(root, "Lightning", {}, false));
  visual->doubleFeedback = RefOf(Child(root, "Double", {}, false));
  visual->tripleFeedback = RefOf(Child(root, "Triple", {}, false));
  GameObject* label = Child(root, "LevelText", {0.f, 0.4f, 0.f});
  label->AddComponent<Text>()->SetText(std::to_string(tier + 1));
  visual->levelTextObj = RefOf(label);
  GameObject* body = Child(root, "Body");
  auto* renderer = body->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(Material::Create("Arrow" + std::to_string(tier + 1)));
  // The one body renderer goes into both lists, so a change made through either list affects the
  // same mesh.
  visual->rends.emplace_back(renderer);
  visual->shadowRends.emplace_back(renderer);
  visual->loopParticles.emplace_back(Child(root, "Sparkle"));
  visual->isMax = isMax;
  // Below the last tier there is no Max child and maxObj stays unset, so code that uses it has to
  // check first.
  if (isMax) visual->maxObj = RefOf(Child(root, "Max", {}, false));
}

// Lays the cells out from row 0 at the column's origin towards negative z, then adds the gate and
// the collector at the depths given by the content. The column index c is written into each cell.
void BuildColumn(GameObject& column, const MergeContent& content, int c) {
  auto* grid = column.AddComponent<GridColumn>();
  const float s = content.cellSpacing;
  for (int r = 0; r < content.allRows; ++r) {
    GameObject* cellObj = Child(column, "Cell" + std::to_string(r), {0.f, 0.f, -static_cast<float>(r) * s});
    cellObj->SetLayer(MergeTemplates::kCellLayer);
    auto* cell = cellObj->AddComponent<GridElement>();
    auto* box = cellObj->AddComponent<BoxCollider>();
    // Five percent short of the spacing on x and z, so neighbouring boxes do not touch: with a
    // spacing of 1 each is 0.95 wide and 0.05 stays free between them.
    box->SetSize({s * 0.95f, 0.2f, s * 0.95f});
    box->SetIsTrigger(true);
    auto* top = cellObj->AddComponent<MeshRenderer>();
    top->SetSharedMaterial(Material::Create("CellTop"));
    cell->rend = Ref<Renderer>(top);
    cell->bulletPosTarget = RefOf(Child(*cellObj, "Anchor", {0.f, 0.2f, 0.f})->transform());
    cell->columnIndex = c;
    cell->rowIndex = r;
    // Appended in row order, so an element's index equals its rowIndex; changing the loop's order
    // would break that match.
    grid->elements.emplace_back(cell);
  }
  GameObject* gateObj = Child(column, "Gate", {0.f, 0.f, content.gateZ});
  auto* gate = gateObj->AddComponent<ColumnModifier>();
  // The trigger, listener and icons sit on this hidden child, while the ColumnModifier is on the
  // gate object above, so switching the body off does not switch off the gate's own component.
  GameObject* body = Child(*gateObj, "Body", {}, false);
  auto* trigger = body->AddComponent<BoxCollider>();
  trigger->SetSize({s * 0.9f, 1.f, 1.f});  // deep enough that no glide step jumps it
  trigger->SetIsTrigger(true);
  auto* listener = body->AddComponent<TriggerListener>();
  listener->SetLayerMask(1 << MergeTemplates::kPieceLayer);
  gate->triggerListener = RefOf(listener);
  gate->parentObj = RefOf(body);
  gate->bulletEnteredBump = RefOf(body->AddComponent<AsymmetricalBump>());
  gate->bulletLayerMask = 1 << MergeTemplates::kPieceLayer;
  // Half of the trigger's size on each axis: for a spacing of 1, sizes of 0.9, 1 and 1 give 0.45,
  // 0.5 and 0.5. A change to one calls for the same change to the other.
  gate->activatorBoxSize = {s * 0.45f, 0.5f, 0.5f};
  // Two matching sets of icons, one normal and one for the ad variant. Holder and icon both start
  // hidden, so both have to be activated before a picture shows.
  GameObject* icons = Child(*body, "Icons", {}, false);
  GameObject* adIcons = Child(*body, "AdIcons", {}, false);
  for (ColumnModifierType type : {ColumnModifierType::X2, ColumnModifierType::X3, ColumnModifierType::RankDown,
                                  ColumnModifierType::Fire, ColumnModifierType::Frost, ColumnModifierType::Grow,
                                  ColumnModifierType::RankUp, ColumnModifierType::Lightning}) {
    const std::string name = ColumnModifierTypeName(type);
    gate->columnModifierObjects.push_back({type, RefOf(Child(*icons, name, {}, false))});
    gate->adColumnModifierObjects.push_back({type, RefOf(Child(*adIcons, name, {}, false))});
  }
  grid->modifier = RefOf(gate);
  GameObject* collectorObj = Child(column, "Collector", {0.f, 0.2f, content.collectorZ});
  auto* collector = collectorObj->AddComponent<ColumnBulletCollector>();
  collector->mainT = RefOf(collectorObj->transform());
  grid->bulletCollector = RefOf(collector);
}

// Builds one machine on the given root and returns its head, which the phase stores in
// ColumnModifierController. The normal and the extra machine are made of the same parts; the extra
// flag tells them apart.
LuckModifierHead* BuildSlotMachine(GameObject& root, const MergeContent& content, bool extra) {
  auto* head = root.AddComponent<LuckModifierHead>();
  head->isExtraMachine = extra;
  head->rotatePeriod = content.rotatePeriod;
  GameObject* reels = Child(root, "Reels");
  for (int i = 0; i < content.reels; ++i) {
    // The root starts at the x of the first column and the reels use the same spacing as the
    // columns, so reel i stands in line with column i.
    GameObject* holder = Child(*reels, "ReelHolder" + std::to_string(i), {static_cast<float>(i) * content.cellSpacing, 0.f, 0.f});
    GameObject* reelObj = Child(*holder, "Reel");
    auto* rotor = reelObj->AddComponent<LuckModifierRotor>();
    for (int k = 0; k < 4; ++k) {
      GameObject* slot = Child(*reelObj, "Slot" + std::to_string(k));
      // Four slots a quarter turn apart around the x axis. Turning the offset (0, 0, -0.5) puts
      // slot 0 at z -0.5, slot 1 at y -0.5, slot 2 at z 0.5 and slot 3 at y 0.5.
      const Quaternion turn = Quaternion::AngleAxis(-90.f * static_cast<float>(k), Vector3::right());
      slot->transform()->SetLocalPosition(turn * Vector3{0.f, 0.f, -0.5f});
      slot->transform()->SetLocalRotation(turn);
      rotor->slots.emplace_back(slot->transform());
    }
    GameObject* sprite = Child(*reelObj, "ColumnSprite", {0.f, -0.6f, 0.f}, false);
    rotor->buffColumnSprite = RefOf(sprite->AddComponent<SpriteRenderer>());
    rotor->particleObject = RefOf(Child(*reelObj, "Particle", {}, false));
    rotor->newBubbleObject = RefOf(Child(*reelObj, "Bubble", {0.f, 0.6f, 0.f}, false));
    head->rotors.emplace_back(holder);
    head->rotorBehaviours.emplace_back(rotor);
  }
  // One spacing past the last reel: with five reels and a spacing of 1 the last reel stands at 4
  // and the edge at 5. The token point takes half of that, 2.5.
  head->rightEdge = RefOf(Child(root, "RightEdge", {static_cast<float>(content.reels) * content.cellSpacing, 0.f, 0.f})->transform());
  head->luckTokenTrf = RefOf(Child(root, "LuckToken", {static_cast<float>(content.reels) * content.cellSpacing * 0.5f, 1.f, 0.f})->transform());
  // These names must match the picture templates that RegisterMergeTemplates registers, which run
  // over the same 0 to 5.
  for (int i = 0; i < 6; ++i) head->luckModifierMeshes[static_cast<size_t>(i)] = MergeTemplates::PictureName(i);
  head->columnColorsByModifierType = {Color{1.f, 0.85f, 0.2f, 1.f}, Color{1.f, 0.5f, 0.1f, 1.f}, Color{1.f, 0.2f, 0.1f, 1.f},
                                      Color{0.3f, 0.7f, 1.f, 1.f},  Color{0.5f, 1.f, 0.4f, 1.f},  Color{0.8f, 0.4f, 1.f, 1.f}};
  return head;
}

// Later steps write into managers made in earlier ones through plain local pointers, so a part can
// be moved no higher than the objects it fills or reads.
void BuildPhase(GameObject& root, const MergeContent& content) {
  // Managers. They are built in one batch, so each finds the others when it wakes.
  GameObject* systems = Child(root, "MergeSystems");
  auto* tiers = systems->AddComponent<BulletLevelController>();
  tiers->bulletLevelContainers = content.tiers;
  tiers->bulletMergeTemplate = MergeTemplates::kPiece;
  auto* steps = Child(*systems, "SpawnSteps")->AddComponent<BulletSpawnLevelController>();
  steps->bulletSpawnSteps = content.spawnSteps;
  auto* buffs = Child(*systems, "ColumnModifiers")->AddComponent<ColumnModifierController>();
  buffs->jackpotChancesByLevel = content.jackpotChancesByLevel;
  buffs->fillColumnsPossibilityCurve = content.fillColumnsPossibilityCurve;
  auto* input = Child(*systems, "MergeInput")->AddComponent<MergeController>();
  input->gridElementLayer = 1 << MergeTemplates::kCellLayer;
  input->draggingY = 1.f;
  auto* unlocks = Child(*systems, "UnlockStates")->AddComponent<UnlockStatesManager>();
  unlocks->gridSizePerLevel = content.gridSizePerLevel;
  auto* modifiers = Child(*systems, "UnlockModifiers")->AddComponent<UnlockModifierManager>();
  modifiers->unlockableModifiersWithOrder = content.unlockOrder;
  modifiers->modifierController = RefOf(buffs);
  buffs->unlockModifierManager = RefOf(modifiers);
  auto* baseBow = Child(*systems, "UnlockBaseBow")->AddComponent<UnlockBaseBowManager>();
  auto* gifts = Child(*systems, "Gifts")->AddComponent<GiftManager>();
  gifts->gridGiftTemplate = MergeTemplates::kGift;
  Child(*systems, "GiftOpen")->AddComponent<GiftOpenManager>();
  GameObject* boxObj = Child(*systems, "MysteryBoxes");
  auto* boxes = boxObj->AddComponent<GridMysteryBoxManager>();
  boxes->gridMysteryBoxTemplate = MergeTemplates::kMysteryBox;
  boxes->levelTreshold = content.mysteryBoxLevelTreshold;
  auto* rewards = Child(*systems, "ArrowUnlockReward")->AddComponent<ArrowUnlockRewardManager>();
  (void)rewards;
  auto* guns = Child(*systems, "BowMeter")->AddComponent<MergeGunController>();
  guns->fallbackBowTemplate = MergeTemplates::kBow;
  // The two sprite references stay empty here and are filled once the meter bar exists. Entry i
  // belongs to bow i of the content, an order that the sprites further down rely on.
  for (const auto& bow : content.bows) guns->mergeGuns.push_back({bow.bowTemplate, bow.minLevelTotal, {}, {}});
  Child(*systems, "ChestProps")->AddComponent<ModifierChestCollectedHolder>();

  // The board: columns of cells, each with its gate and collector in front.
  GameObject* boardObj = Child(root, "Board", {content.firstPositionX, 0.f, 0.f});
  auto* board = boardObj->AddComponent<GridMerge>();
  board->minPositionOffset = content.minPositionOffset;
  for (int c = 0; c < content.allColumns; ++c) {
    GameObject* column = Child(*boardObj, "Column" + std::to_string(c), {static_cast<float>(c) * content.cellSpacing, 0.f, 0.f});
    BuildColumn(*column, content, c);
    // BuildColumn has to run first, since it adds the GridColumn fetched here.
    board->columns.emplace_back(column->GetComponent<GridColumn>());
  }
  modifiers->gridMerge = RefOf(board);
  unlocks->gridMerge = RefOf(board);

  // The bow at the end of the board, and the two slot machines above the gates.
  const float middle = content.firstPositionX + static_cast<float>(content.allColumns - 1) * content.cellSpacing * 0.5f;
  // Midway between the first and the last column: with a first x of -2, five columns and a spacing
  // of 1 this is -2 + 4 * 0.5 = 0.
  GameObject* bowPoint = Child(root, "BowSpawn", {middle, 0.5f, content.bowZ});
  guns->spawnParent = RefOf(bowPoint->transform());
  GameObject* finish = Child(*bowPoint, "FinishParticleTarget");
  // Target, bump and particles hang on the spawn point and not on a bow, so they stay when the bow
  // on display is replaced.
  board->progressFinishGunParticleTarget = RefOf(finish->transform());
  board->progressFinishGunBump = RefOf(bowPoint->AddComponent<AsymmetricalBump>());
  board->bulletInsertParticleHolder = RefOf(Child(*bowPoint, "InsertParticles", {}, false));
  // Both machines start hidden and stand at the depth of the gates; the ad machine is 1.1 higher
  // (2.6 against 1.5), so the two do not share one place when both show.
  GameObject* slot = Child(root, "SlotMachine", {content.firstPositionX, 1.5f, content.gateZ}, false);
  buffs->slotMachineHead = RefOf(BuildSlotMachine(*slot, content, false));
  GameObject* adSlot = Child(root, "AdSlotMachine", {content.firstPositionX, 2.6f, content.gateZ}, false);
  buffs->adSlotMachineHead = RefOf(BuildSlotMachine(*adSlot, content, true));

  // Buttons and panels of the merge phase, on their own canvas.
  GameObject* hud = Ui(root, "MergeHud");
  hud->AddComponent<Canvas>()->SetReferenceResolution(CanvasScaler::kReferenceResolution);
  Button* buy = MakeButton(*hud, "BuyButton", true);
  board->spawnButton = RefOf(buy);
  board->buyButtonImage = RefOf(buy->GetComponent<Image>());
  board->buyButtonReady = "buy_ready";
  board->buyButtonNotReady = "buy_not_ready";
  board->buyButtonSuccessBump = RefOf(buy->gameObject()->AddComponent<BumpGeneric>());
  UiText(*buy->gameObject(), "Label", "BUY");
  UiImage(*buy->gameObject(), "CoinIcon", "coin");
  tiers->buyText = RefOf(UiText(*buy->gameObject(), "Price"));
  Button* rewardedBuy = MakeButton(*hud, "RewardedBuyButton", true, "FREE");
  board->spawnButtonWithAd = RefOf(rewardedBuy);
  board->rewardedBuyButtonSuccessBump = RefOf(rewardedBuy->gameObject()->AddComponent<BumpGeneric>());
  // One skip-it token pays for the rewarded arrow instead of the advertisement.
  UiImage(*rewardedBuy->gameObject(), "VideoIcon", "video");
  GameObject* tokenIcon = Ui(*rewardedBuy->gameObject(), "SkipItIcon");
  auto* icon = tokenIcon->AddComponent<GenericSkipItIcon>();
  icon->iconObject = RefOf(UiImage(*tokenIcon, "Icon", "skip_it_token", false)->gameObject());
  icon->skipItCountText = RefOf(UiText(*tokenIcon, "Count"));
  auto* tokens = rewardedBuy->gameObject()->AddComponent<SpecificSkipItConverter>();
  tokens->skipItIcon = RefOf(icon);
  tokens->skipItEnabled = true;
  tokens->skipItConvertableObject = RefOf(board->gameObject());
  Button* play = MakeButton(*hud, "PlayButton", false, "PLAY");
  board->playButton = RefOf(play);
  // Hung next to the button under BuyButtonParent, so the step bar appears and disappears with the
  // button's group.
  GameObject* bar = Ui(*buy->transform()->parent()->gameObject(), "StepBar");
  bar->AddComponent<Image>();
  auto* fill = UiImage(*bar, "Fill");
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  steps->imageFill = RefOf(fill);
  steps->stepRatioText = RefOf(UiText(*bar, "Ratio"));
  for (int t = 0; t < static_cast<int>(content.tiers.size()); ++t)
    steps->tierIcons.emplace_back(UiImage(*bar, "TierIcon" + std::to_string(t), "arrow_tier_" + std::to_string(t), false)->gameObject());
  GameObject* tierUp = UiText(*hud, "TierUp", "NEW ARROW!")->gameObject();
  tierUp->SetActive(false);
  steps->tierUpAnimation = RefOf(tierUp);
  board->bulletRatioBar = RefOf(bar->transform());
  board->bulletTierUpgradeAnimation = RefOf(tierUp->transform());
  board->tutorialObj = RefOf(Ui(*hud, "BuyHint", false));
  // Made with Child and not Ui, so it gets no RectTransform and its place is given here.
  board->freeArrowParticle = RefOf(Child(*hud, "FreeArrowParticle", {0.f, 3.f, -2.f}, false)->transform());
  GameObject* meter = Ui(*hud, "BowMeterBar");
  meter->AddComponent<Image>();
  auto* meterBar = meter->AddComponent<MergeProgressBarController>();
  auto* meterFill = UiImage(*meter, "Fill");
  meterFill->SetType(Image::Type::Filled);
  meterFill->SetFillMethod(Image::FillMethod::Horizontal);
  meterBar->fillImage = RefOf(meterFill);
  guns->minikBarBump = RefOf(meter->AddComponent<AsymmetricalBump>());
  guns->maxObj = RefOf(UiText(*meter, "Max", "MAX")->gameObject());
  guns->maxObj->SetActive(false);
  for (size_t i = 0; i < guns->mergeGuns.size(); ++i) {
    // This and Next of the same index carry the same picture, bow_i; they are two places on the
    // meter for bow i, not bow i and the one after it.
    guns->mergeGuns[i].spriteObjThis = RefOf(UiImage(*meter, "This" + std::to_string(i), "bow_" + std::to_string(i), false)->gameObject());
    guns->mergeGuns[i].spriteObjNext = RefOf(UiImage(*meter, "Next" + std::to_string(i), "bow_" + std::to_string(i), false)->gameObject());
  }

  GameObject* giftBar = Ui(*hud, "GiftBar");
  auto* giftBarBehaviour = giftBar->AddComponent<GiftHolderBarBehaviour>();
  giftBarBehaviour->hasGiftGroup.emplace_back(UiImage(*giftBar, "HasGifts", "gift_open")->gameObject());
  giftBarBehaviour->noGiftGroup.emplace_back(UiImage(*giftBar, "NoGifts", "gift_closed")->gameObject());
  gifts->giftHolderBarBehaviour = RefOf(giftBarBehaviour);
  GameObject* boxButton = Ui(*hud, "MysteryBoxButton", false);
  boxButton->AddComponent<Image>()->SetSprite("mystery_box");
  boxes->mysteryBoxAdButton = RefOf(boxButton->AddComponent<RewardedRequest>());
  boxes->mysteryLifeCounterCanvas = RefOf(UiImage(*boxButton, "Life"));
  boxes->mysteryLifeCounterCanvas->SetType(Image::Type::Filled);

  GameObject* arrowPanelObj = Ui(*hud, "ArrowUnlockPanel", false);
  auto* arrowPanel = arrowPanelObj->AddComponent<ArrowUnlockPanel>();
  // Starts at tier 1, so the icon of tier t lies at index t - 1: tier 9 at index 8. Tier 0 has no
  // image here and is covered by the sprite name in level0Icon.
  for (int t = 1; t < 10; ++t)
    arrowPanel->arrowTierIcons.emplace_back(UiImage(*arrowPanelObj, "Tier" + std::to_string(t), "arrow_tier_" + std::to_string(t), false));
  arrowPanel->level0Icon = "arrow_tier_0";
  arrowPanel->closeButton = RefOf(MakeButton(*arrowPanelObj, "Close", false));
  arrowPanel->tierText = RefOf(UiText(*arrowPanelObj, "TierText"));
  GameObject* doublePanel = Ui(*arrowPanelObj, "RewardDouble", false);
  GameObject* triplePanel = Ui(*arrowPanelObj, "RewardTriple", false);
  arrowPanel->rewardPanelDouble = RefOf(doublePanel);
  arrowPanel->rewardPanelTriple = RefOf(triplePanel);
  arrowPanel->dublePanelArrowImage = RefOf(UiImage(*doublePanel, "Arrow"));
  arrowPanel->triplePanelArrowImage = RefOf(UiImage(*triplePanel, "Arrow"));
  unlocks->arrowUnlockPanel = RefOf(arrowPanel);
  // Kept beside the panel and not inside it, so hiding the panel does not switch off the reward
  // button and its behaviour.
  GameObject* rewardObj = Ui(*hud, "ArrowUnlockReward");
  auto* rewardButton = rewardObj->AddComponent<RewardedRequest>();
  rewardButton->placement = "New Arrow";
  auto* rewardBehaviour = rewardObj->AddComponent<ArrowUnlockPanelRewardBehaviour>();
  rewardBehaviour->rewardedButton = RefOf(rewardButton);
  rewardBehaviour->arrowUnlockPanel = RefOf(arrowPanel);

  GameObject* modifierPanelObj = Ui(*hud, "NewModifierPanel", false);
  auto* modifierPanel = modifierPanelObj->AddComponent<NewModifierPanel>();
  // An icon's index in the list is its type's place in kPictured, so reordering that array
  // reorders the list.
  for (ColumnModifierType type : kPictured)
    modifierPanel->modifierIcons.emplace_back(
        UiImage(*modifierPanelObj, ColumnModifierTypeName(type), std::string("buff_") + ColumnModifierTypeName(type), false)->gameObject());
  modifierPanel->closeButton = RefOf(MakeButton(*modifierPanelObj, "Close", false));
  modifierPanel->modifierText = RefOf(UiText(*modifierPanelObj, "Text"));
  modifiers->newModifierPanel = RefOf(modifierPanel);

  GameObject* bowPanel = Ui(*hud, "BowUpgradePanel", false);
  baseBow->postUpgradePanel = RefOf(bowPanel);
  auto* afterBow = bowPanel->AddComponent<PostNewBowRewarded>();
  afterBow->closeButton = RefOf(MakeButton(*bowPanel, "BowUpgradeCloseButton", false));
  baseBow->postNewBowRewarded = RefOf(afterBow);
  for (size_t i = 0; i < content.bows.size(); ++i)
    baseBow->postUpgradeBowImages.emplace_back(UiImage(*bowPanel, "Bow" + std::to_string(i), "bow_" + std::to_string(i), false)->gameObject());

  // The tutorial lives outside the canvas it shows, so its component stays active while the
  // overlay is off.
  GameObject* tutorialObj = Child(root, "MergeTutorial");
  auto* tutorial = tutorialObj->AddComponent<MergeTutorialController>();
  tutorial->tutorialLevel = content.tutorialLevel;
  GameObject* overlay = Ui(*hud, "TutorialCanvas", false);
  tutorial->mergeTutorialCanvas = RefOf(overlay);
  tutorial->spawnMaskedPanel = RefOf(Ui(*overlay, "SpawnMask", false)->transform());
  tutorial->mergeMaskedPanel = RefOf(Ui(*overlay, "MergeMask", false)->transform());
  tutorial->goMaskedPanel = RefOf(Ui(*overlay, "GoMask", false)->transform());
  GameObject* hand = Ui(*overlay, "Hand", false);
  UiImage(*hand, "Finger", "hand");
  tutorial->handMother = RefOf(hand->transform());
  tutorial->spawnButton = RefOf(buy);
  tutorial->goButton = RefOf(play);
  tutorial->arrowUnlockPanel = RefOf(arrowPanel);
  // An empty board gives null and leaves both positions unset; a column with a single row sets
  // element1position and leaves element2position unset.
  if (GridColumn* first = board->columns.empty() ? nullptr : board->columns[0].get()) {
    if (first->elements.size() > 0 && first->elements[0]) tutorial->element1position = first->elements[0]->bulletPosTarget;
    if (first->elements.size() > 1 && first->elements[1]) tutorial->element2position = first->elements[1]->bulletPosTarget;
  }
}
}  // namespace

// Has to run before anything asks for one of these template names. Registering hands over the
// builders; the objects are made when a template is used.
void MergeTemplates::RegisterMergeTemplates(const MergeContent& content) {
  Templates::Register(kPiece, BuildPiece);
  Templates::Register(kGift, [](GameObject& root) { root.AddComponent<GridGiftBehaviour>(); });
  Templates::Register(kMysteryBox, [](GameObject& root) { root.AddComponent<GridMysteryBoxBehaviour>(); });
  // Ten visuals, tiers 0 to 9, with the last marked as the maximum. The tier is captured by value,
  // because the builder can run after the loop variable is gone.
  for (int t = 0; t < 10; ++t)
    Templates::Register(VisualName(t), [t](GameObject& root) { BuildVisual(root, t, t == 9); });
  // A bare object with the arrow target 0.3 above its origin, which gives arrows a point to fly
  // to.
  Templates::Register(kBow, [](GameObject& root) { Child(root, MergeGunController::kArrowTargetName, {0.f, 0.3f, 0.f}); });
  for (int i = 0; i < 6; ++i)
    Templates::Register(PictureName(i), [](GameObject& root) { root.AddComponent<MeshRenderer>(); });
  // Empty builders still make the names known, so creating these effects yields a plain object.
  Templates::Register(kFinishEffect, [](GameObject&) {});
  Templates::Register(kPoof, [](GameObject&) {});
  // The content is copied into the builder, so the caller's object may be gone by the time the
  // phase is created.
  Templates::Register(kPhase, [content](GameObject& root) {
    BuildPhase(root, content);
    // Comes after BuildPhase, since the layout needs the finished tree to work on.
    LayoutApplier::Apply(root);
  });
}

}  // namespace quiver
