#pragma once
// The best-distance marker of the hex-end levels: remembers how far past it the player got (in
// metres along z) and puts a flag there at the next start.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/track/FarthersPointFlag.h"

namespace quiver {

class FarthestPointFlagger : public engine::Behaviour {
 public:
  inline static engine::Ref<FarthestPointFlagger> Instance;  // the running level's marker, if any

  engine::Ref<FarthersPointFlag> farthestPointFlag;
  float farthestDistance = 0.f;
  std::string farthestPLayerPrefName = "hexa_farthest_distance";  // stored as the float's shortest text

  // On a small win: a new best (player's z minus the marker's z) is stored and announced.
  void CheckNewBest();
  // With k = stored "completed_hexa_end" (default 1): the preset best distance of entry k - 1 of
  // the game variables' table, or 0 outside it; stored.
  void RearrangeFarthestDistance();
  void ClearFarthestDistance();
  void PutFlag();

  // Text forms of the stored distance: shortest round-trip, invariant ("37.6"); reading accepts
  // only a whole number text and gives none for anything else.
  static std::string FormatDistance(float distance);
  static std::optional<float> ParseDistance(std::string_view text);
  // The flag's label: no decimals (halves away from zero), then "m".
  static std::string FlagLabel(float distance);

 protected:
  void Awake() override { Instance = engine::Ref<FarthestPointFlagger>(this); }
  void Start() override;
  void OnDestroy() override;

 private:
  void Store();
};

}  // namespace quiver
