#pragma once
// The start-up contract of an SDK service. A service reports its start and its end through the
// two events; it never reports by exception.
#include "engine/scene/Event.h"
#include "sdk/core/InitializationStatus.h"

namespace brisvane {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  engine::Event<IInitializable*> OnServiceInitializationStart;
  engine::Event<IInitializable*, InitializationStatus> OnServiceInitialized;
  // Higher starts first.
  virtual int Priority() const = 0;
  virtual void Initialize(bool isTrackingEnabled) = 0;
};

// Priority 0; Initialize only reports the start. Services call InvokeOnServiceInitialized when done.
class AbstractInitializable : public virtual IInitializable {
 public:
  int Priority() const override { return 0; }
  void Initialize(bool isTrackingEnabled) override {
    (void)isTrackingEnabled;
    OnServiceInitializationStart.Invoke(this);
  }

 protected:
  void InvokeOnServiceInitialized(InitializationStatus status) { OnServiceInitialized.Invoke(this, status); }
};

}  // namespace brisvane
