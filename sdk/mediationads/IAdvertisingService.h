/*
 * Describes a network to the manager and gives a base class with ready-made storage. The manager
 * filters services by platform support before starting them, then reads name and version for logs
 * and analytics. Subclasses fill the protected fields, and modules can also be added through the
 * mutable list.
 */
#pragma once
// An advertising service (one ad network) with one ad module per advertisement type.
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/IInitializable.h"
#include "sdk/mediationads/IEventAds.h"

namespace brisvane {

// Virtual inheritance lets an implementation that reaches IInitializable by another virtual path
// keep a single copy.
class IAdvertisingService : public virtual IInitializable {
 public:
  virtual bool IsSupportedByCurrentPlatform() const = 0;
  virtual std::string ServiceName() const = 0;
  virtual std::string ServiceVersion() const = 0;
  virtual const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const = 0;
  virtual void ValidateIntegration() = 0;
};

class AbstractAdvertisingService : public AbstractInitializable, public IAdvertisingService {
 public:
  int Priority() const override { return priority_; }
  bool IsSupportedByCurrentPlatform() const override { return isSupportedByCurrentPlatform_; }
  const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override { return supportedAdsModules_; }
  std::vector<std::shared_ptr<IEventAds>>& MutableSupportedAdsModules() { return supportedAdsModules_; }
  void ValidateIntegration() override {}

 protected:
  int priority_ = 0;
  // Starts as true, so a service limited to certain platforms must clear it before
  // MediationAdsManager collects the services.
  bool isSupportedByCurrentPlatform_ = true;
  std::vector<std::shared_ptr<IEventAds>> supportedAdsModules_;
};

}  // namespace brisvane
