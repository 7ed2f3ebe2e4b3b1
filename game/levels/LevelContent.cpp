/*
 * Turns parsed JSON into registered templates and filled level holders. LoadAll runs the four
 * Apply and Register steps and then registers the level template, whose name the settings step has
 * just set. Each step passes its input through TopLevel, so the readers below it start from an
 * object, and the small helpers replace or drop single bad values with a log line instead of
 * failing the whole load. Pieces take a detour: they are read into a PieceSpec first, and a
 * registered builder turns that into scene objects on demand.
 */
#include "game/levels/LevelContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/spline/SplineComputer.h"
#include "game/levels/LevelInFinalList.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/levels/LevelPieceObjects.h"
#include "game/levels/LevelPiecesProvider.h"
#include "game/levels/LevelScript.h"
#include "game/levels/PlatformScript.h"
#include "game/levels/PlatformlessScript.h"

using namespace engine;
using nlohmann::json;

namespace quiver {

namespace {

// Writes `out` only after all three elements have proved to be numbers. Callers rely on this: they
// put the fallback in `out` beforehand and keep it when the result is false.
bool ReadVector(const json& value, Vector3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (const json& v : value)
    if (!v.is_number()) return false;
  out = Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  return true;
}

// A missing key gives an empty list without a warning, since the lists are optional. Entries are
// checked one by one, so [[1, 5], [2, "x"]] yields only {1, 5}. Fractional numbers such as 2.0 are
// refused too, because is_number_integer looks at the stored type, not the value.
std::vector<IntPair> ReadPairs(const json& json, const char* key) {
  std::vector<IntPair> pairs;
  auto it = json.find(key);
  if (it == json.end()) return pairs;
  if (!it->is_array()) {
    Log::Warning(std::string("LevelContent: ") + key + " is not a list of [x, y]; ignored");
    return pairs;
  }
  for (const auto& pair : *it) {
    if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer())
      pairs.push_back({pair[0].get<int>(), pair[1].get<int>()});
    else
      Log::Warning(std::string("LevelContent: an entry of ") + key + " is not [x, y]; skipped");
  }
  return pairs;
}

// Follows the same rules as ReadPairs: silent when the key is missing, a warning for a wrong type,
// and good entries kept in their order when others are skipped.
std::vector<std::string> ReadNames(const json& json, const char* key) {
  std::vector<std::string> names;
  auto it = json.find(key);
  if (it == json.end()) return names;
  if (!it->is_array()) {
    Log::Warning(std::string("LevelContent: ") + key + " is not a list of names; ignored");
    return names;
  }
  for (const auto& name : *it) {
    if (name.is_string()) names.push_back(name.get<std::string>());
    else Log::Warning(std::string("LevelContent: an entry of ") + key + " is not a name; skipped");
  }
  return names;
}

// The member under `key`, or null when it is missing or `json` is no object (value() would throw).
const json& Member(const json& json, const char* key) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const nlohmann::json none;
  if (!json.is_object()) return none;
  auto it = json.find(key);
  return it == json.end() ? none : *it;
}

// A level number or period from content, kept within what the level arithmetic can add to.
int LevelNumber(const json& content, const char* key, int fallback) {
  const int value = JsonRead::Get(content, key, fallback);
  // Negative values are raised to 0 and large ones cut to kMaxLevelIndex; -3 becomes 0, for
  // example. The fallback passes through the same clamp.
  const int clamped = std::clamp(value, 0, LevelManager::kMaxLevelIndex);
  if (clamped != value) {
    Log::Warning(std::string("LevelContent: ") + key + " " + std::to_string(value) + " is outside 0.." +
                 std::to_string(LevelManager::kMaxLevelIndex) + "; using " + std::to_string(clamped));
  }
  return clamped;
}

// Refuses content whose top level is not an object: named, and read as a missing file would be.
const json& TopLevel(const json& content, const std::string& file) {
  // Static for the same reason as in Member: callers keep the returned reference while they read
  // from it.
  static const nlohmann::json empty = nlohmann::json::object();
  if (content.is_object()) return content;
  Log::Error("LevelContent: " + file + " is a JSON " + content.type_name() +
             " where an object was expected; using none, as for a missing file");
  return empty;
}

// Names an asset by its file, for the lines above.
std::string FileOf(const char* asset) { return "'" + (Resources::ContentRoot() / (std::string(asset) + ".json")).string() + "'"; }

// Matching is exact and case-sensitive, so "boss" is reported as unknown and read as Normal.
LevelPatternType ReadPatternType(const std::string& name) {
  if (name == "Normal") return LevelPatternType::Normal;
  if (name == "Boss") return LevelPatternType::Boss;
  if (name == "RewardRoom") return LevelPatternType::RewardRoom;
  if (name == "Saber") return LevelPatternType::Saber;
  if (name == "Saber_2") return LevelPatternType::Saber_2;
  Log::Warning("LevelContent: unknown pattern type '" + name + "'; using Normal");
  return LevelPatternType::Normal;
}

struct TriggerSpec {
  float distance = 0.f;
  std::string name;
};

// The checked form of one piece entry. The template builder reads it each time it runs, so it must
// not be changed after registration.
struct PieceSpec {
  std::string name;
  bool platform = true;
  Spline::Type type = Spline::Type::CatmullRom;
  std::vector<Vector3> points;
  Vector3 start;
  Vector3 end;
  float endYaw = 0.f;  // degrees: the turn the next piece takes
  std::vector<TriggerSpec> triggers;
  std::vector<LevelPieceObjects::Entry> objects;
};

// Only a missing template name drops an object; a bad offset costs just the offset. The name is
// therefore checked before the other fields are read.
void ReadObjects(const json& entry, PieceSpec& piece) {
  auto it = entry.find("objects");
  if (it == entry.end()) return;
  if (!it->is_array()) {
    Log::Warning("LevelContent: piece " + piece.name + " \"objects\" is not a list; no objects");
    return;
  }
  for (const auto& o : *it) {
    LevelPieceObjects::Entry object;
    object.templateName = JsonRead::Get(o, "template", "");
    if (object.templateName.empty()) {
      Log::Warning("LevelContent: piece " + piece.name + " has an object without a template; skipped");
      continue;
    }
    object.at = JsonRead::Get(o, "at", 0.f);
    // A missing offset is accepted silently. The && order means ReadVector runs only when the key
    // exists, and on failure it leaves the entry's default offset in place.
    if (auto off = o.find("offset"); off != o.end() && !ReadVector(*off, object.offset))
      Log::Warning("LevelContent: object " + object.templateName + " of piece " + piece.name +
                   " has an offset that is not [x, y, z]; using none");
    object.yaw = JsonRead::Get(o, "yaw", 0.f);
    piece.objects.push_back(std::move(object));
  }
}

// Returns false only for a missing name or too few points, the two things a template cannot do
// without. Other faults keep a default. `piece` may be partly filled on false, so the caller must
// discard it.
bool ReadPiece(const json& entry, PieceSpec& piece) {
  piece.name = JsonRead::Get(entry, "name", "");
  if (piece.name.empty()) {
    Log::Error("LevelContent: a piece without a name; skipped");
    return false;
  }
  const std::string kind = JsonRead::Get(entry, "kind", "Platform");
  // Any kind other than the exact word "Platformless" counts as a platform, including misspelt
  // ones, and no warning is logged. An unknown splineType likewise stays CatmullRom.
  piece.platform = kind != "Platformless";
  const std::string type = JsonRead::Get(entry, "splineType", "CatmullRom");
  if (type == "Linear") piece.type = Spline::Type::Linear;
  else if (type == "Bezier") piece.type = Spline::Type::Bezier;
  if (auto it = entry.find("points"); it != entry.end() && it->is_array()) {
    for (const auto& p : *it) {
      Vector3 v;
      if (ReadVector(p, v)) piece.points.push_back(v);
      else Log::Warning("LevelContent: piece " + piece.name + " has a point that is not [x, y, z]; skipped");
    }
  }
  // Counts the points that survived, not those listed: three entries of which two are malformed
  // leave one, and the piece is refused.
  if (piece.points.size() < 2) {
    Log::Error("LevelContent: piece " + piece.name + " needs at least two spline points; skipped");
    return false;
  }
  // The ends of the spline are set first as defaults, so the optional "start" and "end" below only
  // have to overwrite them. front() and back() need the size check above.
  piece.start = piece.points.front();
  piece.end = piece.points.back();
  if (auto it = entry.find("start"); it != entry.end() && !ReadVector(*it, piece.start))
    Log::Warning("LevelContent: piece " + piece.name + " start is not [x, y, z]; using the first point");
  if (auto it = entry.find("end"); it != entry.end() && !ReadVector(*it, piece.end))
    Log::Warning("LevelContent: piece " + piece.name + " end is not [x, y, z]; using the last point");
  piece.endYaw = JsonRead::Get(entry, "endYaw", 0.f);
  if (auto it = entry.find("triggers"); it != entry.end() && it->is_array()) {
    for (const auto& t : *it) piece.triggers.push_back({JsonRead::Get(t, "distance", 0.f), JsonRead::Get(t, "name", "")});
  }
  ReadObjects(entry, piece);
  return true;
}

}  // namespace

// Returns only the names that were registered, so the result can be shorter than the list in the
// file. A name that occurs twice is registered twice and also returned twice.
std::vector<std::string> LevelContent::RegisterPieces(const json& asset) {
  std::vector<std::string> names;
  const json& content = TopLevel(asset, "the track pieces");
  auto it = content.find("pieces");
  if (it == content.end() || !it->is_array()) {
    Log::Error("LevelContent: no \"pieces\" list; no track pieces");
    return names;
  }
  for (const auto& entry : *it) {
    // Shared ownership, because the builder registered below captures the spec and needs it after
    // this loop and this function have ended. A fresh spec per entry keeps the builders
    // independent of each other.
    auto piece = std::make_shared<PieceSpec>();
    if (!ReadPiece(entry, *piece)) continue;
    names.push_back(piece->name);
    Templates::Register(piece->name, [piece](GameObject& root) {
      // Child 0 the end point, child 1 the start point.
      GameObject* end = GameObject::Create("End", root.transform());
      end->transform()->SetLocalPosition(piece->end);
      end->transform()->SetLocalEulerAngles(Vector3(0.f, piece->endYaw, 0.f));
      GameObject* start = GameObject::Create("Start", root.transform());
      start->transform()->SetLocalPosition(piece->start);
      auto* spline = root.AddComponent<SplineComputer>();
      spline->SetType(piece->type);
      std::vector<SplinePoint> points;
      for (const Vector3& p : piece->points) points.emplace_back(p);
      // The points have to be in place before the triggers are added, because Travel converts each
      // trigger's distance into a position along this spline.
      spline->SetPoints(std::move(points), SplineComputer::Space::Local);
      for (const TriggerSpec& t : piece->triggers)
        spline->AddTrigger(0, spline->Travel(0.0, t.distance), SplineTrigger::Type::Forward, t.name);
      // The cast gives both branches of the conditional a common pointer type; two different
      // derived pointers would not compile. Either way the root carries a LevelGenerationElement.
      LevelGenerationElement* element = piece->platform
                                            ? static_cast<LevelGenerationElement*>(root.AddComponent<PlatformScript>())
                                            : root.AddComponent<PlatformlessScript>();
      element->splineComputer = Ref<SplineComputer>(spline);
      // The entries are copied, so every built piece has its own list while the shared spec stays
      // intact. Pieces without objects do not get the component at all.
      if (!piece->objects.empty()) root.AddComponent<LevelPieceObjects>()->entries = piece->objects;
    });
  }
  return names;
}

void LevelContent::RegisterLevelTemplate(const std::string& name) {
  Templates::Register(name, [](GameObject& root) {
    GameObject* parent = GameObject::Create("LevelParent", root.transform());
    root.AddComponent<LevelScript>()->levelParent = Ref<Transform>(parent->transform());
  });
}

// Keeps one output row per input row, even for a bad one, so row indices still match the file. The
// row ["A", 5, "B"] becomes A, B with a warning, and a row that is just 42 becomes an empty row in
// its place. Null means the key was missing, as Member reports it, and gives no rows without a
// warning.
std::vector<LevelInFinalList> LevelContent::ReadRows(const json& rows, const char* what) {
  std::vector<LevelInFinalList> out;
  if (rows.is_null()) return out;
  if (!rows.is_array()) {
    Log::Warning(std::string("LevelContent: ") + what + " is not a list of rows; ignored");
    return out;
  }
  for (const auto& row : rows) {
    std::vector<std::string> pieces;
    if (row.is_array())
      for (const auto& p : row)
        if (p.is_string()) pieces.push_back(p.get<std::string>());
    // Comparing sizes is enough to detect skipped elements, as only strings were pushed. The row
    // is still added below with the names that were good.
    if (!row.is_array() || pieces.size() != row.size())
      Log::Warning(std::string("LevelContent: a row of ") + what + " holds something other than piece names");
    out.push_back(LevelInFinalList::FromPieces(pieces));
  }
  return out;
}

// Missing keys are not treated alike. The row lists, end pieces and random intervals are replaced
// regardless and end up empty, while climaxMinMaxCounts and the three level numbers keep the value
// the holder already has.
void LevelContent::ApplyMatrix(LevelMatrixHolder& matrix, const json& asset) {
  const json& content = TopLevel(asset, "the level matrix");
  matrix.levels = ReadRows(Member(content, "levels"), "levels");
  matrix.bossLevels = ReadRows(Member(content, "bossLevels"), "bossLevels");
  matrix.bonusLevels = ReadRows(Member(content, "bonusLevels"), "bonusLevels");
  matrix.hexaEndPieces = ReadNames(content, "hexaEndPieces");
  matrix.bossLevelEndPieces = ReadNames(content, "bossLevelEndPieces");
  // Without this check a missing key would overwrite the holder's counts with an empty list. A key
  // that is present but malformed still does so.
  if (content.contains("climaxMinMaxCounts")) matrix.climaxMinMaxCounts = ReadPairs(content, "climaxMinMaxCounts");
  matrix.randomLevelIntervals = ReadPairs(content, "randomLevelIntervals");
  matrix.randomBossLevelIntervals = ReadPairs(content, "randomBossLevelIntervals");
  matrix.randomBonusLevelIntervals = ReadPairs(content, "randomBonusLevelIntervals");
  matrix.bossLevelPeriod = LevelNumber(content, "bossLevelPeriod", matrix.bossLevelPeriod);
  matrix.firstBonusLevel = LevelNumber(content, "firstBonusLevel", matrix.firstBonusLevel);
  matrix.bonusLevelPeriod = LevelNumber(content, "bonusLevelPeriod", matrix.bonusLevelPeriod);
}

void LevelContent::ApplyPatterns(LevelPiecesProvider& provider, const json& asset) {
  // Cleared before any check, so a missing or malformed list leaves no patterns rather than the
  // previous ones, and a second call does not append duplicates.
  provider.levelPatterns.clear();
  const json& content = TopLevel(asset, "the level patterns");
  auto it = content.find("levelPatterns");
  if (it == content.end()) return;
  if (!it->is_array()) {
    Log::Warning("LevelContent: levelPatterns is not a list; no patterns");
    return;
  }
  for (const auto& entry : *it) {
    if (!entry.is_object()) {
      Log::Warning("LevelContent: a level pattern is not an object; skipped");
      continue;
    }
    LevelPattern pattern;
    pattern.type = ReadPatternType(JsonRead::Get(entry, "type", "Normal"));
    // The freshly constructed pattern supplies its own defaults as fallbacks for this value and
    // the next.
    pattern.firstShowUpIndex = JsonRead::Get(entry, "firstShowUpIndex", pattern.firstShowUpIndex);
    pattern.repeatInterval = JsonRead::Get(entry, "repeatInterval", pattern.repeatInterval);
    pattern.levelList = ReadRows(Member(entry, "levelList"), "levelList");
    pattern.randomizableLevelIntervals = ReadPairs(entry, "randomizableLevelIntervals");
    provider.levelPatterns.push_back(std::move(pattern));
  }
}

// The manager's current values serve as fallbacks, so settings that the file leaves out stay as
// they were. The theme pool follows the same idea: it is cleared only once a replacement list has
// been found.
void LevelContent::ApplyLevelSettings(LevelManager& manager, const json& asset) {
  const json& content = TopLevel(asset, "the level settings");
  manager.levelTemplate = JsonRead::Get(content, "levelTemplate", manager.levelTemplate);
  manager.startPiece = JsonRead::Get(content, "startPiece", manager.startPiece);
  manager.endPiece = JsonRead::Get(content, "endPiece", manager.endPiece);
  manager.themeChangeInterval = JsonRead::Get(content, "themeChangeInterval", manager.themeChangeInterval);
  auto it = content.find("themePool");
  if (it == content.end() || !it->is_array()) return;
  manager.themePool.clear();
  for (const auto& slot : *it) {
    ThemeList list;
    if (slot.is_array()) {
      for (const auto& record : slot) {
        auto theme = std::make_shared<ThemeScriptable>();
        // A bad record still takes its place in the list as a default theme, and a bad slot is
        // added empty, so the positions of later themes and slots do not shift.
        if (record.is_object()) theme->Apply(record);
        else Log::Warning("LevelContent: a theme record is not an object; using the defaults");
        list.themeList.push_back(theme);
      }
    } else {
      Log::Warning("LevelContent: a theme slot is not a list of records; the slot is empty");
    }
    manager.themePool.push_back(std::move(list));
  }
}

// TopLevel is applied here as well as inside each step. By the time a step checks again it holds
// an object, so a bad file is reported once, under its path.
void LevelContent::LoadAll(LevelManager& manager, LevelMatrixHolder& matrix, LevelPiecesProvider& provider) {
  // Each file is named here, so a file of the wrong shape says which it is.
  RegisterPieces(TopLevel(Resources::LoadJson("levels/track_blocks"), FileOf("levels/track_blocks")));
  ApplyMatrix(matrix, TopLevel(Resources::LoadJson("levels/matrix"), FileOf("levels/matrix")));
  ApplyPatterns(provider, TopLevel(Resources::LoadJson("levels/patterns"), FileOf("levels/patterns")));
  ApplyLevelSettings(manager, TopLevel(Resources::LoadJson("levels/settings"), FileOf("levels/settings")));
  // Has to follow ApplyLevelSettings, which may change levelTemplate. An empty name registers
  // nothing.
  if (!manager.levelTemplate.empty()) RegisterLevelTemplate(manager.levelTemplate);
}

}  // namespace quiver
