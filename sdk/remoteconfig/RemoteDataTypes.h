#pragma once
// The remote data classes to install: the text resource "RemoteDataTypes" names them, one class
// name per line (lines split on CR and LF, empty lines dropped). A name is looked up among the
// classes known here: FilterData and AbTestData, and whatever the game adds with Register<T>.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/remoteconfig/IRemoteConfigData.h"

namespace brisvane {

class ServiceLocator;

class RemoteDataTypes {
 public:
  static constexpr const char* ResourceName = "RemoteDataTypes";
  using Registration = std::function<std::shared_ptr<IRemoteConfigData>(ServiceLocator&)>;

  // Makes the class known under `name`. A T that is no remote data class (no RegisterInstance)
  // is known without a registration; naming it in the resource stops the installation.
  template <class T>
  static void Register(const std::string& name) {
    if constexpr (requires(ServiceLocator& l) { T::RegisterInstance(l); } && std::is_base_of_v<IRemoteConfigData, T>) {
      Add(name, [](ServiceLocator& locator) -> std::shared_ptr<IRemoteConfigData> { return T::RegisterInstance(locator); });
    } else {
      Add(name, nullptr);
    }
  }
  // Forgets every class the game added (tests).
  static void ResetRegistrations();

  // The names of a resource text.
  static std::vector<std::string> ParseNames(std::string_view text);
  // Registers the instance of every class named in the resource; names that match no class are
  // skipped with a warning. A class that is no remote data class logs the error
  // "<name> is not a subclass of AbstractRemoteData<T>" and stops the installation there (answers
  // false); the instances made before it stay.
  static bool Install(ServiceLocator& locator);
  static bool Install(ServiceLocator& locator, const std::vector<std::string>& names);

 private:
  static void Add(const std::string& name, Registration registration);
};

}  // namespace brisvane
