#pragma once
// The SDK's developer panel (dormant in this system: only debug registrars ask for it). Made on
// the first Instance(): loads the "DebugObjects" templates, builds the menu, opens "Modules",
// starts hidden, and refreshes its auto-updated controls every frame or every 0.5 s of real time
// on the SDK's routine runner. Every tabName is a page label of DebugConfig; a section is made
// on first use. Main thread only; the panel ends with the engine that made it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjects.h"
#include "sdk/debug/SliderSetup.h"
#include "sdk/debug/TabConfig.h"

namespace engine {
class GameObject;
}

namespace brisvane {

class DebugBuilder;
class DebugButton;
class DebugDropdown;
class DebugInfo;
class DebugInputField;
class DebugObjectWithStateUpdate;
class DebugSlider;
class DebugStatus;
class DebugToggle;

class BVSDKDebug {
 public:
  using Predicate = std::function<bool()>;
  using Action = std::function<void()>;
  static constexpr float RefreshIntervalSeconds = 0.5f;

  static BVSDKDebug& Instance();
  static bool HasInstance();
  // Destroys the panel (tests; the engine's shutdown does it too).
  static void Reset();

  std::string activeTab = "None";
  DebugObjects templates;
  TabConfig config;

  DebugButton* CreateButton(const std::string& tabName, const std::string& section, const std::string& label, bool isAutoUpdate,
                            Predicate isActive, Action onClick, bool updateEveryFrame = false);
  Action CreateButton(const std::string& tabName, const std::string& section, const std::string& label, Predicate isActive, Action onClick);

  DebugSlider* CreateSlider(const std::string& tabName, const std::string& section, const std::string& label, const SliderSetup& setup,
                            bool isAutoUpdate, Predicate isActive, std::function<void(float)> onChange, bool updateEveryFrame = false);
  Action CreateSlider(const std::string& tabName, const std::string& section, const std::string& label, const SliderSetup& setup,
                      Predicate isActive, std::function<void(float)> onChange);

  DebugInfo* CreateInfo(const std::string& tabName, const std::string& section, const std::string& label, const std::string& info);
  DebugInfo* CreateInfo(const std::string& tabName, const std::string& section, const std::string& label, std::function<std::string()> info,
                        Predicate isUpdateNeeded, bool updateEveryFrame = false);
  Action CreateInfo(const std::string& tabName, const std::string& section, const std::string& label, std::function<std::string()> info);

  DebugToggle* CreateToggle(const std::string& tabName, const std::string& section, const std::string& label, bool initialValue,
                            bool isAutoUpdate, Predicate isActive, std::function<void(bool)> onChange, bool updateEveryFrame = false);
  Action CreateToggle(const std::string& tabName, const std::string& section, const std::string& label, bool initialValue,
                      Predicate isActive, std::function<void(bool)> onChange);

  DebugStatus* CreateStatus(const std::string& tabName, const std::string& section, const std::string& label, bool initialValue,
                            bool isAutoUpdate, Predicate isActive, bool updateEveryFrame = false);
  Action CreateStatus(const std::string& tabName, const std::string& section, const std::string& label, bool initialValue,
                      Predicate isActive);

  DebugDropdown* CreateDropdown(const std::string& tabName, const std::string& section, const std::string& label,
                                const std::vector<std::string>& options, int initial, std::function<void(int)> onSelected);
  DebugInputField* CreateInputField(const std::string& tabName, const std::string& section, const std::string& label,
                                    const std::string& initial, std::function<void(const std::string&)> onChanged);

  void OpenTab(const std::string& tabName);
  void UpdateTab(const std::string& tabName);
  void SetDebugActive(bool isActive);
  // The core view's object (null when the panel could not be built).
  engine::GameObject* DebugObject() const;
  DebugBuilder* builder() const { return builder_.get(); }
  // One pass of each refresh list (the routines call these).
  void RefreshEveryFrame() { RefreshList(everyFrame_); }
  void RefreshInterval() { RefreshList(interval_); }

  BVSDKDebug();
  ~BVSDKDebug();

 private:
  template <class T>
  T* AddControl(const std::string& tabName, const std::string& section, const std::string& templateName, Predicate isUpdateNeeded,
                Predicate activityCheck, const std::function<void(T&)>& init, bool isAutoUpdate, bool updateEveryFrame);
  static Action Reevaluate(DebugObjectWithStateUpdate* control);
  void RefreshList(std::vector<engine::Ref<DebugObjectWithStateUpdate>>& list);
  void Create();

  std::unique_ptr<DebugBuilder> builder_;
  std::vector<engine::Ref<DebugObjectWithStateUpdate>> everyFrame_;
  std::vector<engine::Ref<DebugObjectWithStateUpdate>> interval_;
};

}  // namespace brisvane
