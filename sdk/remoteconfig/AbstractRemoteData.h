#pragma once
// Base of the remote data classes (CRTP over the class itself). The one instance is bound in the
// service locator as a singleton of T by RegisterInstance.
#include <memory>

#include "engine/scene/Event.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/TypeName.h"
#include "sdk/remoteconfig/IRemoteConfigData.h"

namespace brisvane {

template <class T>
class AbstractRemoteData : public IRemoteConfigData {
 public:
  // Raised with the instance after every fill.
  engine::Event<T&> Updated;

  void UpdateNotify() override { Updated.Invoke(static_cast<T&>(*this)); }
  std::string ClassName() const override { return TypeName<T>(); }

  // Creates the one instance, binds it as T and logs "Bind <class>". A second call answers the
  // instance already bound.
  static std::shared_ptr<T> RegisterInstance(ServiceLocator& locator) {
    if (auto existing = locator.Resolve<T>()) return existing;
    auto instance = std::make_shared<T>();
    locator.Bind<T>().FromInstance(instance);
    Brisvane::Logger().LogInfo("Bind " + TypeName<T>());
    return instance;
  }
  static std::shared_ptr<T> RegisterInstance() { return RegisterInstance(Brisvane::ServiceLocator()); }
};

}  // namespace brisvane
