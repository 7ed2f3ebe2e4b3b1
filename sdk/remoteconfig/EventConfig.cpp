/*
 * Reads a service's block list from JSON and answers whether an event name is on it. The list
 * stays as it came, and a sorted set made from it serves the lookups.
 */
#include "sdk/remoteconfig/EventConfig.h"

#include "sdk/core/JsonUtility.h"

namespace brisvane {

std::optional<EventConfig> EventConfig::FromJson(std::string_view json, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<EventConfig> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto parsed = JsonUtility::Deserialize(json);
  if (!parsed) return fail("the text is not valid JSON");
  const VariantMap* object = parsed->AsMap();
  if (!object) return fail("the JSON is not an object");
  EventConfig config;
  // An absent or null list is no error: BlockedEvents stays empty and nothing is blocked.
  if (const Variant* list = object->Find("BlockedEvents"); list && !list->IsNull()) {
    const VariantList* items = list->AsList();
    if (!items) return fail("BlockedEvents is not an array");
    // Created before the loop, so an empty array gives a present but empty list, distinct from an
    // absent one.
    config.BlockedEvents.emplace();
    for (const Variant& item : *items)
      if (item.IsString()) config.BlockedEvents->push_back(item.AsString());
  }
  return config;
}

bool EventConfig::IsEventBlocked(const std::string& name) const {
  if (!BlockedEvents) return false;
  // Built once and kept, so changes made to BlockedEvents after the first lookup have no effect on
  // it.
  if (!blocked_) blocked_.emplace(BlockedEvents->begin(), BlockedEvents->end());
  return blocked_->contains(name);
}

}  // namespace brisvane
