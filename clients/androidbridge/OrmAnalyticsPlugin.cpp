/*
 * Keeps one plugin for the whole process in a function-local static and guards each access with
 * one mutex. The local plugin is made on first use, whichever of lookup, install or inspection
 * comes first. Callers get shared ownership, so a plugin replaced later lives on for those still
 * holding it.
 */
#include "clients/androidbridge/OrmAnalyticsPlugin.h"

#include <mutex>

#include "clients/androidbridge/AndroidJavaException.h"
#include "clients/androidbridge/LocalOrmAnalyticsPlugin.h"

namespace clients {

namespace {
std::mutex& ClassMutex() {
  static std::mutex m;
  return m;
}
struct Installed {
  bool made = false;
  std::shared_ptr<OrmAnalyticsPlugin> plugin;
};
// `made` tells "never touched" from "emptied on purpose": after Install(nullptr) the plugin stays
// null and FindClass throws. Call it with ClassMutex held.
Installed& Current() {
  static Installed installed;
  if (!installed.made) {
    installed.made = true;
    installed.plugin = std::make_shared<LocalOrmAnalyticsPlugin>();
  }
  return installed;
}
}  // namespace

std::shared_ptr<OrmAnalyticsPlugin> OrmAnalyticsPlugin::FindClass(std::string_view className) {
  std::lock_guard lock(ClassMutex());
  auto& current = Current();
  if (className != ClassName || !current.plugin)
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
  return current.plugin;
}

void OrmAnalyticsPlugin::Install(std::shared_ptr<OrmAnalyticsPlugin> plugin) {
  std::lock_guard lock(ClassMutex());
  auto& current = Current();
  current.plugin = std::move(plugin);
}

void OrmAnalyticsPlugin::Reset() { Install(std::make_shared<LocalOrmAnalyticsPlugin>()); }

std::shared_ptr<LocalOrmAnalyticsPlugin> OrmAnalyticsPlugin::Local() {
  std::lock_guard lock(ClassMutex());
  return std::dynamic_pointer_cast<LocalOrmAnalyticsPlugin>(Current().plugin);
}

}  // namespace clients
