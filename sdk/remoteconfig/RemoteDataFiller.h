#pragma once
// Fills a remote data instance's fields, one by one: each field's value is read by its key and
// type from a source; an error on one field is logged and the next field follows.
#include <functional>

#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/IRemoteConfigData.h"

namespace brisvane {

class IRemoteConfig;

class RemoteDataFiller {
 public:
  // Reads the field's value or throws (the message goes to the log).
  using Reader = std::function<RemoteFieldValue(const RemoteField&)>;

  // `errorFormat` takes the class, the field and the error.
  static void Fill(IRemoteConfigData& data, const Reader& read, const char* errorFormat);
  // From the defaults map at installation: only keys present are set, converted as ConfigValue
  // reads them. Errors: "Error during {0} update on field {1}: {2}".
  static void FillFromDefaults(IRemoteConfigData& data, const KeyValueMap& defaults);
  // Through the facade's getters (cache first, backend as fallback). Errors:
  // "Error during {0} update  on field {1}: {2}".
  static void FillFromRemote(IRemoteConfigData& data, IRemoteConfig& remoteConfig);
};

}  // namespace brisvane
