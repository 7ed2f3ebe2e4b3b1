#pragma once
// The timing record of the SDK's start-up: per module its time and the times of its units.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/core/IInitializable.h"
#include "sdk/core/ModuleType.h"

namespace brisvane {

struct TimeRecord {
  bool IsUserDependent = false;
  std::string Name;
  float Time = 0.f;  // seconds
};

struct ModuleInfo {
  std::string Name;
  float InitTime = 0.f;  // seconds
  std::vector<TimeRecord> Records;
  float UserDependentTime() const;
};

class IBrisvaneInitInfo {
 public:
  virtual ~IBrisvaneInitInfo() = default;
  virtual float TimeSinceStartup() const = 0;
  virtual float InitTime() const = 0;
  virtual const std::map<ModuleType, ModuleInfo>& ModuleInfos() const = 0;
};

class BrisvaneInitInfo final : public IBrisvaneInitInfo {
 public:
  BrisvaneInitInfo(float timeSinceStartup, float initTime, std::map<ModuleType, ModuleInfo> infos)
      : timeSinceStartup_(timeSinceStartup), initTime_(initTime), infos_(std::move(infos)) {}
  float TimeSinceStartup() const override { return timeSinceStartup_; }
  float InitTime() const override { return initTime_; }
  const std::map<ModuleType, ModuleInfo>& ModuleInfos() const override { return infos_; }

 private:
  float timeSinceStartup_;
  float initTime_;
  std::map<ModuleType, ModuleInfo> infos_;
};

class IInitObserver {
 public:
  virtual ~IInitObserver() = default;
  engine::Event<const IBrisvaneInitInfo&> OnInitDataReady;
  // Real seconds since the application started (the engine's monotonic clock).
  virtual double CurrentTime() const = 0;
  virtual double InitStarted() = 0;
  virtual double InitCompleted() = 0;
  virtual void SetModuleUnitInitTime(ModuleType module, const std::string& name, double startTime, bool isUserDependent) = 0;
  virtual void SetModuleInitTime(ModuleType module, double startTime) = 0;
  virtual void SubscribeToInitializer(IInitializable& service, ModuleType module, const std::string& serviceName) = 0;
};

class InitObserver final : public IInitObserver, public std::enable_shared_from_this<InitObserver> {
 public:
  double CurrentTime() const override;
  // Logs "Start BrisvaneSDK initialization" and keeps the time.
  double InitStarted() override;
  // Keeps now minus the start, logs "BrisvaneSDK initialization time {0}" and raises
  // OnInitDataReady.
  double InitCompleted() override;
  void SetModuleUnitInitTime(ModuleType module, const std::string& name, double startTime, bool isUserDependent) override;
  void SetModuleInitTime(ModuleType module, double startTime) override;
  // Records a service's time from its start event to its end event as a unit of the module.
  void SubscribeToInitializer(IInitializable& service, ModuleType module, const std::string& serviceName) override;

  const std::map<ModuleType, ModuleInfo>& moduleInfos() const { return moduleInfos_; }
  double SdkStartTime() const { return startTime_; }
  double SdkInitTime() const { return initTime_; }
  // User waiting times (privacy acceptance, consent, tracking authorisation), set by those modules.
  std::optional<float> PrivacyAcceptanceTime, ConsentTime, TrackingAuthorizationTime;

 private:
  ModuleInfo& Info(ModuleType module);

  std::map<ModuleType, ModuleInfo> moduleInfos_;
  struct Watched {
    std::string name;
    double start = 0.0;
    ModuleType module = ModuleType::Core;
  };
  std::map<const IInitializable*, Watched> watched_;
  double startTime_ = 0.0;
  double initTime_ = 0.0;
};

}  // namespace brisvane
