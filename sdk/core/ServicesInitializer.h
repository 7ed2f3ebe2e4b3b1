#pragma once
// Starts a set of services, highest priority first (ties by type name), one frame apart, and
// reports once when every service has reported: Failed when any failed, else Success.
// A service that does not report within the time-out counts as failed (an error line), so one
// silent service cannot hold up the start-up; its later report is noted and changes nothing but
// the available services. Must be owned by a shared_ptr (its routine keeps it alive).
#include <memory>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "sdk/core/IInitializable.h"

namespace brisvane {

class ServicesInitializer : public std::enable_shared_from_this<ServicesInitializer> {
 public:
  virtual ~ServicesInitializer() = default;

  engine::Event<InitializationStatus> OnInitialized;

  // The time-out per service, in real seconds from its Initialize call; 0 or less: none.
  // Defaults to CoreSettings.ServiceInitializationTimeout.
  engine::Routine Initialize(std::vector<std::shared_ptr<IInitializable>> services, bool isTrackingEnabled);
  engine::Routine Initialize(std::vector<std::shared_ptr<IInitializable>> services, bool isTrackingEnabled,
                             float timeoutSeconds);
  bool IsInitialized() const { return isInitialized_; }
  bool AnyServiceFailed() const { return anyFailed_; }
  // Those that reported Success, in reporting order.
  const std::vector<std::shared_ptr<IInitializable>>& AvailableServices() const { return available_; }
  size_t StillInitializingCount() const { return initializing_.size(); }

 protected:
  virtual void OnAvailableServicesChanged(const std::shared_ptr<IInitializable>& service, bool added) {
    (void)service;
    (void)added;
  }
  virtual void BeforeInitializationCallback(InitializationStatus status) { (void)status; }
  virtual void AfterInitializationCallback(InitializationStatus status) { (void)status; }

 private:
  struct Pending {
    std::shared_ptr<IInitializable> service;
    double startedAt = 0.0;
    bool started = false;
  };
  static engine::Routine Run(std::shared_ptr<ServicesInitializer> self, std::vector<std::shared_ptr<IInitializable>> services,
                             bool isTrackingEnabled, float timeoutSeconds);
  void OnServiceReported(IInitializable* service, InitializationStatus status);
  void CheckTimeouts(float timeoutSeconds);
  void Finish();
  void AddAvailable(const std::shared_ptr<IInitializable>& service);
  void RemoveAvailable(IInitializable* service);

  std::vector<Pending> initializing_;
  std::vector<std::shared_ptr<IInitializable>> timedOut_;
  std::vector<std::shared_ptr<IInitializable>> available_;
  bool anyFailed_ = false;
  bool isInitialized_ = false;
};

}  // namespace brisvane
