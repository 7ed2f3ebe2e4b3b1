#include "sdk/ormanalytics/Json.h"

#include "sdk/core/JsonUtility.h"

namespace brisvane::ormanalytics {

// The client speaks the same JSON as the rest of the SDK: one reader and writer serve both.
std::string Json::Serialize(const Variant& value) { return JsonUtility::Serialize(value); }

std::optional<Variant> Json::Deserialize(std::string_view text) { return JsonUtility::Deserialize(text); }

}  // namespace brisvane::ormanalytics
