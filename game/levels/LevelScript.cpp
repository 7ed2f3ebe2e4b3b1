/*
 * Builds the level over several frames and answers distance queries about the player. Start looks
 * up the player and launches GenerateLevel, which clears old objects, gets the piece names from
 * LevelManager, creates the start piece and hangs each further piece on child 0 of the one before.
 * Each piece's spline is merged into the start piece's spline, and the growth in length tells
 * PlaceObjects which stretch belongs to that piece. When the loop ends, the player is moved,
 * physics bodies are released, and the follower gets the finished spline.
 */
#include "game/levels/LevelScript.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/spline/SplineFollower.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelGenerationElement.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPieceObjects.h"
#include "game/levels/PlatformScript.h"
#include "game/themes/ThemeChanger.h"
#include "game/themes/ThemeList.h"
#include "game/common/PlayerRig.h"

using namespace engine;

namespace quiver {

namespace {
constexpr float kNoPlayer = std::numeric_limits<float>::infinity();

Routine Frames(int count) {
  for (int i = 0; i < count; ++i) co_await NextFrame{};
}
}  // namespace

void LevelScript::Start() {
  if (PlayerRig* player = PlayerRig::I()) {
    Player = Ref<Transform>(player->transform());
    PlayerLookTarget = player->lookTarget;
  } else {
    Log::Warning("LevelScript: no PlayerMovementController; the level is built without a player");
  }
  // An earlier run may still be waiting between frames; left alone, it would go on adding pieces
  // under the same parent as the new run.
  if (generateLevelRoutine.IsRunning()) StopRoutine(generateLevelRoutine);
  generateLevelRoutine = StartRoutine(GenerateLevel(), "LevelScript.GenerateLevel");
}

// GenerateLevel hooks this to the follower's end event. Without GameStates the listeners are still
// told, but no win follows.
void LevelScript::OnEndReached() {
  onEndReached.Invoke();
  if (GameStates* states = GameStates::I()) states->BigWin();
}

Transform* LevelScript::PieceParent() const { return levelParent.get(); }

// Siblings of levelParent go first, then its own children, while levelParent itself survives to
// hold the new pieces. Both loops count upwards, so they rely on Destroy leaving the child list
// unchanged while they run; otherwise every second child would be skipped.
void LevelScript::ClearLevelParent() {
  Transform* keep = levelParent.get();
  Transform* parent = keep ? keep->parent() : nullptr;
  if (!parent) {
    Log::Warning("LevelScript: levelParent is missing or has no parent; nothing cleared");
    return;
  }
  // Destroying a child takes its descendants with it.
  for (int i = 0; i < parent->childCount(); ++i)
    if (Transform* child = parent->GetChild(i); child != keep) Object::Destroy(child->gameObject());
  for (int i = 0; i < keep->childCount(); ++i) Object::Destroy(keep->GetChild(i)->gameObject());
}

GameObject* LevelScript::PlacePiece(const std::string& piece, Transform* anchor) {
  GameObject* object = Templates::Instantiate(piece, anchor->position(), anchor->rotation(), PieceParent());
  if (!object) return nullptr;
  Transform* t = object->transform();
  if (t->childCount() < 2) {
    Log::Error("LevelScript: piece " + piece + " has no start and end points (two children); left where it is");
    return object;
  }
  // The piece was created with its origin on the anchor, so it is moved back by the offset of its
  // start point, child 1. For example, a start point at local z -5 with z scale 2 lies 10 behind
  // the origin, and the piece moves 10 forward to bring that point onto the anchor.
  const Vector3 p = t->GetChild(1)->localPosition();
  const Vector3 s = t->localScale();
  t->SetPosition(t->position() - (t->forward() * (p.z * s.z) + t->right() * p.x));
  t->SetPosition(t->position() - t->up() * (p.y * s.y));
  return object;
}

Routine LevelScript::GenerateLevel() {
  co_await Frames(3);
  ClearLevelParent();

  LevelManager* manager = LevelManager::I();
  if (!manager) {
    Log::Error("LevelScript: no LevelManager; no level is built");
    co_return;
  }
  levelData = manager->GetLevelPieces();
  const int n = static_cast<int>(levelData.size());

  GameObject* startObject = Templates::Instantiate(manager->startPiece, Vector3::zero(), Quaternion::identity(), PieceParent());
  co_await Frames(2);
  LevelGenerationElement* start = startObject ? startObject->GetComponent<LevelGenerationElement>() : nullptr;
  if (!start || !start->GetSpline()) {
    Log::Error("LevelScript: start piece '" + manager->startPiece + "' has no LevelGenerationElement with a spline; no level is built");
    co_return;
  }
  // The merge target stays the start piece throughout, so currentSplineComputer keeps pointing at
  // the one spline that grows.
  Ref<LevelGenerationElement> target(start);
  currentSplineComputer = Ref<SplineComputer>(start->GetSpline());
  if (auto* platform = dynamic_cast<PlatformScript*>(start)) platformScripts.emplace_back(platform);
  PlaceObjects(*startObject, 0.f, currentSplineComputer->CalculateLength());

  Ref<GameObject> last(startObject);
  // The extra pass with i == n places the end piece: with three level pieces, i = 0 to 2 are those
  // pieces and i = 3 is the end. An empty name is skipped, and the next piece then attaches to the
  // last one placed.
  for (int i = 0; i <= n; ++i) {
    const bool isEnd = i == n;
    const std::string& piece = isEnd ? manager->endPiece : levelData[static_cast<size_t>(i)];
    if (piece.empty()) continue;
    Transform* anchor = last && last->transform()->childCount() > 0 ? last->transform()->GetChild(0) : nullptr;
    if (!anchor) {
      Log::Error("LevelScript: the piece before '" + piece + "' has no end point; the level stops there");
      // Leaving the loop, unlike returning, still runs the finishing steps below, so the player
      // gets the track built so far.
      break;
    }
    GameObject* object = PlacePiece(piece, anchor);
    if (!object) continue;
    // The piece can be destroyed during the wait, so it is held by a Ref and tested again
    // afterwards.
    Ref<GameObject> placed(object);
    co_await Frames(2);
    if (!placed || !target) co_return;  // the level or the piece went away meanwhile
    auto* element = placed->GetComponent<LevelGenerationElement>();
    // The cast gives null both for a null element and for one that is not a PlatformScript, so
    // neither enters the physics list.
    auto* platform = dynamic_cast<PlatformScript*>(element);
    if (platform && !isEnd) platformScripts.emplace_back(platform);
    if (element && element->GetSpline()) {
      // The length must be read before the merge, because it is where this piece begins on the
      // joined spline. If it grows from 40 to 65, the piece's objects are placed with start 40 and
      // length 25.
      const float before = currentSplineComputer->CalculateLength();
      target->MergeSplines(element->GetSpline(), true, LevelGenerationElement::MergingSide::Start);
      PlaceObjects(*placed, before, currentSplineComputer->CalculateLength() - before);
    } else
      Log::Error("LevelScript: piece '" + piece + "' has no LevelGenerationElement with a spline; not joined");
    if (platform && isEnd) platformScripts.emplace_back(platform);
    last = placed;
  }

  if (Transform* player = Player.get()) player->SetPosition(currentSplineComputer->transform()->position());
  // Bodies are released only after the loop, when no piece will be shifted any more.
  for (const Ref<PlatformScript>& platform : platformScripts)
    if (platform) platform->ActivateRbs();

  PlayerRig* movement = PlayerRig::I();
  if (movement && movement->splineFollower) {
    // The callback can outlive either object, so it holds Refs and skips whichever is gone.
    Ref<LevelScript> self(this);
    Ref<SplineFollower> follower = movement->splineFollower;
    follower->onEndReached.Add(this, [self, follower] {
      if (self) self->OnEndReached();
      if (follower) follower->SetEnabled(false);
    });
  }

  if (ThemeChanger* changer = ThemeChanger::I()) changer->ChangeTheme(ThemeList::GetRandomTheme(manager->GetTheme()));
  if (GameStates* states = GameStates::I()) states->MergeStart();
  // This comes after all merges, so the follower starts on the complete spline.
  if (movement) movement->InitFollower(currentSplineComputer.get());
}

void LevelScript::PlaceObjects(GameObject& piece, float pieceStart, float pieceLength) {
  const SplineComputer* joined = currentSplineComputer.get();
  if (!joined) return;
  for (LevelPieceObjects* objects : piece.GetComponents<LevelPieceObjects>())
    objects->Place(*joined, pieceStart, pieceLength, PieceParent());
}

float LevelScript::DistanceToPlayer(Vector3 comparedPos, bool toLookTarget) const {
  const Transform* from = toLookTarget ? PlayerLookTarget.get() : Player.get();
  if (!from) return kNoPlayer;
  return Vector3::Distance(comparedPos, from->position());
}

// Height is ignored: offsets of 3 in x and 4 in z give 5 whatever the y values are.
float LevelScript::HorizontalDistanceToPlayer(Vector3 comparedPos, bool toLookTarget) const {
  const Transform* from = toLookTarget ? PlayerLookTarget.get() : Player.get();
  if (!from) return kNoPlayer;
  const Vector3 p = from->position();
  return std::hypot(comparedPos.x - p.x, comparedPos.z - p.z);
}

// Signed and measured along the world z axis, not along the track. A missing transform yields
// +infinity, which reads as far ahead.
float LevelScript::ZDistanceToPlayer(Vector3 comparedPos, bool toLookTarget) const {
  const Transform* from = toLookTarget ? PlayerLookTarget.get() : Player.get();
  if (!from) return kNoPlayer;
  return comparedPos.z - from->position().z;
}

}  // namespace quiver
