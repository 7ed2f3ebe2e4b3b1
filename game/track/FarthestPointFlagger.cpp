/*
 * Keeps a best distance along z in memory and as text in the player prefs. Start reads the text
 * and places the flag through PutFlag. CheckNewBest, RearrangeFarthestDistance and
 * ClearFarthestDistance each change the value and store it, but leave the flag where it stands.
 */
#include "game/track/FarthestPointFlagger.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameVariablesController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/hud/UIManager.h"

using namespace engine;

namespace quiver {

std::string FarthestPointFlagger::FormatDistance(float distance) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, distance);
  // The shortest text of a float fits well within 32 characters, so this is only a fallback.
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

std::optional<float> FarthestPointFlagger::ParseDistance(std::string_view text) {
  // Older builds wrote "37.600000"; a decimal comma or trailing junk is corrupt.
  float value = 0.f;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  // Each test stops a different input: empty text fails to parse, "37,6" stops at the comma short
  // of the end, and "inf" parses but is not finite.
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FarthestPointFlagger::FlagLabel(float distance) {
  // For example 37.5 gives "38m" and 37.4 gives "37m".
  return std::to_string(static_cast<long long>(std::round(distance))) + "m";
}

void FarthestPointFlagger::Store() { PlayerPrefs::SetString(farthestPLayerPrefName, FormatDistance(farthestDistance)); }

void FarthestPointFlagger::Start() {
  // With nothing stored the text "0" parses to 0, which leads PutFlag to hide the flag.
  const std::string stored = PlayerPrefs::GetString(farthestPLayerPrefName, "0");
  if (std::optional<float> value = ParseDistance(stored)) {
    farthestDistance = *value;
  } else {
    Log::Warning("FarthestPointFlagger: stored " + farthestPLayerPrefName + " '" + stored +
                 "' is not a number; the best distance starts at 0");
    farthestDistance = 0.f;
  }
  PutFlag();
}

void FarthestPointFlagger::OnDestroy() {
  // Another marker may have taken over Instance in its own Awake, so only the current holder
  // clears it.
  if (Instance.get() == this) Instance = {};
}

void FarthestPointFlagger::PutFlag() {
  FarthersPointFlag* flag = farthestPointFlag.get();
  if (!flag) return;
  if (farthestDistance <= 0.f) {
    flag->gameObject()->SetActive(false);
    return;
  }
  Transform* t = flag->transform();
  Vector3 p = t->position();
  // Only z is replaced, which keeps the flag's authored x and y: a marker at z 100 with a best of
  // 37.6 puts it at 137.6.
  p.z = transform()->position().z + farthestDistance;
  t->SetPosition(p);
  flag->SetText(FlagLabel(farthestDistance));
}

void FarthestPointFlagger::CheckNewBest() {
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  Transform* player = level ? level->Player.get() : nullptr;
  if (!player) return;
  const float d = player->position().z - transform()->position().z;
  // A tie is not a new best, and a player still behind the marker has a negative distance that
  // cannot beat the starting 0.
  if (d <= farthestDistance) return;
  farthestDistance = d;
  Store();
  if (UIManager* ui = UIManager::I()) ui->OpenNewHexScoreText();
}

void FarthestPointFlagger::RearrangeFarthestDistance() {
  const int k = PlayerPrefs::GetInt("completed_hexa_end", 1);
  GameVariablesController* variables = GameVariablesController::I();
  // The stored count is 1-based: 1 reads entry 0. Without the variables the size is 0, so every
  // index falls through to the reset.
  const int at = k - 1;
  const int size = variables ? static_cast<int>(variables->highScoreValuePerClimaxComplete.size()) : 0;
  if (at >= 0 && at < size) {
    farthestDistance = variables->highScoreValuePerClimaxComplete[static_cast<size_t>(at)];
  } else {
    // A count past the table's end clears the distance silently, while one below 1 also logs a
    // warning.
    if (at < 0) Log::Warning("FarthestPointFlagger: stored completed_hexa_end " + std::to_string(k) + " is below 1; best distance cleared");
    farthestDistance = 0.f;
  }
  Store();
}

void FarthestPointFlagger::ClearFarthestDistance() {
  farthestDistance = 0.f;
  Store();
}

}  // namespace quiver
