/*
 * Logs the error that both failure paths of LoadAndInstantiate share, outside the template.
 */
#include "sdk/core/ResourcesUtility.h"

namespace brisvane {

void ResourcesUtility::MissingTemplate(const std::string& path, const std::string& typeName) {
  Brisvane::Logger().LogError("Resource \"" + path + "\" of type " + typeName + " not found");
}

}  // namespace brisvane
