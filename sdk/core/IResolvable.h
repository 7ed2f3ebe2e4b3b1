#pragma once

namespace brisvane {

class ServiceLocator;

// Given the locator once, when the locator creates the instance (singleton or transient).
class IResolvable {
 public:
  virtual ~IResolvable() = default;
  virtual void ResolveDependencies(ServiceLocator& serviceLocator) = 0;
};

}  // namespace brisvane
