/*
 * Forwards preference reads to the platform client; a native pause request only logs an error.
 */
#include "sdk/core/AppUtility.h"

#include "clients/apputility/AppUtility.h"
#include "engine/log/Log.h"

namespace brisvane {

std::string AppUtility::GetCachedStringValue(std::string_view key) {
  return clients::AppUtility::Current().GetPreferenceString(key);
}

// The default of -1 keeps a missing key distinct from a stored 0.
int AppUtility::GetCachedIntValue(std::string_view key) { return clients::AppUtility::Current().GetPreferenceInt(key, -1); }

void AppNativePauseUtility::SetNativePause(bool paused) {
  (void)paused;
  engine::Log::Error("Native pausing on Android not implemented");
}

}  // namespace brisvane
