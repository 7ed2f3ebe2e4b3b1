/*
 * Places a piece's objects on the joined track by turning each entry's distance into a spline
 * sample and building position and rotation from that sample's frame.
 */
#include "game/levels/LevelPieceObjects.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/spline/SplineComputer.h"

using namespace engine;

namespace quiver {

std::vector<GameObject*> LevelPieceObjects::Place(const SplineComputer& joined, float pieceStart, float pieceLength,
                                                  Transform* parent) const {
  std::vector<GameObject*> made;
  for (const Entry& entry : entries) {
    if (!Templates::Has(entry.templateName)) {
      Log::Error("LevelPieceObjects: piece '" + name() + "' names the unknown object template '" + entry.templateName +
                 "'; skipped");
      continue;
    }
    float at = entry.at;
    if (at < 0.f || at > pieceLength) {
      Log::Warning("LevelPieceObjects: object '" + entry.templateName + "' of piece '" + name() + "' stands at " +
                   std::to_string(entry.at) + " m, outside the piece (" + std::to_string(pieceLength) + " m); clamped");
      // Keeps the object on its own piece; on the joined spline a larger distance would land on
      // whatever follows.
      at = std::clamp(at, 0.f, pieceLength);
    }
    // Distances are measured from the start of the whole track: a piece starting at 40 m with at =
    // 5 samples 45 m.
    const SplineSample sample = joined.Evaluate(joined.Travel(0.0, pieceStart + at));
    const Quaternion frame = sample.rotation();
    const Vector3 position = sample.position + frame * entry.offset;
    // The yaw is applied inside the spline's frame and after the offset was worked out, so it
    // turns the object without moving it.
    const Quaternion rotation = frame * Quaternion::Euler(0.f, entry.yaw, 0.f);
    if (GameObject* object = Templates::Instantiate(entry.templateName, position, rotation, parent)) made.push_back(object);
  }
  return made;
}

}  // namespace quiver
