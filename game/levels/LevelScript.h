#pragma once
// The level object of one scene load. It lays the level's track pieces end to end from the world
// origin, joins their splines into the start piece's spline, puts the player on it, applies the
// theme and starts the merge phase; and it measures distances from the player.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComputer.h"
#include "engine/time/Routine.h"

namespace quiver {

class PlatformScript;

class LevelScript : public engine::Behaviour {
 public:
  // A child of the level object. Assembly clears everything else under its parent, and places
  // the pieces under it so that lookups under it find them.
  engine::Ref<engine::Transform> levelParent;
  engine::Ref<engine::SplineComputer> currentSplineComputer;  // the joined spline (the start piece's)
  engine::Ref<engine::Transform> Player;            // the player's root
  engine::Ref<engine::Transform> PlayerLookTarget;  // the point on the player that gates look at
  std::vector<std::string> levelData;               // the level's pieces (template names)
  // Raised when the player reaches the end of the joined spline, before the win.
  engine::Event<> onEndReached;
  engine::RoutineHandle generateLevelRoutine;
  std::vector<engine::Ref<PlatformScript>> platformScripts;  // pieces whose props wake when ready

  // Raises onEndReached, then the big win.
  void OnEndReached();

  // Distances from the player (or, with toLookTarget, from its look target). +infinity while
  // that transform is missing, so distance wake-ups stay asleep.
  float DistanceToPlayer(engine::Vector3 comparedPos, bool toLookTarget) const;
  // The same in the x-z plane.
  float HorizontalDistanceToPlayer(engine::Vector3 comparedPos, bool toLookTarget) const;
  // comparedPos.z minus the player's z: positive ahead of the player.
  float ZDistanceToPlayer(engine::Vector3 comparedPos, bool toLookTarget) const;

 protected:
  // Takes the player from PlayerMovementController and (re)starts the assembly.
  void Start() override;

 private:
  engine::Routine GenerateLevel();
  // Creates `piece` with its start point on `anchor`; none (logged) when it cannot be placed.
  engine::GameObject* PlacePiece(const std::string& piece, engine::Transform* anchor);
  engine::Transform* PieceParent() const;
  // The piece's "objects", at their distances from pieceStart along the joined spline.
  void PlaceObjects(engine::GameObject& piece, float pieceStart, float pieceLength);
  void ClearLevelParent();
};

}  // namespace quiver
