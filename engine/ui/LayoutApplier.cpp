/*
 * Lays out a tree of UI objects from tables that map object paths to JSON fields. Both Apply
 * overloads gather their tables through Collect, then Walk descends from the root, extending the
 * path with each child's name and handing matches to ApplyEntry. ApplyEntry reads fields through a
 * Reader, whose empty result means absent or already warned about, so in both cases the object
 * keeps its value. Walk also turns off raycast targets, whether or not an object has an entry.
 */
#include "engine/ui/LayoutApplier.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

using json = nlohmann::json;

// fields points into the parsed document and owns nothing, so that document must stay alive and
// unchanged while the entry is used.
struct Entry {
  const json* fields;
  std::string source;
};
using Entries = std::map<std::string, Entry, std::less<>>;

void Collect(const json& layout, std::string_view source, Entries& out) {
  if (!layout.is_object()) {
    Log::Warning("LayoutApplier: " + std::string(source) + " is not an object; nothing laid out from it");
    return;
  }
  const auto elements = layout.find("elements");
  if (elements == layout.end() || !elements->is_object()) {
    Log::Warning("LayoutApplier: " + std::string(source) + " has no \"elements\" object; nothing laid out from it");
    return;
  }
  for (const auto& [path, fields] : elements->items()) {
    // try_emplace leaves an existing entry untouched and returns it, which lets the warning name
    // the file that won.
    auto [it, added] = out.try_emplace(path, Entry{&fields, std::string(source)});
    if (!added)
      Log::Warning("LayoutApplier: '" + path + "' is laid out in " + it->second.source + " and again in " +
                   std::string(source) + "; the first is used");
  }
}

// Every screen file's elements, the files in name order.
Entries AllScreens() {
  Entries entries;
  const std::filesystem::path folder = Resources::ContentRoot() / "ui";
  std::vector<std::string> names;
  std::error_code error;
  // With an error code, a folder that cannot be opened gives an empty range and a warning below
  // instead of an exception.
  for (const auto& file : std::filesystem::directory_iterator(folder, error))
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  if (error) Log::Warning("LayoutApplier: cannot list " + folder.string() + " (" + error.message() + ")");
  // Directory order is unspecified; sorting makes the same file win a duplicated path on every
  // machine.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) Collect(Resources::LoadJson("ui/" + name), "ui/" + name + ".json", entries);
  return entries;
}

// Typed access to one entry's fields. An absent field gives nullopt silently; a wrong one gives
// nullopt after a warning. It holds references to the path and entry, so it must not outlive them.
class Reader {
 public:
  Reader(const std::string& path, const Entry& entry) : path_(path), entry_(entry) {}

  std::optional<Vector2> Pair(const char* key) const {
    const json* v = Field(key);
    if (!v) return std::nullopt;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
      // The finite check is made after narrowing: 1e39 is a valid JSON number but infinite as a
      // float.
      const Vector2 out((*v)[0].get<float>(), (*v)[1].get<float>());
      if (std::isfinite(out.x) && std::isfinite(out.y)) return out;
    }
    // The comma operator logs first, then yields the empty result.
    return Bad(key, "two numbers"), std::nullopt;
  }

  std::optional<float> Number(const char* key, float min) const {
    const json* v = Field(key);
    if (!v) return std::nullopt;
    if (v->is_number()) {
      const float out = v->get<float>();
      if (std::isfinite(out) && out >= min) return out;
    }
    // The minimum is printed as a whole number, so a fractional one would be misreported.
    return Bad(key, "a number of at least " + std::to_string(static_cast<int>(min))), std::nullopt;
  }

  std::optional<std::string> String(const char* key) const {
    const json* v = Field(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    return Bad(key, "a string"), std::nullopt;
  }

  std::optional<bool> Flag(const char* key) const {
    const json* v = Field(key);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    return Bad(key, "true or false"), std::nullopt;
  }

  std::optional<Color> Colour(const char* key) const {
    const json* v = Field(key);
    if (!v) return std::nullopt;
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
      // Alpha keeps its 1 when only three numbers are given: [1, 0, 0] is opaque red.
      float c[4] = {1.f, 1.f, 1.f, 1.f};
      bool ok = true;
      for (size_t i = 0; i < v->size(); ++i) {
        // Once ok is false no later element is converted, because get would throw on a value that
        // is not a number.
        ok = ok && (*v)[i].is_number();
        if (ok) c[i] = (*v)[i].get<float>();
        ok = ok && std::isfinite(c[i]) && c[i] >= 0.f && c[i] <= 1.f;
      }
      if (ok) return Color(c[0], c[1], c[2], c[3]);
    }
    return Bad(key, "[r, g, b] or [r, g, b, a] from 0 to 1"), std::nullopt;
  }

  void Bad(const std::string& key, const std::string& wanted) const {
    Log::Warning("LayoutApplier: '" + path_ + "' in " + entry_.source + ": \"" + key + "\" is not " + wanted +
                 "; left as built");
  }

 private:
  const json* Field(const char* key) const {
    const auto it = entry_.fields->find(key);
    return it == entry_.fields->end() ? nullptr : &*it;
  }

  const std::string& path_;
  const Entry& entry_;
};

// The match is exact, including case; an unknown name gives nullopt and the caller warns.
std::optional<TextAlignment> AlignmentNamed(const std::string& name) {
  static const std::pair<const char*, TextAlignment> kNames[] = {
      {"UpperLeft", TextAlignment::TopLeft},     {"UpperCenter", TextAlignment::Top},
      {"UpperRight", TextAlignment::TopRight},   {"MiddleLeft", TextAlignment::Left},
      {"MiddleCenter", TextAlignment::Center},   {"MiddleRight", TextAlignment::Right},
      {"LowerLeft", TextAlignment::BottomLeft},  {"LowerCenter", TextAlignment::Bottom},
      {"LowerRight", TextAlignment::BottomRight}};
  for (const auto& [key, alignment] : kNames)
    if (name == key) return alignment;
  return std::nullopt;
}

// Null only for an object with a Text and no Image. One that has both returns its Image.
Image* ImageOf(GameObject& object) {
  if (auto* image = object.GetComponent<Image>()) return image;
  // A graphic asked for on an object that shows nothing: give it one so it is drawn.
  return object.GetComponent<Text>() ? nullptr : object.AddComponent<Image>();
}

// Fields are applied independently, so a bad one does not stop those after it. An entry that is
// not an object returns before a RectTransform is added.
void ApplyEntry(GameObject& object, const std::string& path, const Entry& entry) {
  if (!entry.fields->is_object()) {
    Log::Warning("LayoutApplier: '" + path + "' in " + entry.source + " is not an object; left as built");
    return;
  }
  const Reader read(path, entry);
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt) rt = object.AddComponent<RectTransform>();
  if (auto v = read.Pair("anchorMin")) rt->SetAnchorMin(*v);
  if (auto v = read.Pair("anchorMax")) rt->SetAnchorMax(*v);
  if (auto v = read.Pair("pivot")) rt->SetPivot(*v);
  if (auto v = read.Pair("size")) rt->SetSizeDelta(*v);
  if (auto v = read.Pair("position")) rt->SetAnchoredPosition(*v);
  if (auto v = read.Flag("safeArea")) rt->SetFitSafeArea(*v);

  Text* text = object.GetComponent<Text>();
  // Called only once a value has parsed, so an absent field stays silent and a malformed one is
  // not reported twice.
  const auto needsText = [&](const char* key) {
    if (!text) read.Bad(key, "for an object without a Text");
    return text != nullptr;
  };
  if (auto v = read.Number("fontSize", 1.f); v && needsText("fontSize")) text->SetFontSize(*v);
  if (auto v = read.Pair("bestFit"); v && needsText("bestFit")) {
    // [12, 40] passes; [40, 12] and [0, 40] are refused and leave best fit unchanged.
    if (v->x >= 1.f && v->y >= v->x) text->SetBestFit(true, v->x, v->y);
    else read.Bad("bestFit", "[min, max] with 1 <= min <= max");
  }
  if (auto v = read.String("alignment"); v && needsText("alignment")) {
    if (auto alignment = AlignmentNamed(*v)) text->SetAlignment(*alignment);
    else read.Bad("alignment", "one of UpperLeft ... LowerRight");
  }
  if (auto v = read.Colour("outline"); v && needsText("outline")) text->SetOutlineColor(*v);
  if (auto v = read.Flag("bold"); v && needsText("bold")) text->SetBold(*v);
  if (auto v = read.Colour("color")) {
    // The Text takes the colour even when an Image sits beside it. Without a Text, ImageOf finds
    // or adds an Image.
    if (text) text->SetColor(*v);
    else if (Image* image = ImageOf(object)) image->SetColor(*v);
  }
  if (auto v = read.String("sprite")) {
    if (Image* image = ImageOf(object)) image->SetSprite(*v);
    else read.Bad("sprite", "for a Text");
  }
}

bool IsControl(const GameObject& object) { return object.GetComponent<Button>() || object.GetComponent<Toggle>(); }

// Visits parents before children. insideControl tells whether an ancestor is a Button or Toggle,
// and applied counts the objects whose path has an entry. Siblings with the same name share a
// path, and so the same entry.
void Walk(GameObject& object, const std::string& path, const Entries& entries, bool insideControl, int& applied) {
  const auto it = entries.find(path);
  if (it != entries.end()) {
    ApplyEntry(object, path, it->second);
    ++applied;
  } else if (object.GetComponent<RectTransform>()) {
    Log::Warning("LayoutApplier: no layout for '" + path + "'; left as built");
  }
  // Runs after ApplyEntry so that an Image just added for a colour or sprite is covered too. A
  // Text off a control loses its taps anywhere; an Image only below a control, so a standalone
  // panel still receives them.
  const bool control = IsControl(object);
  if (!control) {
    if (auto* text = object.GetComponent<Text>()) text->SetRaycastTarget(false);
    if (insideControl)
      if (auto* image = object.GetComponent<Image>()) image->SetRaycastTarget(false);
  }
  Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject& child = *t->GetChild(i)->gameObject();
    // Under "HUD/WinUI", a child named "WinContinueButton" is looked up as
    // "HUD/WinUI/WinContinueButton".
    Walk(child, path + "/" + child.name(), entries, insideControl || control, applied);
  }
}

}  // namespace

int LayoutApplier::Apply(GameObject& root) {
  const Entries entries = AllScreens();
  int applied = 0;
  Walk(root, root.name(), entries, false, applied);
  return applied;
}

// The entries point into the caller's layout, which outlives them because the map ends with this
// call.
int LayoutApplier::Apply(GameObject& root, const nlohmann::json& layout, std::string_view source) {
  Entries entries;
  Collect(layout, source, entries);
  int applied = 0;
  Walk(root, root.name(), entries, false, applied);
  return applied;
}

// Prepends parent names until root has been added; for root itself the result is just its name.
// When root is not an ancestor, the climb ends at the top of the hierarchy and the path starts
// there.
std::string LayoutApplier::PathOf(const GameObject& object, const GameObject& root) {
  std::string path = object.name();
  for (const Transform* t = object.transform()->parent(); t && &object != &root; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
    if (t->gameObject() == &root) break;
  }
  return path;
}

}  // namespace engine
